// Writes the service worker of one build (OUT_DIR/sw.js from web/sw.js): the hash of every file it keeps
// under its own name (the page, the engine, the assets' index, the lists of what to keep), and the build's
// id made of them and of the worker itself, so that any change to any of them, to any asset or to the
// worker is a new worker with a cache of its own. Run after the engine is linked. Usage: node web/stamp.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { contentHash } from './hash.mjs';

const [out] = process.argv.slice(2);
const kept = ['index.html', 'kidsaw.js', 'kidsaw.wasm', 'manifest.webmanifest', 'assets/index.json', 'precache.json'];
const files = Object.fromEntries(kept.map((f) => [f, contentHash(fs.readFileSync(path.join(out, f)))]));
const template = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'sw.js'), 'utf8');
const id = contentHash(Buffer.from(JSON.stringify(files) + template));
const stamped = template.replace("const BUILD = { id: 'unstamped', files: {} };",
  'const BUILD = ' + JSON.stringify({ id, files }) + ';');
if (stamped === template) throw new Error('web/sw.js has no BUILD line to stamp');
const to = path.join(out, 'sw.js');
let old = null;
try { old = fs.readFileSync(to, 'utf8'); } catch { /* new */ }
if (old !== stamped) fs.writeFileSync(to, stamped);
console.log('build ' + id);
