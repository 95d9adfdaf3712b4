// The web player's service worker: keeps this build's page, engine and scene data for play
// without a network. Each build writes its own version below; a new build served makes the
// browser install a new worker, which fetches the new files into a cache of its own. The
// page lets it take over once its game runs (so one page never mixes two builds' files),
// and the old cache is dropped.
const version = '@PA_WEB_VERSION@';
const cacheName = `pocket-arcade-${version}`;
const files = ['./', 'pocket-arcade.js', 'pocket-arcade.wasm', 'pocket-arcade.data', 'manifest.webmanifest',
               'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith('pocket-arcade-') && name !== cacheName) await caches.delete(name);
        await self.clients.claim();
    })());
});

self.addEventListener('message', (event) => {
    if (event.data === 'take over') self.skipWaiting();
});

// The page (whatever its ?scene= or ?seed=) and every file of the build come from the cache;
// anything else goes to the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    const key = request.mode === 'navigate' ? new URL('./', self.location).href : request;
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        return (await cache.match(key, {ignoreSearch: true})) || fetch(request);
    })());
});
