// The service worker: keeps the page's own files (the app shell and the
// packed content) so the game starts without the network. Each file is asked
// of the network first and the copy refreshed; only when the network fails
// does the kept copy answer, so an update on the server is never hidden by
// an old copy. The API is never kept: offline, the version check fails and
// says so, as without a service worker. The build puts the hashed names of
// the large files into Shell, so a new build is a new worker, and its
// activation drops the copies of files the new page no longer names.

const Cache = 'markerplay-shell';
const Shell = ['./', 'markerplay.html', 'markerplay.css', 'markerplay.js', 'markerplay.wasm', 'markerplay.data',
  'markerplay-detector.js', 'markerplay-detector.wasm', 'markerplay.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Shell)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const named = new Set(Shell.map((name) => new URL(name, self.location).href));
  event.waitUntil(caches.open(Cache)
    .then((cache) => cache.keys().then((kept) => Promise.all(
      kept.filter((request) => !named.has(request.url)).map((request) => cache.delete(request)))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.startsWith('/api/') ||
      url.pathname.startsWith('/icons/')) {
    return;
  }
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(Cache).then((cache) => cache.put(event.request, copy)));
    }
    return response;
  }).catch(() => caches.match(event.request).then((kept) => kept || Response.error())));
});
