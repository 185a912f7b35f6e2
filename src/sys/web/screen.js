// The picture: 320 x 200 pixels on a canvas that the page scales to 4:3,
// pixels kept crisp. A retrace hands over the frame; the canvas is painted
// at the display's own pace with the latest one.
(function () {
  'use strict';
  var screenBox = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var context = canvas.getContext('2d', { alpha: false });
  var image = context.createImageData(320, 200);
  PD.screen = {
    retraces: 0,
    frames: 0,
    paints: 0,
    waiting: false,
    retrace: function (heap, rgba, newPeriod) {
      if (newPeriod) ++this.retraces;
      if (!rgba) return;
      image.data.set(heap.subarray(rgba, rgba + 256000));
      ++this.frames;
      if (this.waiting) return;
      this.waiting = true;
      requestAnimationFrame(this.paint.bind(this));
    },
    paint: function () {
      this.waiting = false;
      context.putImageData(image, 0, 0);
      ++this.paints;
    },
    mode: function (graphics) {
      screenBox.dataset.mode = graphics ? 'graphics' : 'text';
      if (!graphics) return;
      image.data.fill(0);
      for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
      context.putImageData(image, 0, 0);
    }
  };
})();
