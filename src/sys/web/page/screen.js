// The screen box: the canvas that the program's painter paints
// (program/drawing.js, where the program runs: a canvas given away to the
// program's worker paints there, so the page's own thread does no painting
// at all), beside the text screen (console.js); which of them shows follows
// the emulated card's mode, as the program tells.
(function () {
  'use strict';
  var screenBox = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var kind = null;        // what the painter paints with, once it says
  var across = false;     // the program runs in a worker
  var settling = {}, settleCount = 0;

  // A canvas that was handed to a worker, or had a WebGL context, gives no
  // other: a fresh one takes its place.
  function freshCanvas() {
    var fresh = canvas.cloneNode(false);
    canvas.replaceWith(fresh);
    canvas = fresh;
  }
  // The canvas to the program's painter, to paint with 'webgl2' (where a
  // graphics card draws it), 'webgl2-forced' or 'canvas'.
  function handOver(what) {
    if (!across) {
      PD.link.send('canvas', { canvas: canvas, kind: what });
      return;
    }
    var offscreen = canvas.transferControlToOffscreen();
    PD.link.send('canvas', { canvas: offscreen, kind: what }, [offscreen]);
  }

  PD.link.on('mode', function (graphics) { screenBox.dataset.mode = graphics ? 'graphics' : 'text'; });
  PD.link.on('painter', function (m) {
    if (m.drawing) {
      kind = m.drawing;
      canvas.dataset.drawing = kind;
    }
    if (m.lost) {  // the WebGL context is gone: the 2D canvas from here on
      freshCanvas();
      handOver('canvas');
    }
    if (m.settled !== undefined) {
      settling[m.settled](m.paints);
      delete settling[m.settled];
    }
  });

  PD.screen = {
    // The program is to run in a worker (across), or here: its painter gets
    // the canvas accordingly. A canvas given to a worker that failed before
    // it ran is replaced by a fresh one.
    start: function (inWorker, what) {
      if (across) freshCanvas();
      across = inWorker;
      handOver(inWorker ? what : 'canvas');
    },
    // What the picture is painted with: 'webgl2' or 'canvas' (null until
    // the painter has started).
    drawing: function () { return kind; },
    // Whether the painter runs in a worker (with the program).
    inWorker: function () { return across; },
    // Resolves with the count of paints once everything the program handed
    // over so far has been painted, and the page has taken everything the
    // program sent it before.
    settled: function () {
      var id = ++settleCount;
      return new Promise(function (done) {
        settling[id] = done;
        PD.link.send('settled', id);
      });
    }
  };
})();
