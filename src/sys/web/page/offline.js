// The page's offline copy: the service worker (sw.js) that keeps this build
// so the page starts without the network after the first visit. Runs after
// page.js, before the program.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var workers = navigator.serviceWorker;
  workers.register('sw.js').then(function (registration) {
    // A newer build that finished installing while a page of the old one
    // was open waits. At this page's start it may take over (the worker
    // allows it when this is the only page of the game open), and the page
    // starts again on it.
    if (registration.waiting === null || workers.controller === null) return;
    workers.addEventListener('controllerchange', function () { location.reload(); }, { once: true });
    registration.waiting.postMessage('take over');
  }).catch(function () {
    // No offline copy (the browser refuses one here): the page works online as before.
  });
})();
