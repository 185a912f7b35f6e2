// The page's offline copy: the service worker (sw.js) that keeps this build
// so the page starts without the network after the first visit. Runs after
// page.js, before the program.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var workers = navigator.serviceWorker;

  // Everything this start loads is in: the document with its icons and
  // manifest, and the program's code and data (or the program has failed,
  // and loads nothing more).
  var programLoaded = new Promise(function (done) {
    PD.link.on('loaded', done);
    document.addEventListener('pd-over', done, { once: true });
  });
  var documentLoaded = new Promise(function (done) {
    if (document.readyState === 'complete') done();
    else window.addEventListener('load', done, { once: true });
  });

  // A newer build that finished installing while a page of the old one
  // was open waits. At this page's start it may take over (the worker
  // allows it when this is the only page of the game open), and the page
  // starts again on it. It is asked only once this start has fetched all
  // it needs. The browser lets the new build take over by stopping the old
  // build's worker; a fetch of this page still to come would either start
  // the old worker again, and the new build would wait (past the start,
  // into the game), or be answered by the new build, beside the old build's
  // files already loaded.
  Promise.all([workers.register('sw.js'), programLoaded, documentLoaded]).then(function (all) {
    var registration = all[0];
    if (registration.waiting === null || workers.controller === null) return;
    workers.addEventListener('controllerchange', function () { location.reload(); }, { once: true });
    registration.waiting.postMessage('take over');
  }).catch(function () {
    // No offline copy (the browser refuses one here): the page works online as before.
  });
})();
