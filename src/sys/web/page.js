// The page around the game: PD holds the page's parts, each added by a
// script of its own (clock.js, sleep.js, keys.js, screen.js, console.js,
// sound.js, storage.js, then the controllers, the touch bar, leaving, full
// screen and the offline copy). They all run before the program (its
// pre-scripts, in that order); the program reaches them through the small
// functions of page_calls.cpp, which all go through PD.
var PD = (function () {
  'use strict';
  var statusLine = document.getElementById('status');
  var again = document.getElementById('play-again');

  function say(text) { statusLine.textContent = text; }

  // A program that has ended is never resumed: a new run is a new start of
  // the page, from the start-up, as the browser's reload makes it (through
  // the offline copy, under its rules: a waiting new build may take over).
  // The button that makes it is offered at once, with the keyboard's focus,
  // and the keys and the touch bar are the game's no more.
  function over(label) {
    page.over = true;
    again.textContent = label;
    again.hidden = false;
    again.focus({ preventScroll: true });
    document.dispatchEvent(new CustomEvent('pd-over'));
  }
  again.addEventListener('click', function () {
    again.disabled = true;
    location.reload();
  });

  function ended(status) {
    document.getElementById('screen').dataset.ended = String(status);
    say(status === 0 ? 'PILEDROP has ended.' : 'PILEDROP has stopped (exit status ' + status + ').');
    over(status === 0 ? 'Play again' : 'Start again');
  }
  function failed(what) {
    say('PILEDROP has failed: ' + what);
    over('Start again');
  }

  var page = { over: false, say: say, ended: ended, failed: failed };
  return page;
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { PD.storage.load(); });
Module['onAbort'] = function (what) { PD.failed(what); };
