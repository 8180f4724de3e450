// The page's side of the browser game. This runs first inside pocket-acres.js, so it reaches the
// module's file system and heap directly. It owns the DOM: the canvas the frames are shown on,
// pointer and key events, the sound card, the IndexedDB copy of the save folder, and the page
// going away. The game's side (web_platform.cpp) hands all of it to the host that runs the game,
// which decides what the game hears (which pointer plays, for one) and what is shown.
//
// For tests and the curious, `window.pocketAcres` reports what the page is doing: whether the
// first frame is up, how many copies to IndexedDB have completed, the game's state as JSON, and
// where a point of the room lies on the page.

var paPage = (function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById('game');
  var body = document.body;
  var ctx = canvas.getContext('2d', { alpha: false });
  var image = null;
  var running = false; // main has run: the exported functions may be called
  var shown = false;   // the first frame is on the canvas
  var isEnded = false;
  var away = false;    // hidden or being closed
  var audio = null;
  var sync = {
    loaded: false, loadError: '', done: 0, failed: 0, lastError: '',
    requested: 0, through: 0, running: false, again: false, waiters: [],
  };

  function dpr() { return window.devicePixelRatio || 1; }

  // Start-up values the game asks for once, in main.
  function startValue(name) {
    switch (name) {
      case 'width': return window.innerWidth;
      case 'height': return window.innerHeight;
      case 'dpr': return dpr();
      case 'seed': {
        var s = Number(params.get('seed'));
        if (params.has('seed') && Number.isFinite(s) && s >= 0) return Math.floor(s);
        return Math.floor(Math.random() * 4294967296);
      }
      case 'scale': return Number(params.get('scale')) || 2;
      default: return 0;
    }
  }

  // The canvas as large as the page allows, keeping the frame's shape; the bars stay black.
  // Screens of ordinary density get a whole number of device pixels per room unit, so the
  // pixel art stays even; dense (phone) screens take the exact fit, where the uneven rows are
  // too small to see.
  var frameScale = 1; // frame pixels per room unit
  function fit() {
    var w = canvas.width / frameScale, h = canvas.height / frameScale; // room units
    if (!w || !h) return;
    var s = Math.min(window.innerWidth / w, window.innerHeight / h); // CSS pixels per unit
    if (dpr() < 2) {
      var k = Math.floor(s * dpr());
      if (k >= 1) s = k / dpr();
    }
    canvas.style.width = (w * s) + 'px';
    canvas.style.height = (h * s) + 'px';
  }

  function present(px, w, h, scale) {
    if (canvas.width !== w || canvas.height !== h || frameScale !== scale) {
      canvas.width = w;
      canvas.height = h;
      frameScale = scale > 0 ? scale : 1;
      image = null;
      fit();
    }
    if (!image) image = ctx.createImageData(w, h);
    image.data.set(HEAPU8.subarray(px, px + w * h * 4));
    ctx.putImageData(image, 0, 0);
    if (!shown) {
      shown = true;
      fit();
      body.classList.add('playing');
    }
  }

  // Copies the save folder to IndexedDB. One copy at a time: changes made while one runs are
  // taken by another right after it. `done` is called once a copy that began after this request
  // has finished (with its error, if any).
  function syncOut(done) {
    sync.requested++;
    if (done) sync.waiters.push(done);
    if (sync.running) {
      sync.again = true;
      return;
    }
    runSync();
  }
  function runSync() {
    var upTo = sync.requested;
    var waiters = sync.waiters;
    sync.waiters = [];
    sync.running = true;
    FS.syncfs(false, function (err) {
      sync.running = false;
      if (err) {
        sync.failed++;
        sync.lastError = String(err);
      } else {
        sync.done++;
        sync.through = upTo;
      }
      waiters.forEach(function (f) { f(err || null); });
      if (sync.again) {
        sync.again = false;
        runSync();
      }
    });
  }

  // The save folder as files, and a whole folder put in its place (to move a farm to another
  // browser, or to reproduce a reported farm). Importing stops the game first, so it cannot
  // write over the new files; the farm they hold comes up at the next load of the page.
  function exportSave() {
    var files = {};
    FS.readdir('/save').forEach(function (name) {
      if (name === '.' || name === '..') return;
      var st = FS.stat('/save/' + name);
      if (FS.isFile(st.mode)) files[name] = FS.readFile('/save/' + name, { encoding: 'utf8' });
    });
    return files;
  }
  function importSave(files) {
    if (!running) return Promise.reject(new Error('the game is not running yet'));
    Module._pa_halt();
    ended();
    Object.keys(exportSave()).forEach(function (name) { FS.unlink('/save/' + name); });
    Object.keys(files).forEach(function (name) {
      if (!/^[^\/\\]+$/.test(name) || name === '.' || name === '..') throw new Error('bad file name ' + name);
      FS.writeFile('/save/' + name, String(files[name]));
    });
    return new Promise(function (resolve, reject) {
      syncOut(function (err) { if (err) reject(new Error(String(err))); else resolve(); });
    });
  }

  function ended() {
    isEnded = true;
    body.classList.add('ended');
  }

  // ---- sound: WebAudio, started by the first touch (browsers allow no sound before one)
  function reportAudio() {
    if (running && audio) Module._pa_audio_running(audio.ctx.state === 'running' ? 1 : 0);
  }

  function unlockAudio() {
    if (!running || isEnded) return;
    try {
      if (!audio) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        var ac;
        try {
          ac = new AC({ sampleRate: 44100 }); // the mixer's own rate
        } catch (e) {
          return; // no sound card at the mixer's rate: the game plays on silently
        }
        var size = 2048;
        var node = ac.createScriptProcessor(size, 1, 1);
        var buf = Module._malloc(size * 4);
        node.onaudioprocess = function (ev) {
          var out = ev.outputBuffer.getChannelData(0);
          var n = Math.min(out.length, size);
          Module._pa_audio_pull(buf, n);
          out.set(HEAPF32.subarray(buf >> 2, (buf >> 2) + n));
        };
        node.connect(ac.destination);
        ac.onstatechange = reportAudio;
        audio = { ctx: ac, node: node };
      }
      if (audio.ctx.state !== 'running' && !away) audio.ctx.resume().then(reportAudio, function () {});
      reportAudio();
    } catch (e) {
      // Sound is a nicety; the game never depends on it.
    }
  }

  // ---- pointer: every pointer's events go to the game, which lets one finger (or the mouse) play
  function where(ev) {
    var r = canvas.getBoundingClientRect();
    var fx = r.width > 0 ? (ev.clientX - r.left) / r.width : 0;
    var fy = r.height > 0 ? (ev.clientY - r.top) / r.height : 0;
    return { fx: fx, fy: fy, inside: fx >= 0 && fx < 1 && fy >= 0 && fy < 1 ? 1 : 0 };
  }
  var PRESS = 0, MOVE = 1, RELEASE = 2, RIGHT = 3, MIDDLE = 4;
  function send(type, ev) {
    var p = where(ev);
    return Module._pa_pointer(type, ev.pointerId, ev.pointerType === 'mouse' ? 1 : 0, p.fx, p.fy, p.inside);
  }

  function onPointerDown(ev) {
    if (ev.cancelable) ev.preventDefault();
    if (isEnded) {
      window.location.reload(); // a new run, from the saved farm
      return;
    }
    unlockAudio();
    if (!running) return;
    if (ev.pointerType === 'mouse' && ev.button === 2) return send(RIGHT, ev);
    if (ev.pointerType === 'mouse' && ev.button === 1) return send(MIDDLE, ev);
    if (ev.button !== 0) return;
    // The pointer that plays is followed even when it leaves the page.
    if (send(PRESS, ev)) {
      try { canvas.setPointerCapture(ev.pointerId); } catch (e) { /* the page keeps following */ }
    }
  }
  function onPointerMove(ev) {
    if (running) send(MOVE, ev);
  }
  function onPointerUp(ev) {
    if (ev.type === 'pointerup') unlockAudio();
    if (running) send(RELEASE, ev);
  }

  // ---- developer keys: R, Space, Ctrl, S, Escape
  var KEYS = { KeyR: 0, Space: 1, ControlLeft: 2, ControlRight: 2, KeyS: 3, Escape: 4 };
  function onKey(ev) {
    unlockAudio();
    if (!running || ev.repeat || !(ev.code in KEYS)) return;
    if (ev.code === 'Space') ev.preventDefault(); // no page scroll
    Module._pa_key(KEYS[ev.code]);
  }

  // ---- the page going away and coming back: one suspend notice per trip
  function goAway() {
    if (away || !running) return;
    away = true;
    Module._pa_suspend(); // the game lets go of a held pointer itself
    if (audio) audio.ctx.suspend().then(reportAudio, function () {});
  }
  function comeBack() {
    if (!away || !running) return;
    away = false;
    Module._pa_resume();
    if (audio) audio.ctx.resume().then(reportAudio, function () {});
  }

  function onResize() {
    fit();
    // The display set-up reads the screen at the next restart; till then the view letterboxes.
    if (running) Module._pa_screen(window.innerWidth, window.innerHeight, dpr());
  }

  var opts = { passive: false };
  window.addEventListener('pointerdown', onPointerDown, opts);
  window.addEventListener('pointermove', onPointerMove, opts);
  window.addEventListener('pointerup', onPointerUp, opts);
  window.addEventListener('pointercancel', onPointerUp, opts);
  // No browser gestures over the game: no scrolling, zooming, long-press menus or text picking.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (t) {
    window.addEventListener(t, function (ev) { if (ev.cancelable) ev.preventDefault(); }, opts);
  });
  window.addEventListener('contextmenu', function (ev) { ev.preventDefault(); });
  window.addEventListener('keydown', onKey);
  window.addEventListener('resize', onResize);
  window.addEventListener('orientationchange', onResize);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') goAway(); else comeBack();
  });
  window.addEventListener('pagehide', goAway);
  window.addEventListener('pageshow', function (ev) { if (ev.persisted) comeBack(); });
  window.addEventListener('online', function () { if (running) Module._pa_network(1); });
  window.addEventListener('offline', function () { if (running) Module._pa_network(0); });

  // ---- start-up: read the save folder in from IndexedDB, and only then run the game
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('pa-save-folder');
    FS.syncfs(true, function (err) {
      // Without IndexedDB (a private window, a page opened from a file) the farm lives for
      // this visit only.
      sync.loaded = true;
      if (err) sync.loadError = String(err);
      removeRunDependency('pa-save-folder');
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    running = true;
    if (!navigator.onLine) Module._pa_network(0);
    if (document.visibilityState === 'hidden') goAway();
  });
  Module.onAbort = function () { body.classList.add('failed'); };
  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.warn(t); };

  window.pocketAcres = {
    get ready() { return shown; },
    get ended() { return isEnded; },
    get loaded() { return sync.loaded; },
    get loadError() { return sync.loadError; },
    // Completed copies of the save folder to IndexedDB, and whether one is running or waiting.
    get syncs() { return sync.done; },
    get syncing() { return sync.running || sync.again; },
    get syncErrors() { return sync.failed; },
    // Copies asked for (one after every frame that changed the save folder), and how many of
    // them are not yet safely in IndexedDB.
    get syncRequests() { return sync.requested; },
    get syncPending() { return sync.requested - sync.through; },
    exportSave: exportSave,
    importSave: importSave,
    get audio() { return audio ? audio.ctx.state : 'none'; },
    // The game's fields (as farmsim's `state`) plus "plants"; null before the game runs.
    state: function () { return running ? JSON.parse(UTF8ToString(Module._pa_state_json())) : null; },
    entities: function (kind) {
      return running ? JSON.parse(ccall('pa_entities_json', 'string', ['string'], [String(kind)])) : [];
    },
    // A point of the room (room units) in page coordinates (CSS pixels), through the view now.
    roomToClient: function (x, y) {
      var s = this.state();
      var r = canvas.getBoundingClientRect();
      if (!s) return null;
      return { x: r.left + (x - s.view.x) / s.view.w * r.width, y: r.top + (y - s.view.y) / s.view.h * r.height };
    },
    canvas: function () {
      var r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsWide: canvas.width, pixelsHigh: canvas.height };
    },
  };

  return { startValue: startValue, present: present, syncOut: function () { syncOut(null); }, ended: ended };
})();
