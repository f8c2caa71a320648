// Screenshots of the whole page in headless Chromium, to look at: the menu, play
// by touch in the middle of level 1, its victory line and the editor, at a
// phone's size (390 x 844 at three device pixels a point) and a desktop's.
//
//   node tests/web/shots.mjs OUTDIR
import fs from 'node:fs';
import path from 'node:path';
import {DesktopSize, PhoneSize, intoMenu, intoPlay, launch, newProfile, openGame, solution,
        startServer} from './harness.mjs';

const out = path.resolve(process.argv[2] || 'web-shots');
fs.mkdirSync(out, {recursive: true});

const taps = solution(1);
const tapLines = taps.filter(line => line.startsWith('tap'));
const cut = taps.indexOf(tapLines[Math.floor(tapLines.length / 2)]);

const server = await startServer();
try {
  for (const [name, size] of [['phone', PhoneSize], ['desktop', {...DesktopSize, viewport: {width: 1280, height: 800}}]]) {
    const context = await launch(newProfile(), size);
    try {
      const game = await openGame(context, server.url);
      const shot = file => game.page.screenshot({path: path.join(out, `${name}-${file}.png`)});
      await game.play([...intoMenu, 'frames 60'].join('\n'));
      await shot('menu');
      await game.play([...intoPlay, ...taps.slice(0, cut + 1), 'frames 12'].join('\n'));
      await shot('play');
      await game.play([...taps.slice(cut + 1), 'until Victory 600', 'frames 130', 'tap 120 200', 'frames 5'].join('\n'));
      await shot('victory');
      await game.play(['tap 120 200', 'until Menu 800', 'frames 5', 'tap 69 55', 'frames 5', 'tap 120 31',
                       'until UserLevels 5', 'frames 160', 'tap 200 290', 'frames 2', 'until Editor 5', 'frames 160',
                       'down 35 300', 'frames 2', 'move 90 150', 'frames 2', 'move 110 152', 'frames 2', 'up',
                       'frames 2', 'down 35 300', 'frames 2', 'move 150 192', 'frames 2'].join('\n'));
      await shot('editor');
      console.log(`${name}: menu, play, victory and editor in ${out}`);
    } finally {
      await context.close();
    }
  }
} finally {
  await server.stop();
}
