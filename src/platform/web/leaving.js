// The page going away (hidden behind another tab or app, closed, reloaded,
// left for another address): the program is asked to save the settings
// changed with K or F (web_leaving.cpp), as leaving through the menu does.
// The program sleeps while the page handles the event and cannot be called
// from it; it is woken at once instead and does the save itself, through
// the game's own save, before its next rest. Runs after page.js.
(function () {
  'use strict';
  var asked = false;
  var asleep = null;  // wakes the sleeping program now, at most once

  var sleep = PD.sleep;
  PD.sleep = function (ms, wakeUp) {
    if (ms < 0) return sleep(ms, wakeUp);  // the program has ended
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
  // A reload or another address: this page still runs while the next one
  // loads, time for the copy to lasting storage to finish.
  window.addEventListener('beforeunload', goingAway);

  PD.leaving = {
    take: function () {
      var was = asked;
      asked = false;
      return was ? 1 : 0;
    }
  };
})();
