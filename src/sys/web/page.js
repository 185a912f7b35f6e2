// The page around the game: its clock, keys, canvas, text console, sound
// and lasting storage. Runs before the program (it is the program's
// pre-script); the program reaches it through the small functions of
// web_page.cpp, which all go through PD.
var PD = (function () {
  'use strict';
  var screenBox = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var consoleBox = document.getElementById('console');
  var statusLine = document.getElementById('status');
  var soundNote = document.getElementById('sound-note');

  function say(text) { statusLine.textContent = text; }

  // ---- The game clock: real time, standing still while the tab is hidden;
  // after a stall (a frozen tab, a sleeping machine) it moves on by at most
  // one capped step, so nothing catches up in a burst.
  var clock = {
    capMs: 100,
    gameMs: 0,
    lastMs: performance.now(),
    hidden: document.hidden,
    now: function () {
      var t = performance.now();
      var d = t - this.lastMs;
      this.lastMs = t;
      if (this.hidden || d < 0) d = 0;
      else if (d > this.capMs) d = this.capMs;
      this.gameMs += d;
      return this.gameMs;
    }
  };
  document.addEventListener('visibilitychange', function () {
    clock.now();
    clock.hidden = document.hidden;
    // The game stands still while hidden: so does a tone that was sounding.
    if (clock.hidden && sound.audio !== null) sound.gain.gain.setValueAtTime(0, sound.audio.currentTime);
  });

  // ---- Giving the browser its turn. A zero wait goes through a message
  // port, which browsers do not stretch the way they stretch timers. A
  // longer one ends early at the next key, so the game takes it at once.
  var wakeChannel = new MessageChannel();
  var wakeQueue = [];
  wakeChannel.port1.onmessage = function () {
    var wake = wakeQueue.shift();
    if (wake) callUserCallback(wake);
  };
  function wakeSoon(wakeUp) {
    wakeQueue.push(wakeUp);
    wakeChannel.port2.postMessage(0);
  }
  var sleeping = null;  // the sleep a key may end: { wakeUp, timer }
  function sleep(ms, wakeUp) {
    if (ms < 0) return;  // the program has ended: it is never resumed
    if (ms === 0) {
      wakeSoon(wakeUp);
      return;
    }
    var s = { wakeUp: wakeUp, timer: 0 };
    s.timer = setTimeout(function () {
      if (sleeping === s) sleeping = null;
      wakeUp();
    }, ms);
    sleeping = s;
  }
  // After the page's own handlers have taken the key (the port's message
  // comes after this event), the game goes on.
  function keyCame() {
    var s = sleeping;
    if (s === null) return;
    sleeping = null;
    clearTimeout(s.timer);
    wakeSoon(s.wakeUp);
  }
  window.addEventListener('keydown', keyCame, true);
  window.addEventListener('keyup', keyCame, true);

  // ---- Keys, by their position on the keyboard, as the PC's keyboard BIOS
  // gave them: [scan code, character]. Keys marked text take their
  // character from the layout; keypad keys marked pad type theirs only
  // with NumLock on. Keys marked shared do their browser's work too (the
  // game has no use for them).
  var keyTable = {};
  (function () {
    var letters = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
    for (var i = 0; i < 26; ++i) {
      keyTable['Key' + String.fromCharCode(65 + i)] = { scan: letters[i], ch: 0, text: true };
    }
    for (var d = 0; d < 10; ++d) keyTable['Digit' + ((d + 1) % 10)] = { scan: 2 + d, ch: 0, text: true };
    function key(code, scan, ch, how) {
      keyTable[code] = { scan: scan, ch: ch, text: how === 'text', pad: how === 'pad', shared: how === 'shared' };
    }
    key('Escape', 1, 27); key('Minus', 12, 0, 'text'); key('Equal', 13, 0, 'text');
    key('Backspace', 14, 8); key('Tab', 15, 9);
    key('BracketLeft', 26, 0, 'text'); key('BracketRight', 27, 0, 'text');
    key('Enter', 28, 13); key('Semicolon', 39, 0, 'text'); key('Quote', 40, 0, 'text');
    key('Backquote', 41, 0, 'text'); key('Backslash', 43, 0, 'text');
    key('Comma', 51, 0, 'text'); key('Period', 52, 0, 'text'); key('Slash', 53, 0, 'text');
    key('Space', 57, 32, 'text'); key('IntlBackslash', 86, 0, 'text');
    key('F1', 59, 0);
    for (var f = 2; f <= 10; ++f) key('F' + f, 58 + f, 0, 'shared');
    // The keypad gives its own codes whatever NumLock says, so play is the
    // same either way; its digits and point type only with NumLock on.
    key('Numpad7', 71, 0, 'pad'); key('Numpad8', 72, 0, 'pad'); key('Numpad9', 73, 0, 'pad');
    key('NumpadSubtract', 74, 45); key('Numpad4', 75, 0, 'pad'); key('Numpad5', 76, 0, 'pad');
    key('Numpad6', 77, 0, 'pad'); key('NumpadAdd', 78, 43); key('Numpad1', 79, 0, 'pad');
    key('Numpad2', 80, 0, 'pad'); key('Numpad3', 81, 0, 'pad'); key('Numpad0', 82, 0, 'pad');
    key('NumpadDecimal', 83, 0, 'pad'); key('NumpadMultiply', 55, 42); key('NumpadDivide', 53, 47);
    key('NumpadEnter', 28, 13);
    // The grey keys give the codes of the keypad keys with the same legend.
    key('Home', 71, 0); key('ArrowUp', 72, 0); key('PageUp', 73, 0);
    key('ArrowLeft', 75, 0); key('ArrowRight', 77, 0); key('End', 79, 0);
    key('ArrowDown', 80, 0); key('PageDown', 81, 0); key('Insert', 82, 0); key('Delete', 83, 0);
  })();

  // The PC's typematic: half a second before the first repeat, then about
  // 10.9 a second; the browser's own repeats are not used.
  var repeatDelayMs = 500, repeatPeriodMs = 1000 / 10.9;
  var keys = {
    queue: [],
    held: null,
    take: function () {
      var h = this.held;
      if (h !== null) {
        var t = performance.now();
        for (var n = 0; t >= h.nextMs && n < 16; ++n) {
          this.queue.push(h.packed);
          h.nextMs += repeatPeriodMs;
        }
        if (t >= h.nextMs) h.nextMs = t + repeatPeriodMs;
      }
      return this.queue.length ? this.queue.shift() : -1;
    },
    dueInMs: function () {
      return this.held === null ? -1 : Math.max(0, this.held.nextMs - performance.now());
    },
    // A keystroke from any of the page's sources (keyboard, touch bar,
    // phone keyboard): queued, and the resting program woken to take it.
    push: function (packed) {
      this.queue.push(packed);
      keyCame();
    }
  };
  // The character code of a key press, as the PC gave it: printable ASCII
  // as it is, any other character its code page 437 code (the console's
  // table below) or 255, never 0, which stands for a key without a
  // character. A keypad digit without NumLock has none (0). A key whose
  // text does not come (a dead key, whose accent goes to the next key) has
  // null: it makes no keystroke.
  function characterOf(entry, e) {
    if (!entry.text && !entry.pad) return entry.ch;
    var typed = Array.from((e.key || '').normalize('NFC'));
    if (typed.length !== 1) return entry.pad ? 0 : null;
    var c = typed[0].codePointAt(0);
    if (entry.pad) return /^[0-9.,]$/.test(typed[0]) ? c : 0;
    if (c >= 32 && c <= 126) return c;
    var pc = c > 127 ? cp437High.indexOf(typed[0]) : -1;
    return pc >= 0 ? 128 + pc : 255;
  }
  window.addEventListener('keydown', function (e) {
    sound.unlock();
    var entry = keyTable[e.code];
    if (!entry || e.isComposing) return;
    var altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return;  // the browser's shortcuts
    if (!entry.shared) e.preventDefault();  // no scrolling, no leaving the page
    if (e.repeat) return;
    var ch = characterOf(entry, e);
    if (ch === null) { keys.held = null; return; }
    var packed = entry.scan << 8 | ch;
    keys.push(packed);
    keys.held = { code: e.code, packed: packed, nextMs: performance.now() + repeatDelayMs };
  }, true);
  window.addEventListener('keyup', function (e) {
    if (keys.held !== null && keys.held.code === e.code) keys.held = null;
  }, true);
  window.addEventListener('blur', function () { keys.held = null; });
  window.addEventListener('pointerdown', function () { sound.unlock(); });

  // ---- The picture: 320 x 200 pixels on a canvas that the page scales to
  // 4:3, pixels kept crisp. A retrace hands over the frame; the canvas is
  // painted at the display's own pace with the latest one.
  var context = canvas.getContext('2d', { alpha: false });
  var image = context.createImageData(320, 200);
  var screen = {
    retraces: 0,
    frames: 0,
    paints: 0,
    waiting: false,
    retrace: function (heap, rgba, newPeriod) {
      if (newPeriod) ++this.retraces;
      if (!rgba) return;
      image.data.set(heap.subarray(rgba, rgba + 256000));
      ++this.frames;
      if (this.waiting) return;
      this.waiting = true;
      requestAnimationFrame(this.paint.bind(this));
    },
    paint: function () {
      this.waiting = false;
      context.putImageData(image, 0, 0);
      ++this.paints;
    },
    mode: function (graphics) {
      screenBox.dataset.mode = graphics ? 'graphics' : 'text';
      if (graphics) {
        image.data.fill(0);
        for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
        context.putImageData(image, 0, 0);
      } else {
        textConsole.reset();
      }
    }
  };

  // ---- The text console: 80 x 25 cells in the PC's sixteen colours.
  var pcColours = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                   '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
  var cp437High =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
    'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
  var columns = 80, rows = 25;
  var textConsole = {
    cells: [],
    column: 0,
    row: 0,
    dirty: false,
    blankRow: function (background) {
      var r = [];
      for (var c = 0; c < columns; ++c) r.push({ ch: ' ', fg: 7, bg: background });
      return r;
    },
    reset: function () { this.clear(0); },
    clear: function (background) {
      this.cells = [];
      for (var r = 0; r < rows; ++r) this.cells.push(this.blankRow(background));
      this.column = 0;
      this.row = 0;
      this.changed();
    },
    newLine: function (background) {
      if (++this.row < rows) return;
      this.row = rows - 1;
      this.cells.shift();
      this.cells.push(this.blankRow(background));
    },
    write: function (bytes, foreground, background) {
      for (var i = 0; i < bytes.length; ++i) {
        var b = bytes[i];
        if (b === 13) { this.column = 0; continue; }
        if (b === 10) { this.newLine(background); continue; }
        if (b === 8) { if (this.column > 0) --this.column; continue; }
        if (b === 7) continue;
        var ch = b >= 128 ? cp437High[b - 128] : (b < 32 ? ' ' : String.fromCharCode(b));
        this.cells[this.row][this.column] = { ch: ch, fg: foreground, bg: background };
        if (++this.column === columns) {
          this.column = 0;
          this.newLine(background);
        }
      }
      this.changed();
    },
    changed: function () {
      if (this.dirty) return;
      this.dirty = true;
      requestAnimationFrame(this.render.bind(this));
    },
    render: function () {
      this.dirty = false;
      var lines = document.createDocumentFragment();
      for (var r = 0; r < rows; ++r) {
        var line = document.createElement('div');
        var run = null, runKey = '';
        for (var c = 0; c < columns; ++c) {
          var cell = this.cells[r][c];
          var k = cell.fg + '/' + cell.bg;
          if (run === null || k !== runKey) {
            run = document.createElement('span');
            run.style.color = pcColours[cell.fg];
            run.style.backgroundColor = pcColours[cell.bg];
            line.appendChild(run);
            runKey = k;
          }
          run.textContent += cell.ch;
        }
        lines.appendChild(line);
      }
      consoleBox.replaceChildren(lines);
    }
  };
  textConsole.reset();
  // The console's letters follow the size of the screen.
  new ResizeObserver(function () {
    var box = screenBox.getBoundingClientRect();
    consoleBox.style.fontSize = (box.width / columns / 0.6).toFixed(2) + 'px';
    consoleBox.style.lineHeight = (box.height / rows).toFixed(3) + 'px';
  }).observe(screenBox);

  // ---- Sound: the speaker's square wave through WebAudio, from the first
  // key or click on (browsers allow no sound before one). Each change is
  // placed at its moment of the game clock, a little behind real time.
  var pitHz = 1193182, volume = 0.08;
  var sound = {
    audio: null,
    oscillator: null,
    gain: null,
    audioAt: 0,
    clockAt: 0,
    unlock: function () {
      try {
        if (this.audio === null) {
          var Audio = window.AudioContext || window.webkitAudioContext;
          if (!Audio) return;
          this.audio = new Audio();
          this.gain = this.audio.createGain();
          this.gain.gain.value = 0;
          this.oscillator = this.audio.createOscillator();
          this.oscillator.type = 'square';
          this.oscillator.connect(this.gain);
          this.gain.connect(this.audio.destination);
          this.oscillator.start();
        }
        if (this.audio.state === 'suspended') this.audio.resume();
        if (soundNote) soundNote.hidden = true;
      } catch (e) {
        this.audio = null;  // no sound on this machine; the game plays on silently
      }
    },
    when: function (clockMs) {
      var now = this.audio.currentTime;
      var t = this.audioAt + (clockMs - this.clockAt) / 1000;
      if (t < now || t > now + 0.25) {
        this.audioAt = now + 0.03;
        this.clockAt = clockMs;
        t = this.audioAt;
      }
      return t;
    },
    change: function (clockMs, on, divisor) {
      if (this.audio === null || this.audio.state !== 'running') return;
      var t = this.when(clockMs);
      if (divisor > 0) this.oscillator.frequency.setValueAtTime(pitHz / divisor, t);
      // A hidden tab's game stands still: no tone sounds until it is shown.
      this.gain.gain.setValueAtTime(on && !clock.hidden ? volume : 0, t);
    }
  };

  // ---- Lasting storage: the save folder lives in IndexedDB. It is loaded
  // before the program starts and written back after every save, one copy
  // at a time. Each tab works on a copy of the folder of its own: a save
  // takes a lock that the page's other tabs also take (the Web Locks API,
  // where the browser has it) and reads the stored folder anew under it, so
  // that it adds to what another tab saved instead of copying its own old
  // files over it.
  var storage = {
    loaded: false,
    pending: Promise.resolve(),
    release: null,
    lock: function (done) {
      this.pending = this.pending.then(function () {
        if (!storage.loaded) return 1;
        return new Promise(function (held) {
          var reload = function () {
            try {
              FS.syncfs(true, function (error) { held(error ? 1 : 0); });
            } catch (e) {
              held(1);
            }
          };
          if (!navigator.locks) {
            reload();
            return;
          }
          navigator.locks.request('piledrop-save-folder', function () {
            return new Promise(function (release) {
              storage.release = release;
              reload();
            });
          }).catch(function () { held(1); });
        });
      }).then(function (result) {
        if (result !== 0) storage.unlock();
        done(result);
      });
    },
    unlock: function () {
      var release = this.release;
      this.release = null;
      if (release) release();
    },
    load: function () {
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('piledrop-save-folder');
      FS.syncfs(true, function (error) {
        storage.loaded = !error;
        if (error) say('This browser keeps no scores or settings for this page; saving them will fail.');
        removeRunDependency('piledrop-save-folder');
      });
    },
    save: function (done) {
      this.pending = this.pending.then(function () {
        // Saved files never loaded would be copied over the stored ones.
        if (!storage.loaded) return 1;
        return new Promise(function (resolve) {
          try {
            FS.syncfs(false, function (error) { resolve(error ? 1 : 0); });
          } catch (e) {
            resolve(1);
          }
        });
      }).then(done);
    }
  };

  function ended(status) {
    screenBox.dataset.ended = String(status);
    say(status === 0 ? 'PILEDROP has ended. Reload the page to play again.'
                     : 'PILEDROP has stopped (exit status ' + status + '). Reload the page to start it again.');
  }

  return { clock: clock, sleep: sleep, wakeNow: keyCame, keys: keys, screen: screen, console: textConsole,
           sound: sound, storage: storage, ended: ended, say: say };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { PD.storage.load(); });
Module['onAbort'] = function (what) { PD.say('PILEDROP has failed: ' + what); };
