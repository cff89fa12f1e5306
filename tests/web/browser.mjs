// The web build in three browser engines (Debian's Chromium, Firefox ESR and WebKitGTK), one list of steps
// run in each: the page loads from a local server and shows the main menu as the headless platform draws it,
// a setting changed with the mouse survives a reload, a tap on the start animation reaches the carousel and
// starts the music (the track a headless run of the same seed plays), hiding the page suspends the game, a
// track the browser cannot decode ends at once, a picture is solved by dragging every piece onto its place
// (by mouse and by finger in turn where the engine's driver makes touches, each taken by its own shape
// inside the boxes of pieces above it) up to the completion screen, the
// browser's back gesture returns to the chooser and Escape to the carousel, the completed picture is still
// recorded after a reload, the page starts offline once loaded, a photo is cut through a generated mask and
// brought in upright on canvases, the file input hands a chosen file over, a grown-up adds a photo through
// the gate and the file input and it is solved from the carousel's twelfth card to its completion, kept
// after a reload (the last two in Chromium, whose client answers a file chooser), nothing is fetched from
// outside the page's own folder and the page's policy refuses what comes from another origin.
// Usage: node tests/web/browser.mjs BUILD_WEB_DIR HEADLESS_KIDSAW OUT_DIR [--engine-steps]
// [chromium|firefox|webkit ...] (all three unless named). --engine-steps runs only the steps whose outcome
// depends on the engine (loading and drawing the menu, sound after a tap, a puzzle solved, a reload keeping
// the completion, the offline start, nothing fetched from outside), for a shorter run in the other engines.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { engines } from './engines.mjs';
import { context, ownSet, pause, solve } from './play.mjs';
import { serve } from './server.mjs';
import { contentHash } from '../../web/hash.mjs';
import { setHidden } from './visibility.mjs';

const [root, kidsaw, out] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const engineSteps = process.argv.includes('--engine-steps');
const named = process.argv.slice(5).filter((a) => a !== '--engine-steps');
const chosen = named.length ? named : Object.keys(engines);
fs.mkdirSync(out, { recursive: true });
const failures = [];
const check = (name) => (ok, what) => {
  console.log(`${ok ? 'ok   ' : 'FAIL '}${name}: ${what}`);
  if (!ok) failures.push(`${name}: ${what}`);
};

// The track of the carousel's first set (set 11) arrives broken: the browser cannot decode it.
const brokenMessage = 'cannot decode sound puzzleMenuBack11.ogg';

// A tablet's landscape page (not the game's 1280 x 800 shape, at two device pixels a CSS pixel where the
// engine can), so every tap goes through the stretch of the picture on both axes.
const viewport = { width: 1180, height: 820 };

// The headless platform's picture of the main menu, made once for every engine.
const reference = path.join(out, 'headless-menu.png');
execFileSync(kidsaw, ['--headless', '--documents', fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-docs-')), '--seed', '1'],
  { input: `wait 800\nscreenshot ${reference}\n` });

// The share of pixels that differ clearly between two pictures of the game's 1280 x 800 page, each sampled
// at the same logical points whatever its size: the menu's animations (the start button, the twinkling
// stars) are at another step in each, so a few differ; a picture drawn wrong moves most of them.
function differing(a, b) {
  const [x, y] = [PNG.sync.read(a), PNG.sync.read(b)];
  const at = (p, u, v) => 4 * (Math.floor(v * p.height / 800) * p.width + Math.floor(u * p.width / 1280));
  let differ = 0;
  for (let v = 0; v < 800; v++) {
    for (let u = 0; u < 1280; u++) {
      const [i, j] = [at(x, u, v), at(y, u, v)];
      const d = Math.max(...[0, 1, 2].map((c) => Math.abs(x.data[i + c] - y.data[j + c])));
      if (d > 48) differ++;
    }
  }
  return differ / (1280 * 800);
}

const steps = [
  ['the main menu', async (t) => {
    const t0 = Date.now();
    await t.e.goto(t.server.origin + '/index.html?seed=1');
    await t.ready();
    const menuMs = Date.now() - t0;
    await t.measure();
    t.check((await t.waitScreen('main')) !== null,
      `the main menu is shown (${menuMs} ms from opening the page, ${(t.server.bytes() / 1e6).toFixed(2)} MB loaded)`);
    await pause(300);
    const shot = await t.e.screenshot();
    fs.writeFileSync(path.join(out, `${t.name}-menu.png`), shot);
    const diff = differing(shot, fs.readFileSync(reference));
    t.check(diff < 0.1, `the menu matches the headless platform's picture (${(100 * diff).toFixed(1)} % of the pixels differ)`);
    // The menu's music is asked for, and waits for the first tap or click to allow sound.
    const asked = (await t.state()).audio.channels.some((c) => c.channel === 1);
    const audible = await t.e.evaluate(() => Module.kidsaw.audible());
    t.check(asked && !audible.includes(1), `before the first tap the music waits (asked: ${asked}, audible: ${JSON.stringify(audible)})`);
  }],
  ['a setting kept', async (t) => {
    await t.click(1206, 74);
    t.check((await t.waitScreen('settings')) !== null, 'the settings button opens the settings');
    const before = (await t.state()).settings;
    await t.click(364, 403);
    await pause(500);
    t.changed = (await t.state()).settings;
    t.check(JSON.stringify(t.changed) !== JSON.stringify(before), `a click on the difficulty switch changes it (${JSON.stringify(t.changed)})`);
    await t.click(1229, 51);
    t.check((await t.waitScreen('main')) !== null, 'the settings\' back button returns to the main menu');
    await pause(300);  // the write to IndexedDB
    await t.e.reload();
    await t.ready();
    const again = await t.waitScreen('main');
    t.check(again && JSON.stringify(again.settings) === JSON.stringify(t.changed), 'the setting survives a reload');
  }],
  ['sound after a tap', async (t) => {
    await t.tap(640, 470);
    t.check((await t.waitScreen('carousel')) !== null, 'a tap on the start animation reaches the carousel');
    await t.ready();
    // The menu's music waited for the first tap to allow sound, and plays now.
    const menuTrack = await t.waitFor(async () => {
      const audible = await t.e.evaluate(() => Module.kidsaw.audible());
      const track = (await t.state()).audio.channels.find((c) => c.channel === 1);
      return audible.includes(1) && track;
    }, 3000);
    fs.writeFileSync(path.join(out, `${t.name}-carousel.png`), await t.e.screenshot());
    t.check(menuTrack && menuTrack.file === 'puzzleMenuBack1.ogg',
      `the music plays after the first tap, the track a headless run of the same seed plays (${JSON.stringify(menuTrack)})`);
  }],
  ['hidden and shown', async (t) => {
    // The page hidden (another app in front) suspends the game, which stops its music; shown, it resumes.
    const visibility = (hidden) => setHidden(t.e, hidden);
    const from = (await t.log()).length;
    await visibility(true);
    await pause(100);
    const hiddenAudible = await t.e.evaluate(() => Module.kidsaw.audible());
    await visibility(false);
    await pause(300);
    const lifeCycle = (await t.log()).slice(from).map((m) => /application(Suspend|Resume)/.exec(m)).filter((k) => k).map((k) => k[0]);
    t.check(JSON.stringify(lifeCycle) === '["applicationSuspend","applicationResume"]' && !hiddenAudible.includes(1),
      `hiding the page suspends the game and stops the music, showing it resumes (${lifeCycle.join(', ')})`);
  }],
  ['a puzzle solved', async (t) => {
    await t.tap(640, 300);
    const chooser = await t.waitScreen('chooser');
    t.check(chooser !== null, 'a tap on the middle set opens its chooser');
    t.set = chooser.state.currentSet;
    // Its track cannot be decoded: it ends at once as if played to its end, and the chooser goes on silent.
    await pause(1000);
    const chooserAudio = (await t.state()).audio;
    t.check(t.set === 11 && (await t.log()).includes(brokenMessage) && !chooserAudio.channels.some((c) => c.channel === 1),
      `a track the browser cannot decode ends at once (${JSON.stringify(chooserAudio)})`);
    // The set's third picture, the lion: its scattered pieces lie inside each other's boxes.
    const name = chooser.state.setPictures[2];
    await t.ready();
    await t.tap(1066, 270);
    t.check((await t.waitScreen('board')) !== null, `a tap on the third picture ("${name}" of set ${t.set}) opens the board`);
    await t.ready();
    // Every piece dragged onto its place, the lowest first, by mouse and by finger in turn.
    const drawnBefore = await t.e.evaluate(() => Module.kidsaw.drawn);
    const dragStart = Date.now();
    const solved = await solve(t, t.set, name, (id) => (t.e.touches && id % 2 === 0 ? 'touch' : 'mouse'));
    t.check(solved && solved.throughBoxes > 0, 'every piece has a point of its own to take it by, ' +
      `${solved ? solved.throughBoxes : 0} of them inside a higher piece's box`);
    if (!solved) return;
    const fps = (await t.e.evaluate(() => Module.kidsaw.drawn) - drawnBefore) * 1000 / (Date.now() - dragStart);
    console.log(`     ${t.name}: ${fps.toFixed(1)} frames drawn a second while the pieces were dragged`);
    const done = await t.waitScreen('completion');
    t.check(done !== null, `every one of the ${solved.pieces} pieces dragged onto its place (${t.e.touches ? 'by mouse and by finger' : 'by mouse'}) completes the picture`);
    await pause(1500);
    fs.writeFileSync(path.join(out, `${t.name}-completion.png`), await t.e.screenshot());
  }],
  ['back, Escape and the completion kept', async (t) => {
    await t.e.evaluate(() => history.back());
    t.check((await t.waitScreen('chooser')) !== null, 'the browser\'s back gesture returns to the chooser');
    await t.ready();
    await pause(1100);  // the chooser hears the Back key a second after it is shown
    await t.e.key('Escape');
    t.check((await t.waitScreen('carousel')) !== null, 'Escape leaves the chooser for the carousel');
    await pause(300);  // the write to IndexedDB
    await t.e.reload();
    await t.ready();
    const progress = await t.e.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), `/documents/puzzleMenu${t.set}.dat`);
    t.check(progress.split('\n')[2] === 'T', `after a reload the picture is still recorded completed ("${progress.replace(/\n/g, ' ')}")`);
  }],
  ['offline', async (t) => {
    // Offline once loaded: the service worker has kept every file, and the page starts without a server.
    const kept = await t.e.evaluate(async () => {
      const list = await (await fetch('precache.json')).json();
      // All but the track this server breaks, which is never kept: it is not the file of its hash; and the
      // shared files only, this English page keeping no other language's folder.
      const other = new RegExp(`^assets/(${(list.languages || []).join('|') || '-'})/`);
      const want = list.first.concat(list.rest).filter((u) => !u.includes('puzzleMenuBack11.mp3') && !other.test(u))
        .map((u) => new URL(u, location.href).href);
      for (const end = Date.now() + 60000; Date.now() < end; await new Promise((ok) => setTimeout(ok, 250))) {
        const names = (await caches.keys()).filter((k) => k.startsWith('kidsaw-'));
        const keys = names.length === 1 ? new Set((await (await caches.open(names[0])).keys()).map((r) => r.url)) : new Set();
        if (want.every((u) => keys.has(u))) return true;
      }
      return false;
    });
    t.check(kept, 'the service worker keeps every asset');
    if (!kept) return;
    t.server.offline(true);
    await t.e.reload();
    await t.ready();
    t.check((await t.waitScreen('main')) !== null, 'offline, the page starts again to the main menu');
    t.server.offline(false);
  }],
  ['a photo cut and brought in', async (t) => {
    // The page's side of a family's own pictures: a photo from the documents cut through a generated mask
    // on a canvas (the mask's shape where the photo lies under it, nothing where it does not), and photo
    // import on a canvas (a JPEG turned upright by its EXIF orientation, fitted to the size asked for).
    const own = await t.e.evaluate(async () => {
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
    t.check(own.sameShape && own.nothing,
      'a photo cut through a generated mask on a canvas takes the mask\'s shape, and nothing where no photo lies under it');
    const u = own.upright;
    const reddish = (c) => c[0] > 150 && c[2] < 100, bluish = (c) => c[2] > 150 && c[0] < 100;
    t.check(own.token === 77 && u && u.w === 16 && u.h === 32 && reddish(u.top) && bluish(u.bottom),
      `photo import on a canvas turns a JPEG upright by its EXIF orientation and fits it (${JSON.stringify(u || own.error)})`);
    // The page's file input, opened from a tap as a grown-up's tap opens it: the file chosen reaches the
    // game with its bytes and its name (where the engine's client can answer a file chooser).
    if (!t.e.page || t.name !== 'chromium') return;
    const photoFile = path.join(out, 'dog.jpg');
    fs.copyFileSync(path.join(root, 'assets', 'mainBack.jpg'), photoFile);
    await t.e.evaluate(() => {
      window.kidsawPicked = new Promise((ok) => {
        const done = Module._kidsaw_picked;
        Module._kidsaw_picked = (token, ptr, length, name) => {
          Module._kidsaw_picked = done;
          ok({ token, length, name: name ? UTF8ToString(name) : null });
        };
      });
      window.addEventListener('pointerdown', () => Module.kidsaw.pickImage(88), { once: true, capture: true });
    });
    const chooserOpens = t.e.page.waitForFileChooser({ timeout: 5000 }).catch(() => null);
    await t.click(640, 790);
    const fileChooser = await chooserOpens;
    if (fileChooser) await fileChooser.accept([photoFile]);
    const got = fileChooser ? await t.e.evaluate(() => Promise.race([window.kidsawPicked,
      new Promise((ok) => setTimeout(() => ok(null), 5000))])) : null;
    t.check(got && got.token === 88 && got.name === 'dog.jpg' && got.length === fs.statSync(photoFile).size,
      `the page's file input hands the chosen file to the game (${fileChooser ? JSON.stringify(got) : "no file chooser opened"})`);
  }],
  ['the child lock', async (t) => {
    // "?lock" plays in the child lock: the settings button asks the grown-ups first and the menu stays.
    await t.e.goto(t.server.origin + '/index.html?lock&seed=1');
    await t.ready();
    await t.waitScreen('main');
    await t.click(1206, 74);
    await pause(300);
    const locked = await t.state();
    t.check(locked.screen === 'main' && locked.state.gate && locked.state.gate.asks !== undefined,
      `with ?lock the settings button opens the grown-ups' gate, not the settings (${JSON.stringify(locked.state.gate)})`);
  }],
  ['a family photo added and solved', async (t) => {
    // A grown-up adds a photo through the page's file input (where the engine's client can answer a file
    // chooser), from a documents store of its own: info, "Your pictures", the gate, "+", then the child
    // plays it from the carousel's twelfth card to its completion, which a reload keeps.
    if (!t.e.page || t.name !== 'chromium') return;
    const started = Date.now();
    const shot = async (what) => fs.writeFileSync(path.join(out, `${t.name}-own-${what}.png`), await t.e.screenshot());
    const cdp = await t.e.page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: t.server.origin, storageTypes: 'indexeddb' });
    await t.e.goto(t.server.origin + '/index.html?seed=1');
    await t.ready();
    await t.waitScreen('main');
    t.check((await t.query(`pictures ${ownSet}`)).length === 0, 'a fresh documents store holds no picture of the family\'s own');

    await t.tap(74, 74);
    await t.waitScreen('info');
    await t.ready();
    await t.tap(150, 60);
    const asking = await t.waitFor(async () => {
      const s = await t.state();
      return s.state.gate && s.state.gate.asks === 'pictures' ? s : null;
    }, 3000);
    t.check(asking !== null, 'outside the child lock too, "Your pictures" asks the grown-ups first');
    if (!asking) return;
    await shot('gate');
    // The keys of the gate, each by its digit, tapped in the order its line asks for.
    const keys = new Map();
    for (const group of asking.overlay) {
      for (const c of group.children || []) {
        if (c.ID !== undefined) keys.set(c.ID, c.ref === 'center' ? [c.x, c.y] : [c.x + c.w / 2, c.y + c.h / 2]);
      }
    }
    for (const digit of asking.state.gate.code) await t.tap(...keys.get(digit));
    t.check((await t.waitScreen('pictures', 3000)) !== null,
      `the digits asked for (${asking.state.gate.code.join(', ')}), tapped on the gate's keys, open the pictures' screen`);
    await t.ready();

    const photoFile = path.join(out, 'garden.jpg');
    fs.copyFileSync(path.join(root, 'assets', 'mainBack.jpg'), photoFile);
    const chooserOpens = t.e.page.waitForFileChooser({ timeout: 5000 }).catch(() => null);
    await t.tap(1180, 728);
    const fileChooser = await chooserOpens;
    t.check(fileChooser !== null, '"+" opens the page\'s file input');
    if (!fileChooser) return;
    await fileChooser.accept([photoFile]);
    // With a keyboard the grown-up is asked for a name, the file's to start from: Return takes it.
    const naming = await t.waitFor(async () => {
      const s = (await t.state()).state;
      return s.ownNaming !== null || s.ownMessage ? s : null;
    }, 5000);
    if (naming && naming.ownNaming !== null) {
      await shot('naming');
      await t.e.key('Enter');
    }
    const added = await t.waitFor(async () => {
      const s = (await t.state()).state;
      return s.ownMessage ? s : null;
    }, 10000);
    await t.ready();
    await shot('added');
    const listed = await t.query(`pictures ${ownSet}`);
    // The line for the grown-up says how the add went; the list is what counts.
    t.check(added && listed.length === 1 && listed[0].nazev === 'garden',
      `the chosen photo is added under its file's name (${JSON.stringify(added && added.ownMessage)}, ` +
      `${listed.length} picture(s), ${naming && naming.ownNaming !== null ? 'named with Return' : 'no keyboard'})`);

    await t.tap(1229, 51);
    await t.waitScreen('info');
    await t.tap(1229, 51);
    await t.waitScreen('main');
    await t.ready();
    await t.tap(640, 470);
    await t.waitScreen('carousel');
    await t.ready();
    await shot('carousel');
    // The card left of the first one, set 10's while there is no picture of the family's own.
    await t.tap(140, 350);
    const chooser = await t.waitScreen('chooser');
    t.check(chooser && chooser.state.currentSet === ownSet && JSON.stringify(chooser.state.setPictures) === '["garden"]',
      `the carousel's twelfth card opens the chooser of the family's own pictures (${JSON.stringify(chooser && chooser.state.setPictures)})`);
    if (!chooser || chooser.state.currentSet !== ownSet) return;
    await t.ready();
    await shot('chooser');
    const [thumb] = await t.query(`pictures ${ownSet}`);
    await t.tap(thumb.sX + 40, thumb.sY + 40);
    t.check((await t.waitScreen('board')) !== null, 'a tap on its thumbnail opens the photo\'s board');
    await t.ready();
    await shot('board');
    // Each piece answers to its mask's shape: one taken inside a higher piece's box is dragged itself.
    const solved = await solve(t, ownSet, 'garden', (id) => (id % 2 === 0 ? 'touch' : 'mouse'));
    t.check(solved && solved.throughBoxes > 0, 'every piece of the photo has a point of its own to take it by, ' +
      `${solved ? solved.throughBoxes : 0} of them inside a higher piece's box`);
    const done = solved ? await t.waitScreen('completion') : null;
    t.check(done !== null, `every one of the photo's ${solved ? solved.pieces : '?'} pieces dragged onto its place completes it`);
    if (!done) return;
    await pause(1000);
    await shot('completion');

    // The game reads the pictures as it starts, and leaves out one whose photo or thumbnail is gone.
    await t.e.reload();
    await t.ready();
    await t.waitScreen('main');
    const kept = await t.query(`pictures ${ownSet}`);
    t.check(kept.length === 1 && kept[0].nazev === 'garden' && kept[0].pouzite === true,
      `after a reload the photo is still there and completed (${JSON.stringify(kept.map((r) => [r.nazev, r.pouzite]))})`);
    console.log(`     ${t.name}: the family photo's step took ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }],
  ['nothing else', async (t) => {
    const unexpected = (await t.log()).filter((m) => /cannot/.test(m) && m !== brokenMessage);
    t.check(unexpected.length === 0, 'every other picture, sound and font asked for loads' +
      (unexpected.length ? ': ' + unexpected.slice(0, 5).join('; ') : ''));
    const errors = await t.e.evaluate(() => JSON.parse(sessionStorage.getItem('kidsaw-test-errors') || '[]'));
    t.check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join('; ') : ''));
    const outside = await t.e.evaluate(() => kidsawTestFetched());
    t.check(outside.length === 0, 'nothing is fetched from outside the page\'s folder' +
      (outside.length ? ': ' + outside.slice(0, 5).join(' ') : ''));
    // The page's own policy refuses a picture and a request from elsewhere before they are asked for.
    const refused = await t.e.evaluate(() => new Promise((done) => {
      const seen = [];
      const end = () => { document.removeEventListener('securitypolicyviolation', note); done(seen); };
      const note = (e) => { seen.push(e.blockedURI); if (seen.length === 2) end(); };
      document.addEventListener('securitypolicyviolation', note);
      new Image().src = 'http://127.0.0.2:9/elsewhere.png';
      fetch('http://127.0.0.2:9/elsewhere').catch(() => {});
      setTimeout(end, 3000);
    }));
    t.check(refused.length === 2, `the page's policy refuses a picture and a request from another origin (${JSON.stringify(refused)})`);
  }],
  ['a language chosen by the address', async (t) => {
    // A German folder made here (the page's index, a folder's index and texts, and the info button's
    // image as its German one), served over the build's own, with no offline cache answering for it.
    const fixture = fs.mkdtempSync(path.join(os.tmpdir(), 'kidsaw-web-de-'));
    const assets = path.join(root, 'assets');
    fs.mkdirSync(path.join(fixture, 'assets', 'de'), { recursive: true });
    const index = JSON.parse(fs.readFileSync(path.join(assets, 'index.json'), 'utf8'));
    const own = { 'index.txt': 'index.txt\nmainInfo1.png\ntexts.tsv\n', 'texts.tsv': '\tTry again\tNoch einmal\n',
      'mainInfo1.png': fs.readFileSync(path.join(assets, 'mainInfo1.png')) };
    for (const [f, body] of Object.entries(own)) {
      fs.writeFileSync(path.join(fixture, 'assets', 'de', f), body);
      index.files.push('de/' + f);
      index.hashes['de/' + f] = contentHash(Buffer.from(body));
      t.server.override['/assets/de/' + f] = fixture;
    }
    index.images['de/mainInfo1.png'] = index.images['mainInfo1.png'];
    fs.writeFileSync(path.join(fixture, 'assets', 'index.json'), JSON.stringify(index));
    t.server.override['/assets/index.json'] = fixture;
    await t.e.evaluate(async () => {
      for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
      for (const k of await caches.keys()) await caches.delete(k);
    });
    const from = t.server.log.length;
    await t.e.goto(t.server.origin + '/index.html?seed=1&lang=de');
    await t.ready();
    const shown = await t.waitScreen('main');
    const asked = t.server.log.slice(from).map((r) => r.path);
    const retry = await t.e.evaluate(() => document.getElementById('retry').textContent);
    t.check(shown && shown.host && shown.host.language === 'de' && asked.includes('/assets/de/mainInfo1.png') &&
      !asked.includes('/assets/mainInfo1.png') && retry === 'Noch einmal',
      `?lang=de plays in German: its image and page line instead of the shared ones (${JSON.stringify(shown && shown.host)}, ${retry})`);
    t.server.override = {};
  }],
];

// The steps whose outcome is the page's own, the same in every engine: left out by --engine-steps.
const sameInEvery = new Set(['a setting kept', 'hidden and shown', 'the child lock', 'a language chosen by the address']);

for (const name of chosen) {
  const started = Date.now();
  const server = await serve(root, { broken: path.join(root, 'assets', 'puzzleMenuBack11.mp3') });
  let e = null;
  try {
    e = await engines[name](viewport);
    const t = context(name, e, server, check(name));
    for (const [what, step] of steps.filter(([w]) => !engineSteps || !sameInEvery.has(w))) {
      await step(t).catch((err) => { throw new Error(`${what}: ${err.message}`); });
    }
  } catch (err) {
    console.log(`FAIL ${name}: ${err.message}`);
    failures.push(`${name}: ${err.message}`);
  } finally {
    if (e) await e.close().catch(() => {});
    server.close();
  }
  console.log(`     ${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
}
process.exit(failures.length ? 1 : 0);
