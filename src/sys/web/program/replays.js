// Recorded games, where the program runs: the replays folder (/replays,
// mounted by storage.js) holds the last game played and a replay opened to
// be watched; the page (replays.js of the page) asks for a kept replay's
// bytes, to download it or to see whether there is one, and hands over a
// replay file opened from the computer, to keep it as "opened". While a
// replay is watched, the page's watch bar gives the controls, and the
// program tells the pace and how it ended. Runs after storage.js.
(function () {
  'use strict';
  var link = PDProgram.link;
  var controls = [];

  // Only the two names the page itself keeps are ever read.
  function replayFile(which) {
    if (which !== 'last' && which !== 'opened') return null;
    try {
      return FS.readFile('/replays/' + which);
    } catch (e) {
      return null;
    }
  }
  link.on('replay-file', function (ask) {
    var bytes = replayFile(ask.which);
    link.send('replay-file', { id: ask.id, bytes: bytes }, bytes ? [bytes.buffer] : []);
  });
  // 0 once the opened replay is in lasting storage.
  link.on('replay-open', function (bytes) {
    try {
      FS.writeFile('/replays/opened', new Uint8Array(bytes));
    } catch (e) {
      link.send('replay-opened', 1);
      return;
    }
    PDProgram.storage.keepReplays(function (result) { link.send('replay-opened', result); });
  });

  link.on('watch-control', function (control) {
    controls.push(control);
    PDProgram.wakeNow();
  });
  PDProgram.watch = {
    name: function () { return PDProgram.start.watch; },
    speed: function () { return PDProgram.start.speed; },
    takeControl: function () { return controls.length > 0 ? controls.shift() : -1; },
    showPace: function (speed, shown, paused) { link.send('watch-pace', [speed, shown, paused]); },
    ended: function (kind, message) { link.send('watch-ended', [kind, message]); }
  };
})();
