// The benchmark's yardsticks in the browser (tests/web/measure.mjs --bare):
// bare pages that do only what the game's page must do on the idle menu,
// and none of the game, so the page's figures can be read against them.
//   ?v=timer    wakes at every retrace (a timer) and does nothing else: the
//               least a page pays whose program runs at the retrace's pace
//   ?v=colours  wakes at every retrace and hands 256 new colours to a
//               drawing worker, which changes the menu's worth of pixels
//               (as one block) on a 320 x 200 canvas at each displayed frame
//   ?v=frames   asks for every displayed frame on the page's own thread and
//               draws nothing: the least that painting there costs it
//   ?v=offmain  does nothing on the page's thread: its drawing worker wakes
//               at every retrace itself and changes the menu's worth of
//               pixels at each displayed frame (a page whose program runs
//               in a worker, and paints there)
(function () {
  'use strict';
  var retraceMs = 14.268129;
  var variant = (/[?&]v=([a-z]+)/.exec(location.search) || [])[1] || 'timer';
  var wakes = 0, start = performance.now();
  window.bare = { variant: variant, wakes: function () { return wakes; } };

  function everyRetrace(work) {
    (function wake() {
      ++wakes;
      work();
      var next = start + (wakes + 1) * retraceMs;
      setTimeout(wake, Math.max(0, Math.ceil(next - performance.now())));
    })();
  }

  if (variant === 'frames') {
    (function frame() { ++wakes; requestAnimationFrame(frame); })();
  } else if (variant === 'offmain') {
    var alone = document.getElementById('canvas').transferControlToOffscreen();
    new Worker('bare-worker.js').postMessage({ canvas: alone, retraces: retraceMs }, [alone]);
  } else if (variant === 'colours') {
    var canvas = document.getElementById('canvas').transferControlToOffscreen();
    var worker = new Worker('bare-worker.js');
    worker.postMessage({ canvas: canvas }, [canvas]);
    everyRetrace(function () {
      var colours = new Uint32Array(256).fill(0xFF000000 | (wakes * 0x010305 & 0xFFFFFF));
      worker.postMessage({ colours: colours }, [colours.buffer]);
    });
  } else {
    everyRetrace(function () {});
  }
})();
