// The game's data folder (settings, downloaded promotion pictures) outlives the page in
// IndexedDB. The page's files live in memory: before the game starts, the folder is filled
// from IndexedDB, and after each save what changed is copied back.
(function () {
  // game/app/web_open_platform.cpp opens the game's data folder here.
  var folder = '/zindra';
  var notKept = 'progress will not be kept after the page closes';
  // Whether IndexedDB answered when the folder was filled: copying back is only tried then.
  var kept = false;
  var copying = false;
  var copyAgain = false;
  // Ends the copy in flight, once; null when none runs.
  var endCopy = null;

  function describe(error) {
    if (!error) return 'unknown error';
    return error.message || error.name || String(error);
  }

  // Private windows and blocked storage may have no IndexedDB at all, or throw on the
  // mere look at it.
  function indexedDbPresent() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (e) {
      return false;
    }
  }

  // One copy at a time: a save while one runs asks for another after it, which takes
  // whatever the folder then holds. IndexedDB writes each changed file whole, in one
  // transaction per copy.
  function copyToIndexedDb() {
    if (!kept) return;
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    var ended = false;
    endCopy = function (error) {
      if (ended) return;
      ended = true;
      endCopy = null;
      copying = false;
      if (error) err('progress could not be written to IndexedDB: ' + describe(error));
      if (copyAgain) {
        copyAgain = false;
        copyToIndexedDb();
      }
    };
    FS.syncfs(false, endCopy);
  }

  // A write IndexedDB refuses later (a full quota) aborts the copy's transaction, and the
  // file system then never calls back: the abort, which reaches the database, ends the copy
  // with its reason instead of leaving every later save waiting behind it.
  function endCopiesOnAbort() {
    var db = IDBFS.dbs[folder];
    if (!db) return;
    db.addEventListener('abort', function (event) {
      if (!endCopy) return;
      // The file system still counts the copy as running, and would warn of every later one.
      FS.syncFSRequests--;
      endCopy((event.target && event.target.error) || 'the write was aborted');
    });
  }
  Module['keepSavedFiles'] = copyToIndexedDb;

  function fillFromIndexedDb() {
    FS.mkdir(folder);
    if (!indexedDbPresent()) {
      err('this browser offers no IndexedDB: ' + notKept);
      return;
    }
    FS.mount(IDBFS, {}, folder);
    // main() and the game's first look at its settings wait for this.
    addRunDependency('kept files');
    FS.syncfs(true, function (error) {
      if (error) {
        err('IndexedDB could not be read (' + describe(error) + '): ' + notKept);
      } else {
        kept = true;
        endCopiesOnAbort();
      }
      removeRunDependency('kept files');
    });
  }
  if (!Module['preRun']) Module['preRun'] = [];
  Module['preRun'].push(fillFromIndexedDb);

  // A hidden page may never be animated again (closed tab, killed phone browser), and a
  // page being left has no next frame: the game saves at once, and the copy starts.
  function saveBeforeLeaving() {
    if (!runtimeInitialized) return;
    Module['_zindra_save_before_leaving']();
    copyToIndexedDb();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveBeforeLeaving();
  });
  window.addEventListener('pagehide', saveBeforeLeaving);
})();
