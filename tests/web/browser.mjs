// The web build in Debian's Chromium, headless: the page loads from a local server and shows the main menu
// as the headless platform draws it, a setting changed with the mouse survives a reload, a tap on the start
// animation reaches the carousel and starts the music (the track a headless run of the same seed plays),
// hiding the page suspends the game, a track the browser cannot decode ends at once, a picture is solved
// with fingers (every piece dragged onto its place, taken by its own shape inside the boxes of pieces above
// it) up to the completion screen, the browser's back gesture returns to the chooser, the completed picture
// is still recorded after a reload, a photo is cut through a generated mask and brought in upright on
// canvases, the file input hands a chosen file over, the page starts offline once loaded, and nothing is fetched from outside the page's own folder.
// Usage: node tests/web/browser.mjs BUILD_WEB_DIR HEADLESS_KIDSAW OUT_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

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
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await visibility(true);
  await page.waitForTimeout(100);
  const hiddenAudible = await page.evaluate(() => Module.kidsaw.audible());
  await visibility(false);
  await page.waitForTimeout(300);
  check(JSON.stringify(lifeCycle) === '["applicationSuspend","applicationResume"]' && !hiddenAudible.includes(1),
    `hiding the page suspends the game and stops the music, showing it resumes (${lifeCycle.join(', ')})`);

  // A set, one of its pictures, and every piece dragged onto its place by a finger.
  await page.touchscreen.tap(...at(640, 300));
  const chooser = await waitScreen('chooser');
  check(chooser !== null, 'a tap on the middle set opens its chooser');
  const set = chooser.state.currentSet;
  // Its track cannot be decoded: it ends at once as if played to its end, and the chooser goes on silent.
  await page.waitForTimeout(1000);
  const chooserAudio = (await state()).audio;
  check(set === 11 && cannot.includes(brokenMessage) && !chooserAudio.channels.some((c) => c.channel === 1),
    `a track the browser cannot decode ends at once (${JSON.stringify(chooserAudio)})`);
  // The set's third picture, the lion: its scattered pieces lie inside each other's boxes.
  const name = chooser.state.setPictures[2];
  await ready();
  await page.touchscreen.tap(...at(1066, 270));
  check((await waitScreen('board')) !== null, `a tap on the third picture ("${name}" of set ${set}) opens the board`);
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
  // Pieces answer to their shape: each piece is taken, the lowest first, at a point where its own picture
  // is opaque and no piece above it is, preferably inside the box of a piece above it. Where the browser's
  // pictures gave no masks, the box above would take the finger and the picture would not be finished.
  const stem = (await query(`pictures ${set}`)).find((r) => r.nazev === name).syntax;
  const files = layout.sourNeslozene.map((_, i) => `${stem}_${String(i + 1).padStart(2, '0')}.png`);
  const grabs = await page.evaluate(async ({ files, from }) => {
    const pictures = await Promise.all(files.map((f) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => {
        const c = document.createElement('canvas');
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        ok({ w: c.width, h: c.height, a: g.getImageData(0, 0, c.width, c.height).data });
      };
      img.onerror = bad;
      img.src = 'assets/' + f;
    })));
    const inBox = (k, x, y) => x >= from[k].sX && x < from[k].sX + pictures[k].w && y >= from[k].sY &&
      y < from[k].sY + pictures[k].h;
    const opaque = (k, x, y) => {
      const p = pictures[k], u = Math.floor(x - from[k].sX), v = Math.floor(y - from[k].sY);
      return u >= 0 && v >= 0 && u < p.w && v < p.h && p.a[4 * (v * p.w + u) + 3] >= 128;
    };
    // Within 2 units all round, so the page's rounding of the finger cannot move it off.
    const around = (test) => [-2, 0, 2].every((dy) => [-2, 0, 2].every((dx) => test(dx, dy)));
    return pictures.map((p, k) => {
      let best = null;
      for (let v = 3; v < p.h - 3 && !(best && best.covered); v += 3) {
        for (let u = 3; u < p.w - 3; u += 3) {
          const x = from[k].sX + u + 0.5, y = from[k].sY + v + 0.5;
          if (x >= 1178 && y < 102) continue;  // the back button
          if (!around((dx, dy) => opaque(k, x + dx, y + dy))) continue;
          let clear = true, covered = false;
          for (let j = k + 1; j < pictures.length && clear; j++) {
            clear = around((dx, dy) => !opaque(j, x + dx, y + dy));
            covered ||= inBox(j, x, y);
          }
          if (clear && (!best || covered)) best = { x, y, covered };
          if (best && best.covered) break;
        }
      }
      return best;
    });
  }, { files, from: layout.sourNeslozene });
  const throughBoxes = grabs.filter((g) => g && g.covered).length;
  check(grabs.every((g) => g) && throughBoxes > 0,
    `every piece has a point of its own to take it by, ${throughBoxes} of them inside a higher piece's box`);
  const drawnBefore = await page.evaluate(() => Module.kidsaw.drawn);
  const dragStart = Date.now();
  for (let id = 1; id <= layout.pocet; ++id) {
    const from = layout.sourNeslozene[id - 1], to = layout.sourSlozene[id - 1];
    const [x0, y0] = [grabs[id - 1].x, grabs[id - 1].y];
    const [x1, y1] = [x0 + to.sX - 2 - from.sX, y0 + to.sY - 2 - from.sY];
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
  check(progress.split('\n')[2] === 'T', `after a reload the picture is still recorded completed ("${progress.replace(/\n/g, ' ')}")`);

  // Offline once loaded: the service worker has kept every file, and the page starts without a server.
  const kept = await page.evaluate(async () => {
    const want = await (await fetch('precache.json')).json();
    for (const end = Date.now() + 60000; Date.now() < end; await new Promise((ok) => setTimeout(ok, 250))) {
      const c = await caches.open('kidsaw-v1');
      if ((await c.keys()).length >= want.length) return true;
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

  // The page's side of a family's own pictures: a photo from the documents cut through a generated mask on
  // a canvas (the mask's shape where the photo lies under it, nothing where it does not), and photo import
  // on a canvas (a JPEG turned upright by its EXIF orientation, fitted to the size asked for).
  const own = await page.evaluate(async () => {
    const canvasBytes = async (w, h, paint, type) => {
      const c = new OffscreenCanvas(w, h);
      paint(c.getContext('2d'));
      return new Uint8Array(await (await c.convertToBlob({ type, quality: 0.95 })).arrayBuffer());
    };
    const halves = (w, h, vertical) => (g) => {
      g.fillStyle = '#d02020';
      g.fillRect(0, 0, vertical ? w : w / 2, vertical ? h / 2 : h);
      g.fillStyle = '#2030d0';
      g.fillRect(vertical ? 0 : w / 2, vertical ? h / 2 : 0, w, h);
    };
    const inWasm = (bytes) => { const p = Module._malloc(bytes.length); HEAPU8.set(bytes, p); return p; };
    const settle = async (id, w, h) => {
      for (let i = 0; i < 100 && Module.kidsaw.alpha(id, w, h, 0) === 0; i++) await new Promise((ok) => setTimeout(ok, 50));
      const a = Module._malloc(w * h);
      const answer = Module.kidsaw.alpha(id, w, h, a);
      const alpha = HEAPU8.slice(a, a + w * h);
      Module._free(a);
      return answer === 1 ? alpha : null;
    };
    const png = await canvasBytes(600, 450, halves(600, 450, false), 'image/png');
    const sizes = Module._malloc(8);
    const mask = Module.kidsaw.image('ownMask6_1.png', sizes, sizes + 4);
    const [mw, mh] = [HEAP32[sizes >> 2], HEAP32[(sizes >> 2) + 1]];
    Module._free(sizes);
    const cut = async (x) => {
      const p = inWasm(png);
      const photo = Module.kidsaw.imageBytes(p, png.length, 1);
      Module._free(p);
      const id = Module.kidsaw.masked(photo, mask, x, 0, mw, mh, mw, mh);
      const alpha = await settle(id, mw, mh);
      Module.kidsaw.release(id);
      Module.kidsaw.release(photo);
      return alpha;
    };
    const shape = await settle(mask, mw, mh);
    const inside = await cut(0), outside = await cut(600);
    const sameShape = shape && inside && shape.some((a) => a === 0) && shape.every((a, i) => a === inside[i]);
    const nothing = outside && outside.every((a) => a === 0);

    // A JPEG stored 32 x 16, red on the left, blue on the right, that its Exif block says to turn a quarter
    // clockwise: upright it is red above blue.
    const jpeg = await canvasBytes(32, 16, halves(32, 16, false), 'image/jpeg');
    const le = (v, n) => Array.from({ length: n }, (_, i) => (v >> (8 * i)) & 255);
    const tiff = [73, 73, ...le(42, 2), ...le(8, 4), ...le(1, 2), ...le(0x0112, 2), ...le(3, 2), ...le(1, 4),
      ...le(6, 2), 0, 0, ...le(0, 4)];
    const data = [69, 120, 105, 102, 0, 0, ...tiff];
    const app1 = [0xff, 0xe1, (data.length + 2) >> 8, (data.length + 2) & 255, ...data];
    const turned = new Uint8Array([...jpeg.slice(0, 2), ...app1, ...jpeg.slice(2)]);
    const answer = await new Promise((ok) => {
      const done = Module._kidsaw_photo_done;
      Module._kidsaw_photo_done = (token, ptr, length, error) => {
        Module._kidsaw_photo_done = done;
        ok({ token, bytes: ptr ? HEAPU8.slice(ptr, ptr + length) : null, error: error ? UTF8ToString(error) : '' });
      };
      const p = inWasm(turned);
      Module.kidsaw.preparePhoto(p, turned.length, 16, 32, 77);
      Module._free(p);
    });
    let upright = null;
    if (answer.bytes) {
      const img = await createImageBitmap(new Blob([answer.bytes], { type: 'image/jpeg' }));
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const top = g.getImageData(8, 4, 1, 1).data, bottom = g.getImageData(8, 27, 1, 1).data;
      upright = { w: img.width, h: img.height, top: [...top.slice(0, 3)], bottom: [...bottom.slice(0, 3)] };
    }
    return { sameShape, nothing, token: answer.token, error: answer.error, upright };
  });
  check(own.sameShape && own.nothing,
    'a photo cut through a generated mask on a canvas takes the mask\'s shape, and nothing where no photo lies under it');
  const u = own.upright;
  const reddish = (c) => c[0] > 150 && c[2] < 100, bluish = (c) => c[2] > 150 && c[0] < 100;
  check(own.token === 77 && u && u.w === 16 && u.h === 32 && reddish(u.top) && bluish(u.bottom),
    `photo import on a canvas turns a JPEG upright by its EXIF orientation and fits it (${JSON.stringify(u || own.error)})`);

  // The page's file input, opened from a tap as a grown-up's tap opens it: the file chosen reaches the game
  // with its bytes and its name.
  const photoFile = path.join(out, 'dog.jpg');
  fs.copyFileSync(path.join(root, 'assets', 'mainBack.jpg'), photoFile);
  await page.evaluate(() => {
    window.kidsawPicked = new Promise((ok) => {
      const done = Module._kidsaw_picked;
      Module._kidsaw_picked = (token, ptr, length, name) => {
        Module._kidsaw_picked = done;
        ok({ token, length, name: name ? UTF8ToString(name) : null });
      };
    });
    window.addEventListener('pointerdown', () => Module.kidsaw.pickImage(88), { once: true, capture: true });
  });
  const chooserOpens = page.waitForEvent('filechooser', { timeout: 5000 }).catch(() => null);
  await page.mouse.click(...at(640, 790));
  const fileChooser = await chooserOpens;
  if (fileChooser) await fileChooser.setFiles(photoFile);
  const got = fileChooser ? await page.evaluate(() => Promise.race([window.kidsawPicked,
    new Promise((ok) => setTimeout(() => ok(null), 5000))])) : null;
  check(got && got.token === 88 && got.name === 'dog.jpg' && got.length === fs.statSync(photoFile).size,
    `the page's file input hands the chosen file to the game (${fileChooser ? JSON.stringify(got) : "no file chooser opened"})`);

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
