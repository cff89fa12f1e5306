// The web page's loading and offline cache in the browser engines (engines.mjs), against the local test
// server (server.mjs) whose answers each part sets: what a first visit loads before the main menu (at a
// tablet's and a phone's page shapes) and that the rest is kept only afterwards, and not at all when the
// browser asks to save data; the friendly line and its retry when the index, the engine or a first picture
// cannot load; a home screen's icon and conventions; a background fill cut short going on at the next
// start; a change of screen drawn whole and never black, timed from the tap; the screen kept awake while a
// puzzle is on the board; and a new build reaching an installed page whole (never one build's engine over
// another's files), kept only when every file is the right one (not a half-updated server, not a captive
// portal's page), offline too.
// Usage: node tests/web/cache.mjs BUILD_WEB_DIR OUT_DIR [--only=PART,...] [--one-shape] [ENGINE ...]
// (every part in all three engines unless told; --one-shape measures a first visit at the tablet's page
// only). The parts: first-visit, trouble, save-data, tablet, update.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { engines } from './engines.mjs';
import { context, pause } from './play.mjs';
import { serve } from './server.mjs';
import { setHidden } from './visibility.mjs';
import { contentHash } from '../../web/hash.mjs';

const args = process.argv.slice(2);
const [root, out] = args.slice(0, 2).map((p) => path.resolve(p));
const flag = (name) => args.find((a) => a.startsWith(name));
const chosen = args.slice(2).filter((a) => !a.startsWith('--'));
const only = flag('--only=') ? flag('--only=').slice('--only='.length).split(',') : null;
const shapes = [{ width: 1280, height: 800 }, { width: 1024, height: 768 }, { width: 844, height: 390 }]
  .slice(0, flag('--one-shape') ? 1 : 3);
fs.mkdirSync(out, { recursive: true });
const failures = [];
const check = (name) => (ok, what) => {
  console.log(`${ok ? 'ok   ' : 'FAIL '}${name}: ${what}`);
  if (!ok) failures.push(`${name}: ${what}`);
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

// Run in the page ahead of its scripts: the engine's module as instantiated, by size (which build's engine
// runs), and with `saveData` the browser asking to save data.
const hooks = (saveData) => `(() => {
  ${saveData ? "Object.defineProperty(navigator, 'connection', { configurable: true, value: { saveData: true } });" : ''}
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
})();`;

const precache = JSON.parse(fs.readFileSync(path.join(root, 'precache.json'), 'utf8'));
// What an English page keeps: the shared files, and no other language's folder.
const otherLanguage = new RegExp(`^assets/(${(precache.languages || []).join('|') || '-'})/`);
const english = { first: precache.first.filter((u) => !otherLanguage.test(u)),
  rest: precache.rest.filter((u) => !otherLanguage.test(u)) };
const firstPaths = new Set(precache.first.map((u) => '/' + decodeURIComponent(u.split('?')[0])));
// An asset the main menu does not need to be drawn: its music is asked for too (it plays from the first
// tap), and the page names its own icons.
const beyondMenu = (r) => r.path.startsWith('/assets/') && r.path !== '/assets/index.json' && !firstPaths.has(r.path) &&
  !/\.(mp3|wav)$/.test(r.path) && !r.path.startsWith('/assets/icons/');

// What a part has: `open(viewport)` a fresh browser of the engine on the part's server, resolving to a
// play context (play.mjs) of it, and the checks of the engine.
function helpers(name, server) {
  const opened = [];
  const open = async (viewport) => {
    const e = await engines[name](viewport);
    opened.push(e);
    // Chromium allows the screen's wake lock only when told (a tablet's browser allows it a visible page).
    if (e.page && name === 'chromium') {
      const cdp = await e.page.browser().target().createCDPSession();
      await cdp.send('Browser.grantPermissions', { origin: server.origin, permissions: ['wakeLockScreen'] });
    }
    const t = context(name, e, server, check(name));
    t.size = [viewport.width, viewport.height];
    return t;
  };
  return { open, close: () => Promise.all(opened.map((e) => e.close().catch(() => {}))) };
}
const goto = (t, query = '?seed=1') => t.e.goto(t.server.origin + '/index.html' + query);
// The main menu drawn whole: the game started, nothing waited for.
const menuDrawn = async (t) => (await t.ready()) && (await t.waitScreen('main')) !== null;
const controlled = (t, ms) => t.waitFor(() => t.e.evaluate(() => navigator.serviceWorker.controller !== null), ms);
const kept = (t) => t.e.evaluate(async () => {
  const names = (await caches.keys()).filter((k) => k.startsWith('kidsaw-'));
  const all = [];
  for (const n of names) for (const r of await (await caches.open(n)).keys()) all.push(new URL(r.url).pathname + new URL(r.url).search);
  return { names, all };
});

const parts = {
  // A first visit at a tablet's and a phone's page shapes: the bytes before the main menu, all of them the
  // page, the engine, the index and the main menu's own files; the service worker waits for the menu.
  'first-visit': async ({ open, server, ok }) => {
    const figures = [];
    for (const viewport of shapes) {
      server.log = [];
      const t = await open(viewport);
      await goto(t);
      const drawn = await menuDrawn(t);
      // The page registers the offline cache's worker as the main menu's first whole frame is drawn.
      const registered = await t.waitFor(async () => server.log.findIndex((r) => r.path === '/sw.js') + 1, 5000);
      const before = server.log.slice(0, registered ? registered - 1 : server.log.length);
      const bytes = before.reduce((n, r) => n + r.bytes, 0);
      figures.push(`${viewport.width} x ${viewport.height}: ${(bytes / 1e6).toFixed(2)} MB`);
      const extra = before.filter(beyondMenu).map((r) => r.path);
      ok(drawn && registered && extra.length === 0,
        `a first visit at ${viewport.width} x ${viewport.height} loads only the main menu's files before it is drawn ` +
        `(${(bytes / 1e6).toFixed(2)} MB${extra.length ? '; also ' + extra.slice(0, 5).join(' ') : ''})`);
      await t.e.close();
    }
    console.log('     bytes before the main menu: ' + figures.join(', '));
  },

  // The friendly line and its retry, for each thing the page cannot start without.
  trouble: async ({ open, server, ok }) => {
    for (const [what, failing] of [['the assets\' index', '/assets/index.json'], ['the engine', '/kidsaw.wasm'],
      ['the main menu\'s background', '/assets/mainBack.jpg']]) {
      server.fail = (p) => p === failing;
      const t = await open({ width: 1024, height: 768 });
      await goto(t, '');
      const shown = await t.waitFor(() => t.e.evaluate(() => {
        const line = document.getElementById('trouble');
        return getComputedStyle(line).display !== 'none' && line.getBoundingClientRect().height > 0 && line.innerText.trim();
      }));
      server.fail = () => false;
      if (shown) {
        const r = await t.e.evaluate(() => {
          const b = document.getElementById('retry').getBoundingClientRect();
          return [b.x + b.width / 2, b.y + b.height / 2];
        });
        await t.e.pointer('mouse', [r]);
      }
      const recovered = shown && await menuDrawn(t);
      ok(shown && recovered, `${what} failing to load shows "${shown && shown.split('\n')[0]}", and the retry starts the game`);
      await t.e.close();
    }
  },

  // Saving data: the main menu comes, the rest is not kept in the background.
  'save-data': async ({ open, server, ok }) => {
    server.log = [];
    server.hooks = hooks(true);
    const t = await open({ width: 1024, height: 768 });
    await goto(t);
    await menuDrawn(t);
    await controlled(t, 10000);
    await pause(3000);
    const rest = server.log.filter(beyondMenu).map((r) => r.path);
    ok(rest.length === 0, `when the browser asks to save data nothing beyond the main menu is fetched unasked (${rest.slice(0, 5).join(' ')})`);
    // A home screen's conventions: its icon is a real picture, and the page neither zooms, scrolls,
    // bounces nor selects under a child's fingers.
    const home = await t.e.evaluate(async () => {
      const icon = document.querySelector('link[rel="apple-touch-icon"]');
      const r = icon && await fetch(icon.href);
      const png = r && r.ok && new Uint8Array(await r.arrayBuffer()).slice(1, 4).every((c, i) => c === 'PNG'.charCodeAt(i));
      const css = getComputedStyle(document.body);
      return { png, capable: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
        zoom: /user-scalable=no/.test(document.querySelector('meta[name="viewport"]').content),
        overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY, touch: css.touchAction,
        select: css.userSelect || css.webkitUserSelect };
    });
    ok(home.png && home.capable === 'yes' && home.zoom && home.overscroll === 'none' && home.touch === 'none' &&
      home.select === 'none', `the page keeps a home screen's conventions (${JSON.stringify(home)})`);
  },

  // One tablet from its first visit on: the background fill cut short and resumed, the changes of screen,
  // the screen kept awake.
  tablet: async ({ open, server, ok, name, shared }) => {
    server.hooks = hooks(false);
    const t = await open({ width: 1180, height: 820 });
    shared.tablet = t;
    // The background fill cut short: every asset beyond the first screen fails for a while.
    server.fail = (p) => p.startsWith('/assets/') && p !== '/assets/index.json' && !firstPaths.has(p);
    await goto(t);
    await menuDrawn(t);
    const activeA = await controlled(t);
    await pause(2000);
    const cut = await kept(t);
    server.fail = () => false;
    ok(activeA && cut.names.length === 1 && english.first.every((u) => cut.all.includes('/' + u)),
      `the first start keeps the page, the engine, the index and the main menu's files (${cut.all.length} kept)`);
    await t.e.reload();
    await menuDrawn(t);
    const want = english.first.concat(english.rest).map((u) => '/' + u);
    let missing = want;
    await t.waitFor(async () => {
      const all = new Set((await kept(t)).all);
      missing = want.filter((u) => !all.has(u));
      return missing.length === 0;
    }, 120000, 250);
    ok(missing.length === 0, 'a background fill cut short goes on at the next start and keeps every asset' +
      (missing.length ? ` (missing ${missing.length}: ${missing.slice(0, 3).join(' ')})` : ''));

    // Changes of screen, tap to the next screen drawn whole, with no black frame between: the first time,
    // warm, and after a reload (the next screens' pictures decoded ahead, as learned the time before).
    const instrument = () => t.e.evaluate(() => {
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
      // A tap ends with its finger or button lifted, whichever the engine's driver makes.
      window.addEventListener('pointerup', () => { window.kidsawTapAt = performance.now(); }, true);
    });
    await instrument();
    const changes = [['main', 'carousel', [640, 470]], ['carousel', 'chooser', [640, 300]], ['chooser', 'board', [179, 147]],
      ['board', 'chooser', 'back'], ['chooser', 'carousel', 'back'], ['carousel', 'main', 'back']];
    const timed = async () => {
      const times = {};
      for (const [from, to, how] of changes) {
        await pause(1000);
        if (how === 'back') await t.e.evaluate(() => { window.kidsawTapAt = performance.now(); history.back(); });
        else await t.tap(...how);
        const shown = await t.waitFor(async () => (await t.state())?.screen === to && await t.e.evaluate(() =>
          getComputedStyle(document.getElementById('loading')).display === 'none'), 10000, 50);
        times[`${from} -> ${to}`] = shown && await t.e.evaluate(() =>
          window.kidsawFrames.find((f) => f >= window.kidsawTapAt) - window.kidsawTapAt);
      }
      return times;
    };
    const shown = (times) => Object.entries(times).map(([k, v]) => `${k} ${v === null ? 'never' : v.toFixed(0) + ' ms'}`).join(', ');
    console.log(`     ${name}: the first time: ${shown(await timed())}`);
    const dark = await t.e.evaluate(() => window.kidsawDark);
    const warm = await timed();
    const darkWarm = await t.e.evaluate(() => window.kidsawDark);
    await t.e.reload();
    await menuDrawn(t);
    await instrument();
    const ahead = await timed();
    const darkAhead = await t.e.evaluate(() => window.kidsawDark);
    // Its time is a figure, printed against its goal (100 ms, warm): a busy machine must not fail the test,
    // a change of screen that never comes whole must.
    ok(Object.values(warm).every((ms) => typeof ms === 'number' && ms < 2000),
      `warm, every tap reaches the next screen drawn whole (${shown(warm)})`);
    const slowest = Math.max(...Object.values(warm).slice(0, 3));
    console.log(`     ${name}: warm, a tap to the next screen drawn whole: at most ${slowest} ms over the first three (goal 100 ms)`);
    // Printed, not checked: how long these take depends on how far the decoding ahead got on a busy machine.
    console.log(`     ${name}: after a reload, the next screens' pictures decoded ahead: ${shown(ahead)}`);
    ok(dark + darkWarm + darkAhead === 0, `no change of screen shows a black frame (${dark} the first time, ${darkWarm} warm, ${darkAhead} after a reload)`);

    // The screen kept awake on the board only, and let go when the page is hidden, where the engine has
    // the Screen Wake Lock.
    if (!(await t.e.evaluate(() => !!navigator.wakeLock))) {
      console.log(`     ${name}: no Screen Wake Lock in this engine`);
      return;
    }
    const locked = () => t.e.evaluate(() => Module.kidsaw.wakeLocked());
    await t.tap(640, 470);
    await t.waitScreen('carousel');
    await pause(300);
    await t.tap(640, 300);
    await t.waitScreen('chooser');
    await pause(300);
    const awakeChooser = await locked();
    await t.tap(179, 147);
    await t.waitScreen('board');
    const awakeBoard = await t.waitFor(locked, 3000);
    await setHidden(t.e, true);
    const awakeHidden = await locked();
    await setHidden(t.e, false);
    const awakeAgain = await t.waitFor(locked, 3000);
    await t.e.evaluate(() => history.back());
    await t.waitScreen('chooser');
    const awakeLeft = await t.waitFor(async () => !(await locked()), 3000);
    ok(!awakeChooser && awakeBoard && !awakeHidden && awakeAgain && awakeLeft,
      `the screen is kept awake while a puzzle is on the board, not on the chooser, not while hidden ` +
      `(chooser ${awakeChooser}, board ${awakeBoard}, hidden ${awakeHidden}, shown ${awakeAgain}, left ${!awakeLeft})`);
  },

  // Build A installed, then build B served, first half of it: its worker and index with A's engine, then
  // with a captive portal's page for the engine. Neither is kept; the page stays on A, whole. Then B whole:
  // after a reload the page runs B's engine with B's picture, and so it does offline. On the tablet
  // of the part before when it ran (its whole build kept: Chromium checks for a new worker only once a
  // background fill under way has ended, a minute here), else on a page of its own.
  update: async ({ open, server, ok, shared }) => {
    server.hooks = hooks(false);
    let t = shared.tablet;
    if (!t) {
      t = await open({ width: 1180, height: 820 });
      await goto(t);
      await menuDrawn(t);
      await controlled(t);
    }
    await t.e.reload();  // under the worker, whose cache answers
    await menuDrawn(t);
    // The build the page runs: its engine's script and module, and the background it asked for by hash.
    const buildShown = () => t.e.evaluate(() => {
      const asked = performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('mainBack.jpg?v='));
      return { js: Module.kidsawBuild || 'A', wasm: window.kidsawWasmBytes, back: asked.length ? asked.pop().split('?v=')[1] : null };
    });
    const hashes = { A: JSON.parse(fs.readFileSync(path.join(root, 'assets/index.json'))).hashes['mainBack.jpg'],
      B: JSON.parse(fs.readFileSync(path.join(buildB, 'assets/index.json'))).hashes['mainBack.jpg'] };
    const which = (s) => (s.js === 'B' && s.wasm === wasmSize.B && s.back === hashes.B ? 'B'
      : s.js === 'A' && s.wasm === wasmSize.A && s.back === hashes.A ? 'A' : 'mixed ' + JSON.stringify(s));
    const update = () => t.e.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {}));
    for (const [half, setup] of [['B\'s worker with A\'s engine', () => { server.override = { '/kidsaw.wasm': root }; }],
      ['B\'s worker with a captive portal for the engine', () => { server.portal = (p) => p === '/kidsaw.wasm'; }]]) {
      server.dir = buildB;
      setup();
      await t.e.reload();
      await menuDrawn(t);
      await update();
      await pause(2500);
      await t.e.reload();
      await menuDrawn(t);
      const s = which(await buildShown());
      const k = await kept(t);
      ok(s === 'A' && k.names.length === 1, `${half}: nothing of it is kept and the page runs A whole (${s}, caches ${k.names.join(' ')})`);
      server.override = {};
      server.portal = () => false;
    }
    server.dir = buildB;
    await t.e.reload();
    const onB = await t.waitFor(async () => {
      await update();
      await menuDrawn(t);
      return which(await buildShown()) === 'B';
    }, 30000);
    ok(onB, 'a new build reaches the installed page: after a reload it runs B\'s engine with B\'s picture' +
      (onB ? '' : ` (${which(await buildShown())}, caches ${(await kept(t)).names.join(' ')})`));
    await pause(500);
    const kB = await kept(t);
    ok(kB.names.length === 1 && !kB.all.some((u) => u.includes('mainBack.jpg?v=' + hashes.A)),
      `the older build's cache is deleted (${kB.names.join(' ')})`);
    fs.writeFileSync(path.join(out, `${t.name}-cache-build-b.png`), await t.e.screenshot());
    server.offline(true);
    await t.e.reload();
    await menuDrawn(t);
    const offline = which(await buildShown());
    ok(offline === 'B', `offline, the page starts B whole (${offline})`);
    server.offline(false);
  },
};

try {
  for (const name of chosen.length ? chosen : Object.keys(engines)) {
    // One server and one set of browsers per engine; each part starts the server as it was.
    const server = await serve(root);
    const { open, close } = helpers(name, server);
    const shared = {};
    try {
      for (const [part, run] of Object.entries(parts).filter(([p]) => !only || only.includes(p))) {
        const started = Date.now();
        Object.assign(server, { dir: root, override: {}, fail: () => false, portal: () => false, hooks: '', log: [] });
        await run({ open, server, ok: check(name), name, shared }).catch((err) => check(name)(false, `${part}: ${err.message}`));
        console.log(`     ${name} ${part}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
      }
    } finally {
      await close();
      server.close();
    }
  }
} finally {
  fs.rmSync(buildB, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
