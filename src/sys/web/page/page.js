// The page around the game: PD holds the page's parts, each added by a
// script of its own (clock.js, keys.js, screen.js, console.js, sound.js,
// gamepad.js, touch.js, leaving.js, full_screen.js, offline.js, replays.js,
// and last start.js, which starts the program). They keep the document, its
// events, the sound and the browser's page-wide APIs; the program runs
// beside them, in a worker where the browser allows it, and its side of the
// page (PDProgram, program/*.js) talks to them over the link (PD.link).
var PD = (function () {
  'use strict';
  var statusLine = document.getElementById('status');
  var again = document.getElementById('play-again');
  var link = PDLink.end();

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

  var page = {
    over: false,
    link: link,
    say: say,
    ended: function (status) {
      document.getElementById('screen').dataset.ended = String(status);
      say(status === 0 ? 'PILEDROP has ended.' : 'PILEDROP has stopped (exit status ' + status + ').');
      over(status === 0 ? 'Play again' : 'Start again');
    },
    failed: function (what) {
      say('PILEDROP has failed: ' + what);
      over('Start again');
    }
  };
  link.on('say', say);
  link.on('ended', function (status) { page.ended(status); });
  link.on('failed', function (what) { page.failed(what); });
  return page;
})();
