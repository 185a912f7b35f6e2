// Giving the browser its turn. A zero wait goes through a message port,
// which browsers do not stretch the way they stretch timers. A longer one
// ends early at the next key, so the game takes it at once.
(function () {
  'use strict';
  var wakeChannel = new MessageChannel();
  var wakeQueue = [];
  wakeChannel.port1.onmessage = function () {
    var wake = wakeQueue.shift();
    if (wake) callUserCallback(wake);
  };
  function wakeSoon(wakeUp) {
    wakeQueue.push(wakeUp);
    wakeChannel.port2.postMessage(0);
  }
  var sleeping = null;  // the sleep a key may end: { wakeUp, timer }
  PDProgram.sleep = function (ms, wakeUp) {
    if (ms < 0) return;  // the program has ended: it is never resumed
    if (ms === 0) {
      wakeSoon(wakeUp);
      return;
    }
    var s = { wakeUp: wakeUp, timer: 0 };
    s.timer = setTimeout(function () {
      if (sleeping === s) sleeping = null;
      wakeUp();
    }, ms);
    sleeping = s;
  };
  // Something came that the program must see (a key, a touch, a button): a
  // rest ends at once. The port's message comes after the message that
  // brought it, which its handler has taken by then.
  PDProgram.wakeNow = function () {
    var s = sleeping;
    if (s === null) return;
    sleeping = null;
    clearTimeout(s.timer);
    wakeSoon(s.wakeUp);
  };
})();
