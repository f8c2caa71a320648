// Puts the site together: the page (this folder), the program (vantrel.js,
// vantrel.wasm, vantrel.data), the icons at the sizes a home screen asks for,
// and the service worker with the list of every file and a version made from
// their contents, so that any static web server can serve the folder.
//
//   node web/make-site.mjs --page web --program build-web --icons build/icons/hicolor --out build-web/site
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {decodePng, encodePng, resizePicture} from './png.mjs';

function option(name) {
  const at = process.argv.indexOf('--' + name);
  if (at < 0 || at + 1 >= process.argv.length) {
    console.error(`make-site: --${name} is missing`);
    process.exit(2);
  }
  return process.argv[at + 1];
}

const page = option('page');
const program = option('program');
const icons = option('icons');
const out = option('out');

fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(path.join(out, 'icons'), {recursive: true});

for (const file of ['index.html', 'page.js', 'vantrel.css', 'manifest.webmanifest'])
  fs.copyFileSync(path.join(page, file), path.join(out, file));
for (const file of ['vantrel.js', 'vantrel.wasm', 'vantrel.data'])
  fs.copyFileSync(path.join(program, file), path.join(out, file));

// The generator's icons as they are, and the two sizes an installed web app
// needs made from the largest.
const drawn = [48, 64, 128, 256];
for (const size of drawn)
  fs.copyFileSync(path.join(icons, `${size}x${size}`, 'apps', 'vantrel.png'),
                  path.join(out, 'icons', `vantrel-${size}.png`));
const largest = decodePng(fs.readFileSync(path.join(icons, '256x256', 'apps', 'vantrel.png')));
for (const size of [192, 512])
  fs.writeFileSync(path.join(out, 'icons', `vantrel-${size}.png`), encodePng(resizePicture(largest, size, size)));

const files = ['./'];
const hash = crypto.createHash('sha256');
function walk(folder) {
  for (const name of fs.readdirSync(path.join(out, folder)).sort()) {
    const relative = folder ? `${folder}/${name}` : name;
    if (fs.statSync(path.join(out, relative)).isDirectory()) {
      walk(relative);
    } else {
      files.push(relative);
      hash.update(relative).update(fs.readFileSync(path.join(out, relative)));
    }
  }
}
walk('');
const worker = fs.readFileSync(path.join(page, 'sw.js'), 'utf8')
                   .replace('@VERSION@', hash.digest('hex').slice(0, 16))
                   .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
console.log(`make-site: ${files.length} files in ${out}`);
