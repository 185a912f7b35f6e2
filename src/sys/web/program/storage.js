// Lasting storage of the save folder, where the program runs (IndexedDB
// and Web Locks are there in a worker too). Runs before the program.
(function () {
  'use strict';
  // Lasting storage: the save folder lives in IndexedDB. It is loaded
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
      // The recorded games (replays.js), a folder of their own.
      FS.mkdir('/replays');
      FS.mount(IDBFS, {}, '/replays');
      addRunDependency('piledrop-save-folder');
      FS.syncfs(true, function (error) {
        storage.loaded = !error;
        if (error) PDProgram.say('This browser keeps no scores or settings for this page; saving them will fail.');
        removeRunDependency('piledrop-save-folder');
      });
    },
    // The replays folder alone to lasting storage: 0 once it is there. Each
    // tab writes only its own recorded games, whole, so no lock is taken.
    keepReplays: function (done) {
      this.pending = this.pending.then(function () {
        if (!storage.loaded) return 1;
        return new Promise(function (resolve) {
          try {
            IDBFS.syncfs(FS.lookupPath('/replays').node.mount, false, function (error) { resolve(error ? 1 : 0); });
          } catch (e) {
            resolve(1);
          }
        });
      }).then(done);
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
  PDProgram.storage = storage;
  Module['preRun'].push(function () { storage.load(); });
})();
