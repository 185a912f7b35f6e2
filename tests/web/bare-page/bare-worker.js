// The bare page's drawing worker (bare.js, ?v=colours and ?v=offmain): at
// each displayed frame after new colours came, one block of the menu's
// worth of the 320 x 200 pixels (254 x 25: the menu's cycled colours cover
// about 6,400 pixels, scattered over its six lines) put on the canvas in the
// newest colour. The colours come from the page at every retrace, or (told
// the retrace period) from the worker's own timer.
'use strict';
var context = null, image = null, waiting = false, colour = 0;
function paint() {
  waiting = false;
  new Uint32Array(image.data.buffer).fill(colour);
  context.putImageData(image, 33, 49);
}
function newColour(c) {
  colour = c;
  if (waiting) return;
  waiting = true;
  self.requestAnimationFrame(paint);
}
function everyRetrace(retraceMs) {
  var wakes = 0, start = performance.now();
  (function wake() {
    ++wakes;
    newColour(0xFF000000 | (wakes * 0x010305 & 0xFFFFFF));
    var next = start + (wakes + 1) * retraceMs;
    setTimeout(wake, Math.max(0, Math.ceil(next - performance.now())));
  })();
}
self.onmessage = function (e) {
  if (e.data.canvas) {
    context = e.data.canvas.getContext('2d', { alpha: false });
    image = context.createImageData(254, 25);
    if (e.data.retraces) everyRetrace(e.data.retraces);
    return;
  }
  newColour(e.data.colours[0]);
};
