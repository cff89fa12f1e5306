// Copies the generated assets beside the page (only what changed) and writes assets/index.json: every
// file, the width and height of every image (so the game knows an image's size before its pixels come),
// the files served under another name and a content hash of every file served (the page asks for a file
// by name and hash, so a changed picture under the same name is a new address). It also writes the service
// worker's lists (precache.json): the main menu's own files, kept before a new build takes over, and the
// rest, kept in the background afterwards.
//
// Ogg Vorbis sounds are served as MP3 (oggdec, then lame), the one compressed format every current
// Chromium, Firefox and Safari decode: Safari before 18.4 decodes no Ogg at all. WAV stays WAV.
// Usage: node web/assets.mjs ASSETS_DIR OUT_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { contentHash } from './hash.mjs';

const [from, out] = process.argv.slice(2);
const to = path.join(out, 'assets');

function walk(dir, rel = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    if (e.name.startsWith('.')) return [];
    const r = rel ? rel + '/' + e.name : e.name;
    return e.isDirectory() ? walk(path.join(dir, e.name), r) : [r];
  });
}

// Width and height from a PNG's header or a JPEG's frame marker; null when neither.
function imageSize(buf) {
  if (buf.length > 24 && buf.readUInt32BE(0) === 0x89504e47) return [buf.readUInt32BE(16), buf.readUInt32BE(20)];
  if (buf[0] !== 0xff || buf[1] !== 0xd8) return null;
  for (let i = 2; i + 9 < buf.length;) {
    if (buf[i] !== 0xff) return null;
    const marker = buf[i + 1], len = buf.readUInt16BE(i + 2);
    if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc)
      return [buf.readUInt16BE(i + 7), buf.readUInt16BE(i + 5)];
    i += 2 + len;
  }
  return null;
}

const mtime = (file) => { try { return fs.statSync(file).mtimeMs; } catch { return -1; } };

// Runs the jobs a few at a time, one per core.
async function pool(jobs) {
  let next = 0;
  const worker = async () => { while (next < jobs.length) await jobs[next++](); };
  await Promise.all(Array.from({ length: Math.max(1, os.cpus().length) }, worker));
}

function toMp3(src, dst) {
  return () => new Promise((ok, bad) => {
    const tmp = dst + '.part';
    const p = spawn('sh', ['-c', 'oggdec -Q -o - "$1" | lame --quiet --noreplaygain -V 5 - "$2"', 'sh', src, tmp],
      { stdio: 'inherit' });
    p.on('exit', (code) => {
      if (code !== 0) return bad(new Error('cannot convert ' + src));
      fs.renameSync(tmp, dst);
      ok();
    });
  });
}

// Only a folder the generator finished (its stamp, as the desktop game checks at start) is packed, so the
// page never starts on a folder that is not the game's assets.
try {
  const stamp = JSON.parse(fs.readFileSync(path.join(from, 'assets-stamp.json'), 'utf8'));
  if (stamp.made !== 'kidsaw assets') throw new Error('it holds ' + stamp.made);
} catch (e) {
  console.error(`assets.mjs: ${from} is not the generated assets (${e.message}); build the game to generate them`);
  process.exit(2);
}

// What the main menu draws before a child can tap: its pictures, the buttons' frames, the stars and the
// font. The browser test checks that every file the page asks for before the menu is drawn is here.
// A language's folder (assets/<ll>/, listed by its index.txt) replaces some of them, and its index and
// texts are read before the game starts.
const firstScreen = [/^mainBack\./, /^mainStart\d+\.png$/, /^mainSett\d+\.png$/, /^mainInfo\d+\.png$/,
  /^infoLink\d+\.png$/, /^hvezda\d+\.png$/, /^fonts\/.*\.ttf$/, /^index\.txt$/, /^texts\.tsv$/];

const files = walk(from).sort();
const images = {};
const served = {};  // the game's file name to the one served, where they differ
const conversions = [];
for (const f of files) {
  const src = path.join(from, f);
  const name = f.replace(/\.ogg$/i, '.mp3');
  const dst = path.join(to, name);
  if (name !== f) served[f] = name;
  fs.mkdirSync(path.dirname(dst), { recursive: true });
  if (mtime(dst) < mtime(src)) {
    if (name !== f) conversions.push(toMp3(src, dst));
    else fs.copyFileSync(src, dst);
  }
  if (/\.(png|jpe?g)$/i.test(f)) {
    const size = imageSize(fs.readFileSync(src));
    if (size) images[f] = size;
  }
}
await pool(conversions);
const hashes = {};  // the game's file name to the hash of the file served for it
for (const f of files) hashes[f] = contentHash(fs.readFileSync(path.join(to, served[f] || f)));
const write = (file, text) => {
  // Rewritten only when it changed, so an unchanged build serves unchanged files.
  try { if (fs.readFileSync(file, 'utf8') === text) return; } catch { /* new */ }
  fs.writeFileSync(file, text);
};
write(path.join(to, 'index.json'), JSON.stringify({ files, images, served, hashes }));
// The addresses as the page asks for them (web/pre.js's assetUrl).
const url = (f) => 'assets/' + (served[f] || f).split('/').map(encodeURIComponent).join('/') + '?v=' + hashes[f];
const languages = files.filter((f) => /^[a-z]{2,3}\/index\.txt$/.test(f)).map((f) => f.split('/')[0]);
const inFolder = (f) => (languages.includes(f.split('/')[0]) ? f.slice(f.indexOf('/') + 1) : f);
const first = files.filter((f) => firstScreen.some((re) => re.test(inFolder(f))));
// The service worker keeps the shared files and the page's own language's folder only.
write(path.join(out, 'precache.json'), JSON.stringify({
  first: first.map(url), rest: files.filter((f) => !first.includes(f)).map(url), languages }));
