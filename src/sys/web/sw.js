// The page's service worker: it keeps one build of the page whole in a
// cache named after that build, so the game starts without the network
// after the first visit. A new build comes with a new worker (this file
// names the build's files and their hashes), which fills a cache of its own
// in the background, all or nothing, and takes over only when no page of
// the old build is open; the old cache then goes. A page is therefore
// always answered from one build's files, never from two. At most two
// builds are kept: the running one and the one waiting to take over.
'use strict';

// The build's files with their SHA-256 hashes, and the build's version,
// filled in when the page is built (offline_files.mjs).
const build = __BUILD__;
const cacheName = `piledrop-${build.version}`;
const names = Object.keys(build.files);
// The folder's own address shows the page too.
const pageName = 'piledrop.html';
const folderKey = './';

function hex(digest) {
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Each file fetched past the browser's HTTP cache and checked against its
// hash, so that a build changed on the server while this one is fetched
// fails the install (the next visit tries again) instead of mixing.
async function fetchChecked(name) {
  const response = await fetch(name, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== build.files[name]) {
    throw new Error(`${name} is not the file of build ${build.version}`);
  }
  return new Response(body, { headers: response.headers });
}

async function fillCache() {
  const responses = await Promise.all(names.map(fetchChecked));
  const folderPage = responses[names.indexOf(pageName)].clone();
  const cache = await caches.open(cacheName);
  try {
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    await cache.put(folderKey, folderPage);
    const kept = await caches.open(cacheName);
    for (const name of [...names, folderKey]) {
      if (!(await kept.match(name))) throw new Error(`${name} did not stay in the cache`);
    }
  } catch (e) {
    await caches.delete(cacheName);
    throw e;
  }
}

// Which cache a worker of this page answers from: each says so when asked.
const whichCache = 'which cache?';
self.addEventListener('message', (event) => {
  const port = event.ports && event.ports[0];
  if (event.data === whichCache && port) port.postMessage(cacheName);
});
const askMs = 2000;
function cacheOf(worker) {
  return new Promise((answer) => {
    const channel = new MessageChannel();
    const unanswered = setTimeout(() => answer(null), askMs);
    channel.port1.onmessage = (event) => {
      clearTimeout(unanswered);
      answer(typeof event.data === 'string' ? event.data : null);
    };
    worker.postMessage(whichCache, [channel.port2]);
  });
}

// The builds' caches other than this one's and those of the given workers
// (those that are still needed), all removed; resolves to how many builds
// were kept before. A worker that does not say which cache is its own
// (one of a build from before they were asked) may need any of them: then
// none is removed.
async function keepOnlyCachesOf(workers) {
  const needed = await Promise.all(workers.filter((w) => w !== null).map(cacheOf));
  const others = (await caches.keys())
    .filter((name) => name.startsWith('piledrop-') && name !== cacheName && !needed.includes(name));
  if (!needed.includes(null)) {
    for (const name of others) await caches.delete(name);
  }
  return others.length;
}

// Once this build is kept whole it waits, in the place of any build that
// waited before: only the running build's cache is still needed beside
// its own. Every build that came in while pages of the running one stayed
// open would otherwise stay behind.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await fillCache();
    await keepOnlyCachesOf([self.registration.active]);
  })());
});

// Taking over, this build no longer needs the one it replaces, but keeps a
// newer build that has come in meanwhile.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const older = await keepOnlyCachesOf([self.registration.installing, self.registration.waiting]);
    // The first build kept here also takes the page that brought it in (a
    // page with no worker yet), so that its reload waits for its save too.
    if (older === 0) await self.clients.claim();
  })());
});

// A page that has just started, and is the only page of this game open,
// may ask a waiting new build to take over at once (it then starts again on
// the new build); with other pages open the new build waits for them. The
// page it replaced (a reload) may still be on its way out when it asks, so
// the others are given a moment to go.
const takeOverWaitMs = 2000;
const takeOverLookMs = 50;
self.addEventListener('message', (event) => {
  if (event.data !== 'take over') return;
  event.waitUntil((async () => {
    for (let waited = 0; ; waited += takeOverLookMs) {
      const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
      const open = pages.filter((c) => c.url.startsWith(self.registration.scope));
      if (open.length === 1 && open[0].id === event.source.id) {
        await self.skipWaiting();
        return;
      }
      if (waited >= takeOverWaitMs || !open.some((c) => c.id === event.source.id)) return;
      await new Promise((r) => setTimeout(r, takeOverLookMs));
    }
  })());
});

// A page that goes away while it saves (reloaded, or left for another page
// of the game) still runs until the next page starts, and stops for good
// then; the next page would also read the stored folder before the save
// reached it. So before a page starts, every open page is asked whether it
// is saving, and the start waits until each has answered that it is not,
// or that its save is done, but never longer than this; a page that does
// not answer at all (one the browser froze in the background) is not waited
// for past the first of these times.
const answerMs = 100;
const longestWaitMs = 3000;
async function savesDone() {
  const pages = await self.clients.matchAll({ type: 'window' });
  await Promise.all(pages.map((page) => new Promise((done) => {
    const channel = new MessageChannel();
    const unanswered = setTimeout(done, answerMs);
    const tooLong = setTimeout(done, longestWaitMs);
    channel.port1.onmessage = (event) => {
      clearTimeout(unanswered);
      if (event.data === 'saving') return;
      clearTimeout(tooLong);
      done();
    };
    page.postMessage('saving?', [channel.port2]);
  })));
}

// Answers from this build's cache, never another's; what is not in it
// (nothing the page loads, unless the browser dropped the cache) comes from
// the network. Other addresses are never touched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    if (request.mode === 'navigate') await savesDone();
    const kept = await caches.match(request, { cacheName, ignoreSearch: true });
    return kept ?? fetch(request);
  })());
});
