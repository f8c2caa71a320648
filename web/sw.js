// The service worker: keeps every file of the game, so that once the page has
// been opened the game starts without the network. make-site.mjs writes the
// list of files and a version made from their contents into the copy on the
// site; a new version fills a cache of its own and the old one goes.
'use strict';

const Version = '@VERSION@';
const Files = @FILES@;
const CacheName = 'vantrel-' + Version;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CacheName)
                      .then(function(cache) { return cache.addAll(Files); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys()
                      .then(function(names) {
                        return Promise.all(names.filter(function(name) {
                          return name.indexOf('vantrel-') === 0 && name !== CacheName;
                        }).map(function(name) { return caches.delete(name); }));
                      })
                      .then(function() { return self.clients.claim(); }));
});

// The game's files from the cache (the address's query, such as ?test, does not
// make another file); anything else from the network.
self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(hit) { return hit || fetch(request); });
  }));
});
