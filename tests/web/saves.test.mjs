// The player's files in the browser: kept in IndexedDB across a reload, a closed
// tab and a restarted browser; a save the browser refuses is told to the player
// and loses nothing already kept; a hidden page pauses play.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {DesktopSize, build, differences, intoMenu, intoPlay, launch, newProfile, openGame, runRunner, solution,
        startServer} from './harness.mjs';

const Home = '/home/web_user';
const SettingsFile = `${Home}/.config/vantrel/settings`;
const UserLevels = `${Home}/.local/share/vantrel/Kwix_UserLevel`;

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

// The player's files as the game sees them: path -> text.
function playerFiles(game) {
  return game.page.evaluate(([settings, levels]) => {
    const FS = Module.FS;
    const files = {};
    if (FS.analyzePath(settings).exists) files[settings] = FS.readFile(settings, {encoding: 'utf8'});
    if (FS.analyzePath(levels).exists) {
      for (const name of FS.readdir(levels)) {
        if (name !== '.' && name !== '..') files[`${levels}/${name}`] = FS.readFile(`${levels}/${name}`, {encoding: 'utf8'});
      }
    }
    return files;
  }, [SettingsFile, UserLevels]);
}

async function settled(game) {
  await game.page.waitForFunction(() => window.vantrel.storeIdle(), null, {timeout: 10000});
}

const key = name => [`keydown ${name}`, 'frames 1', `keyup ${name}`, 'frames 1'];
// Level 1 won, the music switched off, and a user level made and saved.
const winAndBuild = () => [...intoMenu, ...intoPlay, ...solution(1), 'until Victory 600', 'frames 130',
  'tap 120 200', 'until Menu 800', 'frames 5', ...key('M'), 'frames 5', 'tap 69 55', 'frames 5', 'tap 120 31',
  'until UserLevels 5', 'frames 160', 'tap 200 290', 'frames 2', 'until Editor 5', 'frames 160',
  'down 35 300', 'frames 2', 'move 110 152', 'frames 2', 'up', 'frames 2', 'tap 217 290', 'frames 2',
  'until Menu 600', 'frames 5'].join('\n');

// The menu with level 1 selected, where its best result shows.
const menuAtLevelOne = [...intoMenu, 'tap 69 55', 'frames 5', ...key('Left'), 'frames 5', 'shot menu'].join('\n');

test('the settings, a best result and a saved user level outlive a reload, a closed tab and a browser restart',
     async () => {
  const profile = newProfile();
  let context = await launch(profile, DesktopSize);
  let game = await openGame(context, server.url);
  await game.play(winAndBuild());
  await settled(game);
  const kept = await playerFiles(game);
  assert.match(kept[SettingsFile], /besttime1 \d+/);
  assert.match(kept[SettingsFile], /bmusic 1/);
  const levels = Object.keys(kept).filter(name => name.startsWith(UserLevels));
  assert.equal(levels.length, 1, 'one user level saved');

  await game.page.reload();
  game = await openGame(context, server.url, {page: game.page});
  assert.deepEqual(await playerFiles(game), kept, 'after a reload');

  // The game reads them: the menu shows what the runner shows with the same settings.
  const settings = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-settings-')), 'settings');
  fs.writeFileSync(settings, kept[SettingsFile]);
  const expected = runRunner(menuAtLevelOne, {settings});
  const played = await game.play(menuAtLevelOne);
  assert.deepEqual(differences(played.shots.menu, expected.shots.menu), []);

  // A tab closed and another opened, then the whole browser closed and started again.
  await game.page.close();
  game = await openGame(context, server.url, {page: await context.newPage()});
  assert.deepEqual(await playerFiles(game), kept, 'after the tab was closed');
  await context.close();
  context = await launch(profile, DesktopSize);
  try {
    game = await openGame(context, server.url);
    assert.deepEqual(await playerFiles(game), kept, 'after the browser was restarted');
  } finally {
    await context.close();
  }
});

test('a save the browser refuses is reported as the desktop reports it, and nothing kept before is lost',
     async () => {
  const profile = newProfile();
  let context = await launch(profile, DesktopSize);
  let game = await openGame(context, server.url);
  await game.play(winAndBuild());
  await settled(game);
  const kept = await playerFiles(game);

  // No room left for this site: the next saves are refused by IndexedDB itself.
  const cdp = await context.newCDPSession(game.page);
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: new URL(server.url).origin, quotaSize: 0});
  // A second user level and a change of the settings.
  await game.play(['tap 120 31', 'until UserLevels 5', 'frames 160', 'tap 200 290', 'frames 2', 'until Editor 5',
                   'frames 160', 'down 35 300', 'frames 2', 'move 150 192', 'frames 2', 'up', 'frames 2',
                   'tap 217 290', 'frames 2', 'until Menu 600', 'frames 5', ...key('S'), 'frames 5'].join('\n'));
  await game.page.waitForFunction(() => window.vantrel.messageBox() !== null, null, {timeout: 10000});
  const told = await game.messageBox();
  assert.match(told, /^error: could not save the level <\/home\/web_user\/\.local\/share\/vantrel\/Kwix_UserLevel\/\S+\.lvl>\.$/i);
  // The game waits while the box is open, and goes on once it is answered.
  const passes = await game.page.evaluate(() => window.vantrel.passes());
  assert.equal(await game.steps(10), 0);
  await game.page.click('#message-ok');
  await game.page.waitForFunction(() => window.vantrel.messageBox() === null || true);
  while (await game.messageBox() !== null) await game.page.click('#message-ok');
  assert.equal(await game.steps(10), 10);
  assert.equal(await game.page.evaluate(() => window.vantrel.passes()), passes + 10);
  await settled(game);

  // Room again: what was kept before the refusal is all there.
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: new URL(server.url).origin});
  await context.close();
  context = await launch(profile, DesktopSize);
  try {
    game = await openGame(context, server.url);
    assert.deepEqual(await playerFiles(game), kept);
  } finally {
    await context.close();
  }
});

test('the page hidden pauses play, and the game stands still until it is back', async () => {
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url);
    await game.play([...intoMenu, ...intoPlay, 'frames 30'].join('\n'));
    assert.equal(await game.state(), 'Play');
    // Another tab in front: this page is hidden.
    const other = await context.newPage();
    await other.bringToFront();
    await game.page.waitForFunction(() => document.visibilityState === 'hidden', null, {timeout: 5000});
    assert.equal(await game.state(), 'Pause');
    // Passes go on, but nothing moves without the focus.
    const before = await game.picture();
    await game.steps(120);
    assert.deepEqual(differences(await game.picture(), before), []);
    assert.equal(await game.state(), 'Pause');
    await game.page.bringToFront();
    await game.page.waitForFunction(() => document.visibilityState === 'visible', null, {timeout: 5000});
    // Back: the pause screen is there to resume from.
    await game.play(['tap 120 300', 'until Play 100'].join('\n'));
  } finally {
    await context.close();
  }
});
