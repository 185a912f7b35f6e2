// The keyboard's events as the page took them (keys.js of the page), for
// the program's key composer (pc/key_composer.h), which makes the PC's
// keystrokes of them with the PC's key table, typematic, AltGr, NumLock and
// dead keys, as in the window. Each event: its kind, the key's position
// (KeyboardEvent.code), its text, the modifiers, and when it came (on this
// side's clock).
(function () {
  'use strict';
  var events = [];
  var keys = {
    event: null,  // the event the program took last
    // Keystrokes the program made of the page's events are shown to this
    // function, when one is set (the browser test looks at them).
    watch: null,
    // The positions of the PC's key table, which the page keeps from the browser.
    learn: function (names) { PDProgram.link.send('keys-known', names); },
    take: function () {
      this.event = events.length ? events.shift() : null;
      return this.event;
    }
  };
  PDProgram.link.on('key', function (e) {
    e.at = PDLink.local(e.at);
    events.push(e);
    PDProgram.wakeNow();
  });
  PDProgram.keys = keys;
})();
