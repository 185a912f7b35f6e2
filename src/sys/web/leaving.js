// The page going away (hidden behind another tab or app, closed, reloaded,
// left for another address): the program is asked to save the settings
// changed with K or F (web_leaving.cpp), as leaving through the menu does.
// The program sleeps while the page handles the event and cannot be called
// from it; it is woken at once instead and does the save itself, through
// the game's own save, before its next rest. Runs after page.js.
(function () {
  'use strict';
  var asked = false;
  var asleep = null;    // wakes the sleeping program now, at most once
  var ended = false;
  var started = false;
  var waiting = [];     // told once the program is back at rest

  // Before the next page of the game starts (this one reloaded, or left for
  // it), the service worker asks whether this page is still saving (sw.js):
  // the next one then waits, for this page stops for good as soon as it
  // starts. It is saving when the program is asleep, but not in its rest:
  // waiting on lasting storage.
  function saving() { return started && !ended && asleep === null; }
  function backAtRest() {
    var told = waiting;
    waiting = [];
    told.forEach(function (port) { port.postMessage('saved'); });
  }
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener('message', function (e) {
      var port = e.ports && e.ports[0];
      if (e.data !== 'saving?' || !port) return;
      if (!saving()) {
        port.postMessage('idle');
        return;
      }
      port.postMessage('saving');
      waiting.push(port);
    });
    navigator.serviceWorker.startMessages();
  }

  var sleep = PD.sleep;
  PD.sleep = function (ms, wakeUp) {
    started = true;
    if (ms < 0) {  // the program has ended
      ended = true;
      backAtRest();
      return sleep(ms, wakeUp);
    }
    // Asked while it was busy (a save of its own): it does what was asked
    // at once, without a rest.
    if (asked) return wakeUp();
    // Back at rest: whatever it was saving is done.
    backAtRest();
    var woken = false;
    var wake = function () {
      if (woken) return;  // woken early: the sleep's own end finds it awake
      woken = true;
      if (asleep === wake) asleep = null;
      wakeUp();
    };
    asleep = wake;
    return sleep(ms, wake);
  };

  function goingAway() {
    asked = true;
    if (asleep !== null) callUserCallback(asleep);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') goingAway();
  });
  window.addEventListener('pagehide', goingAway);
  // A reload or another address: the first sign, while this page still
  // runs and the next one has not started.
  window.addEventListener('beforeunload', goingAway);

  PD.leaving = {
    take: function () {
      var was = asked;
      asked = false;
      return was ? 1 : 0;
    }
  };
})();
