// A JavaScript library of the program (linked with --js-library): fsync in
// the browser. The save folder is held in memory and reaches the browser's
// lasting storage in one copy once a save is in place (pd_sync_save, through
// the page's storage, which refuses to copy a folder it could not load).
// Emscripten's own fsync copies the whole folder to IndexedDB at every call,
// past that refusal: the half-written temporary file with it, and, over
// stored files that were never loaded, deleting them. Here fsync has
// nothing to do but check its file.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS', '$FS'],
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
      return 0;
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  }
});
