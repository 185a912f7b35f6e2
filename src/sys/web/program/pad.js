// The controller buttons the page holds (its gamepads and its touch bar,
// gamepad.js of the page): the program reads them all together
// (pd_pad_buttons) and turns them into keystrokes with the same mapping,
// typematic repeat and key sets as the window's controllers. The page tells
// of every change, which ends a rest.
(function () {
  'use strict';
  var held = 0;
  var pressed = 0;  // pressed since the program last looked, even if let go
  PDProgram.link.on('pad', function (bits) {
    pressed |= bits & ~held;
    held = bits;
    PDProgram.wakeNow();
  });
  PDProgram.pad = {
    // Everything held now; a button pressed and let go since the last look
    // (a tap quicker than one turn of the program) counts as held this once.
    buttons: function () {
      var bits = pressed | held;
      pressed = 0;
      return bits;
    }
  };
})();
