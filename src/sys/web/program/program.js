// The program's side of the page: PDProgram holds the parts the program
// reaches through the small functions of page_calls.cpp (the game clock,
// its rests, the keys and controller buttons the page hands over, the
// picture, lasting storage, the page going away, a replay watched), each
// added by a script of its own (clock.js, sleep.js, keys.js, pad.js,
// drawing.js, screen.js, storage.js, leaving.js, replays.js), all run before
// the program (its pre-scripts, in that order). They run where the program
// runs: in the page's worker, or on the page's own thread where the browser
// cannot run it in a worker. What the page must do itself (the text screen,
// the sound, the status line, the touch bar) is sent to it over the link.
var PDProgram = (function () {
  'use strict';
  var link = PDLink.end();
  var inWorker = typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope;
  var program = {
    link: link,
    // What the page tells at the start: { watch, speed } (replays.js).
    start: null,
    say: function (text) { link.send('say', text); },
    ended: function (status) { link.send('ended', status); },
    failed: function (what) { link.send('failed', String(what)); },
    keyWait: function (kind) { link.send('key-wait', kind); },
    // The 80 x 25 text screen's cells, and its sixteen colours as 0xRRGGBB.
    textScreen: function (codePoints, attributes) {
      var m = { codePoints: codePoints.slice(), attributes: attributes.slice() };
      link.send('text', m, [m.codePoints.buffer, m.attributes.buffer]);
    },
    textColours: function (rgb) { link.send('text-colours', Array.from(rgb)); },
    // The speaker's gate and tone (hertz) from this moment of the game clock on.
    speaker: function (clockMs, on, hertz) { link.send('speaker', [clockMs, on, hertz]); }
  };

  // The program waits for the page's start before its own.
  var waiting = false;
  link.on('start', function (start) {
    program.start = start;
    if (waiting) removeRunDependency('piledrop-page');
  });
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    if (program.start !== null) return;
    waiting = true;
    addRunDependency('piledrop-page');
  });
  Module['onAbort'] = function (what) { program.failed(what); };
  // Every file the program needs is in (its code and its data): the page
  // fetches nothing more from here on.
  Module['onRuntimeInitialized'] = function () { link.send('loaded', null); };

  if (inWorker) PDLink.joinAcross(link, self);
  else PDLink.joinInThread(PD.link, link);
  link.send('ready', null);
  return program;
})();
