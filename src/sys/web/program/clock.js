// The game clock: real time, standing still while the page is hidden (the
// page tells when it is); after a stall (a frozen tab, a sleeping machine)
// it moves on by at most one capped step, so nothing catches up in a burst.
(function () {
  'use strict';
  var clock = {
    capMs: 100,
    gameMs: 0,
    lastMs: performance.now(),
    hidden: false,
    now: function () {
      var t = performance.now();
      var d = t - this.lastMs;
      this.lastMs = t;
      if (this.hidden || d < 0) d = 0;
      else if (d > this.capMs) d = this.capMs;
      this.gameMs += d;
      return this.gameMs;
    }
  };
  PDProgram.link.on('hidden', function (hidden) {
    clock.now();
    clock.hidden = hidden;
  });
  PDProgram.clock = clock;
})();
