// The picture: the program hands over, at each retrace, the rows of the
// 320 x 200 colour indices that changed and the 256 colours when they
// changed; this passes them on to the painter (drawing.js), which paints
// them at the display's own pace. The painter runs in a worker that holds
// the canvas, so the page's own thread does no painting at all; where the
// browser cannot hand a canvas to a worker (or the worker fails to start),
// the page runs the painter itself on the 2D canvas.
// The setting ?drawing=canvas keeps to the 2D canvas; ?drawing=webgl2 takes
// WebGL2 even without a graphics card.
(function () {
  'use strict';
  var width = PDDrawing.width, height = PDDrawing.height;
  var screenBox = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  // The page's own copy of the picture, for PD.screen.picture().
  var indices = new Uint8Array(width * height);
  var colours = new Uint32Array(256).fill(0xFF000000);  // RGBA bytes in memory order
  var setting = (/[?&]drawing=([a-z0-9]+)/.exec(location.search) || [])[1];
  var wanted = setting === 'canvas' ? 'canvas' : setting === 'webgl2' ? 'webgl2-forced' : 'webgl2';
  var worker = null, painter = null;
  var kind = null;        // what the painter paints with, once it says
  var settling = {}, settleCount = 0;

  // A canvas that was handed to a worker, or had a WebGL context, gives no
  // other: a fresh one takes its place.
  function freshCanvas() {
    var fresh = canvas.cloneNode(false);
    canvas.replaceWith(fresh);
    canvas = fresh;
  }

  function heard(m) {
    if (m.drawing) {
      kind = m.drawing;
      canvas.dataset.drawing = kind;
    }
    if (m.lost) {  // the WebGL context is gone: the 2D canvas from here on
      freshCanvas();
      handOver('canvas');
    }
    if (m.settled !== undefined) {
      PD.screen.paints = m.paints;
      settling[m.settled](m.paints);
      delete settling[m.settled];
    }
  }

  function handOver(what) {
    var offscreen = canvas.transferControlToOffscreen();
    worker.postMessage({ canvas: offscreen, kind: what }, [offscreen]);
  }

  // The painter here, on the 2D canvas.
  function paintHere() {
    worker = null;
    painter = new PDDrawing.Painter(requestAnimationFrame.bind(window), heard);
    painter.take({ first: 0, rows: indices, colours: colours });
    painter.use(canvas, 'canvas');
  }

  function send(m, transfer) {
    if (worker) worker.postMessage(m, transfer);
    else painter.take(m);
  }

  PD.screen = {
    retraces: 0,
    frames: 0,      // retraces that brought a change
    paints: 0,      // the painter's paints, as it last told (settled)
    // A retrace: rows first to first + count of the indices (at pixels in
    // heap), and the colours (at rgba, 256 of 4 bytes) when they changed.
    retrace: function (heap, pixels, first, count, rgba, newPeriod) {
      if (newPeriod) ++this.retraces;
      if (count === 0 && !rgba) return;
      ++this.frames;
      var m = { first: first, rows: null, colours: null }, transfer = [];
      if (count > 0) {
        m.rows = heap.slice(pixels + first * width, pixels + (first + count) * width);
        indices.set(m.rows, first * width);
        transfer.push(m.rows.buffer);
      }
      if (rgba) {
        m.colours = new Uint32Array(heap.buffer, rgba, 256).slice();
        colours.set(m.colours);
        transfer.push(m.colours.buffer);
      }
      send(m, transfer);
    },
    mode: function (graphics) {
      screenBox.dataset.mode = graphics ? 'graphics' : 'text';
      if (!graphics) return;
      indices.fill(0);
      colours.fill(0xFF000000);
      send({ clear: true }, []);
    },
    // The picture as RGBA bytes, 320 x 200, as it is drawn.
    picture: function () {
      var out = new Uint32Array(width * height);
      for (var i = 0; i < out.length; ++i) out[i] = colours[indices[i]];
      return new Uint8Array(out.buffer);
    },
    // What the picture is painted with: 'webgl2' or 'canvas' (null until
    // the painter has started).
    drawing: function () { return kind; },
    // Whether the painter runs in a worker.
    inWorker: function () { return worker !== null; },
    // Resolves with the count of paints once everything handed over so far
    // has been painted.
    settled: function () {
      var id = ++settleCount;
      return new Promise(function (done) {
        settling[id] = done;
        send({ settled: id }, []);
      });
    }
  };

  if (typeof canvas.transferControlToOffscreen !== 'function' || typeof Worker !== 'function') {
    paintHere();
    return;
  }
  try {
    worker = new Worker('piledrop-drawing.js');
  } catch (e) {
    paintHere();
    return;
  }
  worker.onmessage = function (e) { heard(e.data); };
  // A worker that cannot start (its file missing): the page paints itself,
  // the picture so far first.
  worker.onerror = function (e) {
    e.preventDefault();
    worker.terminate();
    freshCanvas();
    var waiting = settling;
    paintHere();
    for (var id in waiting) painter.take({ settled: Number(id) });
  };
  handOver(wanted);
})();
