// The page going away (hidden behind another tab or app, closed, reloaded,
// left for another address): the program is asked to save the settings
// changed with K or F, as leaving through the menu does (program/leaving.js
// does the asking where the program runs). Before the next page of the game
// starts, the service worker asks this page whether it is still saving
// (sw.js); the question goes on to the program's side with the port to
// answer on. Runs after page.js.
(function () {
  'use strict';
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener('message', function (e) {
      var port = e.ports && e.ports[0];
      if (e.data !== 'saving?' || !port) return;
      PD.link.send('saving?', port, [port]);
    });
    navigator.serviceWorker.startMessages();
  }
  function goingAway() { PD.link.send('leaving', null); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') goingAway();
  });
  window.addEventListener('pagehide', goingAway);
  // A reload or another address: the first sign, while this page still
  // runs and the next one has not started.
  window.addEventListener('beforeunload', goingAway);
})();
