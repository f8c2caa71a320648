// Installable and offline: the manifest names the game's icons at the sizes a
// home screen takes, and once the page has been opened the service worker starts
// the game with no server at all.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import {PhoneSize, launch, newProfile, openGame, site, startServer} from './harness.mjs';
import {decodePng} from '../../web/png.mjs';

test('the manifest makes the game installable: its name, a start page, full screen, upright, icons of 192 and 512',
     () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Vantrel');
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find(i => i.sizes === `${size}x${size}`);
    assert.ok(icon, `an icon of ${size}`);
    const picture = decodePng(fs.readFileSync(path.join(site, icon.src)));
    assert.deepEqual([picture.width, picture.height], [size, size]);
  }
  for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), icon.src);
});

test('once opened, the game starts again with the server gone', async () => {
  const server = await startServer();
  const context = await launch(newProfile(), PhoneSize);
  try {
    let game = await openGame(context, server.url, {test: false});
    await game.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active !== null && navigator.serviceWorker.controller !== null;
    }, null, {timeout: 30000}).catch(async () => {
      // The first load is not yet controlled by the new worker: a reload is.
      await game.page.reload();
    });
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    const every = JSON.parse(/const Files = (\[.*\]);/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1]);
    const cached = await game.page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find(name => name.startsWith('vantrel-')));
      return (await cache.keys()).map(request => new URL(request.url).pathname);
    });
    assert.equal(cached.length, every.length, 'every file is kept');

    await server.stop();
    const url = server.url;
    await game.page.goto('about:blank');
    game = await openGame(context, url, {test: false, page: game.page});
    assert.equal(await game.page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    // It plays: frames go by on their own.
    const first = await game.page.evaluate(() => window.vantrel.passes());
    await game.page.waitForFunction(start => window.vantrel.passes() > start + 30, first, {timeout: 10000});
  } finally {
    await context.close();
  }
});
