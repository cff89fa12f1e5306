// The service worker: one cache per build, so a tablet plays one build whole, offline too.
//
// The build stamps its id and the hash of the page, the engine and the assets' index into BUILD below
// (web/stamp.mjs); a new build is therefore a new worker. Its install keeps the page, the engine, the index
// and the main menu's own files, every one checked against its hash, and only when all of them are kept
// does it take over; it then deletes every older build's cache, and the page starts the new build at its
// next start or reload (or at once, when it is on the main menu). The page asks for each asset by name and
// hash (`?v=`), so the cache answers by hash: a changed picture is a new address. The rest of the assets
// are kept in the background once the page says the main menu is drawn, paused while a screen's own files
// load, and not at all when the browser asks to save data (then each file is kept as it is first played).
// A background fill cut short (the browser ends a worker's long work) goes on at the next start or return
// to the main menu. Only this folder's own files are fetched or kept,
// and only whole answers of the type the file's name says: never a redirect, never a login page.
const BUILD = { id: 'unstamped', files: {} };
// The page's language ("sw.js?lang=de"; English without one): its cache keeps the shared assets and that
// language's folder only, and a change of language is a cache of its own, as a new build is.
const LANGUAGE = new URL(self.location.href).searchParams.get('lang') || 'en';
const CACHE = 'kidsaw-' + BUILD.id + (LANGUAGE === 'en' ? '' : '-' + LANGUAGE);
// Whether an asset's address is kept for this page: a shared file, or one of its language's folder.
function ours(url, list) {
  const folder = /^assets\/([^/]+)\//.exec(url);
  return !folder || !(list.languages || []).includes(folder[1]) || folder[1] === LANGUAGE;
}
// The page's own files, kept under their names and answered from the cache first.
const SHELL = ['index.html', 'kidsaw.js', 'kidsaw.wasm', 'manifest.webmanifest', 'assets/index.json'];

// The content types a file's ending allows (sounds also as plain bytes, as some servers send them); the
// others need only not be a web page. Every asset is also checked against its hash.
const SOUND = /^(audio\/|application\/octet-stream)/;
const TYPES = { wasm: /^application\/wasm/, js: /javascript/, png: /^image\/png/, jpg: /^image\/jpe?g/,
  jpeg: /^image\/jpe?g/, mp3: SOUND, wav: SOUND, html: /^text\/html/, json: /json/ };

function acceptable(r, path) {
  if (!r || !r.ok || r.status !== 200 || r.redirected || r.type !== 'basic') return false;
  const type = (r.headers.get('content-type') || '').toLowerCase();
  const ending = path.split('.').pop().toLowerCase();
  return TYPES[ending] ? TYPES[ending].test(type) : !/^text\/html/.test(type);
}

async function hashOf(r) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await r.clone().arrayBuffer()));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('').slice(0, 20);
}

// The hash a request must have: the shell's from BUILD, an asset's from its `?v=`.
function wantedHash(url) {
  const rel = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  return BUILD.files[rel] || url.searchParams.get('v');
}

// The answer for url if it is whole and the right one: from an older build's cache when the hash is the
// same there (an update fetches only what changed), else from the network, past the browser's own cache.
async function fetchChecked(url) {
  const u = new URL(url, self.registration.scope);
  const want = wantedHash(u);
  if (u.searchParams.has('v')) {
    const old = await caches.match(u.href);
    if (old && (await hashOf(old)) === want) return old;
  }
  const r = await fetch(u.href, { cache: 'no-cache', redirect: 'error', credentials: 'same-origin' });
  if (!acceptable(r, u.pathname)) throw new Error('not the expected answer for ' + u.pathname);
  if (want && (await hashOf(r)) !== want) throw new Error('another build\'s ' + u.pathname);
  return r;
}

self.addEventListener('install', (e) => {
  e.waitUntil((async () => {
    const list = await fetchChecked('precache.json').then((r) => r.json());
    const urls = SHELL.concat(list.first.filter((u) => ours(u, list)));
    // All fetched before any is kept: the build is kept whole or not at all (a failure retries later).
    const answers = await Promise.all(urls.map((u) => fetchChecked(u)));
    const c = await caches.open(CACHE);
    await Promise.all(answers.map((r, i) => c.put(new URL(urls[i], self.registration.scope).href, r)));
    await c.put(new URL('precache.json', self.registration.scope).href, new Response(JSON.stringify(list)));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const k of await caches.keys()) if (k.startsWith('kidsaw-') && k !== CACHE) await caches.delete(k);
    await self.clients.claim();
  })());
});

// The background fill: a few files at a time, waiting while the page loads a screen's own files.
let filling = null;
let again = false;  // asked again while a pass ran: one more pass after it (files that failed retry)
let busy = false;
let resume = null;
const idle = () => (busy ? new Promise((ok) => { resume = ok; }) : Promise.resolve());
async function fillPass() {
  const c = await caches.open(CACHE);
  const list = await (await c.match(new URL('precache.json', self.registration.scope).href)).json();
  const rest = list.rest.filter((u) => ours(u, list));
  for (let i = 0; i < rest.length; i += 6) {
    await idle();
    await Promise.all(rest.slice(i, i + 6).map(async (u) => {
      const href = new URL(u, self.registration.scope).href;
      if (await c.match(href)) return;
      try { await c.put(href, await fetchChecked(href)); } catch (err) { /* the next pass tries again */ }
    }));
  }
}
function fill() {
  if (filling) {
    again = true;
    return filling;
  }
  filling = (async () => {
    do {
      again = false;
      await fillPass();
    } while (again);
  })().finally(() => { filling = null; });
  return filling;
}

self.addEventListener('message', (e) => {
  const m = e.data || {};
  if (m.busy !== undefined) {
    busy = !!m.busy;
    if (!busy && resume) { resume(); resume = null; }
  }
  if (m.fill) {
    // Asked by a page whose main menu is drawn: nothing of it is loading (a page that closed while it
    // waited for its pictures never said it stopped).
    busy = false;
    e.waitUntil(fill());
  }
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  e.respondWith((async () => {
    const c = await caches.open(CACHE);
    // A page's own address (the folder, the page with its query) is the kept page.
    const scope = new URL(self.registration.scope).pathname;
    let key = url.href;
    if (e.request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html'))
      key = new URL('index.html', self.registration.scope).href;
    else if (SHELL.includes(url.pathname.slice(scope.length))) key = url.origin + url.pathname;
    const hit = await c.match(key);
    if (hit) return hit;
    // Not kept yet: from the network, kept when it is whole and the right one.
    try {
      const r = await fetchChecked(key);
      e.waitUntil(c.put(key, r.clone()).catch(() => {}));
      return r;
    } catch (err) {
      // Not the expected answer (another build's file, an error page): the page sees the network's own
      // answer and keeps nothing of it.
      return fetch(e.request);
    }
  })());
});
