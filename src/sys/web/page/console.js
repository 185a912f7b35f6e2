// The text screen: the PC's 80 x 25 cells as the program's teletype wrote
// them (pc/text_screen.h), each a character and its colours, drawn as
// lines of text in the PC's sixteen text colours. The program sends them
// whenever they changed, and its colours once.
(function () {
  'use strict';
  var screenBox = document.getElementById('screen');
  var consoleBox = document.getElementById('console');
  var columns = 80, rows = 25;
  var textConsole = {
    colours: [],              // the sixteen text colours, as the program gives them
    characters: new Array(columns * rows).fill(' '),
    attributes: new Uint8Array(columns * rows).fill(7),
    dirty: false,
    // The program's cells: a code point and an attribute each (foreground
    // in the low four bits, background in the high four).
    show: function (codePoints, attributes) {
      for (var i = 0; i < columns * rows; ++i) this.characters[i] = String.fromCodePoint(codePoints[i]);
      this.attributes.set(attributes);
      if (this.dirty) return;
      this.dirty = true;
      requestAnimationFrame(this.render.bind(this));
    },
    setColours: function (rgb) {
      this.colours = [];
      for (var i = 0; i < 16; ++i) this.colours.push('#' + (0x1000000 | rgb[i]).toString(16).slice(1));
    },
    render: function () {
      this.dirty = false;
      var lines = document.createDocumentFragment();
      for (var r = 0; r < rows; ++r) {
        var line = document.createElement('div');
        var run = null, runAttribute = -1, text = '';
        for (var c = 0; c < columns; ++c) {
          var i = r * columns + c;
          if (run === null || this.attributes[i] !== runAttribute) {
            if (run !== null) run.textContent = text;
            runAttribute = this.attributes[i];
            run = document.createElement('span');
            run.style.color = this.colours[runAttribute & 15];
            run.style.backgroundColor = this.colours[runAttribute >> 4];
            line.appendChild(run);
            text = '';
          }
          text += this.characters[i];
        }
        run.textContent = text;
        lines.appendChild(line);
      }
      consoleBox.replaceChildren(lines);
    }
  };
  // The console's letters follow the size of the screen.
  new ResizeObserver(function () {
    var box = screenBox.getBoundingClientRect();
    consoleBox.style.fontSize = (box.width / columns / 0.6).toFixed(2) + 'px';
    consoleBox.style.lineHeight = (box.height / rows).toFixed(3) + 'px';
  }).observe(screenBox);
  PD.link.on('text', function (m) { textConsole.show(m.codePoints, m.attributes); });
  PD.link.on('text-colours', function (rgb) { textConsole.setColours(rgb); });
  PD.console = textConsole;
})();
