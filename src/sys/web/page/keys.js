// The keyboard: each key event goes to the program as it came (the key's
// position, KeyboardEvent.code, with its text and modifiers), and the
// program's key composer makes the PC's keystrokes of them (program/keys.js),
// with the PC's key table, typematic, AltGr, NumLock and dead keys, as in
// the window. The touch bar and the phone's keyboard give key presses and
// typed characters the same way.
(function () {
  'use strict';
  // The composer's modifier bits (pc/key_composer.h).
  var shift = 1, altGr = 8, numLock = 16;
  // What the program asks of an event (page_calls.cpp).
  var up = 0, down = 1, typed = 2, focusLost = 3;
  // Keys the browser keeps: F11 (full screen) and F12 (its tools). F2 to
  // F10 go to the game and do their browser's work too (the game has no
  // use for them).
  var browserKeeps = { F11: true, F12: true };
  var alsoBrowsers = { F2: true, F3: true, F4: true, F5: true, F6: true, F7: true, F8: true, F9: true, F10: true };

  var keys = {
    known: {},  // the positions of the PC's key table, told by the program
    // An event to the program, with the moment it came.
    push: function (e) {
      e.at = PDLink.shared(performance.now());
      PD.link.send('key', e);
    },
    // A key pressed and let go by a button of the page.
    press: function (code, text) {
      this.push({ kind: down, code: code, text: text === undefined ? null : text, mods: 0 });
      this.push({ kind: up, code: code, text: null, mods: 0 });
    },
    // A character typed without a key (the phone's own keyboard).
    type: function (text) {
      this.push({ kind: typed, code: '', text: text, mods: 0 });
    }
  };
  PD.link.on('keys-known', function (names) {
    var list = names.split(' ');
    for (var i = 0; i < list.length; ++i) keys.known[list[i]] = true;
  });

  // The key's text: the one character it typed, or none (a named key, a
  // dead key). An accent typed apart from its letter is joined to it first.
  function textOf(e) {
    var typedText = Array.from((e.key || '').normalize('NFC'));
    return typedText.length === 1 ? typedText[0] : null;
  }
  function modifier(e, name) { return !!(e.getModifierState && e.getModifierState(name)); }

  window.addEventListener('keydown', function (e) {
    if (PD.over) return;  // the program has ended: every key is the browser's
    PD.sound.unlock();
    if (e.isComposing || browserKeeps[e.code]) return;
    var altGraph = modifier(e, 'AltGraph');
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return;  // the browser's shortcuts
    if (keys.known[e.code] && !alsoBrowsers[e.code]) e.preventDefault();  // no scrolling, no leaving the page
    if (e.repeat) return;  // the PC's typematic makes the repeats
    var mods = (e.shiftKey ? shift : 0) | (altGraph ? altGr : 0) | (modifier(e, 'NumLock') ? numLock : 0);
    keys.push({ kind: down, code: e.code, text: textOf(e), mods: mods });
  }, true);
  window.addEventListener('keyup', function (e) {
    keys.push({ kind: up, code: e.code, text: null, mods: 0 });
  }, true);
  window.addEventListener('blur', function () {
    keys.push({ kind: focusLost, code: '', text: null, mods: 0 });
  });
  window.addEventListener('pointerdown', function () { PD.sound.unlock(); });

  PD.keys = keys;
})();
