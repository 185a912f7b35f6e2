// The picture: the program hands over, at each retrace, the rows of the
// 320 x 200 colour indices that changed and the 256 colours when they
// changed, and the painter (drawing.js) takes them at once, in this thread,
// and paints them at the display's own pace. The page hands over the
// canvas ('canvas': the page's own where the program runs on its thread,
// else one the page gave away to this worker) and says how to paint it:
// 'webgl2' (where a graphics card draws it), 'webgl2-forced' or 'canvas'.
// The painter tells the page what it paints with, and when a WebGL context
// is lost (the page then hands over a fresh canvas for the 2D canvas).
(function () {
  'use strict';
  var width = PDDrawing.width, height = PDDrawing.height;
  var link = PDProgram.link;
  var nextFrame = typeof requestAnimationFrame === 'function' ? requestAnimationFrame.bind(self)
                                                               : function (f) { setTimeout(f, 16); };
  var settling = {}, settleCount = 0;  // this side's own questions of the painter
  var painter = new PDDrawing.Painter(nextFrame, function (m) {
    if (m.settled !== undefined && settling[m.settled]) {
      settling[m.settled](m.paints);
      delete settling[m.settled];
    } else {
      link.send('painter', m);
    }
  });

  PDProgram.screen = {
    retraces: 0,
    frames: 0,      // retraces that brought a change
    painter: painter,
    // A retrace: rows first to first + count of the indices (at pixels in
    // heap), and the colours (at rgba, 256 of 4 bytes) when they changed.
    retrace: function (heap, pixels, first, count, rgba, newPeriod) {
      if (newPeriod) ++this.retraces;
      if (count === 0 && !rgba) return;
      ++this.frames;
      painter.take({
        first: first,
        rows: count > 0 ? heap.subarray(pixels + first * width, pixels + (first + count) * width) : null,
        colours: rgba ? new Uint32Array(heap.buffer, rgba, 256) : null
      });
    },
    mode: function (graphics) {
      link.send('mode', graphics);
      if (graphics) painter.take({ clear: true });
    },
    // The picture as RGBA bytes, 320 x 200, as it was handed to the painter.
    picture: function () {
      var indices = painter.picture.indices, colours = painter.picture.colours;
      var out = new Uint32Array(width * height);
      for (var i = 0; i < out.length; ++i) out[i] = colours[indices[i]];
      return new Uint8Array(out.buffer);
    },
    // Resolves with the count of paints once everything handed over so far
    // has been painted.
    settled: function () {
      var id = 'program ' + ++settleCount;
      return new Promise(function (done) {
        settling[id] = done;
        painter.take({ settled: id });
      });
    }
  };

  link.on('canvas', function (m) { painter.use(m.canvas, m.kind); });
  // The page asks when everything so far is painted (and by then it has
  // taken everything sent before the answer).
  link.on('settled', function (id) { painter.take({ settled: id }); });
})();
