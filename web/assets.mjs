// Copies the generated assets beside the page (only what changed) and writes assets/index.json: every
// file, and the width and height of every image, so the game knows an image's size before its pixels come.
// It also writes the service worker's list of what to keep for offline play (precache.json).
// Usage: node web/assets.mjs ASSETS_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';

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

const files = walk(from).sort();
const images = {};
for (const f of files) {
  const src = path.join(from, f), dst = path.join(to, f);
  const s = fs.statSync(src);
  let d = null;
  try { d = fs.statSync(dst); } catch { /* new */ }
  if (!d || d.size !== s.size || d.mtimeMs < s.mtimeMs) {
    fs.mkdirSync(path.dirname(dst), { recursive: true });
    fs.copyFileSync(src, dst);
  }
  if (/\.(png|jpe?g)$/i.test(f)) {
    const size = imageSize(fs.readFileSync(src));
    if (size) images[f] = size;
  }
}
const write = (file, text) => {
  // Rewritten only when it changed, so an unchanged build serves unchanged files.
  try { if (fs.readFileSync(file, 'utf8') === text) return; } catch { /* new */ }
  fs.writeFileSync(file, text);
};
write(path.join(to, 'index.json'), JSON.stringify({ files, images }));
write(path.join(out, 'precache.json'), JSON.stringify(files.map((f) => 'assets/' + f)));
