// The program's start, the last of the page's scripts. The program
// (piledrop.js, with its side of the page: PDProgram) runs in a worker of
// its own wherever the browser can hand a canvas to a worker: the game's
// loops, its waits at every retrace, its picture and its storage then cost
// the page's own thread nothing, which keeps only the document, its events,
// the sound, the gamepads and full screen. Where the browser cannot (no
// OffscreenCanvas), or the worker does not start, the program runs here, on
// the page's thread, as one of its scripts.
// The setting ?drawing=canvas keeps to the 2D canvas; ?drawing=webgl2 takes
// WebGL2 even without a graphics card (in a worker only: on the page's
// thread the picture is always the 2D canvas's).
(function () {
  'use strict';
  var programFile = 'piledrop.js';
  var setting = (/[?&]drawing=([a-z0-9]+)/.exec(location.search) || [])[1];
  var wanted = setting === 'canvas' ? 'canvas' : setting === 'webgl2' ? 'webgl2-forced' : 'webgl2';

  // What the program is told before its own start.
  function begin(inWorker) {
    PD.link.send('start', { watch: PD.watch.name, speed: PD.watch.speed });
    PD.link.send('hidden', PD.hidden);
    PD.screen.start(inWorker, wanted);
  }
  function runHere() {
    begin(false);
    var script = document.createElement('script');
    script.src = programFile;
    script.onerror = function () { PD.failed('its program could not be loaded.'); };
    document.body.appendChild(script);
  }

  if (typeof document.getElementById('canvas').transferControlToOffscreen !== 'function' ||
      typeof OffscreenCanvas !== 'function' || typeof Worker !== 'function') {
    runHere();
    return;
  }
  var worker;
  try {
    worker = new Worker(programFile);
  } catch (e) {
    runHere();
    return;
  }
  var running = false;  // the program's side has started in the worker
  PD.link.on('ready', function () { running = true; });
  worker.onerror = function (e) {
    if (running) {
      // What failed in the program: its own abort has said so already.
      if (!PD.over) PD.failed(e.message || 'an error in its worker.');
      return;
    }
    // A worker that cannot start (its script refused or missing): here.
    e.preventDefault();
    worker.terminate();
    PD.link.part();
    runHere();
  };
  PDLink.joinAcross(PD.link, worker);
  begin(true);
})();
