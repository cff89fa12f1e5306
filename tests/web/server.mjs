// A static server over the web build's folder, as any would serve it, on 127.0.0.1: it logs every answer
// with its bytes, can answer one file with a body no browser decodes, can go offline (every connection
// dropped, as when the tablet loses its network), and the test can change what it serves as it goes: the
// folder, a file from another folder, files that fail, files a captive portal answers with its own page.
// The page it serves carries a small recorder ahead of the page's own scripts, so that every engine,
// whatever its driver can observe, keeps the page's console messages, its script errors and the addresses
// it fetched in sessionStorage, where they outlive a reload; a test can add hooks of its own there. The
// service worker it serves is stamped for that page: its hash of the page and its build id are those of
// the page as served, so the worker keeps it as it would keep the built one.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { contentHash } from '../../web/hash.mjs';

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

// The stamped worker of a build, for the page as served: the page's hash and the build's id made anew.
function restamp(worker, page) {
  return worker.replace(/^const BUILD = (.*);$/m, (line, json) => {
    const build = JSON.parse(json);
    build.files['index.html'] = contentHash(page);
    build.id = contentHash(Buffer.from(build.id + build.files['index.html']));
    return `const BUILD = ${JSON.stringify(build)};`;
  });
}

// serve(root, { broken, record }): `broken` is a file answered with a body that is not a sound;
// `record: false` serves the page exactly as built (the benchmark). Resolves to the server:
// { origin, bytes(), offline(on), close() } and what a test may change or read as it goes:
//   dir        the folder served (root at first),
//   override   { '/path': folder } files served from another folder,
//   fail       (path) -> whether the answer is 503,
//   portal     (path) -> whether a captive portal answers with its own 200 page,
//   hooks      a script run in the page ahead of everything else, after the recorder,
//   log        [{ path, bytes }] every answer.
export async function serve(root, { broken = null, record = true } = {}) {
  let offline = false;
  const s = { dir: root, override: {}, fail: () => false, portal: () => false, hooks: '', log: [] };
  const send = (res, rel, type, body) => {
    s.log.push({ path: rel, bytes: body.length });
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length }).end(body);
  };
  const server = http.createServer((req, res) => {
    if (offline) {
      req.socket.destroy();
      return;
    }
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const from = s.override[rel] || s.dir;
    let file = path.join(from, rel);
    if (s.portal(rel)) {
      send(res, rel, 'text/html', Buffer.from('<html><body>Sign in to the hotel Wi-Fi</body></html>'));
      return;
    }
    if (file.startsWith(from) && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (s.fail(rel) || !file.startsWith(from) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(s.fail(rel) ? 503 : 404).end();
      return;
    }
    if (file === broken) {
      send(res, rel, 'audio/mpeg', Buffer.from('not a sound'));
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    // The page as served, with the recorder and the hooks.
    const page = () => Buffer.from(fs.readFileSync(path.join(path.dirname(file), 'index.html'), 'utf8')
      .replace(/<head>/i, (h) => h + recorder + (s.hooks ? `<script>${s.hooks}</script>` : '')));
    if (record && path.basename(file) === 'index.html') {
      send(res, rel, type, page());
      return;
    }
    if (record && path.basename(file) === 'sw.js') {
      send(res, rel, type, Buffer.from(restamp(fs.readFileSync(file, 'utf8'), page())));
      return;
    }
    const size = fs.statSync(file).size;
    s.log.push({ path: rel, bytes: size });
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': size });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return Object.assign(s, {
    origin: `http://127.0.0.1:${server.address().port}`,
    bytes: () => s.log.reduce((n, r) => n + r.bytes, 0),
    offline: (on) => { offline = on; },
    close: () => { server.closeAllConnections(); server.close(); },
  });
}
