// The web page's loading and offline cache in a browser, against a local server whose answers the test
// sets: what a first visit loads before the main menu (at a tablet's and a phone's page shapes) and that
// the rest is kept only afterwards, and not at all when the browser asks to save data; the friendly line
// and its retry when the index, the engine or a first picture cannot load; a home screen's icon and
// conventions; a change of screen drawn whole
// and never black, timed from the tap; the screen kept awake while a puzzle is on the board; a new build
// reaching an installed page whole (never one build's engine over another's files), kept only when every
// file is the right one (not a half-updated server, not a captive portal's page), offline too; and a
// background fill cut short going on at the next start.
// Usage: node tests/web/cache.mjs BUILD_WEB_DIR OUT_DIR [ENGINE]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { setHidden } from './visibility.mjs';
import { contentHash } from '../../web/hash.mjs';

const [buildDir, outDir, engine = 'chromium'] = process.argv.slice(2);
const root = path.resolve(buildDir);
const out = path.resolve(outDir);
fs.mkdirSync(out, { recursive: true });
const failures = [];
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
};

// Build B: the same page with one changed picture (the main menu's background) and a changed engine (its
// script marks itself, its module carries one more custom section), its service worker stamped anew.
const buildB = fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-build-b-'));
for (const f of ['index.html', 'manifest.webmanifest', 'kidsaw.js', 'kidsaw.wasm', 'precache.json']) {
  fs.copyFileSync(path.join(root, f), path.join(buildB, f));
}
fs.mkdirSync(path.join(buildB, 'assets'));
{
  // The assets folder of B: links to A's files, its own background and index.
  for (const e of fs.readdirSync(path.join(root, 'assets'))) {
    if (e !== 'mainBack.jpg' && e !== 'index.json') fs.symlinkSync(path.join(root, 'assets', e), path.join(buildB, 'assets', e));
  }
  const picture = fs.readFileSync(path.join(root, 'assets', 'infoPozadi1.jpg'));
  fs.writeFileSync(path.join(buildB, 'assets', 'mainBack.jpg'), picture);
  const hash = contentHash(picture);
  const ix = JSON.parse(fs.readFileSync(path.join(root, 'assets', 'index.json'), 'utf8'));
  const oldHash = ix.hashes['mainBack.jpg'];
  ix.hashes['mainBack.jpg'] = hash;
  fs.writeFileSync(path.join(buildB, 'assets', 'index.json'), JSON.stringify(ix));
  const pre = fs.readFileSync(path.join(buildB, 'precache.json'), 'utf8').replace('mainBack.jpg?v=' + oldHash, 'mainBack.jpg?v=' + hash);
  fs.writeFileSync(path.join(buildB, 'precache.json'), pre);
  fs.appendFileSync(path.join(buildB, 'kidsaw.js'), '\nModule.kidsawBuild = "B";\n');
  const name = Buffer.from('kidsaw-build-b');
  fs.appendFileSync(path.join(buildB, 'kidsaw.wasm'), Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  execFileSync('node', [fileURLToPath(new URL('../../web/stamp.mjs', import.meta.url)), buildB]);
}
const wasmSize = { A: fs.statSync(path.join(root, 'kidsaw.wasm')).size, B: fs.statSync(path.join(buildB, 'kidsaw.wasm')).size };

// The server: the folder it serves now, answers made to fail or replaced by a captive portal's page,
// and every request with the bytes sent.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ttf': 'font/ttf' };
const server = {
  dir: root,
  fail: () => false,    // (path) -> whether it answers 503
  portal: () => false,  // (path) -> whether a captive portal answers it with its own 200 page
  override: {},         // path -> the folder it is served from instead
  log: [],              // { path, bytes }
  bytes() { return this.log.reduce((n, r) => n + r.bytes, 0); },
};
const httpServer = http.createServer((req, res) => {
  const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const from = server.override[rel] || server.dir;
  let file = path.join(from, rel === '/' ? 'index.html' : rel);
  if (server.portal(rel)) {
    const page = '<html><body>Sign in to the hotel Wi-Fi</body></html>';
    server.log.push({ path: rel, bytes: page.length });
    res.writeHead(200, { 'Content-Type': 'text/html' }).end(page);
    return;
  }
  if (server.fail(rel) || !file.startsWith(from) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(server.fail(rel) ? 503 : 404).end();
    return;
  }
  const size = fs.statSync(file).size;
  server.log.push({ path: rel, bytes: size });
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': size });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => httpServer.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${httpServer.address().port}`;

// The one engine-specific piece: a fresh browser profile with a page of the given shape. It returns the
// page, a way to go offline and back, a way to dispatch a finger's tap, and the close.
const userDirs = [];
async function open(viewport, { saveData = false } = {}) {
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-cache-'));
  userDirs.push(userData);
  if (engine !== 'chromium') throw new Error('no launcher for ' + engine);
  const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const asRoot = process.getuid && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: exe, headless: true, viewport, deviceScaleFactor: 2, hasTouch: true, chromiumSandbox: !asRoot,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', ...(asRoot ? ['--no-sandbox'] : [])],
  });
  await context.grantPermissions(['screen-wake-lock'], { origin }).catch(() => {});
  const page = context.pages()[0] || await context.newPage();
  await page.addInitScript(({ saveData }) => {
    if (saveData) Object.defineProperty(navigator, 'connection', { configurable: true, value: { saveData: true } });
    // The engine's module as instantiated, by size: which build's engine runs.
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (bytes, imports) {
      if (bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes)) window.kidsawWasmBytes = bytes.byteLength;
      return instantiate.call(this, bytes, imports);
    };
    const streaming = WebAssembly.instantiateStreaming;
    if (streaming) {
      WebAssembly.instantiateStreaming = async function (source, imports) {
        const r = await source;
        window.kidsawWasmBytes = (await r.clone().arrayBuffer()).byteLength;
        return streaming.call(this, r, imports);
      };
    }
  }, { saveData });
  const cdp = await context.newCDPSession(page);
  const tap = async (x, y) => {
    const p = [x * viewport.width / 1280, y * viewport.height / 800];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p[0], y: p[1], id: 3 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  return { page, tap, offline: (o) => context.setOffline(o), close: () => context.close() };
}

const state = (page) => page.evaluate(() => (Module._kidsaw_state ? JSON.parse(UTF8ToString(Module._kidsaw_state())) : null))
  .catch(() => null);
async function until(fn, ms = 15000) {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((ok) => setTimeout(ok, 50))) {
    const v = await fn().catch(() => null);
    if (v) return v;
  }
  return null;
}
// The main menu drawn whole: the game started, nothing waited for.
const menuDrawn = (page) => until(async () => (await page.evaluate(() =>
  document.body.classList.contains('started') && getComputedStyle(document.getElementById('loading')).display === 'none')) &&
  (await state(page))?.screen === 'main');
const kept = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((k) => k.startsWith('kidsaw-'));
  const all = [];
  for (const n of names) for (const r of await (await caches.open(n)).keys()) all.push(new URL(r.url).pathname + new URL(r.url).search);
  return { names, all };
});
const precache = JSON.parse(fs.readFileSync(path.join(root, 'precache.json'), 'utf8'));
const firstPaths = new Set(precache.first.map((u) => '/' + decodeURIComponent(u.split('?')[0])));
// An asset the main menu does not need to be drawn: its music is asked for too (it plays from the first
// tap), and the page names its own icons.
const beyondMenu = (r) => r.path.startsWith('/assets/') && r.path !== '/assets/index.json' && !firstPaths.has(r.path) &&
  !/\.(mp3|wav)$/.test(r.path) && !r.path.startsWith('/assets/icons/');

try {
  // A first visit at a tablet's and a phone's page shapes: the bytes before the main menu, all of them the
  // page, the engine, the index and the main menu's own files; the service worker waits for the menu.
  const figures = [];
  for (const viewport of [{ width: 1280, height: 800 }, { width: 1024, height: 768 }, { width: 844, height: 390 }]) {
    server.log = [];
    const b = await open(viewport);
    await b.page.goto(origin + '/index.html?seed=1');
    const drawn = await menuDrawn(b.page);
    // The page registers the offline cache's worker as the main menu's first whole frame is drawn.
    const registered = await until(async () => server.log.findIndex((r) => r.path === '/sw.js') + 1, 5000);
    const before = server.log.slice(0, registered ? registered - 1 : server.log.length);
    const bytes = before.reduce((n, r) => n + r.bytes, 0);
    figures.push(`${viewport.width} x ${viewport.height}: ${(bytes / 1e6).toFixed(2)} MB`);
    const extra = before.filter(beyondMenu).map((r) => r.path);
    check(drawn && registered && extra.length === 0,
      `a first visit at ${viewport.width} x ${viewport.height} loads only the main menu's files before it is drawn ` +
      `(${(bytes / 1e6).toFixed(2)} MB${extra.length ? '; also ' + extra.slice(0, 5).join(' ') : ''})`);
    await b.close();
  }
  console.log('     bytes before the main menu: ' + figures.join(', '));

  // The friendly line and its retry, for each thing the page cannot start without.
  for (const [what, failing] of [['the assets\' index', '/assets/index.json'], ['the engine', '/kidsaw.wasm'],
    ['the main menu\'s background', '/assets/mainBack.jpg']]) {
    server.fail = (p) => p === failing;
    const b = await open({ width: 1024, height: 768 });
    await b.page.goto(origin + '/index.html');
    const shown = await until(() => b.page.evaluate(() => {
      const t = document.getElementById('trouble');
      return getComputedStyle(t).display !== 'none' && t.getBoundingClientRect().height > 0 && t.innerText.trim();
    }));
    server.fail = () => false;
    if (shown) await b.page.click('#retry');
    const recovered = shown && await menuDrawn(b.page);
    check(shown && recovered, `${what} failing to load shows "${shown && shown.split('\n')[0]}", and the retry starts the game`);
    await b.close();
  }

  // Saving data: the main menu comes, the rest is not kept in the background.
  {
    server.log = [];
    const b = await open({ width: 1024, height: 768 }, { saveData: true });
    await b.page.goto(origin + '/index.html?seed=1');
    await menuDrawn(b.page);
    await until(() => b.page.evaluate(() => navigator.serviceWorker.controller !== null), 10000);
    await b.page.waitForTimeout(3000);
    const rest = server.log.filter(beyondMenu).map((r) => r.path);
    check(rest.length === 0, `when the browser asks to save data nothing beyond the main menu is fetched unasked (${rest.slice(0, 5).join(' ')})`);
    // A home screen's conventions: its icon is a real picture, and the page neither zooms, scrolls,
    // bounces nor selects under a child's fingers.
    const home = await b.page.evaluate(async () => {
      const icon = document.querySelector('link[rel="apple-touch-icon"]');
      const r = icon && await fetch(icon.href);
      const png = r && r.ok && new Uint8Array(await r.arrayBuffer()).slice(1, 4).every((c, i) => c === 'PNG'.charCodeAt(i));
      const css = getComputedStyle(document.body);
      return { png, capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
        zoom: /user-scalable=no/.test(document.querySelector('meta[name="viewport"]').content),
        overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY, touch: css.touchAction,
        select: css.userSelect || css.webkitUserSelect };
    });
    check(home.png && home.capable === 'yes' && home.zoom && home.overscroll === 'none' && home.touch === 'none' &&
      home.select === 'none', `the page keeps a home screen's conventions (${JSON.stringify(home)})`);
    await b.close();
  }

  // One tablet, from its first visit on: the cache, the changes of screen, an update, offline.
  const b = await open({ width: 1180, height: 820 });
  const page = b.page;
  server.log = [];
  // The background fill cut short: every asset beyond the first screen fails for a while.
  server.fail = (p) => p.startsWith('/assets/') && p !== '/assets/index.json' && !firstPaths.has(p);
  await page.goto(origin + '/index.html?seed=1');
  await menuDrawn(page);
  const activeA = await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null));
  await page.waitForTimeout(2000);
  const cut = await kept(page);
  server.fail = () => false;
  check(activeA && cut.names.length === 1 && precache.first.every((u) => cut.all.includes('/' + u)),
    `the first start keeps the page, the engine, the index and the main menu's files (${cut.all.length} kept)`);
  await page.reload();
  await menuDrawn(page);
  const want = precache.first.concat(precache.rest).map((u) => '/' + u);
  let missing = want;
  await until(async () => {
    const all = new Set((await kept(page)).all);
    missing = want.filter((u) => !all.has(u));
    return missing.length === 0;
  }, 120000);
  check(missing.length === 0, 'a background fill cut short goes on at the next start and keeps every asset' +
    (missing.length ? ` (missing ${missing.length}: ${missing.slice(0, 3).join(' ')})` : ''));

  // Changes of screen, tap to the next screen drawn whole, with no black frame between: the first time,
  // warm, and after a reload (the next screens' pictures decoded ahead, as learned the time before).
  const instrument = () => page.evaluate(() => {
    const k = Module.kidsaw;
    const begin = k.begin;
    window.kidsawFrames = [];
    k.begin = function (...a) { window.kidsawFrames.push(performance.now()); return begin.apply(this, a); };
    // Every shown frame's brightness at a few points, read after the browser drew it.
    window.kidsawDark = 0;
    const c = document.getElementById('canvas');
    const g = c.getContext('2d');
    const sample = () => {
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4 * 997) lit += d[i] + d[i + 1] + d[i + 2] > 60 ? 1 : 0;
      if (lit * 997 * 4 < d.length * 0.05) window.kidsawDark++;
      requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
    window.addEventListener('touchend', () => { window.kidsawTapAt = performance.now(); }, true);
  });
  await instrument();
  const changes = [['main', 'carousel', [640, 470]], ['carousel', 'chooser', [640, 300]], ['chooser', 'board', [179, 147]],
    ['board', 'chooser', 'back'], ['chooser', 'carousel', 'back'], ['carousel', 'main', 'back']];
  const timed = async (rounds) => {
    const times = {};
    for (let round = 0; round < rounds; round++) {
      for (const [from, to, how] of changes) {
        await page.waitForTimeout(1000);
        if (how === 'back') {
          await page.evaluate(() => { window.kidsawTapAt = performance.now(); history.back(); });
        } else {
          await b.tap(...how);
        }
        const shown = await until(async () => (await state(page))?.screen === to && await page.evaluate(() =>
          getComputedStyle(document.getElementById('loading')).display === 'none'), 10000);
        const ms = shown && await page.evaluate(() => window.kidsawFrames.find((t) => t >= window.kidsawTapAt) - window.kidsawTapAt);
        times[`${from} -> ${to}`] = ms;
      }
    }
    return times;
  };
  const first = await timed(1);  // the first time: decoded once
  console.log('     the first time: ' + Object.entries(first).map(([k, v]) => `${k} ${v === null ? 'never' : v.toFixed(0) + ' ms'}`).join(', '));
  const dark = await page.evaluate(() => window.kidsawDark);
  const warm = await timed(1);
  const darkWarm = await page.evaluate(() => window.kidsawDark);
  await page.reload();
  await menuDrawn(page);
  await instrument();
  const ahead = await timed(1);
  const darkAhead = await page.evaluate(() => window.kidsawDark);
  const shown = (times) => Object.entries(times).map(([k, v]) => `${k} ${v === null ? 'never' : v.toFixed(0) + ' ms'}`).join(', ');
  const forward = Object.values(warm).slice(0, 3).every((ms) => ms !== null && ms < 100);
  check(forward, `warm, a tap to the next screen drawn whole is under 100 ms (${shown(warm)})`);
  // Printed, not checked: how long these take depends on how far the decoding ahead got on a busy machine.
  console.log(`     after a reload, the next screens' pictures decoded ahead: ${shown(ahead)}`);
  check(dark + darkWarm + darkAhead === 0, `no change of screen shows a black frame (${dark} the first time, ${darkWarm} warm, ${darkAhead} after a reload)`);

  // The screen kept awake on the board only, and let go when the page is hidden.
  await b.tap(640, 470);
  await until(async () => (await state(page))?.screen === 'carousel');
  await page.waitForTimeout(300);
  await b.tap(640, 300);
  await until(async () => (await state(page))?.screen === 'chooser');
  await page.waitForTimeout(300);
  const awakeChooser = await page.evaluate(() => Module.kidsaw.wakeLocked());
  await b.tap(179, 147);
  await until(async () => (await state(page))?.screen === 'board');
  const awakeBoard = await until(() => page.evaluate(() => Module.kidsaw.wakeLocked()), 3000);
  const visibility = (hidden) => setHidden(page, hidden);
  await visibility(true);
  const awakeHidden = await page.evaluate(() => Module.kidsaw.wakeLocked());
  await visibility(false);
  const awakeAgain = await until(() => page.evaluate(() => Module.kidsaw.wakeLocked()), 3000);
  await page.evaluate(() => history.back());
  await until(async () => (await state(page))?.screen === 'chooser');
  const awakeLeft = await until(async () => !(await page.evaluate(() => Module.kidsaw.wakeLocked())), 3000);
  check(!awakeChooser && awakeBoard && !awakeHidden && awakeAgain && awakeLeft,
    `the screen is kept awake while a puzzle is on the board, not on the chooser, not while hidden ` +
    `(chooser ${awakeChooser}, board ${awakeBoard}, hidden ${awakeHidden}, shown ${awakeAgain}, left ${!awakeLeft})`);
  await page.goto(origin + '/index.html?seed=1');
  await menuDrawn(page);

  // Build B served, but half of it: its worker and index with A's engine, then with a captive portal's page
  // for the engine. Neither is kept; the page stays on A, whole.
  // The build the page runs: its engine's script and module, and the background it asked for by hash.
  const buildShown = () => page.evaluate(() => {
    const asked = performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('mainBack.jpg?v='));
    return { js: Module.kidsawBuild || 'A', wasm: window.kidsawWasmBytes, back: asked.length ? asked.pop().split('?v=')[1] : null };
  });
  const hashes = { A: JSON.parse(fs.readFileSync(path.join(root, 'assets/index.json'))).hashes['mainBack.jpg'],
    B: JSON.parse(fs.readFileSync(path.join(buildB, 'assets/index.json'))).hashes['mainBack.jpg'] };
  const which = (s) => (s.js === 'B' && s.wasm === wasmSize.B && s.back === hashes.B ? 'B'
    : s.js === 'A' && s.wasm === wasmSize.A && s.back === hashes.A ? 'A' : 'mixed ' + JSON.stringify(s));
  for (const [half, setup] of [['B\'s worker with A\'s engine', () => { server.override = { '/kidsaw.wasm': root }; }],
    ['B\'s worker with a captive portal for the engine', () => { server.portal = (p) => p === '/kidsaw.wasm'; }]]) {
    server.dir = buildB;
    setup();
    await page.reload();
    await menuDrawn(page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {}));
    await page.waitForTimeout(2500);
    await page.reload();
    await menuDrawn(page);
    const s = which(await buildShown());
    const k = await kept(page);
    check(s === 'A' && k.names.length === 1, `${half}: nothing of it is kept and the page runs A whole (${s}, caches ${k.names.join(' ')})`);
    server.override = {};
    server.portal = () => false;
  }

  // B served whole: after a reload the page runs B's engine with B's picture, and so it does offline.
  server.dir = buildB;
  await page.reload();
  const onB = await until(async () => {
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update())).catch(() => {});
    await menuDrawn(page);
    return which(await buildShown()) === 'B';
  }, 30000);
  check(onB, 'a new build reaches the installed page: after a reload it runs B\'s engine with B\'s picture' +
    (onB ? '' : ` (${which(await buildShown())}, caches ${(await kept(page)).names.join(' ')})`));
  await page.waitForTimeout(500);
  const kB = await kept(page);
  check(kB.names.length === 1 && !kB.all.some((u) => u.includes('mainBack.jpg?v=' + hashes.A)),
    `the older build's cache is deleted (${kB.names.join(' ')})`);
  await page.screenshot({ path: path.join(out, 'cache-build-b.png') });
  await b.offline(true);
  await page.reload();
  await menuDrawn(page);
  const offline = which(await buildShown());
  check(offline === 'B', `offline, the page starts B whole (${offline})`);
  await b.offline(false);
  await b.close();
} finally {
  httpServer.close();
  for (const d of userDirs) fs.rmSync(d, { recursive: true, force: true });
  fs.rmSync(buildB, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
