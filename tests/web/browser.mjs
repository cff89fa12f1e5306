// The web build in Debian's Chromium, headless: the page loads from a local server and shows the main menu
// as the headless platform draws it, a setting changed with the mouse survives a reload, a tap on the start
// animation reaches the carousel and starts the music (the track a headless run of the same seed plays),
// hiding the page suspends the game, a track the browser cannot decode ends at once, a picture is solved
// with fingers (every piece dragged onto its place) up to the completion screen, the browser's back gesture
// returns to the chooser, the completed picture is still recorded after a reload, the page starts offline
// once loaded, and nothing is fetched from outside the page's own folder.
// Usage: node tests/web/browser.mjs BUILD_WEB_DIR HEADLESS_KIDSAW OUT_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { setHidden } from './visibility.mjs';

const [root, kidsaw, out] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(out, { recursive: true });
const failures = [];
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
};

// A static server over the build folder, as any would serve it, counting the bytes it sends.
let served = 0;
// The track of the carousel's first set (set 11) arrives broken: the browser cannot decode it.
const broken = path.join(root, 'assets', 'puzzleMenuBack11.mp3');
const brokenMessage = 'cannot decode sound puzzleMenuBack11.ogg';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jpg': 'image/jpeg', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.ttf': 'font/ttf' };
const server = http.createServer((req, res) => {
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
  served += fs.statSync(file).size;
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

// A tablet's landscape page (not the game's 1280 x 800 shape, at two device pixels a CSS pixel), so every
// tap goes through the stretch of the picture on both axes: at(x, y) is a logical point on the page.
const viewport = { width: 1180, height: 820 };
const at = (x, y) => [x * viewport.width / 1280, y * viewport.height / 800];

const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];
// Chromium's sandbox cannot run as root; anyone else keeps it (the client would turn it off by default).
const root_ = process.getuid && process.getuid() === 0;
if (root_) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(userData, {
  executablePath: chromiumPath, headless: true, args, chromiumSandbox: !root_, viewport, deviceScaleFactor: 2, hasTouch: true,
});
const outside = [];
context.on('request', (r) => { if (!r.url().startsWith(origin + '/')) outside.push(r.url()); });

try {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // The page and the game say "cannot ..." for a picture, sound or font that fails to load or decode.
  const cannot = [];
  page.on('console', (m) => { if (/cannot/.test(m.text())) cannot.push(m.text()); });
  const expected = (m) => m === brokenMessage;
  const state = () => page.evaluate(() => (Module._kidsaw_state ? JSON.parse(UTF8ToString(Module._kidsaw_state())) : null));
  const waitScreen = async (name, ms = 10000) => {
    for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(100)) {
      const s = await state().catch(() => null);
      if (s && s.screen === name) return s;
    }
    return null;
  };
  // The main menu is shown once every picture it asked for is drawn (the loading bar is gone).
  const ready = async () => {
    await page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 15000 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none',
      null, { timeout: 15000 });
  };

  const t0 = Date.now();
  await page.goto(origin + '/index.html?seed=1');
  await ready();
  const menuMs = Date.now() - t0;
  const firstBytes = served;
  check((await waitScreen('main')) !== null,
    `the main menu is shown (${menuMs} ms from opening the page, ${(firstBytes / 1e6).toFixed(2)} MB loaded)`);
  await page.waitForTimeout(300);
  const shot = path.join(out, 'web-menu.png');
  await page.screenshot({ path: shot });

  // The headless platform's picture of the same screen, compared pixel by pixel in the browser.
  const reference = path.join(out, 'headless-menu.png');
  const docs = fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-docs-'));
  execFileSync(kidsaw, ['--headless', '--documents', docs, '--seed', '1'], { input: `wait 800\nscreenshot ${reference}\n` });
  const diff = await context.newPage().then(async (p) => {
    const d = await p.evaluate(async ([a, b]) => {
      const pixels = async (src) => {
        const img = await createImageBitmap(await (await fetch(src)).blob());
        const c = new OffscreenCanvas(1280, 800);
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, 1280, 800);
        return g.getImageData(0, 0, 1280, 800).data;
      };
      // The share of pixels that differ clearly: the menu's animations (the start button, the twinkling
      // stars) are at another step in each, so a few differ; a picture drawn wrong moves most of them.
      const [x, y] = [await pixels(a), await pixels(b)];
      let differ = 0;
      for (let i = 0; i < x.length; i += 4) {
        if (Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2])) > 48) differ++;
      }
      return differ / (x.length / 4);
    }, ['data:image/png;base64,' + fs.readFileSync(shot).toString('base64'),
      'data:image/png;base64,' + fs.readFileSync(reference).toString('base64')]);
    await p.close();
    return d;
  });
  check(diff < 0.1, `the menu matches the headless platform's picture (${(100 * diff).toFixed(1)} % of the pixels differ)`);

  // A setting changed with the mouse: the difficulty.
  await page.mouse.click(...at(1206, 74));
  check((await waitScreen('settings')) !== null, 'the settings button opens the settings');
  const before = (await state()).settings;
  await page.mouse.click(...at(364, 403));
  await page.waitForTimeout(500);
  const changed = (await state()).settings;
  check(JSON.stringify(changed) !== JSON.stringify(before), `a click on the difficulty switch changes it (${JSON.stringify(changed)})`);
  // The settings are kept when the screen is left.
  await page.mouse.click(...at(1229, 51));
  check((await waitScreen('main')) !== null, 'the settings\' back button returns to the main menu');
  await page.waitForTimeout(300);  // the write to IndexedDB

  await page.reload();
  await ready();
  const again = await waitScreen('main');
  check(again && JSON.stringify(again.settings) === JSON.stringify(changed), 'the setting survives a reload');

  // A finger on the start animation.
  await page.touchscreen.tap(...at(640, 470));
  check((await waitScreen('carousel')) !== null, 'a tap on the start animation reaches the carousel');
  await ready();
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(out, 'web-carousel.png') });
  // The menu's music waited for the first tap to allow sound, and plays now.
  const audible = await page.evaluate(() => Module.kidsaw.audible());
  const menuTrack = (await state()).audio.channels.find((c) => c.channel === 1);
  check(audible.includes(1) && menuTrack && menuTrack.file === 'puzzleMenuBack1.ogg',
    `the music plays after the first tap, the track a headless run of the same seed plays (${JSON.stringify(menuTrack)})`);

  // The page hidden (another app in front) suspends the game, which stops its music; shown, it resumes.
  const lifeCycle = [];
  page.on('console', (m) => { const k = /application(Suspend|Resume)/.exec(m.text()); if (k) lifeCycle.push(k[0]); });
  const visibility = (hidden) => setHidden(page, hidden);
  await visibility(true);
  await page.waitForTimeout(100);
  const hiddenAudible = await page.evaluate(() => Module.kidsaw.audible());
  await visibility(false);
  await page.waitForTimeout(300);
  check(JSON.stringify(lifeCycle) === '["applicationSuspend","applicationResume"]' && !hiddenAudible.includes(1),
    `hiding the page suspends the game and stops the music, showing it resumes (${lifeCycle.join(', ')})`);

  // A set, its first picture, and every piece dragged onto its place by a finger, the topmost first.
  await page.touchscreen.tap(...at(640, 300));
  const chooser = await waitScreen('chooser');
  check(chooser !== null, 'a tap on the middle set opens its chooser');
  const set = chooser.state.currentSet;
  // Its track cannot be decoded: it ends at once as if played to its end, and the chooser goes on silent.
  await page.waitForTimeout(1000);
  const chooserAudio = (await state()).audio;
  check(set === 11 && cannot.includes(brokenMessage) && !chooserAudio.channels.some((c) => c.channel === 1),
    `a track the browser cannot decode ends at once (${JSON.stringify(chooserAudio)})`);
  const name = chooser.state.setPictures[0];
  await ready();
  await page.touchscreen.tap(...at(179, 147));
  check((await waitScreen('board')) !== null, `a tap on the first picture ("${name}" of set ${set}) opens the board`);
  await ready();
  const query = (words) => page.evaluate((w) => {
    const n = lengthBytesUTF8(w) + 1, p = Module._malloc(n);
    stringToUTF8(w, p, n);
    const out = JSON.parse(UTF8ToString(Module._kidsaw_query(p)));
    Module._free(p);
    return out;
  }, words);
  const layout = (await query(`layout ${set} ${name}`))[0];
  const cdp = await context.newCDPSession(page);
  const finger = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at(x, y)[0], y: at(x, y)[1], id: 7 }] });
  const drawnBefore = await page.evaluate(() => Module.kidsaw.drawn);
  const dragStart = Date.now();
  for (let id = layout.pocet; id >= 1; --id) {
    const from = layout.sourNeslozene[id - 1], to = layout.sourSlozene[id - 1];
    const [x0, y0] = [from.sX + 30, from.sY + 30];
    const [x1, y1] = [to.sX - 2 + 30, to.sY - 2 + 30];
    await finger('touchStart', x0, y0);
    for (let k = 1; k <= 10; k++) {
      await finger('touchMove', x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10);
      await page.waitForTimeout(16);
    }
    await finger('touchEnd', x1, y1);
    await page.waitForTimeout(50);
  }
  const fps = (await page.evaluate(() => Module.kidsaw.drawn) - drawnBefore) * 1000 / (Date.now() - dragStart);
  console.log(`     ${fps.toFixed(1)} frames drawn a second while the pieces were dragged`);
  const done = await waitScreen('completion');
  check(done !== null, `every one of the ${layout.pocet} pieces dragged onto its place completes the picture`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'web-completion.png') });
  await page.evaluate(() => history.back());
  check((await waitScreen('chooser')) !== null, 'the browser\'s back gesture returns to the chooser');
  await page.waitForTimeout(300);  // the write to IndexedDB
  await page.reload();
  await ready();
  const progress = await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), `/documents/puzzleMenu${set}.dat`);
  check(progress[0] === 'T', `after a reload the picture is still recorded completed ("${progress.replace(/\n/g, ' ')}")`);

  // Offline once loaded: the service worker has kept every file, and the page starts without a server.
  const kept = await page.evaluate(async () => {
    const list = await (await fetch('precache.json')).json();
    // All but the track this server breaks, which is never kept: it is not the file of its hash.
    const want = list.first.concat(list.rest).filter((u) => !u.includes('puzzleMenuBack11.mp3'))
      .map((u) => new URL(u, location.href).href);
    for (const end = Date.now() + 60000; Date.now() < end; await new Promise((ok) => setTimeout(ok, 250))) {
      const names = (await caches.keys()).filter((k) => k.startsWith('kidsaw-'));
      const keys = names.length === 1 ? new Set((await (await caches.open(names[0])).keys()).map((r) => r.url)) : new Set();
      if (want.every((u) => keys.has(u))) return true;
    }
    return false;
  });
  check(kept, 'the service worker keeps every asset');
  if (kept) {
    await context.setOffline(true);
    await page.reload();
    await ready();
    check((await waitScreen('main')) !== null, 'offline, the page starts again to the main menu');
    await context.setOffline(false);
  }

  // "?lock" plays in the child lock: the settings button asks the grown-ups first and the menu stays.
  await page.goto(origin + '/index.html?lock&seed=1');
  await ready();
  await waitScreen('main');
  await page.mouse.click(...at(1206, 74));
  await page.waitForTimeout(300);
  const locked = await state();
  check(locked.screen === 'main' && locked.state.gate && locked.state.gate.asks !== undefined,
    `with ?lock the settings button opens the grown-ups' gate, not the settings (${JSON.stringify(locked.state.gate)})`);

  const unexpected = cannot.filter((m) => !expected(m));
  check(unexpected.length === 0, 'every other picture, sound and font asked for loads' +
    (unexpected.length ? ': ' + unexpected.slice(0, 5).join('; ') : ''));
  check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  check(outside.length === 0, 'nothing is fetched from outside the page\'s folder' +
    (outside.length ? ': ' + outside.filter((u) => !u.startsWith('data:')).slice(0, 5).join(' ') : ''));
} finally {
  await context.close();
  server.close();
  fs.rmSync(userData, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
