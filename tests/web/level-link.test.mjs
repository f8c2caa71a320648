// A link to a level (#level=CODE): the level is kept among the player's levels
// once (the same link again opens the level kept before) and opened for play; a
// link whose code is no level says why, keeps nothing and the game starts as
// always; Import takes a code pasted into the page's prompt.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {build, intoMenu, launch, newProfile, openGame, startServer} from './harness.mjs';

const UserLevels = '/home/web_user/.local/share/vantrel/Kwix_UserLevel';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

const tool = args => execFileSync(path.join(build, 'vantrel-code'), ['--root', build, ...args], {encoding: 'utf8'});
const makerLevel = n => path.join(build, 'Kwix_Level', `L${String(n).padStart(4, '0')}.LVL`);

// The level file a code decodes to, as text.
function decoded(code) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-code-')), 'level.lvl');
  tool(['--decode', code, out]);
  return fs.readFileSync(out, 'utf8');
}

// The player's levels as the game sees them: name -> text.
function userLevels(game) {
  return game.page.evaluate(folder => {
    const FS = Module.FS;
    const files = {};
    if (!FS.analyzePath(folder).exists) return files;
    for (const name of FS.readdir(folder))
      if (name !== '.' && name !== '..') files[name] = FS.readFile(`${folder}/${name}`, {encoding: 'utf8'});
    return files;
  }, UserLevels);
}

async function settled(game) {
  await game.page.waitForFunction(() => window.vantrel.storeIdle(), null, {timeout: 10000});
}

test('a link to a level keeps it once and opens it for play', async () => {
  const code = tool([makerLevel(5)]).trim();
  const context = await launch(newProfile());
  try {
    const url = `${server.url}?test#level=${code}`;
    let game = await openGame(context, url, {test: false});
    await game.until('Mission', 400);
    assert.equal(await game.messageBox(), null);
    assert.deepEqual(await userLevels(game), {'L0001.LVL': decoded(code)});
    await settled(game);
    // The same link in a new tab: the level kept before, not a second one.
    const second = await openGame(context, url, {test: false, page: await context.newPage()});
    await game.page.close();
    game = second;
    await game.until('Mission', 400);
    assert.deepEqual(Object.keys(await userLevels(game)), ['L0001.LVL']);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('a link with a cut code says why, keeps nothing and opens the menu', async () => {
  const code = tool([makerLevel(5)]).trim();
  const context = await launch(newProfile());
  try {
    const game = await openGame(context, `${server.url}?test#level=${code.slice(0, 40)}`, {test: false});
    await game.page.waitForFunction(() => window.vantrel.messageBox() !== null, null, {timeout: 10000});
    assert.equal(await game.messageBox(), 'This level code is cut short. No level was imported.');
    await game.page.click('#message-ok');
    await game.play(intoMenu.join('\n'));
    assert.equal(await game.state(), 'Menu');
    assert.deepEqual(await userLevels(game), {});
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('Import takes the code pasted into the prompt', async () => {
  const code = tool([makerLevel(7)]).trim();
  const context = await launch(newProfile());
  try {
    const game = await openGame(context, server.url);
    const asked = [];
    game.page.on('dialog', dialog => {
      asked.push(dialog.message());
      dialog.accept(code);
    });
    await game.play([...intoMenu, 'tap 69 55', 'frames 5', 'tap 120 31', 'until UserLevels 5', 'frames 160',
                     'tap 139 11', 'frames 5'].join('\n'));
    assert.deepEqual(asked, ['Paste the level code:']);
    assert.deepEqual(await userLevels(game), {'L0001.LVL': decoded(code)});
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
