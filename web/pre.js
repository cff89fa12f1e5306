// The page side of the web platform (prepended to kidsaw.js): the assets' index, the font, the documents
// folder in IndexedDB, pictures and text for the renderer, Web Audio for the channels, links, the back
// gesture, the loading bar, the offline cache's service worker and the screen kept awake while a puzzle is
// on the board. Everything is fetched from the page's own folder, each asset by name and content hash.
//
// A screen is shown whole or not at all: while a picture it draws is still coming, the old frame stays, and
// the loading bar shows over it only once the wait passes 300 ms. Decoded pictures are kept after their
// screen ends, as many as memory allows, so a screen seen before comes back at once.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.arguments = ['--assets', '/assets', '--documents', '/documents'];
// "?seed=N" seeds the game's random choices as --seed does, so a page can play as a headless run did;
// "?lock" plays in the child lock as --child-lock does (a page cannot hold the tab's closing, so there the
// grown-ups' gate stands before the settings and the store links).
(function () {
  const params = new URLSearchParams(location.search);
  const seed = params.get('seed');
  if (seed && /^[0-9]{1,9}$/.test(seed)) Module.arguments.push('--seed', seed);
  if (params.has('lock')) Module.arguments.push('--child-lock');
})();
// The page's own lines, in English as index.html shows them before any script runs. N_ marks a text for
// the translations (scripts/po.sh collects them) and stands for the English text itself.
const N_ = (text) => text;
const pageLines = {
  title: N_('Kidsaw'),
  trouble: N_('The game could not load. Check the internet and try again.'),
  retry: N_('Try again'),
};

// The language: "?lang=LL", else the first of the browser's languages that the assets have a folder for
// (its index.txt), else English, the shared files. What the address asks for goes to the game as
// --language, so a language it does not have is one line of its log; English is passed as nothing.
const pageLanguages = {
  code: (l) => String(l || '').toLowerCase().split(/[-_.@]/)[0],
  had: (files) => new Set(files.filter((f) => /^[a-z]{2,3}\/index\.txt$/.test(f)).map((f) => f.split('/')[0])),
  choose(files) {
    const had = pageLanguages.had(files);
    const asked = new URLSearchParams(location.search).get('lang');
    const wanted = asked !== null ? asked :
      (navigator.languages || [navigator.language]).find((l) => pageLanguages.code(l) === 'en' || had.has(pageLanguages.code(l)));
    const code = pageLanguages.code(wanted);
    if (wanted && code !== 'en') Module.arguments.push('--language', wanted);
    return had.has(code) ? code : 'en';
  },
  // A texts file's lines without a context, English to translation (fields escaped as the game reads them).
  pageTexts(tsv) {
    const field = (s) => s.replace(/\\(.)/g, (m, c) => (c === 'n' ? '\n' : c === 't' ? '\t' : c));
    const texts = {};
    for (const line of tsv.split('\n')) {
      const f = line.replace(/\r$/, '').split('\t');
      if (f.length === 3 && f[0] === '' && f[2]) texts[field(f[1])] = field(f[2]);
    }
    return texts;
  },
  showPage(language, texts) {
    const line = (english) => texts[english] || english;
    document.documentElement.lang = language;
    document.title = line(pageLines.title);
    document.getElementById('trouble-line').textContent = line(pageLines.trouble);
    document.getElementById('retry').textContent = line(pageLines.retry);
  },
};
let pageLanguage = 'en';
Module.canvas = document.getElementById('canvas');
// The engine that cannot load or start shows the page's friendly line instead of black.
Module.onAbort = (what) => window.kidsawTrouble && window.kidsawTrouble('engine: ' + what);

(function () {
  const canvas = Module.canvas;
  const ctx = canvas.getContext('2d');
  const bar = document.getElementById('loading');
  const barFill = document.getElementById('loading-fill');
  let index = { images: {}, files: [], served: {}, hashes: {} };  // files, image sizes, served names, hashes
  let known = new Set();
  const textures = new Map();  // id -> a picture (shared by the ids of one file) or a text canvas
  let nextId = 1;
  let dirty = true;
  let backs = 0;
  let requested = 0, loaded = 0;  // pictures asked for and arrived, for the loading bar
  let scaleX = 1, scaleY = 1;
  const fontFamilies = {};  // font file name to the family it was loaded as

  // Decoded pictures by file, the least recently used first; the ones no screen uses are let go, oldest
  // first, once their pixels pass the budget (an eighth of the device's memory, 128-512 MB).
  const pictures = new Map();
  const budget = Math.min(512, Math.max(128, (navigator.deviceMemory || 2) * 1024 / 8)) * 1024 * 1024;
  let unusedBytes = 0;
  function trimPictures() {
    for (const file of pictures.keys()) {
      if (unusedBytes <= budget) break;
      const p = pictures.get(file);
      if (p.users > 0 || !p.settled) continue;
      pictures.delete(file);
      unusedBytes -= p.bytes;
    }
  }

  // The pictures each screen's next screens drew, learned as the child plays and kept in the
  // page's storage: while a screen is shown whole, they are decoded ahead, so the next screen is whole at
  // once (the game asks for a screen's pictures only as it starts it).
  const learnedKey = 'kidsaw-next-pictures';
  let learned = {};
  try { learned = JSON.parse(localStorage.getItem(learnedKey)) || {}; } catch (e) { /* none yet */ }
  let askedSinceChange = new Set();
  // The latest next screen's pictures first, then the earlier ones' (a screen leads to several), up to
  // 64 MB of pixels.
  function learnNext(from) {
    let bytes = 0;
    learned[from] = [...new Set([...askedSinceChange, ...(learned[from] || [])])].filter((f) => {
      const size = index.images[f];
      bytes += size ? size[0] * size[1] * 4 : 0;
      return size && bytes <= 64 * 1024 * 1024;
    });
    askedSinceChange = new Set();
    try { localStorage.setItem(learnedKey, JSON.stringify(learned)); } catch (e) { /* storage full */ }
  }
  function decodeAhead(screen) {
    for (const file of learned[screen] || []) {
      if (!pictures.has(file) && index.images[file]) pictures.set(file, loadPicture(file));
    }
  }

  // The wait for a frame's pictures: the bar counts the pictures of one wait and shows only once the
  // wait passes 300 ms; the service worker pauses its background fill while a screen's own files load.
  let waitingSince = null, barTimer = null, firstWhole = false;
  const worker = (m) => {
    if (navigator.serviceWorker && navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage(m);
  };
  function showProgress() {
    const waiting = requested - loaded;
    bar.style.display = waiting > 0 || waitingSince !== null ? 'block' : 'none';
    if (waiting > 0) barFill.style.width = Math.round(100 * loaded / Math.max(1, requested)) + '%';
    else requested = loaded = 0;
  }
  function waitForFrame() {
    if (waitingSince !== null) return;
    waitingSince = performance.now();
    worker({ busy: true });
    barTimer = setTimeout(() => bar.classList.add('shown'), 300);
    showProgress();
  }
  let onWhole = [];
  function whenWhole(fn) {
    if (waitingSince === null) fn();
    else onWhole.push(fn);
  }
  function frameWhole() {
    if (onWhole.length) onWhole.splice(0).forEach((fn) => fn());
    if (waitingSince !== null) {
      waitingSince = null;
      clearTimeout(barTimer);
      worker({ busy: false });
    }
    bar.classList.remove('shown');
    showProgress();
    if (!firstWhole && document.body.classList.contains('started')) {
      firstWhole = true;
      onMenuDrawn();
    }
  }
  setTimeout(() => { if (!firstWhole) bar.classList.add('shown'); }, 300);  // the engine still coming

  // Sound: one context, allowed by the first tap or key; every play a buffer source.
  let audio = null;
  const sounds = new Map();    // slot -> { buffer, failed, ready: Promise }
  const channels = new Map();  // channel -> { playId, source }
  const ended = [];            // [channel, playId] of plays that ended, for the main loop
  const waitingMusic = [];     // plays of music made before sound was allowed
  function audioContext() {
    if (!audio) {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (AC) audio = new AC();
    }
    return audio;
  }
  function allowSound() {
    const ac = audioContext();
    if (ac && ac.state !== 'running') ac.resume().then(() => waitingMusic.splice(0).forEach((go) => go()));
  }
  ['pointerdown', 'touchend', 'keydown'].forEach((t) => window.addEventListener(t, allowSound, true));

  // A file's address: its name served and its content's hash (web/assets.mjs writes the same).
  function assetUrl(file) {
    const url = 'assets/' + (index.served[file] || file).split('/').map(encodeURIComponent).join('/');
    return index.hashes[file] ? url + '?v=' + index.hashes[file] : url;
  }

  // A picture decoded before it counts as ready, so its first frame does not wait for the decoder.
  function loadPicture(file) {
    const size = index.images[file];
    const p = { el: new Image(), ready: false, failed: false, settled: false, users: 0, tinted: null,
      bytes: size[0] * size[1] * 4 };
    requested++;
    const settle = (ok) => {
      if (p.settled) return;
      p.settled = true;
      p.ready = ok;
      p.failed = !ok;
      if (!ok) {
        console.error('cannot load image ' + file);
        // A picture of the first screen missing: the page cannot start as it should.
        if (!firstWhole && window.kidsawTrouble) window.kidsawTrouble('image ' + file);
      }
      if (p.users === 0) unusedBytes += p.bytes;
      dirty = true;
      loaded++;
      showProgress();
      trimPictures();
    };
    p.el.onload = () => {
      const decoded = p.el.decode ? p.el.decode() : Promise.resolve();
      decoded.then(() => settle(true), () => settle(true));
    };
    p.el.onerror = () => settle(false);
    p.el.src = assetUrl(file);
    showProgress();
    return p;
  }

  const kidsaw = {
    image(file, wPtr, hPtr) {
      const size = index.images[file];
      if (!size) return -1;
      askedSinceChange.add(file);
      let p = pictures.get(file);
      if (p) pictures.delete(file);  // to the end: the most recently used
      if (p && p.failed && p.users === 0) {
        unusedBytes -= p.bytes;  // a picture that failed is asked for again
        p = null;
      }
      else p = loadPicture(file);
      pictures.set(file, p);
      if (p.users++ === 0 && p.settled) unusedBytes -= p.bytes;
      const id = nextId++;
      textures.set(id, p);
      HEAP32[wPtr >> 2] = size[0];
      HEAP32[hPtr >> 2] = size[1];
      return id;
    },
    // A picture of the documents folder (a photo, a thumbnail) from its bytes, decoded by the browser
    // straight from memory (no address of its own is fetched).
    imageBytes(ptr, length, png) {
      const t = { el: null, ready: false, failed: false, tinted: null };
      t.loaded = createImageBitmap(new Blob([HEAPU8.slice(ptr, ptr + length)], { type: png ? 'image/png' : 'image/jpeg' }))
        .then((bitmap) => { t.el = bitmap; t.ready = true; dirty = true; }, (e) => {
          console.error('cannot decode a picture of the documents');
          t.failed = true;
          throw e;
        });
      t.loaded.catch(() => {});
      const id = nextId++;
      textures.set(id, t);
      return id;
    },
    // A jigsaw piece cut from a photo: the part (x, y, w, h) of the photo scaled to the mask's mw x mh and
    // seen through the mask, whose alpha is the piece's shape and whose colour its light (mid grey leaves
    // the photo, darker darkens it to black, lighter lightens it to white), as the desktop cuts it.
    masked(photoId, maskId, x, y, w, h, mw, mh) {
      const photo = textures.get(photoId), mask = textures.get(maskId);
      const c = document.createElement('canvas');
      c.width = mw;
      c.height = mh;
      const t = { el: c, ready: false, failed: false, tinted: null };
      const id = nextId++;
      textures.set(id, t);
      // A documents picture says when it has decoded; an asset's image element is asked.
      const decoded = (p) => p.loaded || p.el.decode();
      Promise.all([decoded(photo), decoded(mask)]).then(() => {
        const g = c.getContext('2d', { willReadFrequently: true });
        g.imageSmoothingEnabled = false;
        g.drawImage(mask.el, 0, 0, mw, mh);
        const light = g.getImageData(0, 0, mw, mh).data;
        g.clearRect(0, 0, mw, mh);
        g.drawImage(photo.el, x, y, w, h, 0, 0, mw, mh);
        const out = g.getImageData(0, 0, mw, mh);
        const d = out.data;
        for (let i = 0; i < d.length; i += 4) {
          const seen = d[i + 3] > 0 && light[i + 3] > 0;
          for (let k = 0; k < 3; k++) {
            const l = light[i + k], v = d[i + k];
            d[i + k] = l <= 128 ? Math.floor((v * l + 64) / 128) : v + Math.floor(((255 - v) * (l - 128) + 63) / 127);
          }
          d[i + 3] = seen ? light[i + 3] : 0;
        }
        g.putImageData(out, 0, 0);
        t.ready = true;
        dirty = true;
      }).catch(() => { console.error('cannot cut a piece of a photo'); t.failed = true; });
      return id;
    },
    text(fontFile, size, text, wPtr, hPtr) {
      const family = fontFamilies[fontFile] || 'sans-serif';
      const font = size + 'px ' + (fontFamilies[fontFile] ? '"' + family + '"' : family);
      ctx.save();
      ctx.font = font;
      const m = ctx.measureText(text);
      ctx.restore();
      const ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : size * 0.9;
      const descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : size * 0.3;
      const w = Math.ceil(m.width), h = Math.ceil(ascent + descent);
      HEAPF64[wPtr >> 3] = w;
      HEAPF64[hPtr >> 3] = h;
      if (w <= 0 || h <= 0) return -1;
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.font = font;
      g.fillStyle = '#fff';
      g.textBaseline = 'alphabetic';
      g.fillText(text, 0, ascent);
      const id = nextId++;
      textures.set(id, { el: c, ready: true, tinted: null });
      return id;
    },
    // A picture's alpha, one byte a pixel at w x h, copied to out: 0 while it is still coming, -1 when it
    // cannot come, else 1. With out null it only says which.
    alpha(id, w, h, out) {
      const t = textures.get(id);
      if (!t || t.failed) return -1;
      if (!t.ready) return 0;
      if (!out) return 1;
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(t.el, 0, 0, w, h);
      const rgba = g.getImageData(0, 0, w, h).data;
      for (let i = 0, n = w * h; i < n; i++) HEAPU8[out + i] = rgba[4 * i + 3];
      return 1;
    },
    // Photo import on a canvas: decoded upright by the browser (the image's own orientation), scaled to
    // cover w x h and centred, laid on white, encoded as a JPEG; the game hears through kidsaw_photo_done.
    preparePhoto(ptr, length, w, h, token) {
      const blob = new Blob([HEAPU8.slice(ptr, ptr + length)]);
      const answer = (bytes, error) => {
        const p = bytes ? Module._malloc(bytes.length) : 0;
        if (bytes) HEAPU8.set(bytes, p);
        const e = error ? Module._malloc(lengthBytesUTF8(error) + 1) : 0;
        if (error) stringToUTF8(error, e, lengthBytesUTF8(error) + 1);
        Module._kidsaw_photo_done(token, p, bytes ? bytes.length : 0, e);
        if (p) Module._free(p);
        if (e) Module._free(e);
      };
      createImageBitmap(blob, { imageOrientation: 'from-image' }).then((bitmap) => {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        g.fillStyle = '#fff';
        g.fillRect(0, 0, w, h);
        const scale = Math.max(w / bitmap.width, h / bitmap.height);
        const sw = w / scale, sh = h / scale;
        g.imageSmoothingQuality = 'high';
        g.drawImage(bitmap, (bitmap.width - sw) / 2, (bitmap.height - sh) / 2, sw, sh, 0, 0, w, h);
        bitmap.close();
        return new Promise((ok, bad) => c.toBlob((b) => (b ? ok(b) : bad(new Error('encode'))), 'image/jpeg', 0.88));
      }).then((jpeg) => jpeg.arrayBuffer()).then((buffer) => answer(new Uint8Array(buffer), null))
        .catch(() => answer(null, N_('it cannot be decoded as a picture')));
    },
    // The page's file input accepting images: a tablet offers its camera and its photo library.
    pickImage(token) {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = 'image/*';
      input.style.display = 'none';
      document.body.appendChild(input);
      let answered = false;
      const answer = (bytes, name) => {
        if (answered) return;
        answered = true;
        input.remove();
        if (!bytes) { Module._kidsaw_picked(token, 0, -1, 0); return; }
        const p = Module._malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, p);
        const n = Module._malloc(lengthBytesUTF8(name) + 1);
        stringToUTF8(name, n, lengthBytesUTF8(name) + 1);
        Module._kidsaw_picked(token, p, bytes.length, n);
        Module._free(p);
        Module._free(n);
      };
      input.addEventListener('change', () => {
        const file = input.files && input.files[0];
        if (!file) return answer(null);
        file.arrayBuffer().then((b) => answer(new Uint8Array(b), file.name))
          .catch(() => { console.error('cannot read ' + file.name); answer(null); });
      });
      input.addEventListener('cancel', () => answer(null));
      input.click();
    },
    // A device with touch only (no hover, a coarse pointer) types on a screen keyboard the game does not
    // ask for.
    hasKeyboard() { return window.matchMedia('(hover: none) and (pointer: coarse)').matches ? 0 : 1; },
    release(id) {
      const p = textures.get(id);
      textures.delete(id);
      if (p && p.users !== undefined && --p.users === 0 && p.settled) {
        unusedBytes += p.bytes;
        trimPictures();
      }
    },
    // Whether a texture can be drawn now: loaded, or failed for good (then it is left out).
    ready(id) {
      const t = textures.get(id);
      return !t || t.ready || t.failed ? 1 : 0;
    },
    // A frame waits for its pictures: the old one stays on the canvas.
    waiting() { waitForFrame(); },
    drawn: 0,  // frames drawn, for the browser tests' frame rate
    begin(lw, lh) {
      kidsaw.drawn++;
      frameWhole();
      const dpr = window.devicePixelRatio || 1;
      const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
      const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      scaleX = w / lw;
      scaleY = h / lh;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
      ctx.imageSmoothingEnabled = true;
    },
    draw(id, a, b, c, d, tx, ty, ox, oy, w, h, alpha, r, g, bl) {
      const t = textures.get(id);
      if (!t || !t.ready || t.failed || alpha <= 0) return;
      ctx.globalAlpha = Math.min(1, alpha);
      ctx.setTransform(scaleX * a, scaleY * b, scaleX * c, scaleY * d, scaleX * tx, scaleY * ty);
      ctx.drawImage(r >= 1 && g >= 1 && bl >= 1 ? t.el : tinted(t, r, g, bl), ox, oy, w, h);
    },
    takeDirty() { const d = dirty; dirty = false; return d ? 1 : 0; },
    takeBack() { const n = backs; backs = 0; return n; },
    open(url) { window.open(url, '_blank', 'noopener'); },
    started() { document.body.classList.add('started'); },

    soundOpen(slot, file) {
      if (!known.has(file)) return 0;
      const s = { buffer: null, failed: false, ready: null };
      const ac = audioContext();
      s.ready = !ac ? Promise.resolve() :
        fetch(assetUrl(file)).then((r) => { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
          .then((data) => new Promise((ok, bad) => {
            // Older Safari only calls back; the others also return a promise, rejected with the callback.
            const p = ac.decodeAudioData(data, ok, bad);
            if (p && p.catch) p.catch(() => {});
          }))
          .then((buffer) => { s.buffer = buffer; })
          .catch(() => { s.failed = true; console.error('cannot decode sound ' + file); });
      sounds.set(slot, s);
      return 1;
    },
    soundClose(slot) { sounds.delete(slot); },
    soundPlay(channel, slot, stream, playId) {
      kidsaw.soundHalt(channel);
      const play = { playId, source: null };
      channels.set(channel, play);
      const s = sounds.get(slot);
      const current = () => channels.get(channel) === play;
      const endNow = () => { if (current()) { channels.delete(channel); ended.push([channel, playId]); } };
      const go = () => {
        if (!current()) return;
        if (!s || !s.buffer || !audio) return endNow();
        if (audio.state !== 'running') {
          if (stream) waitingMusic.push(go);
          else endNow();
          return;
        }
        const src = audio.createBufferSource();
        src.buffer = s.buffer;
        src.connect(audio.destination);
        src.onended = endNow;
        play.source = src;
        src.start();
      };
      if (!s || s.buffer || s.failed) go();
      else s.ready.then(go);
    },
    soundHalt(channel) {
      const play = channels.get(channel);
      channels.delete(channel);
      if (play && play.source) {
        play.source.onended = null;
        try { play.source.stop(); } catch (e) { /* never started */ }
      }
    },
    // The channels whose sound is audible now (for the browser tests).
    audible() { return [...channels].filter(([, p]) => p.source).map(([c]) => c); },
    soundEnded(chPtr, idPtr) {
      const e = ended.shift();
      if (!e) return 0;
      HEAP32[chPtr >> 2] = e[0];
      HEAPF64[idPtr >> 3] = e[1];
      return 1;
    },
  };
  Module.kidsaw = kidsaw;

  // A picture multiplied by a colour (text is white, so it takes the colour), made once per colour.
  function tinted(t, r, g, b) {
    const key = r + ',' + g + ',' + b;
    if (t.tinted && t.tinted.key === key) return t.tinted.el;
    const w = t.el.naturalWidth || t.el.width, h = t.el.naturalHeight || t.el.height;
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const x = c.getContext('2d');
    x.drawImage(t.el, 0, 0);
    x.globalCompositeOperation = 'multiply';
    x.fillStyle = 'rgb(' + [r, g, b].map((v) => Math.round(Math.max(0, Math.min(1, v)) * 255)).join(',') + ')';
    x.fillRect(0, 0, w, h);
    x.globalCompositeOperation = 'destination-in';
    x.drawImage(t.el, 0, 0);
    t.tinted = { key, el: c };
    return c;
  }

  // The offline cache's worker is registered only once the main menu is drawn, so the first visit spends
  // its bandwidth on the screen in front of the child; it then keeps the rest in the background, unless
  // the browser asks to save data. A new build taking over while an older one runs here restarts the page
  // at the main menu, so the old engine never runs over the new build's files.
  function onMenuDrawn() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const sw = navigator.serviceWorker;
    const older = !!sw.controller;
    sw.addEventListener('controllerchange', () => { if (older) updateWaiting = true; watchScreen(); });
    sw.register(pageLanguage === 'en' ? 'sw.js' : 'sw.js?lang=' + pageLanguage).catch((e) => console.error('cannot register the offline cache: ' + e));
    askFill();
  }
  let updateWaiting = false;
  function askFill() {
    const saveData = !!(navigator.connection && navigator.connection.saveData);
    if (!saveData && navigator.serviceWorker && firstWhole) {
      navigator.serviceWorker.ready.then((reg) => reg.active && reg.active.postMessage({ fill: true }));
    }
  }

  // The screen shown, looked at after input and now and then: the screen kept awake while a puzzle is on
  // the board (the browser lets it go when the page is hidden; it is asked again when shown), and the
  // background fill asked again on each return to the main menu (a browser ends a worker's long work).
  let lastScreen = null;
  let wakeLock = null;  // the promise of the lock asked for, null when none is wanted
  function keepAwake(want) {
    if (want && !wakeLock && navigator.wakeLock) {
      const asked = navigator.wakeLock.request('screen').then((l) => {
        l.addEventListener('release', () => { if (wakeLock === asked) wakeLock = null; });
        return l;
      }, () => { if (wakeLock === asked) wakeLock = null; return null; });
      wakeLock = asked;
    } else if (!want && wakeLock) {
      const held = wakeLock;
      wakeLock = null;
      held.then((l) => l && l.release());
    }
  }
  function screenShown() {
    try { return JSON.parse(UTF8ToString(Module._kidsaw_state())).screen; } catch (e) { return null; }
  }
  function watchScreen() {
    if (!Module._kidsaw_state || !document.body.classList.contains('started')) return;
    const screen = screenShown();
    if (updateWaiting && screen === 'main') { location.reload(); return; }
    if (screen !== lastScreen && screen) {
      if (lastScreen) learnNext(lastScreen);
      if (screen === 'main' && lastScreen) askFill();
      lastScreen = screen;
      whenWhole(() => decodeAhead(screen));
    }
    keepAwake(screen === 'board' && document.visibilityState === 'visible');
  }
  kidsaw.wakeLocked = () => (wakeLock ? wakeLock.then((l) => !!l && !l.released) : Promise.resolve(false));
  ['pointerup', 'touchend', 'keyup', 'popstate'].forEach((t) =>
    window.addEventListener(t, () => setTimeout(watchScreen, 100)));
  document.addEventListener('visibilitychange', watchScreen);
  setInterval(watchScreen, 1000);

  // The browser's back gesture is the Back key: one history entry of our own is kept to come back to.
  history.pushState({ kidsaw: true }, '');
  window.addEventListener('popstate', () => { backs++; history.pushState({ kidsaw: true }, ''); });
  window.addEventListener('resize', () => { dirty = true; });

  // The documents folder is written back to IndexedDB after every file the game writes (a write is a
  // rename of a finished temporary file), one sync at a time, a write during a sync syncing again after it.
  let syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.error('cannot save the documents: ' + err);
      syncing = false;
      if (again) { again = false; sync(); }
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('kidsaw-start');
    FS.mkdir('/documents');
    FS.mount(IDBFS, {}, '/documents');
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename.call(FS, from, to);
      if (String(to).startsWith('/documents/')) sync();
    };
    const documents = new Promise((ok) => FS.syncfs(true, (err) => {
      if (err) console.error('cannot read the documents: ' + err);
      ok();
    }));
    const assets = fetch('assets/index.json').then((r) => {
      if (!r.ok) throw new Error('index ' + r.status);
      return r.json();
    }).then((ix) => {
      index = ix;
      known = new Set(ix.files);
      pageLanguage = pageLanguages.choose(ix.files);
      // The folder itself holds empty files of the same names, so the game can see what is there.
      FS.mkdir('/assets');
      for (const f of ix.files) {
        const parts = f.split('/');
        for (let i = 1; i < parts.length; i++) {
          const dir = '/assets/' + parts.slice(0, i).join('/');
          try { FS.mkdir(dir); } catch (e) { /* made already */ }
        }
        FS.writeFile('/assets/' + f, '');
      }
      // The language's index and texts are read by the game itself, so they are there whole.
      const own = ['index.txt', 'texts.tsv'].map((f) => pageLanguage + '/' + f).filter((f) => known.has(f));
      const languageFiles = Promise.all(own.map((f) => fetch(assetUrl(f)).then((r) => {
        if (!r.ok) throw new Error(f + ' ' + r.status);
        return r.text();
      }).then((text) => {
        FS.writeFile('/assets/' + f, text);
        if (f.endsWith('texts.tsv')) pageLanguages.showPage(pageLanguage, pageLanguages.pageTexts(text));
      })));
      return Promise.all([languageFiles, ...ix.files.filter((f) => /\.(ttf|otf)$/i.test(f)).map((f) => {
        const name = f.split('/').pop();
        const family = 'kidsaw-' + name.replace(/\.[^.]*$/, '');
        const face = new FontFace(family, 'url(' + assetUrl(f) + ')');
        return face.load().then((ff) => { document.fonts.add(ff); fontFamilies[name] = family; })
          .catch(() => { throw new Error('font ' + f); });
      })]);
    });
    Promise.all([documents, assets]).then(() => removeRunDependency('kidsaw-start'),
      (err) => window.kidsawTrouble && window.kidsawTrouble(err.message));
  });
})();
