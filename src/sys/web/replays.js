// Recorded games on the page: every game played is kept as the last one in
// the page's storage (the replays folder, /replays); it can be downloaded,
// watched again, and a replay file opened from the computer can be watched
// (it is kept in the replays folder as "opened" and the page opens anew to
// watch it: ?watch=last or ?watch=opened). While watching, the keys and the
// buttons of the watch bar control the replay, never the game. Runs after
// page.js and storage.js.
(function () {
  'use strict';
  var asked = new URLSearchParams(location.search).get('watch');
  // Only the two names the page itself keeps: nothing else is read.
  var name = asked === 'last' || asked === 'opened' ? asked : null;
  var controls = [];
  var state = document.getElementById('watch-state');

  function replayFile(which) {
    try {
      return FS.readFile('/replays/' + which);
    } catch (e) {
      return null;
    }
  }
  function watchAgain(which) { location.search = '?watch=' + which; }

  document.getElementById('replay-download').addEventListener('click', function (e) {
    e.currentTarget.blur();
    var bytes = replayFile('last');
    if (bytes === null) {
      PD.say('No game has been played on this page yet.');
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'piledrop-last.pdr';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  });
  document.getElementById('replay-watch-last').addEventListener('click', function (e) {
    e.currentTarget.blur();
    if (replayFile('last') === null) {
      PD.say('No game has been played on this page yet.');
      return;
    }
    watchAgain('last');
  });
  var open = document.getElementById('replay-open');
  document.getElementById('replay-open-button').addEventListener('click', function (e) {
    e.currentTarget.blur();
    open.click();
  });
  open.addEventListener('change', function () {
    var file = open.files && open.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile('/replays/opened', new Uint8Array(buffer));
      PD.storage.keepReplays(function (result) {
        if (result !== 0) {
          PD.say('This browser keeps nothing for this page: the replay cannot be opened.');
          return;
        }
        watchAgain('opened');
      });
    });
  });

  // The watch bar: its buttons give the controls, and it says the pace.
  document.querySelectorAll('#watch-bar button[data-control]').forEach(function (button) {
    button.addEventListener('click', function () {
      button.blur();
      controls.push(Number(button.dataset.control));
      PD.wakeNow();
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

  PD.watch = {
    name: name,
    outcome: 0,
    message: '',
    takeControl: function () { return controls.length > 0 ? controls.shift() : -1; },
    showPace: function (speed, paused) {
      state.textContent = 'Watching a replay' + (speed !== 1 ? ', ' + speed + 'x' : '') + (paused ? ', paused' : '');
    },
    ended: function (kind, message) {
      this.outcome = kind;
      this.message = message;
      document.getElementById('screen').dataset.watched = String(kind);
      state.textContent = 'The replay has ended';
    }
  };
})();
