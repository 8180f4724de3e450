// The page's side of the browser game. This runs first inside pocket-acres.js, so it reaches the
// module's file system and heap directly. It owns the DOM: the canvas the frames are shown on,
// pointer and key events, the sound card, the IndexedDB copy of the save folder, and the page
// going away. The game's side (web_platform.cpp) hands all of it to the host that runs the game,
// which decides what the game hears (which pointer plays, for one) and what is shown.
//
// For tests and the curious, `window.pocketAcres` reports what the page is doing: its build,
// whether the browser keeps its storage, whether the first frame is up, how many copies to
// IndexedDB have completed, the game's state as JSON, and where a point of the room lies on the
// page.

var paPage = (function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById('game');
  var body = document.body;
  var ctx = canvas.getContext('2d', { alpha: false });
  var image = null;
  var imageAt = 0;     // where in the module's memory `image` looks
  var firstFrameAt = 0; // ms from the navigation's start to the first frame on the canvas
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
      case 'scale': return Number(params.get('scale')) || 0; // 0: as the page asks
      default: return 0;
    }
  }

  // The canvas at the size the game fits it to (in CSS pixels, by the desktop window's rule),
  // centred by the page; the bars stay black. Shown at a whole multiple of its pixels it stays
  // crisp; at any other size it is filtered smoothly, so no row or column of it drops out.
  function fit(cssW, cssH, smooth) {
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.classList.toggle('smooth', !!smooth);
  }

  function present(px, w, h, cssW, cssH, smooth) {
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      image = null;
    }
    fit(cssW, cssH, smooth);
    // The frame is shown straight from the module's memory, with no copy of our own: the image
    // looks at the framebuffer's bytes, and is made anew only when they move (the frame is
    // reallocated, or the memory grew and its old buffer was dropped).
    if (!image || imageAt !== px || image.data.buffer !== HEAPU8.buffer) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h);
      imageAt = px;
    }
    ctx.putImageData(image, 0, 0);
    if (!shown) {
      shown = true;
      firstFrameAt = performance.now();
      body.classList.add('playing');
    }
  }

  // ---- keeping the farm: at the first save the browser is asked to keep the site's storage,
  // so a farm in IndexedDB is not evicted silently when the device runs short of room. The
  // answer: 'granted' or 'denied'; 'unavailable' where the page is no secure context (the
  // browser offers no such storage there) or the browser has no such request; 'unasked' before
  // the first save.
  var persist = 'unasked';
  function askPersist() {
    if (persist !== 'unasked') return;
    var st = navigator.storage;
    if (!window.isSecureContext || !st || !st.persist) {
      persist = 'unavailable';
      return;
    }
    persist = 'asking';
    (st.persisted ? st.persisted() : Promise.resolve(false)).then(function (kept) {
      return kept || st.persist();
    }).then(function (granted) {
      persist = granted ? 'granted' : 'denied';
    }, function () {
      persist = 'unavailable';
    });
  }

  // Copies the save folder to IndexedDB. One copy at a time: changes made while one runs are
  // taken by another right after it. `done` is called once a copy that began after this request
  // has finished (with its error, if any).
  function syncOut(done) {
    askPersist();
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
    Module._pa_halt(); // the end card comes up: the new farm is played after a reload
    Object.keys(exportSave()).forEach(function (name) { FS.unlink('/save/' + name); });
    Object.keys(files).forEach(function (name) {
      if (!/^[^\/\\]+$/.test(name) || name === '.' || name === '..') throw new Error('bad file name ' + name);
      FS.writeFile('/save/' + name, String(files[name]));
    });
    return new Promise(function (resolve, reject) {
      syncOut(function (err) { if (err) reject(new Error(String(err))); else resolve(); });
    });
  }

  // The game has ended: its last frame stays up under the end card (`card` is its text) until
  // a tap reloads the page. No more sound will come.
  var endCard = '';
  function ended(card) {
    isEnded = true;
    endCard = card || '';
    body.classList.add('ended');
    if (audio) audio.ctx.suspend().then(reportAudio, function () {});
  }

  // ---- sound: WebAudio, started by the first touch (browsers allow no sound before one)
  //
  // The mixer's mono samples at its own rate go to the sound card unchanged. Where the page is a
  // secure context (HTTPS, or 127.0.0.1) an AudioWorklet plays them: the mixer runs here, so the
  // worklet asks for samples as it runs low and gets whatever the mixer has queued; when none
  // have come in time it plays silence, as the mixer's own pull would. Elsewhere (a phone on the
  // plain-HTTP LAN address) there is no AudioWorklet, and a ScriptProcessorNode pulls instead.
  var PULL_MAX = 4096;       // samples in one pull
  var WORKLET_AHEAD = 2048;  // samples the worklet keeps waiting, asked for or arrived (46 ms)
  var SCRIPT_BLOCK = 2048;   // the ScriptProcessorNode's block
  var WORKLET_SOURCE = [
    'class PaOut extends AudioWorkletProcessor {',
    '  constructor(options) {',
    '    super();',
    '    this.ahead = options.processorOptions.ahead;',
    '    this.queue = []; this.offset = 0; this.have = 0; this.asked = 0; this.wait = 0;',
    '    this.port.onmessage = (e) => {',
    '      this.asked -= e.data.asked;',
    '      if (e.data.samples.length) { this.queue.push(e.data.samples); this.have += e.data.samples.length; }',
    '      else this.wait = 4;', // nothing mixed yet: ask again in about 12 ms, not at once
    '    };',
    '  }',
    '  process(inputs, outputs) {',
    '    const out = outputs[0][0];',
    '    let i = 0;',
    '    while (i < out.length && this.queue.length) {',
    '      const b = this.queue[0];',
    '      const n = Math.min(out.length - i, b.length - this.offset);',
    '      out.set(b.subarray(this.offset, this.offset + n), i);',
    '      i += n; this.offset += n; this.have -= n;',
    '      if (this.offset === b.length) { this.queue.shift(); this.offset = 0; }',
    '    }',
    '    out.fill(0, i);',
    '    if (this.wait > 0) this.wait--;',
    '    else if (this.asked === 0 && this.have < this.ahead) {',
    '      this.asked = this.ahead - this.have;',
    '      this.port.postMessage(this.asked);',
    '    }',
    '    return true;',
    '  }',
    '}',
    "registerProcessor('pa-out', PaOut);",
  ].join('\n');
  var pullBuf = 0;   // PULL_MAX floats on the module's heap
  var pulled = 0;    // mixed samples handed to the sound card so far

  // Up to `n` of the mixer's samples: only those it has (a copy), or all `n` padded with its
  // silence when `pad`.
  function pull(n, pad) {
    n = Math.min(n, PULL_MAX);
    if (!pullBuf) pullBuf = Module._malloc(PULL_MAX * 4);
    var got = Module._pa_audio_pull(pullBuf, n);
    pulled += got;
    return HEAPF32.slice(pullBuf >> 2, (pullBuf >> 2) + (pad ? n : got));
  }

  function reportAudio() {
    if (running && audio) Module._pa_audio_running(audio.ctx.state === 'running' && audio.node ? 1 : 0);
  }

  function connect(node, path) {
    node.connect(audio.ctx.destination);
    audio.node = node;
    audio.path = path;
    reportAudio();
  }

  function startScriptProcessor() {
    var node = audio.ctx.createScriptProcessor(SCRIPT_BLOCK, 1, 1);
    node.onaudioprocess = function (ev) {
      var out = ev.outputBuffer.getChannelData(0);
      out.set(pull(Math.min(out.length, SCRIPT_BLOCK), true));
    };
    connect(node, 'script-processor');
  }

  function startWorklet() {
    var url = URL.createObjectURL(new Blob([WORKLET_SOURCE], { type: 'text/javascript' }));
    audio.ctx.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      var node = new AudioWorkletNode(audio.ctx, 'pa-out', {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
        processorOptions: { ahead: WORKLET_AHEAD },
      });
      node.port.onmessage = function (ev) {
        var samples = pull(ev.data, false);
        node.port.postMessage({ samples: samples, asked: ev.data }, [samples.buffer]);
      };
      connect(node, 'worklet');
    }, function () {
      URL.revokeObjectURL(url);
      startScriptProcessor(); // the worklet would not load: the old way still plays
    });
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
        audio = { ctx: ac, node: null, path: 'starting' };
        ac.onstatechange = reportAudio;
        if (window.isSecureContext && ac.audioWorklet && window.AudioWorkletNode) startWorklet();
        else startScriptProcessor();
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
    if (audio && !isEnded) audio.ctx.resume().then(reportAudio, function () {});
  }

  function onResize() {
    // The game fits the frame to the new size at once and draws the next frames at the scale it
    // asks; the display set-up reads the new shape at the next restart, and till then the view
    // keeps its shape inside the page.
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
    get firstFrameMs() { return firstFrameAt; },
    // The build this page is of (its service worker's cache is named after it).
    get build() { return document.documentElement.getAttribute('data-build') || ''; },
    // The answer to keeping the site's storage: 'unasked', 'asking', 'granted', 'denied' or
    // 'unavailable'.
    get persist() { return persist; },
    get ended() { return isEnded; },
    // The text of the card up after the game ended ('' before).
    get endCard() { return endCard; },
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
    // What plays the sound: 'worklet', 'script-processor' ('none' before the first touch), and
    // how many of the mixer's samples it has taken.
    get audioPath() { return audio ? audio.path : 'none'; },
    get audioSamples() { return pulled; },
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
      return {
        left: r.left, top: r.top, width: r.width, height: r.height,
        pixelsWide: canvas.width, pixelsHigh: canvas.height, smooth: canvas.classList.contains('smooth'),
      };
    },
  };

  return { startValue: startValue, present: present, fit: fit, syncOut: function () { syncOut(null); }, ended: ended };
})();
