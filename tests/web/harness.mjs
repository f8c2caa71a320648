// What the browser tests share: a static web server on 127.0.0.1 for the built
// site, Debian's Chromium driven by playwright-core, the game in its test mode
// (stepped frame by frame on the headless runner's clock), and the headless
// runner's own script language played in the page, so that one script runs in
// the runner and in the browser and their screenshots can be compared pixel for
// pixel.
//
// Environment: VANTREL_WEB_SITE (the site, default ../../build-web/site),
// VANTREL_BUILD_DIR (the native build with vantrel-headless and the data,
// default ../../build), VANTREL_CHROMIUM (default /usr/bin/chromium).
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {decodePng} from '../../web/png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = path.resolve(process.env.VANTREL_WEB_SITE || path.join(root, 'build-web/site'));
export const build = path.resolve(process.env.VANTREL_BUILD_DIR || path.join(root, 'build'));
const chromiumPath = process.env.VANTREL_CHROMIUM || '/usr/bin/chromium';

// Where a test may keep what it shows (screenshots), for a look afterwards.
export const shotsDir = path.resolve(process.env.VANTREL_WEB_SHOTS || path.join(build, 'screenshots/web'));

// Without the network flags Chromium reaches for the network on its own, which a
// closed machine refuses.
const ChromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                       '--disable-background-networking', '--disable-component-update', '--disable-sync',
                       '--disable-default-apps', '--mute-audio'];

export const DesktopSize = {viewport: {width: 800, height: 700}, deviceScaleFactor: 1, hasTouch: true};
export const PhoneSize = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

const ContentTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};

// A static server for the site on 127.0.0.1 at a free port.
export async function startServer(folder = site) {
  const served = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(folder, decodeURIComponent(url.pathname)));
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      served.push(url.pathname);
      response.writeHead(200, {'Content-Type': ContentTypes[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(body);
    });
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    stop: () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// Chromium with a profile of its own (kept in profileDir across launches: the
// browser restarted).
export async function launch(profileDir, size = DesktopSize) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath, headless: true, args: ChromiumFlags, ...size,
  });
}

export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-chromium-'));
}

// The game in a page, once it shows its first frame.
export async function openGame(context, url, {test = true, page = null} = {}) {
  page = page || context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(String(error)));
  await page.goto(url + (test ? '?test' : ''));
  await page.waitForFunction(() => window.vantrel && window.vantrel.firstFrameAt() > 0, null, {timeout: 60000});
  return new Game(page, errors);
}

const RunnerKeys = {Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Start: 'Enter',
                    Enter: 'Enter', Return: 'Enter', Escape: 'Escape', Space: ' ', Tab: 'Tab', Backspace: 'Backspace',
                    Control: 'Control', Ctrl: 'Control', Shift: 'Shift'};

export class Game {
  constructor(page, errors) {
    this.page = page;
    this.errors = errors;
    this.cdp = null;
    this.penDown = false;
  }

  steps(count) { return this.page.evaluate(n => window.vantrel.steps(n), count); }
  state() { return this.page.evaluate(() => window.vantrel.state()); }
  messageText() { return this.page.evaluate(() => window.vantrel.messageText()); }
  messageBox() { return this.page.evaluate(() => window.vantrel.messageBox()); }

  async until(state, limit = 5000) {
    const reached = await this.page.evaluate(([target, most]) => {
      for (let i = 0; i < most && window.vantrel.state() !== target; ++i)
        if (window.vantrel.steps(1) === 0) break;
      return window.vantrel.state();
    }, [state, limit]);
    if (reached !== state) throw new Error(`state ${state} not reached (the game is in ${reached})`);
  }

  // The page point (CSS pixels) in the middle of a game pixel.
  async pagePoint(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return {left: b.left, top: b.top, width: b.width, height: b.height};
    });
    return {x: r.left + (x + 0.5) * r.width / 240, y: r.top + (y + 0.5) * r.height / 320};
  }

  // A finger on the screen, through the browser's own touch input.
  async touch(type, x, y) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const point = type === 'touchEnd' ? null : await this.pagePoint(x, y);
    await this.cdp.send('Input.dispatchTouchEvent',
                        {type, touchPoints: point ? [{x: point.x, y: point.y, id: 1}] : []});
  }

  // The mouse moves only where it is not already: the browser reports every move
  // it is told of, also to where it is, and each would take a pass of the game.
  async mouse(type, x, y) {
    const point = await this.pagePoint(x, y);
    const there = this.mouseAt && this.mouseAt.x === point.x && this.mouseAt.y === point.y;
    if (type !== 'up' && !there) {
      await this.page.mouse.move(point.x, point.y);
      this.mouseAt = point;
    }
    if (type === 'down') await this.page.mouse.down();
    if (type === 'up') await this.page.mouse.up();
  }

  async tap(x, y, stylus = 'touch') {
    await this.stylus('down', x, y, stylus);
    await this.steps(1);
    await this.stylus('up', x, y, stylus);
    await this.steps(1);
  }

  async stylus(kind, x, y, stylus) {
    if (stylus === 'mouse') return this.mouse(kind, x, y);
    const type = kind === 'down' ? 'touchStart' : kind === 'move' ? 'touchMove' : 'touchEnd';
    if (kind === 'move' && !this.penDown) return;  // a finger cannot hover
    this.penDown = kind === 'down' || (kind === 'move' && this.penDown);
    if (kind === 'up') this.penDown = false;
    this.lastX = x;
    this.lastY = y;
    return this.touch(type, x, y);
  }

  // The canvas as a picture: {width, height, rgba}.
  async picture() {
    const url = await this.page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
    return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  }

  // Plays a runner script (see the README's table of script lines) in the page.
  // Stylus lines go through the finger or the mouse; returns the lines the
  // script logs (text) and the shots by path.
  async play(script, {stylus = 'touch'} = {}) {
    const shots = {};
    const log = [];
    let penX = 0, penY = 0;
    for (const raw of script.split('\n')) {
      const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
      if (!words.length) continue;
      const [verb, a, b] = words;
      switch (verb) {
      case 'frames': await this.steps(Number(a)); break;
      case 'tap': await this.tap(Number(a), Number(b), stylus); penX = Number(a); penY = Number(b); break;
      case 'down': penX = Number(a); penY = Number(b); await this.stylus('down', penX, penY, stylus); break;
      case 'move': penX = Number(a); penY = Number(b); await this.stylus('move', penX, penY, stylus); break;
      case 'up': await this.stylus('up', penX, penY, stylus); break;
      case 'keydown': await this.page.keyboard.down(RunnerKeys[a] || a.toLowerCase()); break;
      case 'keyup': await this.page.keyboard.up(RunnerKeys[a] || a.toLowerCase()); break;
      case 'until': await this.until(a, b ? Number(b) : 5000); break;
      case 'shot': shots[a] = await this.picture(); break;
      case 'text': log.push('text ' + (await this.messageText()).replace(/\n/g, '\\n')); break;
      default: throw new Error(`the browser does not play script lines of '${verb}'`);
      }
    }
    return {shots, log};
  }
}

// The same script played by the headless runner: its log lines and its shots.
export function runRunner(script, {settings = null} = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-runner-'));
  const names = [];
  const rewritten = script.replace(/^(\s*shot\s+)(\S+)/gm, (line, head, name) => {
    names.push(name);
    return head + path.join(work, `shot${names.length - 1}.png`);
  });
  const args = ['--root', build];
  if (settings) args.push('--settings', settings);
  args.push('-');
  const run = spawnSync(path.join(build, 'vantrel-headless'), args, {input: rewritten, encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`the runner failed (${run.status}): ${run.stderr}`);
  const shots = {};
  names.forEach((name, i) => { shots[name] = decodePng(fs.readFileSync(path.join(work, `shot${i}.png`))); });
  fs.rmSync(work, {recursive: true, force: true});
  return {log: run.stdout.split('\n').filter(Boolean), shots};
}

// The pixels at which two pictures differ (at most a few listed).
export function differences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return [`sizes ${a.width}x${a.height} and ${b.width}x${b.height}`];
  const found = [];
  let count = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    const p = i * 4;
    if (a.rgba[p] !== b.rgba[p] || a.rgba[p + 1] !== b.rgba[p + 1] || a.rgba[p + 2] !== b.rgba[p + 2]) {
      if (++count <= 5) found.push(`(${i % a.width}, ${Math.floor(i / a.width)}): ` +
                                   `${a.rgba.slice(p, p + 3).join(',')} against ${b.rgba.slice(p, p + 3).join(',')}`);
    }
  }
  if (count > 5) found.push(`and ${count - 5} more`);
  return found;
}

// The shortest win of a maker's level as runner script lines (the solver's taps).
export function solution(level) {
  const file = path.join(build, 'Kwix_Level', `L${String(level).padStart(4, '0')}.LVL`);
  const out = execFileSync(path.join(build, 'vantrel-solve'), ['--root', build, file], {encoding: 'utf8'});
  return out.split('\n').filter(line => /^(tap|frames) /.test(line));
}

// The script lines that take a fresh game from its splash into the menu, and
// from the menu into the first frame of play (as tests/scripts/common.sh).
export const intoMenu = ['frames 20', 'tap 120 160', 'until Menu 400', 'frames 2'];
export const intoPlay = ['tap 60 290', 'until Mission 5', 'frames 130', 'tap 120 200', 'until Play 400', 'frames 201'];

export function saveShot(picture, name) {
  fs.mkdirSync(shotsDir, {recursive: true});
  return fs.writeFileSync(path.join(shotsDir, name), picture);
}
