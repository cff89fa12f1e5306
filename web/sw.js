// The service worker: the page and its engine are kept at install; every asset is kept as it is first
// fetched and the rest in the background, so the game plays offline once loaded. The page, the engine and
// the assets' index are asked of the network first (a new build reaches the tablet at its next start) and
// taken from the cache when offline; pictures and sounds come from the cache first. Only this folder's
// own files are ever fetched or kept.
const CACHE = 'kidsaw-v1';
const SHELL = ['index.html', 'kidsaw.js', 'kidsaw.wasm', 'manifest.webmanifest', 'assets/index.json'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const k of await caches.keys()) if (k !== CACHE) await caches.delete(k);
    await self.clients.claim();
    // The rest of the assets, a few at a time, so the first screen's own requests come first.
    const c = await caches.open(CACHE);
    const list = await fetch('precache.json').then((r) => r.json()).catch(() => []);
    for (let i = 0; i < list.length; i += 8) {
      await Promise.all(list.slice(i, i + 8).map(async (u) => {
        if (!(await c.match(u))) await c.add(u).catch(() => {});
      }));
    }
  })());
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const asset = url.pathname.includes('/assets/') && !url.pathname.endsWith('/index.json');
  e.respondWith((async () => {
    const c = await caches.open(CACHE);
    if (asset) {
      const hit = await c.match(e.request, { ignoreSearch: true });
      if (hit) return hit;
    }
    try {
      const r = await fetch(e.request);
      if (r.ok) c.put(e.request, r.clone());
      return r;
    } catch (err) {
      const hit = await c.match(e.request, { ignoreSearch: true });
      if (hit) return hit;
      throw err;
    }
  })());
});
