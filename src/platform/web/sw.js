// The service worker: keeps one build of the game (the page, its script and wasm, the manifest
// and the icons) so that, once loaded, the game starts with no network at all. stamp.cmake
// writes this file for every build: BUILD names the build and its cache, FILES gives each file
// with the SHA-256 digest the build gave it. A new build is a new worker: it fetches its own
// files, checks them, and takes over only when a page that has not started its game asks
// (index.html does so on the next visit), so no page ever runs one build's script with
// another's wasm.
'use strict';

const BUILD = '@PA_BUILD@';
const FILES = @PA_FILES@;
const PREFIX = 'pocket-acres-';
const CACHE = PREFIX + BUILD;
const SCOPE = new URL(self.registration.scope);

// The key a file is kept under: its address in the scope, without a query.
function key(path) {
  return new URL(path, SCOPE).href;
}
const KEPT = new Set(FILES.map((f) => key(f.path)));

function hex(buf) {
  return Array.from(new Uint8Array(buf), (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Fetched past the browser's HTTP cache and checked against this build's digests: a server
    // that has already moved on to another build fails the install, and the kept build stays.
    const got = await Promise.all(FILES.map(async (f) => {
      const resp = await fetch(key(f.path), { cache: 'no-store' });
      if (!resp.ok) throw new Error(`${f.path}: ${resp.status}`);
      const body = await resp.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) !== f.sha256) {
        throw new Error(`${f.path} is not of build ${BUILD}`);
      }
      return [f, body];
    }));
    await caches.delete(CACHE); // what a failed install of this build may have left
    const cache = await caches.open(CACHE);
    for (const [f, body] of got) {
      await cache.put(key(f.path), new Response(body, { headers: { 'Content-Type': f.type } }));
    }
  })());
});

// A page that has not started its game lets this build take over now.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  if (url.origin !== SCOPE.origin) return;
  let k = url.origin + url.pathname;
  // The game's page, whatever its query (?seed=, ?scale=).
  if (k === key('index.html')) k = key('./');
  if (!KEPT.has(k)) return; // not one of the game's files: the network as usual
  event.respondWith((async () => {
    const hit = await (await caches.open(CACHE)).match(k);
    return hit || fetch(req);
  })());
});
