// The page around the game (docs/web.md): the loading indicator until the first frame, the
// fullscreen button, the console as the game's stdout/stderr, and the data folder in browser
// storage — IndexedDB mounted at /data before the game starts, written back after every save.
// window.lsPage holds what a test or a curious player may read: firstFrameMs, exitCode, storage,
// and frameTimes: set it to an array and every frame's time (ms, the game's whole frame) is pushed.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const loading = $('loading');
  const noticeBox = $('notice');
  const page = (window.lsPage = {
    firstFrameMs: null,
    exitCode: null,
    frameTimes: null,
    storage: { available: true, busy: false, again: false, writes: 0, error: '' },
  });

  // One notice at a time, tapped away; the game plays on underneath.
  function notice(text) {
    noticeBox.textContent = text;
    noticeBox.hidden = false;
  }
  noticeBox.addEventListener('click', () => (noticeBox.hidden = true));

  // Storage: one warning, then the game plays on in memory.
  const storage = page.storage;
  function storageFailed(err) {
    if (!storage.available) return;
    storage.available = false;
    storage.error = String((err && (err.message || err.name)) || err);
    console.warn('Web: browser storage is not available (' + storage.error + '); playing on in memory');
    notice('Progress cannot be kept in this browser (' + storage.error + '). You can play on, but it will be lost when the page closes.');
  }
  // One write-back at a time; saves that come meanwhile fold into one more, so the newest wins.
  // Each request may carry the game's callback (a pointer into its memory), answered exactly once
  // when a write-back that began after the request is over: null when it landed, else the reason.
  let carried = []; // the callbacks of the write-back running now
  let waiting = []; // those of the one that follows it
  function answer(callbacks, error) {
    for (const cb of callbacks) {
      if (!error) {
        Module._ls_web_persisted(cb, 0);
        continue;
      }
      const n = Module.lengthBytesUTF8(error) + 1;
      const p = Module._malloc(n);
      Module.stringToUTF8(error, p, n);
      Module._ls_web_persisted(cb, p);
      Module._free(p);
    }
  }
  function persist(cb) {
    if (!storage.available) {
      if (cb) answer([cb], storage.error);
      return;
    }
    if (cb) (storage.busy ? waiting : carried).push(cb);
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    Module.FS.syncfs(false, (err) => {
      storage.busy = false;
      const done = carried;
      carried = [];
      if (err) {
        storageFailed(err);
        answer(done.concat(waiting), storage.error);
        waiting = [];
        storage.again = false;
        return;
      }
      storage.writes++;
      answer(done, null);
      if (storage.again) {
        storage.again = false;
        carried = waiting;
        waiting = [];
        persist(null);
      }
    });
  }
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir('/data');
    try {
      if (!window.indexedDB) throw new Error('this browser keeps no IndexedDB');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
    } catch (e) {
      storageFailed(e);
      return;
    }
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      if (err) storageFailed(err);
      Module.removeRunDependency('storage');
    });
  }

  function setProgress(text) {
    // The data file's download reports "Downloading data... (done/total)".
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) $('loading-fill').style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + '%';
    if (text) $('loading-text').textContent = m ? 'Loading…' : text;
  }
  function failed(text) {
    loading.classList.add('failed');
    loading.classList.remove('done');
    $('loading-text').textContent = text;
  }

  let frameStart = 0;
  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => (/^\[error\]/.test(text) ? console.error(text) : console.warn(text)),
    setStatus: setProgress,
    preRun: [mountStorage],
    onAbort: (what) => failed('The game stopped: ' + what),
    // The game's frame is the main loop's one call per animation frame (main_web.cpp).
    preMainLoop: () => {
      frameStart = performance.now();
    },
    postMainLoop: () => {
      if (Array.isArray(page.frameTimes)) page.frameTimes.push(performance.now() - frameStart);
    },
    lsPersist: persist,
    lsStorageBusy: () => storage.busy,
    lsFirstFrame: () => {
      page.firstFrameMs = performance.now();
      loading.classList.add('done');
    },
    lsExit: (code, message) => {
      page.exitCode = code;
      if (message) page.firstFrameMs === null ? failed(message) : notice(message);
    },
  };
  window.addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') failed('The game could not be loaded (' + e.target.src + ').');
  }, true);

  // Fullscreen where the browser has it (not on every phone).
  const fs = $('fullscreen');
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request) {
    fs.hidden = false;
    fs.addEventListener('click', () => {
      const p = request.call(root);
      if (p && p.catch) p.catch((e) => console.warn('Web: full screen refused: ' + e.message));
      canvas.focus();
    });
    const update = () => (fs.hidden = !!(document.fullscreenElement || document.webkitFullscreenElement));
    document.addEventListener('fullscreenchange', update);
    document.addEventListener('webkitfullscreenchange', update);
  }
})();
