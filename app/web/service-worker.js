// Keeps the site for use without the network, one release in each store. scripts/build-web fills
// in the release's files and its version; every file but the page itself and this script is
// named by its content (quillorn.1a2b3c4d5e6f.js), so that no store and no HTTP cache can hand
// out one release's file under another's name. Nothing typed is stored.
//
// A release is stored whole, beside the one in use, as soon as the browser finds it, and a page
// takes it at its next load: a page loaded with one release keeps it to the end, its file panel
// and worker (loaded later) included; nothing switches in the middle of a session. A release's
// store goes once no page can need it any more (when its successor's worker takes over). Only
// Quillorn's own stores are ever deleted: another app on the same host keeps its own.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
// The page itself, under both its names: the one file of a release not named by its content.
const PAGES = ['./', 'index.html'];
const STORE = 'quillorn-' + VERSION;
// A store of one entry: the name of the newest release stored whole.
const NEWEST = 'quillorn-newest';

// Whether `name` is the store of a Quillorn release.
function isRelease(name) {
  return /^quillorn-[0-9a-f]{16}$/.test(name);
}

self.addEventListener('install', function(event) {
  event.waitUntil((async function() {
    const store = await caches.open(STORE);
    // The page straight from the host: an HTTP cache may still hold the last release's. A file
    // named by its content is the same wherever it comes from.
    await store.addAll(FILES.map(function(file) {
      return new Request(file, {cache: PAGES.includes(file) ? 'no-cache' : 'default'});
    }));
    await (await caches.open(NEWEST)).put('newest', new Response(STORE));
  })());
});

self.addEventListener('activate', function(event) {
  // No page uses an older release now but one loaded from the newest, which may be newer than
  // this worker's.
  event.waitUntil((async function() {
    const newest = await newestStore();
    const names = await caches.keys();
    await Promise.all(names.filter(function(name) { return isRelease(name) && name !== STORE && name !== newest; })
                           .map(function(name) { return caches.delete(name); }));
  })());
});

// The store a page loads from now: the newest release stored whole.
async function newestStore() {
  const entry = await (await caches.open(NEWEST)).match('newest');
  return entry ? entry.text() : STORE;
}

// `request` from the stores of Quillorn's releases (each file's name is its content), or null.
async function stored(request) {
  for (const name of await caches.keys()) {
    if (!isRelease(name)) continue;
    const response = await (await caches.open(name)).match(request, {ignoreSearch: true});
    if (response) return response;
  }
  return null;
}

async function answer(request) {
  const path = new URL(request.url).pathname;
  const scope = new URL(self.registration.scope).pathname;
  if (request.mode === 'navigate' && (path === scope || path === scope + 'index.html')) {
    // A load of the page: the newest release, whole.
    for (const name of [await newestStore(), STORE]) {
      const page = (await caches.has(name)) && (await (await caches.open(name)).match('./'));
      if (page) return page;
    }
  }
  return (await stored(request)) || fetch(request);
}

self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(answer(event.request));
});
