// What the browser tests stand on: the built page served on 127.0.0.1 by a server process of
// our own, headless Chromium from the system with a fresh profile, touch input through the
// DevTools protocol, and waits on what the page reports.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
// The folder the web game was built into (scripts/web uses build-web/).
const BUILD = path.resolve(ROOT, process.env.PA_WEB_BUILD || 'build-web');
const RESULTS = path.join(ROOT, 'test-results');

function findChromium() {
  const candidates = [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    if (dir) candidates.push(path.join(dir, 'chromium'), path.join(dir, 'chromium-browser'));
  }
  for (const c of candidates) {
    if (c && fs.existsSync(c)) return c;
  }
  throw new Error('no chromium found: install the Debian package chromium, or set CHROMIUM');
}

// The built page (or another build's folder, `dir`), served by `python3 -m http.server` on
// `port`, or on one the system picks (port 0) read back from the server's own first line, so no
// two runs can collide on a port.
async function startServer(dir = BUILD, port = 0) {
  for (const f of ['index.html', 'pocket-acres.js', 'pocket-acres.wasm']) {
    if (!fs.existsSync(path.join(dir, f))) {
      throw new Error(`${path.join(dir, f)} is missing: build the web game first (scripts/web builds it)`);
    }
  }
  const child = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let log = '';
  const got = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the server did not start:\n${log}`)), 15000);
    const onData = (d) => {
      log += d;
      const m = /port (\d+)/.exec(log);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', (d) => { log += d; });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server exited (${code}) before serving:\n${log}`));
    });
  });
  child.stdout.resume();
  child.stderr.resume();
  return {
    port: got,
    url: `http://127.0.0.1:${got}/`,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const gone = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      const late = setTimeout(() => child.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(late);
    },
  };
}

// Living (not zombie) processes whose command line names `marker` (the browser's profile
// folder, which every one of its processes is given).
function processesNaming(marker) {
  const found = [];
  let pids = [];
  try {
    pids = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  } catch (e) {
    return found; // no /proc: nothing to check
  }
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      if (/^\d+ \(.*\) Z/.test(stat)) continue;
      if (fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(marker)) found.push(Number(pid));
    } catch (e) {
      // ended while we looked
    }
  }
  return found;
}

async function waitGone(marker, ms) {
  const end = Date.now() + ms;
  let left = processesNaming(marker);
  while (left.length && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 100));
    left = processesNaming(marker);
  }
  return left;
}

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each, with touch.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// `args`: more command-line switches for Chromium.
async function startBrowser(contextOptions = PHONE, args = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pa-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      args: [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        ...args,
      ],
      // Everything the browser keeps goes into the throwaway folder, its crash reporter's
      // database too, so every process it starts names that folder.
      env: { ...process.env, XDG_CONFIG_HOME: path.join(profile, 'config'), XDG_CACHE_HOME: path.join(profile, 'cache') },
      ...contextOptions,
    });
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  const messages = []; // every console message, as "type: text"
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    messages.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  const cdp = await context.newCDPSession(page);
  return {
    context, page, cdp, problems, messages,
    // Closes the browser and makes sure none of its processes stays behind: any still alive
    // after a grace period is ended by its id, and that is an error.
    async close() {
      await context.close().catch(() => {});
      const left = await waitGone(profile, 10000);
      for (const pid of left) {
        try { process.kill(pid, 'SIGKILL'); } catch (e) { /* gone meanwhile */ }
      }
      fs.rmSync(profile, { recursive: true, force: true });
      if (left.length) throw new Error(`browser processes outlived the browser: ${left.join(' ')}`);
    },
  };
}

// ---- waits on what the page reports

// Generous: a loaded two-core machine runs the page far slower than a phone does.
const WAIT = { timeout: 60000, polling: 50 };

async function waitFor(page, fn, arg) {
  return (await page.waitForFunction(fn, arg, WAIT)).jsonValue();
}

async function state(page) {
  return page.evaluate(() => window.pocketAcres.state());
}

async function entities(page, kind) {
  return page.evaluate((k) => window.pocketAcres.entities(k), kind);
}

// Until the game has run `n` more frames: counted in the page, on every animation frame, so
// a busy page hands back as soon as they ran (a tap's finger stays down one frame, not ten).
async function frames(page, n) {
  await page.evaluate(([k, ms]) => new Promise((resolve, reject) => {
    const pa = window.pocketAcres;
    const until = pa.state().frame + k;
    const give_up = setTimeout(() => reject(new Error(`${k} frames did not run in ${ms} ms`)), ms);
    const look = () => {
      if (pa.state().frame >= until) {
        clearTimeout(give_up);
        resolve();
      } else {
        requestAnimationFrame(look);
      }
    };
    requestAnimationFrame(look);
  }), [n, WAIT.timeout]);
}

async function loadGame(page, url) {
  await page.goto(url);
  await waitFor(page, () => window.pocketAcres && window.pocketAcres.ready);
}

// On the farm, with the advert banner placed (or left out): it comes two seconds in and lifts
// everything anchored to the bottom, so nothing is looked up on the screen before it.
async function toFarm(page) {
  await waitFor(page, () => {
    const pa = window.pocketAcres;
    if (pa.state().room !== 'rFarm') return false;
    const loaders = pa.entities('oAds_Load');
    return loaders.length > 0 && loaders.every((e) => !('timer11' in e.timers));
  });
  await frames(page, 2);
}

// ---- one finger, through the DevTools protocol (the same touch events a phone sends)

async function toClient(page, x, y) {
  return page.evaluate(([a, b]) => window.pocketAcres.roomToClient(a, b), [x, y]);
}

async function touch(cdp, type, p) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 1, radiusY: 1, force: 1 }],
  });
}

// A tap at a room point: the finger stays down for one game frame, as a real tap does.
async function tap(b, x, y) {
  const p = await toClient(b.page, x, y);
  await touch(b.cdp, 'touchStart', p);
  await frames(b.page, 1);
  await touch(b.cdp, 'touchEnd', p);
  await frames(b.page, 1);
}

// A drag between room points, one game frame per step, so the game sees the whole path.
async function drag(b, from, to, steps = 12) {
  const a = await toClient(b.page, from.x, from.y);
  const z = await toClient(b.page, to.x, to.y);
  await touch(b.cdp, 'touchStart', a);
  await frames(b.page, 2);
  for (let i = 1; i <= steps; i++) {
    await touch(b.cdp, 'touchMove', { x: a.x + ((z.x - a.x) * i) / steps, y: a.y + ((z.y - a.y) * i) / steps });
    await frames(b.page, 1);
  }
  await frames(b.page, 2);
  await touch(b.cdp, 'touchEnd', z);
  await frames(b.page, 1);
}

// One server and one phone browser for a test file: started before its first test and handed
// to `take`, both closed after its last, whatever happened.
function phoneSession(take) {
  const { before, after } = require('node:test');
  let server;
  let b;
  before(async () => {
    server = await startServer();
    b = await startBrowser(PHONE);
    take({ server, b });
  }, { timeout: 60000 });
  after(async () => {
    try {
      if (b) await b.close();
    } finally {
      if (server) await server.stop();
    }
  }, { timeout: 60000 });
}

// A returning player's small farm, through the page's own import (which stops the running
// game) and a reload: one grown tomato (which keeps the first-run tutorial away) on one of two
// plots, with `settings` as the settings file's lines. Hands back once it is on the farm.
async function returningFarm(page, settings) {
  const plant = {
    obj: 'oTomato', x: 672, y: 192, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 1, foodcreatetime: 600, foodcreateammount: 1,
  };
  const plots = [[672, 192, 'oSoil'], [672, 224, 'oSoilempty']];
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: [plant] }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: plots.map(([x, y, obj]) => ({ obj, x, y, image_index: 0 })) }) + '\0',
    'variables.ini': `[savegame]\n${settings.join('\n')}\n`,
  });
  await page.reload();
  await waitFor(page, () => window.pocketAcres.ready);
  await toFarm(page);
}

// The day of the year in local time, 1 on the first of January, as the game counts it.
function dayOfYear(d) {
  return Math.round((new Date(d.getFullYear(), d.getMonth(), d.getDate()) - new Date(d.getFullYear(), 0, 1)) / 864e5) + 1;
}

function centre(e) {
  return { x: (e.bbox_left + e.bbox_right + 1) / 2, y: (e.bbox_top + e.bbox_bottom + 1) / 2 };
}

module.exports = {
  ROOT, BUILD, RESULTS, PHONE,
  startServer, startBrowser, waitFor, state, entities, frames, loadGame, toFarm,
  toClient, touch, tap, drag, centre, phoneSession, dayOfYear, returningFarm,
};
