// The page going away (hidden behind another tab or app, closed, reloaded,
// left for another address; the page tells, leaving.js of the page): the
// program is asked to save the settings changed with K or F (its leaving
// request, pc/quit_request.h), as leaving through the menu does. The
// program sleeps while the message is handled and cannot be called from
// it; it is woken at once instead and does the save itself, through the
// game's own save, before its next rest.
(function () {
  'use strict';
  var asked = false;
  var asleep = null;    // wakes the sleeping program now, at most once
  var ended = false;
  var started = false;
  var waiting = [];     // told once the program is back at rest

  // Before the next page of the game starts (this one reloaded, or left for
  // it), the service worker asks whether this page is still saving (sw.js;
  // the page hands the question on with its port): the next one then
  // waits, for this page stops for good as soon as it starts. It is saving
  // when the program is asleep, but not in its rest: waiting on lasting
  // storage.
  function saving() { return started && !ended && asleep === null; }
  function backAtRest() {
    var told = waiting;
    waiting = [];
    told.forEach(function (port) { port.postMessage('saved'); });
  }
  PDProgram.link.on('saving?', function (port) {
    if (!saving()) {
      port.postMessage('idle');
      return;
    }
    port.postMessage('saving');
    waiting.push(port);
  });

  var sleep = PDProgram.sleep;
  PDProgram.sleep = function (ms, wakeUp) {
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

  PDProgram.link.on('leaving', function () {
    asked = true;
    if (asleep !== null) callUserCallback(asleep);
  });

  PDProgram.leaving = {
    take: function () {
      var was = asked;
      asked = false;
      return was ? 1 : 0;
    }
  };
})();
