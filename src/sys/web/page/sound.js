// Sound: the speaker's square wave through WebAudio, from the first key or
// click on (browsers allow no sound before one). The program sends each
// change of the speaker as it happens; each is placed at its moment of the
// game clock, a little behind real time.
(function () {
  'use strict';
  var soundNote = document.getElementById('sound-note');
  var volume = 0.08;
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
    // The speaker's gate and its tone (hertz, 0 for none set) from this
    // moment of the game clock on.
    change: function (clockMs, on, hertz) {
      if (this.audio === null || this.audio.state !== 'running') return;
      var t = this.when(clockMs);
      if (hertz > 0) this.oscillator.frequency.setValueAtTime(hertz, t);
      // A hidden tab's game stands still: no tone sounds until it is shown.
      this.gain.gain.setValueAtTime(on && !PD.hidden ? volume : 0, t);
    }
  };
  // The game stands still while hidden: so does a tone that was sounding.
  document.addEventListener('pd-clock', function (e) {
    if (e.detail && sound.audio !== null) sound.gain.gain.setValueAtTime(0, sound.audio.currentTime);
  });
  PD.link.on('speaker', function (change) { sound.change(change[0], change[1], change[2]); });
  PD.sound = sound;
})();
