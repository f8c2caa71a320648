// The game played in headless Chromium as a player would: by touch, by the mouse
// and by keys, in the test mode whose clock is the headless runner's, so that the
// canvas can be held against the runner's screenshots of the same moments.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {DesktopSize, PhoneSize, differences, intoMenu, intoPlay, launch, newProfile, openGame,
        runRunner, saveShot, solution, startServer} from './harness.mjs';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

// Plays the script in the runner and in the browser and holds every shot of the
// one against the other's.
async function samePictures(game, script, options) {
  const expected = runRunner(script);
  const played = await game.play(script, options);
  for (const [name, picture] of Object.entries(expected.shots)) {
    assert.deepEqual(differences(played.shots[name], picture), [], `the canvas differs from the runner's ${name}`);
  }
  return {expected, played};
}

test('the page loads to the splash, its picture a whole multiple of its size, nothing to scroll', async () => {
  for (const size of [DesktopSize, PhoneSize]) {
    const context = await launch(newProfile(), size);
    try {
      const game = await openGame(context, server.url);
      assert.equal(await game.state(), 'Splash');
      const layout = await game.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const r = canvas.getBoundingClientRect();
        return {width: r.width * devicePixelRatio, height: r.height * devicePixelRatio, left: r.left, top: r.top,
                right: innerWidth - r.right, bottom: innerHeight - r.bottom,
                scrolls: document.scrollingElement.scrollHeight > innerHeight ||
                         document.scrollingElement.scrollWidth > innerWidth,
                rendering: getComputedStyle(canvas).imageRendering,
                selection: getComputedStyle(document.body).userSelect,
                touchAction: getComputedStyle(document.getElementById('screen')).touchAction};
      });
      // Within half a device pixel (the page lays out in fractions of a point).
      const whole = Math.round(layout.width / 240);
      assert.ok(whole >= 1, `scale ${layout.width / 240}`);
      assert.ok(Math.abs(layout.width - 240 * whole) < 0.5, `width ${layout.width}`);
      assert.ok(Math.abs(layout.height - 320 * whole) < 0.5, `height ${layout.height}`);
      assert.ok(Math.abs(layout.left - layout.right) < 1 && Math.abs(layout.top - layout.bottom) < 1, 'centred');
      assert.equal(layout.scrolls, false);
      assert.equal(layout.rendering, 'pixelated');
      assert.equal(layout.selection, 'none');
      assert.equal(layout.touchAction, 'none');
      // At a phone's size the picture takes the largest whole multiple there is.
      if (size === PhoneSize) assert.equal(whole, 4);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  }
});

test('splash, menu and play by touch taps, level 1 won by touch: the canvas is the runner\'s picture', async () => {
  const taps = solution(1);
  const half = Math.floor(taps.filter(line => line.startsWith('tap')).length / 2);
  const first = [], rest = [];
  let seen = 0;
  for (const line of taps) {
    (seen < half ? first : rest).push(line);
    if (line.startsWith('tap')) ++seen;
  }
  const script = [...intoMenu, 'shot menu', ...intoPlay, 'shot play', ...first, 'frames 30', 'shot midlevel', ...rest,
                  'until Victory 600', 'frames 130', 'text', 'tap 120 200', 'frames 5', 'shot victory'].join('\n');
  const context = await launch(newProfile(), PhoneSize);
  try {
    const game = await openGame(context, server.url);
    const {expected, played} = await samePictures(game, script, {stylus: 'touch'});
    assert.deepEqual(played.log, expected.log.filter(line => line.startsWith('text ')));
    assert.match(played.log[0], /taps/);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('the mouse plays as on the desktop: the pause and back, the same pictures as the runner', async () => {
  // A mouse comes to a button before it clicks it: the runner's pointer moves there too.
  const click = (x, y) => [`move ${x} ${y}`, 'frames 1', `tap ${x} ${y}`];
  const script = [...intoMenu.map(line => line.startsWith('tap') ? click(...line.split(' ').slice(1)) : line).flat(),
                  ...click(60, 290), 'until Mission 5', 'frames 130', ...click(120, 200), 'until Play 400',
                  'frames 201', ...click(60, 307), 'until Pause 40', 'frames 130', 'shot pause',
                  ...click(120, 300), 'until Play 100', 'frames 30', 'shot resumed'].join('\n');
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url);
    await samePictures(game, script, {stylus: 'mouse'});
  } finally {
    await context.close();
  }
});

test('keys only: out of the splash, into play, pause and back, a tap by the board cursor', async () => {
  const key = name => [`keydown ${name}`, 'frames 1', `keyup ${name}`, 'frames 1'];
  const script = ['frames 40', ...key('Enter'), 'until Menu 400', 'frames 5', ...key('Enter'), 'until Mission 5',
                  'frames 130', ...key('Enter'), 'until Play 400', 'frames 201', ...key('P'), 'until Pause 40',
                  'frames 130', 'shot paused', ...key('Escape'), 'until Play 100', 'frames 201', ...key('Right'),
                  ...key('Down'), ...key('Enter'), 'frames 60', 'shot cursor'].join('\n');
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url);
    await samePictures(game, script);
    assert.equal(await game.state(), 'Play');
  } finally {
    await context.close();
  }
});

test('a drag in the editor by touch puts the piece where the runner puts it', async () => {
  // Into the user levels, a new level, and a car dragged from the palette onto
  // the board, then one of the board's pieces dragged along.
  const script = [...intoMenu, 'tap 69 55', 'frames 5', 'tap 120 31', 'until UserLevels 5', 'frames 160',
                  'tap 200 290', 'frames 2', 'until Editor 5', 'frames 160', 'shot editor',
                  'down 35 300', 'frames 2', 'move 90 150', 'frames 2', 'move 110 152', 'frames 2', 'up', 'frames 2',
                  'shot placed', 'down 110 152', 'frames 2', 'move 150 192', 'frames 2', 'up', 'frames 4',
                  'shot dragged'].join('\n');
  const context = await launch(newProfile(), PhoneSize);
  try {
    const game = await openGame(context, server.url);
    const {expected} = await samePictures(game, script, {stylus: 'touch'});
    assert.notDeepEqual(differences(expected.shots.placed, expected.shots.dragged), [], 'the drag moved nothing');
    assert.equal(await game.state(), 'Editor');
  } finally {
    await context.close();
  }
});
