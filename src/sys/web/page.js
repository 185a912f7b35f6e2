// The page around the game: PD holds the page's parts, each added by a
// script of its own (clock.js, sleep.js, keys.js, screen.js, console.js,
// sound.js, storage.js, then the controllers, the touch bar, leaving, full
// screen and the offline copy). They all run before the program (its
// pre-scripts, in that order); the program reaches them through the small
// functions of page_calls.cpp, which all go through PD.
var PD = (function () {
  'use strict';
  var statusLine = document.getElementById('status');

  function say(text) { statusLine.textContent = text; }

  function ended(status) {
    document.getElementById('screen').dataset.ended = String(status);
    say(status === 0 ? 'PILEDROP has ended. Reload the page to play again.'
                     : 'PILEDROP has stopped (exit status ' + status + '). Reload the page to start it again.');
  }

  return { say: say, ended: ended };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { PD.storage.load(); });
Module['onAbort'] = function (what) { PD.say('PILEDROP has failed: ' + what); };
