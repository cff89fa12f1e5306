// A static server over the web build's folder, as any would serve it, on 127.0.0.1: it counts the bytes it
// sends, can answer one file with a body no browser decodes, and can go offline (every connection dropped, as
// when the tablet loses its network). The page it serves carries a small recorder ahead of the page's own
// scripts, so that every engine, whatever its driver can observe, keeps the page's console messages, its
// script errors and the addresses it fetched in sessionStorage, where they outlive a reload.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.ttf': 'font/ttf' };

// Runs in the page before anything else. `kidsaw-test-log` holds every console line and script error,
// `kidsaw-test-fetched` every address the page fetched from another origin (read when the page is left and
// whenever the test asks).
const recorder = `<script>(() => {
  const keep = (key, line) => {
    const all = JSON.parse(sessionStorage.getItem(key) || '[]');
    all.push(line);
    sessionStorage.setItem(key, JSON.stringify(all));
  };
  for (const level of ['log', 'info', 'warn', 'error']) {
    const write = console[level].bind(console);
    console[level] = (...words) => { keep('kidsaw-test-log', words.join(' ')); write(...words); };
  }
  addEventListener('error', (e) => keep('kidsaw-test-errors', String((e.error && e.error.stack) || e.message)));
  addEventListener('unhandledrejection', (e) => keep('kidsaw-test-errors', String(e.reason)));
  window.kidsawTestFetched = () => {
    const seen = JSON.parse(sessionStorage.getItem('kidsaw-test-fetched') || '[]');
    for (const r of performance.getEntriesByType('resource')) {
      if (new URL(r.name).origin !== location.origin && !seen.includes(r.name)) seen.push(r.name);
    }
    sessionStorage.setItem('kidsaw-test-fetched', JSON.stringify(seen));
    return seen;
  };
  addEventListener('pagehide', () => kidsawTestFetched());
})();</script>`;

// serve(root, { broken, record }): `broken` is a file answered with a body that is not a sound;
// `record: false` serves the page exactly as built (the benchmark). Resolves to
// { origin, bytes(), offline(on), close() }.
export async function serve(root, { broken = null, record = true } = {}) {
  let sent = 0, offline = false;
  const server = http.createServer((req, res) => {
    if (offline) {
      req.socket.destroy();
      return;
    }
    let file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (file.startsWith(root) && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    if (file === broken) {
      res.writeHead(200, { 'Content-Type': 'audio/mpeg' }).end('not a sound');
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (record && path.basename(file) === 'index.html') {
      const page = fs.readFileSync(file, 'utf8').replace(/<head>/i, (h) => h + recorder);
      sent += Buffer.byteLength(page);
      res.writeHead(200, { 'Content-Type': type }).end(page);
      return;
    }
    sent += fs.statSync(file).size;
    res.writeHead(200, { 'Content-Type': type });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    bytes: () => sent,
    offline: (on) => { offline = on; },
    close: () => { server.closeAllConnections(); server.close(); },
  };
}
