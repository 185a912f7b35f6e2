// The game clock stands still while the page is hidden: the program's
// clock (program/clock.js) is told of each change, and so are the page's
// parts that follow it (the sound) by the 'pd-clock' event.
(function () {
  'use strict';
  PD.hidden = document.hidden;  // start.js tells the program at its start
  document.addEventListener('visibilitychange', function () {
    PD.hidden = document.hidden;
    PD.link.send('hidden', PD.hidden);
    document.dispatchEvent(new CustomEvent('pd-clock', { detail: PD.hidden }));
  });
})();
