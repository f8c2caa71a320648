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

// Plays the script lines, answering every box that comes up between them (the
// store's refusals arrive when the browser gives them); a line of frames held by
// a box runs its remaining frames once the box is answered. Returns the boxes' texts.
async function playAnswering(game, lines) {
  const told = [];
  const answer = async () => {
    for (let text = await game.messageBox(); text !== null; text = await game.messageBox()) {
      told.push(text);
      await game.page.click('#message-ok');
    }
  };
  for (const line of lines) {
    await answer();
    const frames = /^frames (\d+)$/.exec(line);
    if (frames) {
      for (let left = Number(frames[1]); left > 0;) {
        left -= await game.steps(left);
        await answer();
      }
    } else {
      await game.play(line);
    }
  }
  await settled(game);
  await answer();
  return told;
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
  // The menu's toggle just chose the maker's levels again, and that was saved too.
  await settled(game);
  const now = await playerFiles(game);
  assert.match(now[SettingsFile], /buserlevel 0/);
  Object.assign(kept, now);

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
  try {
    let game = await openGame(context, server.url);
    await game.play(winAndBuild());
    await settled(game);
    const kept = await playerFiles(game);

    // The browser refuses to store more: every transaction that writes is aborted
    // when it would commit, as IndexedDB does when the site's quota is used up
    // (Chromium's own quota override does not reach an open database).
    await game.page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.restoreStore = () => { IDBObjectStore.prototype.put = put; };
      IDBObjectStore.prototype.put = function(...args) {
        const request = put.apply(this, args);
        this.transaction.abort();
        return request;
      };
    });
    // The game waits while a box is open, and goes on once it is answered.
    await game.play([...key('S'), 'frames 5'].join('\n'));
    await game.page.waitForFunction(() => window.vantrel.messageBox() !== null, null, {timeout: 10000});
    assert.equal(await game.steps(10), 0);
    const told = [await game.messageBox()];
    await game.page.click('#message-ok');
    assert.equal(await game.steps(10), 10);

    // A second user level saved in the editor; the settings are saved again on the
    // way. The refusals arrive when the browser gives them, and are answered then.
    told.push(...await playAnswering(game, ['tap 120 31', 'until UserLevels 5', 'frames 160', 'tap 200 290',
      'frames 2', 'until Editor 5', 'frames 160', 'down 35 300', 'frames 2', 'move 150 192', 'frames 2', 'up',
      'frames 2', 'tap 217 290', 'frames 2', 'until Menu 600', 'frames 5']));
    // Each refused file said once: the settings as a file, the level as the desktop says it.
    assert.equal(told.length, 2, told.join(' / '));
    assert.equal(told[0], 'error: could not save the file </home/web_user/.config/vantrel/settings> (the browser refused to store it).');
    assert.match(told[1], /^error: could not save the level <\/home\/web_user\/\.local\/share\/vantrel\/Kwix_UserLevel\/\S+\.lvl> \(the browser refused to store it\)\.$/i);
    await settled(game);

    // Room again: what was kept before the refusal is all there.
    await game.page.evaluate(() => window.restoreStore());
    await context.close();
    context = await launch(profile, DesktopSize);
    game = await openGame(context, server.url);
    assert.deepEqual(await playerFiles(game), kept);
  } finally {
    // A failed check leaves no browser behind to keep the test run waiting.
    await context.close();
  }
});

test('a page closed with unsaved work in the editor keeps it, and the next start opens it in the editor',
     async () => {
  const profile = newProfile();
  let context = await launch(profile, DesktopSize);
  try {
    let game = await openGame(context, server.url);
    await game.play([...intoMenu, 'tap 69 55', 'frames 5', 'tap 120 31', 'until UserLevels 5', 'frames 160', 'tap 200 290', 'frames 2',
      'until Editor 5', 'frames 160', 'tap 187 290', 'frames 2'].join('\n'));
    // The time limit raised, and the page goes out of sight: it may be closed with no further word.
    await setHidden(game.page, true);
    await settled(game);
    await context.close();

    context = await launch(profile, DesktopSize);
    game = await openGame(context, server.url);
    const told = await playAnswering(game, [...intoMenu, 'frames 5']);
    assert.equal(told.length, 1, told.join(' / '));
    assert.match(told[0], /^The game ended while you were building \S+\. Your work was kept: it is open in the editor\.$/);
    await game.until('Editor', 5);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

// Headless Chromium shows every page, so the page is told it is hidden the way a
// browser tells it: its visibility state and the visibilitychange event.
function setHidden(page, hidden) {
  return page.evaluate(value => {
    if (value) {
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the page hidden pauses play at once, the game stands still until it is back; the window left pauses too',
     async () => {
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url);
    await game.play([...intoMenu, ...intoPlay, 'frames 30'].join('\n'));
    assert.equal(await game.state(), 'Play');
    // No frame comes while a page is hidden: the game has reached its pause
    // screen by the time the page is gone.
    await setHidden(game.page, true);
    assert.equal(await game.state(), 'Pause');
    const before = await game.picture();
    await game.steps(120);
    assert.deepEqual(differences(await game.picture(), before), [], 'nothing moves while the page is hidden');
    await setHidden(game.page, false);
    await game.play(['frames 5', 'tap 120 300', 'until Play 100', 'frames 201'].join('\n'));

    // The window losing the focus to another one pauses the level as on the desktop.
    await game.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await game.until('Pause', 400);
    await game.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await game.play(['frames 130', 'tap 120 300', 'until Play 100'].join('\n'));
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
