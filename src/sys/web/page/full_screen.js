// The full-screen button: the game's screen with its controls fills the
// display, and the button says which state it is in. The browser's own
// ways out (Esc, the back gesture) work as ever. Runs after page.js.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var button = document.getElementById('full-screen');
  var enter = stage.requestFullscreen || stage.webkitRequestFullscreen;
  var leave = document.exitFullscreen || document.webkitExitFullscreen;
  // Without the API (a phone browser that offers none) there is no button.
  if (!enter || !leave || (document.fullscreenEnabled === false && !document.webkitFullscreenEnabled)) {
    button.hidden = true;
    return;
  }
  function current() { return document.fullscreenElement || document.webkitFullscreenElement || null; }
  function show() {
    var full = current() !== null;
    button.setAttribute('aria-pressed', full ? 'true' : 'false');
    button.textContent = full ? 'Leave full screen' : 'Full screen';
  }
  button.addEventListener('click', function () {
    // Keys go on to the game, not to the button.
    button.blur();
    try {
      var asked = current() !== null ? leave.call(document) : enter.call(stage, { navigationUI: 'hide' });
      if (asked && asked.catch) asked.catch(function () { show(); });
    } catch (e) {
      show();
    }
  });
  document.addEventListener('fullscreenchange', show);
  document.addEventListener('webkitfullscreenchange', show);
  show();
})();
