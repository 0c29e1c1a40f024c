// Keeps the site for use without the network: every file of the site is stored on the first
// visit and served from the store from then on. The list and its version are filled in by
// scripts/build-web; a new version replaces the old store. Nothing typed is stored.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const STORE = 'quillorn-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(STORE).then(function(store) { return store.addAll(FILES); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name !== STORE; })
                            .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then(function(stored) {
    return stored || fetch(event.request);
  }));
});
