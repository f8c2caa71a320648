// Measures the game in the browser (a benchmark, not a test: it reports figures
// and checks none): the sizes of what a player downloads, the time from the page's
// load to its first frame from a local server, the time a frame takes in play,
// in the menu's flames and in the pause screen's ripples, the steps the game runs
// a second on its own, and the delay from a tap to its sound at the output.
//
//   node tests/web/bench.mjs [RUNS]       (scripts/bench-web.sh builds first)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {DesktopSize, PhoneSize, intoMenu, intoPlay, launch, newProfile, openGame, site, solution,
        startServer} from './harness.mjs';

const runs = Number(process.argv[2] || 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
                           : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const ms = value => `${value.toFixed(2)} ms`;
const kb = bytes => `${(bytes / 1024).toFixed(0)} KB`;

function sizes() {
  console.log('Sizes (raw, gzipped):');
  let total = 0, totalGzip = 0;
  for (const file of ['vantrel.wasm', 'vantrel.js', 'vantrel.data', 'index.html', 'page.js', 'vantrel.css', 'sw.js']) {
    const bytes = fs.readFileSync(path.join(site, file));
    const gzip = zlib.gzipSync(bytes, {level: 9}).length;
    total += bytes.length;
    totalGzip += gzip;
    console.log(`  ${file.padEnd(14)} ${kb(bytes.length).padStart(8)} ${kb(gzip).padStart(8)}`);
  }
  console.log(`  ${'all'.padEnd(14)} ${kb(total).padStart(8)} ${kb(totalGzip).padStart(8)}`);
}

async function loadToFirstFrame(server) {
  const cold = [], warm = [];
  for (let i = 0; i < runs; ++i) {
    const context = await launch(newProfile(), PhoneSize);
    try {
      let game = await openGame(context, server.url, {test: false});
      cold.push(await game.page.evaluate(() => window.vantrel.firstFrameAt()));
      await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null || !navigator.serviceWorker,
                                      null, {timeout: 20000}).catch(() => {});
      await game.page.reload();
      game = await openGame(context, server.url, {test: false, page: game.page});
      warm.push(await game.page.evaluate(() => window.vantrel.firstFrameAt()));
    } finally {
      await context.close();
    }
  }
  console.log(`Load to the first frame (${runs} runs, local server): first visit median ${ms(median(cold))}, ` +
              `worst ${ms(Math.max(...cold))}; again (from the service worker's cache) median ${ms(median(warm))}, ` +
              `worst ${ms(Math.max(...warm))}`);
}

// Times each pass with the picture's copy to the canvas, n passes in a row.
function timeFrames(game, count) {
  return game.page.evaluate(n => {
    const times = [];
    for (let i = 0; i < n; ++i) {
      const start = performance.now();
      window.vantrel.steps(1);
      times.push(performance.now() - start);
    }
    return times;
  }, count);
}

function report(name, times) {
  console.log(`  ${name.padEnd(34)} median ${ms(median(times))}, 99th percentile ${ms(percentile(times, 0.99))}, ` +
              `worst ${ms(Math.max(...times))} (${times.length} frames)`);
}

async function frameTimes(server) {
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url);
    console.log('Time per frame (a pass of the game and the copy to the canvas):');
    await game.play(intoMenu.join('\n'));
    report('menu with its flames', await timeFrames(game, 600));
    await game.play(intoPlay.join('\n'));
    // Play: level 1 won by its taps, every frame of it timed.
    const play = [];
    for (const line of solution(1)) {
      const [verb, a, b] = line.split(' ');
      if (verb === 'tap') {
        await game.stylus('down', Number(a), Number(b), 'touch');
        play.push(...await timeFrames(game, 1));
        await game.stylus('up', Number(a), Number(b), 'touch');
        play.push(...await timeFrames(game, 1));
      } else {
        play.push(...await timeFrames(game, Number(a)));
      }
    }
    play.push(...await timeFrames(game, 120));
    report('play (level 1, vehicles driving)', play);
    await game.until('Victory', 600);
    // The pause screen's ripples, from a level in play.
    await game.play(['frames 130', 'tap 120 200', 'until Menu 800', 'frames 5', ...intoPlay, 'tap 60 307',
                     'until Pause 40', 'frames 40'].join('\n'));
    report('pause screen with its ripples', await timeFrames(game, 600));
  } finally {
    await context.close();
  }
}

async function stepsPerSecond(server) {
  const context = await launch(newProfile(), DesktopSize);
  try {
    const game = await openGame(context, server.url, {test: false});
    const measured = await game.page.evaluate(() => new Promise(resolve => {
      const startPasses = window.vantrel.passes();
      const start = performance.now();
      setTimeout(() => resolve((window.vantrel.passes() - startPasses) * 1000 / (performance.now() - start)), 5000);
    }));
    console.log(`Game steps a second on the page's own animation frames: ${measured.toFixed(1)}`);
  } finally {
    await context.close();
  }
}

// From the touch to the first sound at the output: the menu with the music off,
// then a tap on Help, whose press and change of screen play their ticks.
async function tapToSound(server) {
  const context = await launch(newProfile(), PhoneSize);
  const delays = [];
  let details = null;
  try {
    const game = await openGame(context, server.url, {test: false});
    await game.touch('touchStart', 120, 160);
    await game.touch('touchEnd', 120, 160);
    await game.page.waitForFunction(() => window.vantrel.state() === 'Menu', null, {timeout: 20000});
    await game.page.keyboard.press('m');
    for (let i = 0; i < runs; ++i) {
      await game.page.waitForTimeout(1500);
      const measured = game.page.evaluate(() => new Promise(resolve => {
        const audio = Module.vantrelAudio;
        window.addEventListener('touchstart', e => {
          audio.probe = {since: e.timeStamp, done: resolve};
        }, {capture: true, once: true});
      }));
      await game.touch('touchStart', 60, 307);
      await game.touch('touchEnd', 60, 307);
      const result = await Promise.race([measured, game.page.waitForTimeout(3000).then(() => null)]);
      if (result) {
        delays.push(result.delayMs);
        details = result;
      }
      // Back to the menu for the next tap (Help goes back on Escape).
      await game.page.waitForFunction(() => window.vantrel.state() !== 'Menu', null, {timeout: 10000}).catch(() => {});
      await game.page.keyboard.press('Escape');
      await game.page.waitForFunction(() => window.vantrel.state() === 'Menu', null, {timeout: 10000}).catch(() => {});
    }
  } finally {
    await context.close();
  }
  if (!delays.length) {
    console.log('Tap to sound: no sound reached the output (no audio in this browser)');
    return;
  }
  console.log(`Tap to sound at the output (${delays.length} taps): median ${ms(median(delays))}, ` +
              `worst ${ms(Math.max(...delays))}; the context runs at ${details.rate} Hz, blocks of ` +
              `${details.blockFrames} frames, base latency ${ms(details.baseLatencyMs)}, output latency ` +
              `${ms(details.outputLatencyMs)}`);
}

// With "sound" after the runs, only the tap's sound is measured.
const only = process.argv[3];
if (!only) sizes();
const server = await startServer();
try {
  if (!only) {
    await loadToFirstFrame(server);
    await frameTimes(server);
    await stepsPerSecond(server);
  }
  await tapToSound(server);
} finally {
  await server.stop();
}
