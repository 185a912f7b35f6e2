// The touch bar: on a touch screen (never on a desktop with a mouse),
// buttons around the picture. The moves of play go through the page's
// controller buttons (PD.pad, source 'touch'), so they give the key set's
// own keys and repeat while held as a held key does; the other buttons are
// plain keystrokes. Which buttons show, and what they say, follows the
// kind of key wait (PD.keyWait). In the name entry the phone's own
// keyboard opens, and what it types goes in as keystrokes. Runs after
// page.js and gamepad.js.
(function () {
  'use strict';
  var root = document.documentElement;
  var stage = document.getElementById('stage');
  var nameKeys = document.getElementById('name-keys');
  var pad = PD.pad.button;
  var kinds = ['play', 'menu', 'help', 'question', 'anykey', 'name'];

  // Keys the buttons press, by their position on the keyboard (KeyboardEvent.code)
  // and the text they type; the PC's key table gives their keystrokes.
  var escKey = ['Escape'], enterKey = ['Enter'], helpKey = ['F1'], backspaceKey = ['Backspace'];
  var yesKey = ['KeyY', 'y'], noKey = ['KeyN', 'n'];
  var soundKey = ['KeyF', 'f'], keySetKey = ['KeyK', 'k'];
  function pressKey(key) { PD.keys.press(key[0], key[1]); }

  // Each button of the bar on each kind of screen: what it shows, what it
  // is called, and what it does (controller buttons held, a keystroke, or
  // the phone's keyboard); a button missing for a kind is not shown there.
  function held(bits) { return { pad: bits }; }
  function stroke(key) { return { key: key }; }
  var bar = {
    left: { play: ['◀', 'Move left', held(pad.left)], help: ['◀', 'Previous page', held(pad.left)],
            menu: ['▲', 'Up', held(pad.up)] },
    right: { play: ['▶', 'Move right', held(pad.right)], help: ['▶', 'Next page', held(pad.right)],
             menu: ['▼', 'Down', held(pad.down)] },
    turn: { play: ['↻', 'Rotate', held(pad.up)] },
    drop: { play: ['⇓', 'Drop', held(pad.x)] },
    esc: { play: ['Menu', 'Menu (Esc)', stroke(escKey)], help: ['Back', 'Back (Esc)', stroke(escKey)] },
    help: { play: ['Help', 'Help (F1)', stroke(helpKey)], menu: ['Help', 'Help (F1)', stroke(helpKey)] },
    ok: { menu: ['OK', 'OK (Enter)', stroke(enterKey)], anykey: ['OK', 'OK', stroke(enterKey)],
          name: ['OK', 'Done (Enter)', stroke(enterKey)] },
    yes: { question: ['Yes', 'Yes (Y)', stroke(yesKey)] },
    no: { question: ['No', 'No (N)', stroke(noKey)] },
    type: { name: ['Keyboard', 'Open the keyboard', { type: true }] },
    // The two settings of play, as the play screen names them.
    sound: { play: ['Sound', 'Sound on or off (F)', stroke(soundKey)] },
    keys: { play: ['Keys', 'Next key set (K)', stroke(keySetKey)] },
  };
  var buttons = Array.prototype.slice.call(stage.querySelectorAll('[data-touch]'));

  // ---- Shown on a touch screen: one whose main pointer is a finger, or
  // any screen once a finger touches it.
  var coarse = window.matchMedia('(pointer: coarse)');
  function useTouch(on) {
    if (on === root.hasAttribute('data-touch')) return;
    if (on) root.setAttribute('data-touch', '');
    else root.removeAttribute('data-touch');
    showNow();
  }
  if (coarse.addEventListener) coarse.addEventListener('change', function (e) { useTouch(e.matches); });
  window.addEventListener('pointerdown', function (e) { if (e.pointerType === 'touch') useTouch(true); }, true);
  // Browsers allow sound only from the end of a touch, not its start.
  window.addEventListener('pointerup', function () { PD.sound.unlock(); }, true);
  // No long-press menu, no text selection while playing.
  stage.addEventListener('contextmenu', function (e) { if (root.hasAttribute('data-touch')) e.preventDefault(); });

  // ---- Fingers on the controller buttons, each with the bits it holds.
  var fingers = {};
  function holdFingers() {
    var bits = 0;
    for (var id in fingers) bits |= fingers[id].bits;
    PD.pad.hold('touch', bits);
  }
  function letGo(e) {
    var finger = fingers[e.pointerId];
    if (!finger) return;
    delete fingers[e.pointerId];
    finger.button.classList.remove('held');
    holdFingers();
  }
  function letAllGo() {
    for (var id in fingers) fingers[id].button.classList.remove('held');
    fingers = {};
    holdFingers();
  }

  var current = {};  // the button's name -> what it does now
  function follow(kind) { show(kinds[kind] || 'anykey'); }
  // The bar of one kind of screen; 'over' (the program has ended) has none.
  function show(name) {
    stage.dataset.wait = name;
    // What a finger held was meant for the last screen.
    letAllGo();
    current = {};
    buttons.forEach(function (button) {
      var entry = bar[button.dataset.touch][name];
      button.hidden = !entry;
      if (!entry) return;
      button.textContent = entry[0];
      button.setAttribute('aria-label', entry[1]);
      current[button.dataset.touch] = entry[2];
    });
    nameEntry(name === 'name');
  }

  buttons.forEach(function (button) {
    button.addEventListener('pointerdown', function (e) {
      e.preventDefault();  // no focus taken, no mouse events after it
      var action = current[button.dataset.touch];
      if (!action || action.type) return;
      if (action.key !== undefined) {
        pressKey(action.key);
        return;
      }
      fingers[e.pointerId] = { bits: action.pad, button: button };
      button.classList.add('held');
      try { button.setPointerCapture(e.pointerId); } catch (err) { /* the finger has gone already */ }
      holdFingers();
    });
    button.addEventListener('pointerup', letGo);
    button.addEventListener('pointercancel', letGo);
    button.addEventListener('lostpointercapture', letGo);
    // The keyboard opens only from the end of a tap.
    button.addEventListener('click', function () {
      var action = current[button.dataset.touch];
      if (action && action.type) openKeyboard();
    });
  });

  // ---- The name entry through the phone's keyboard: a text field out of
  // sight holds what it typed, and every change to it goes to the game as
  // the keystrokes that make the same change (Backspaces, then the new
  // characters), so words the keyboard composes or corrects arrive too.
  var sent = '';  // the field's text as the game has been given it
  function sendChange() {
    var now = Array.from(nameKeys.value);
    var before = Array.from(sent);
    var same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) ++same;
    for (var i = before.length; i > same; --i) pressKey(backspaceKey);
    // Beyond ASCII a character arrives with a code above 127, as from the
    // keyboard; the name entry takes none of them.
    for (var j = same; j < now.length; ++j) {
      if (now[j].codePointAt(0) >= 32) PD.keys.type(now[j]);
    }
    sent = nameKeys.value;
  }
  function openKeyboard() {
    if (!root.hasAttribute('data-touch') || stage.dataset.wait !== 'name') return;
    nameKeys.focus({ preventScroll: true });
  }
  function nameEntry(on) {
    nameKeys.value = '';
    sent = '';
    if (on) openKeyboard();
    else if (document.activeElement === nameKeys) nameKeys.blur();
  }
  nameKeys.addEventListener('input', sendChange);
  nameKeys.addEventListener('keydown', function (e) {
    if (e.defaultPrevented || e.isComposing) return;  // a key of a real keyboard: the page's
    if (e.key === 'Enter') {
      e.preventDefault();
      pressKey(enterKey);
    } else if (e.key === 'Backspace' && nameKeys.value === '') {
      e.preventDefault();  // nothing of the field's left to delete: the name's own letters
      pressKey(backspaceKey);
    }
  });

  function showNow() {
    if (PD.over) show('over');
    else follow(PD.keyWait);
  }
  document.addEventListener('pd-keywait', function (e) { follow(e.detail); });
  document.addEventListener('pd-over', showNow);
  useTouch(coarse.matches);
  showNow();
})();
