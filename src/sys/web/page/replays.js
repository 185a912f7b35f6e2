// Recorded games on the page: every game played is kept as the last one in
// the page's storage (the replays folder, where the program runs:
// program/replays.js); it can be downloaded, watched again, and a replay
// file opened from the computer can be watched (it is kept in the replays
// folder as "opened" and the page opens anew to watch it: ?watch=last or
// ?watch=opened). While watching, the keys and the buttons of the watch bar
// control the replay, never the game. A replay may start at another speed
// than its own: &speed= one of the speeds the window's --replay-speed takes
// (1 2 4 8 16 32 64 max), which the program reads (pc/playback_speeds.h);
// a page opened with one watches the replays it opens at that speed. Runs
// after page.js.
(function () {
  'use strict';
  var link = PD.link;
  var setting = new URLSearchParams(location.search);
  var asked = setting.get('watch');
  // Only the two names the page itself keeps: nothing else is read.
  var name = asked === 'last' || asked === 'opened' ? asked : null;
  var speed = setting.get('speed');
  var state = document.getElementById('watch-state');

  // A kept replay's bytes (null: none) to then(bytes), from the program's side.
  var asking = {}, askCount = 0;
  function replayFile(which, then) {
    var id = ++askCount;
    asking[id] = then;
    link.send('replay-file', { id: id, which: which });
  }
  link.on('replay-file', function (answer) {
    var then = asking[answer.id];
    delete asking[answer.id];
    if (then) then(answer.bytes);
  });
  function watchAgain(which) {
    location.search = '?watch=' + which + (speed !== null ? '&speed=' + encodeURIComponent(speed) : '');
  }
  var noGame = 'No game has been played on this page yet.';

  document.getElementById('replay-download').addEventListener('click', function (e) {
    e.currentTarget.blur();
    replayFile('last', function (bytes) {
      if (bytes === null) {
        PD.say(noGame);
        return;
      }
      var anchor = document.createElement('a');
      anchor.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      anchor.download = 'piledrop-last.pdr';
      document.body.appendChild(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(function () { URL.revokeObjectURL(anchor.href); }, 10000);
    });
  });
  document.getElementById('replay-watch-last').addEventListener('click', function (e) {
    e.currentTarget.blur();
    replayFile('last', function (bytes) {
      if (bytes === null) PD.say(noGame);
      else watchAgain('last');
    });
  });
  var open = document.getElementById('replay-open');
  document.getElementById('replay-open-button').addEventListener('click', function (e) {
    e.currentTarget.blur();
    open.click();
  });
  open.addEventListener('change', function () {
    var file = open.files && open.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) { link.send('replay-open', buffer, [buffer]); });
  });
  link.on('replay-opened', function (result) {
    if (result !== 0) {
      PD.say('This browser keeps nothing for this page: the replay cannot be opened.');
      return;
    }
    watchAgain('opened');
  });

  // The watch bar: its buttons give the controls, and it says the pace.
  document.querySelectorAll('#watch-bar button[data-control]').forEach(function (button) {
    button.addEventListener('click', function () {
      button.blur();
      link.send('watch-control', Number(button.dataset.control));
    });
  });
  document.getElementById('watch-play').addEventListener('click', function () { location.search = ''; });
  if (name !== null) {
    document.documentElement.dataset.watching = name;
    document.getElementById('watch-bar').hidden = false;
  }

  var ended = PD.ended;
  PD.ended = function (status) {
    ended(status);
    if (name === null) return;
    var outcome = PD.watch.outcome;
    // The kinds of PlaybackOutcome (pc/replay.h).
    PD.say(outcome === 1 ? 'The replay played to its end as recorded.'
           : outcome === 6 ? 'The replay played as recorded to the end of its last game, where it stops.'
           : outcome === 5 ? 'The replay was stopped.'
           : outcome === 2 || outcome === 3 ? 'The replay stopped: ' + PD.watch.message + '.'
           : 'The replay cannot be played: ' + PD.watch.message + '.');
  };

  link.on('watch-pace', function (pace) {
    var times = pace[0], shown = pace[1], paused = pace[2];
    state.textContent = 'Watching a replay' + (times !== 1 ? ', ' + shown : '') + (paused ? ', paused' : '');
  });
  link.on('watch-ended', function (end) {
    PD.watch.outcome = end[0];
    PD.watch.message = end[1];
    document.getElementById('screen').dataset.watched = String(end[0]);
    state.textContent = 'The replay has ended';
  });
  PD.watch = { name: name, speed: name !== null ? speed : null, outcome: 0, message: '' };
})();
