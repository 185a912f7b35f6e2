// Controllers on the page. The gamepads the browser reports and the page's
// touch bar each hold abstract buttons, kept per source; the program is
// told of every change of all they hold together (program/pad.js), and
// turns them into keystrokes with the same mapping, typematic repeat and
// key sets as the window's controllers. The Gamepad API tells of no button:
// the gamepads are looked at on a timer, but only while one is connected.
// The program also says which kind of key wait is on: PD.keyWait holds its
// number and the 'pd-keywait' event tells of each change. Runs after page.js.
(function () {
  'use strict';
  // The bits of frontend/pad_mapping.h.
  var button = { up: 1, down: 2, left: 4, right: 8, a: 16, b: 32, x: 64, y: 128, start: 256, back: 512 };
  // The standard gamepad layout, by button index: A south, B east, X west,
  // Y north, Back/Select, Start, the d-pad. A gamepad the browser has no
  // layout for is read as if it had this one.
  var layout = [[0, button.a], [1, button.b], [2, button.x], [3, button.y], [8, button.back], [9, button.start],
                [12, button.up], [13, button.down], [14, button.left], [15, button.right]];
  // The left stick counts as the d-pad once it leans past half its travel,
  // in the direction it leans most.
  var deadZone = 0.5;
  // While a gamepad is connected it is looked at this often, about once a
  // retrace.
  var lookEveryMs = 14;

  var held = {};       // source -> bits held
  var told = 0;        // what the program was told last
  var gamepads = {};   // the sources that are gamepads, by their index
  var looking = false; // a look is due on the timer
  var announced = 0;   // gamepads the browser said were connected, less those it said went

  function stickBits(x, y) {
    if (Math.max(Math.abs(x), Math.abs(y)) <= deadZone) return 0;
    if (Math.abs(x) >= Math.abs(y)) return x < 0 ? button.left : button.right;
    return y < 0 ? button.up : button.down;
  }

  function bitsOf(gamepad) {
    var bits = 0;
    for (var i = 0; i < layout.length; ++i) {
      var b = gamepad.buttons[layout[i][0]];
      if (b && (b.pressed || b.value > 0.5)) bits |= layout[i][1];
    }
    var axes = gamepad.axes || [];
    if (axes.length >= 2) bits |= stickBits(axes[0] || 0, axes[1] || 0);
    return bits;
  }

  function tell() {
    var bits = 0;
    for (var s in held) bits |= held[s];
    if (bits === told) return;
    told = bits;
    PD.link.send('pad', bits);
  }

  // Gamepads come and go at any time: one no longer listed holds nothing.
  // Whether any is listed now.
  function lookAtGamepads() {
    var list = [];
    try {
      list = navigator.getGamepads ? navigator.getGamepads() : [];
    } catch (e) {
      list = [];  // a page without the right to see gamepads
    }
    var seen = {}, any = false;
    for (var i = 0; i < list.length; ++i) {
      var g = list[i];
      if (!g || g.connected === false) continue;
      var source = String(g.index);
      seen[source] = true;
      gamepads[source] = true;
      held[source] = bitsOf(g);
      any = true;
    }
    for (var s in gamepads) {
      if (!seen[s]) {
        delete gamepads[s];
        delete held[s];
      }
    }
    tell();
    return any;
  }
  // Looked at on the timer while one is listed, or the browser has said
  // one is connected (a gamepad unplugged for a moment comes back).
  function look() {
    looking = false;
    if (!lookAtGamepads() && announced === 0) return;
    looking = true;
    setTimeout(look, lookEveryMs);
  }
  function startLooking() { if (!looking) look(); }
  window.addEventListener('gamepadconnected', function () {
    ++announced;
    startLooking();
  });
  window.addEventListener('gamepaddisconnected', function () {
    announced = Math.max(0, announced - 1);
    startLooking();
  });

  PD.pad = {
    button: button,
    // What one source holds now (0: nothing); 'touch' is the touch bar.
    hold: function (source, bits) {
      if (bits) held[source] = bits;
      else delete held[source];
      tell();
    },
    // Everything held now, over every source, the gamepads looked at afresh.
    buttons: function () {
      lookAtGamepads();
      return told;
    }
  };
  // A gamepad already in use when the page opens.
  startLooking();

  // 0 play, 1 menu, 2 help, 3 question, 4 any key, 5 name entry.
  PD.keyWait = 4;
  PD.setKeyWait = function (kind) {
    if (kind === PD.keyWait) return;
    PD.keyWait = kind;
    document.dispatchEvent(new CustomEvent('pd-keywait', { detail: kind }));
  };
  PD.link.on('key-wait', PD.setKeyWait);
})();
