// The bare page's drawing worker (bare.js, ?v=colours): at each displayed
// frame after new colours came, one block of the menu's worth of the
// 320 x 200 pixels (254 x 25: the menu's cycled colours cover about 6,400
// pixels, scattered over its six lines) put on the canvas in the newest
// colour.
'use strict';
var context = null, image = null, waiting = false, colour = 0;
function paint() {
  waiting = false;
  new Uint32Array(image.data.buffer).fill(colour);
  context.putImageData(image, 33, 49);
}
self.onmessage = function (e) {
  if (e.data.canvas) {
    context = e.data.canvas.getContext('2d', { alpha: false });
    image = context.createImageData(254, 25);
    return;
  }
  colour = e.data.colours[0];
  if (waiting) return;
  waiting = true;
  self.requestAnimationFrame(paint);
};
