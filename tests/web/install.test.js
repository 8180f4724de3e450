// The web build installed like an app, on the phone of phone.test.js: the manifest and its icons,
// the service worker that keeps the build, the game starting and finding its farm with the
// network cut and with the server gone, and a second build on the same address taking over at
// the next visit. One browser and one profile for the whole file. The server is scripts/web's
// (python's http.server), started here on a port that is taken again after a stop.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

// A second build of the game: the first one's files with a changed script and a wasm that
// carries one more (custom) section, stamped as the build stamps a folder. Its script and wasm
// can be told from the first build's by those marks.
const MARK = 'pa-second-build';
function secondBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pa-web-b-'));
  for (const f of ['pocket-acres.js', 'pocket-acres.wasm', 'manifest.webmanifest']) {
    fs.copyFileSync(path.join(h.BUILD, f), path.join(dir, f));
  }
  fs.cpSync(path.join(h.BUILD, 'icons'), path.join(dir, 'icons'), { recursive: true });
  fs.appendFileSync(path.join(dir, 'pocket-acres.js'), `\n// ${MARK}\n`);
  const name = Buffer.from(MARK);
  // Section id 0, its size, the name's length and the name (all sizes below 128: one byte each).
  fs.appendFileSync(path.join(dir, 'pocket-acres.wasm'), Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
  execFileSync('cmake', [`-DPA_WEB_SRC=${path.join(h.ROOT, 'src', 'platform', 'web')}`, `-DPA_WEB_OUT=${dir}`,
    '-P', path.join(h.ROOT, 'src', 'platform', 'web', 'stamp.cmake')], { stdio: 'pipe' });
  return dir;
}

// The farm as the save keeps it, in a stable order.
function farm(s) {
  return {
    gold: s.gold,
    plants: s.plants.map((p) => ({ kind: p.kind, x: p.x, y: p.y, level: p.level })).sort((p, q) => p.x - q.x || p.y - q.y),
  };
}

// What the service worker and the cache hold, as the page sees them.
async function kept(page) {
  return page.evaluate(async () => {
    const c = navigator.serviceWorker.controller;
    const names = await caches.keys();
    const files = [];
    for (const n of names) {
      for (const r of await (await caches.open(n)).keys()) files.push(new URL(r.url).pathname);
    }
    return { controlled: !!c, caches: names, files: files.sort(), build: window.pocketAcres.build };
  });
}

// Whether the script and the wasm the page's worker hands out carry the second build's marks.
async function marks(page, mark) {
  return page.evaluate(async (m) => {
    const js = await (await fetch('pocket-acres.js')).text();
    const wasm = new Uint8Array(await (await fetch('pocket-acres.wasm')).arrayBuffer());
    return { js: js.includes(m), wasm: new TextDecoder().decode(wasm.subarray(wasm.length - m.length)) === m };
  }, mark);
}

async function reloadToFarm(page) {
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  await h.frames(page, 2);
}

let server;
let b;
let built; // the first build's name
let saved; // the farm as saved, before the network goes
let folderB;

before(async () => {
  server = await h.startServer(h.BUILD);
  b = await h.startBrowser(h.PHONE);
}, { timeout: 60000 });

after(async () => {
  try {
    if (b) await b.close();
  } finally {
    if (server) await server.stop();
    if (folderB) fs.rmSync(folderB, { recursive: true, force: true });
  }
}, { timeout: 60000 });

test('the manifest parses and names existing icons of the stated sizes', { timeout: 120000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  const m = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const resp = await fetch(new URL(icon.src, link.href));
      const pic = resp.ok ? await createImageBitmap(await resp.blob()) : null;
      icons.push({ ...icon, found: resp.ok, w: pic && pic.width, h: pic && pic.height });
    }
    const meta = (n) => (document.querySelector(`meta[name="${n}"]`) || {}).content;
    return {
      manifest, icons,
      theme: meta('theme-color'), capable: meta('mobile-web-app-capable'), apple: meta('apple-mobile-web-app-capable'),
      touchIcon: document.querySelector('link[rel="apple-touch-icon"]').href,
    };
  });
  assert.equal(m.manifest.name, 'Pocket Acres');
  assert.equal(m.manifest.short_name, 'Pocket Acres');
  assert.equal(m.manifest.display, 'standalone');
  assert.equal(m.manifest.orientation, 'portrait');
  assert.equal(m.manifest.start_url, './');
  assert.match(m.manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(m.manifest.background_color, /^#[0-9a-f]{6}$/);
  assert.equal(m.theme, m.manifest.theme_color, 'the page and the manifest agree on the theme colour');
  assert.equal(m.capable, 'yes');
  assert.equal(m.apple, 'yes');
  for (const icon of m.icons) {
    assert.ok(icon.found, `${icon.src} is served`);
    assert.equal(`${icon.w}x${icon.h}`, icon.sizes, `${icon.src} is as large as the manifest says`);
  }
  const has = (sizes, purpose) => m.icons.some((i) => i.sizes === sizes && (i.purpose || 'any').split(' ').includes(purpose));
  assert.ok(has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable'), JSON.stringify(m.icons));
  assert.equal((await (await page.request.get(m.touchIcon)).body()).subarray(1, 4).toString(), 'PNG');

  // The 512-pixel icon, and the same drawn 48 pixels wide (as a launcher shows it), enlarged
  // four times pixel for pixel, for a person to look at.
  const png = fs.readFileSync(path.join(h.BUILD, 'icons', 'icon-512.png'));
  const look = await b.context.newPage();
  try {
    await look.setContent(`<body style="margin:0;background:#777"><canvas id="c" width="48" height="48"
      style="width:192px;height:192px;image-rendering:pixelated"></canvas></body>`);
    const size = await look.evaluate(async (src) => {
      const pic = await createImageBitmap(await (await fetch(src)).blob());
      const small = await createImageBitmap(pic, { resizeWidth: 48, resizeHeight: 48, resizeQuality: 'high' });
      document.getElementById('c').getContext('2d').drawImage(small, 0, 0);
      return [pic.width, pic.height];
    }, `data:image/png;base64,${png.toString('base64')}`);
    assert.deepEqual(size, [512, 512]);
    fs.mkdirSync(h.RESULTS, { recursive: true });
    await look.locator('#c').screenshot({ path: path.join(h.RESULTS, 'web-icon-at-48.png'), scale: 'css' });
    fs.copyFileSync(path.join(h.BUILD, 'icons', 'icon-512.png'), path.join(h.RESULTS, 'web-icon-512.png'));
  } finally {
    await look.close();
  }
  assert.deepEqual(b.problems, []);
});

test('after a first load the service worker controls the page and keeps this build under its name', { timeout: 120000 }, async () => {
  const { page } = b;
  await h.waitFor(page, () => !!navigator.serviceWorker.controller);
  const k = await kept(page);
  built = k.build;
  assert.match(built, /^[0-9a-f]{16}$/);
  assert.deepEqual(k.caches, [`pocket-acres-${built}`]);
  for (const f of ['/', '/pocket-acres.js', '/pocket-acres.wasm', '/manifest.webmanifest', '/icons/icon-512.png']) {
    assert.ok(k.files.includes(f), `${f} is kept (${k.files.join(' ')})`);
  }

  // A farm of its own: a grown tomato on six plots and 4,321 gold, put in through the page's
  // import (which stops the game and saves the files).
  await h.toFarm(page);
  const plots = await h.entities(page, 'oSoil');
  const [x0, y0] = [plots[0].x, plots[0].y];
  const spots = plots.map((p) => [p.x, p.y]);
  for (const [dx, dy] of [[-32, 0], [-32, 32], [32, 0], [32, 32]]) {
    if (!spots.some(([x, y]) => x === x0 + dx && y === y0 + dy)) spots.push([x0 + dx, y0 + dy]);
  }
  const plant = {
    obj: 'oTomato', x: x0, y: y0, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 1, foodcreatetime: 600, foodcreateammount: 1,
  };
  const cells = spots.map(([x, y]) => ({ obj: x === x0 && y === y0 ? 'oSoil' : 'oSoilempty', x, y, image_index: 0 }));
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: [plant] }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: cells }) + '\0',
    'variables.ini': '[savegame]\ngold=4321\n',
  });
  // The first save asked the browser to keep the site's storage; 127.0.0.1 is a secure context,
  // so the browser answered.
  const persist = await h.waitFor(page, () => ['granted', 'denied'].includes(window.pocketAcres.persist) && window.pocketAcres.persist);
  assert.ok(persist === 'granted' || persist === 'denied');
  await reloadToFarm(page);
  saved = farm(await h.state(page));
  assert.deepEqual(saved, {
    gold: 4321, plants: [{ kind: 'oTomato', x: x0, y: y0, level: 1 }],
  }, 'the imported farm came up');
  assert.equal((await h.entities(page, 'oSoilempty')).length, cells.length - 1);
  assert.deepEqual(b.problems, []);
});

test('with the network cut, and then with the server stopped, a reload starts the game and finds the same farm', { timeout: 180000 }, async () => {
  const { page, cdp } = b;
  assert.ok(saved, 'the farm of the test before');
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  try {
    await reloadToFarm(page);
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    assert.deepEqual(farm(await h.state(page)), saved);
    assert.equal((await kept(page)).build, built);
  } finally {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }

  await server.stop();
  // Nothing answers at the address any more.
  await assert.rejects(fetch(server.url));
  await reloadToFarm(page);
  assert.deepEqual(farm(await h.state(page)), saved);
  assert.equal((await kept(page)).build, built);
  // The farm plays on, and saves as ever: the pagehide handler writes the save at once.
  await h.frames(page, 30);
  const requests = await page.evaluate(() => window.pocketAcres.syncRequests);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
  await h.waitFor(page, (r) => window.pocketAcres.syncRequests > r && window.pocketAcres.syncPending === 0, requests);
  assert.equal(await page.evaluate(() => window.pocketAcres.syncErrors), 0);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true })));
  assert.deepEqual(b.problems.filter((p) => !/ERR_CONNECTION_REFUSED|ERR_INTERNET_DISCONNECTED|Failed to load resource/.test(p)), []);
  b.problems.length = 0;
});

test('a second build served on the same address replaces the kept one at the next visit', { timeout: 180000 }, async () => {
  const { page } = b;
  assert.ok(saved, 'the farm of the tests before');
  folderB = secondBuild();
  const buildB = fs.readFileSync(path.join(folderB, 'index.html'), 'utf8').match(/data-build="([0-9a-f]+)"/)[1];
  assert.notEqual(buildB, built);
  server = await h.startServer(folderB, server.port);
  // The next visit: the kept build's page finds the new worker, which fetches and checks the
  // second build's files and takes over; the page reloads into it before the old game starts.
  await page.goto(server.url);
  await h.waitFor(page, (want) => window.pocketAcres && window.pocketAcres.ready && window.pocketAcres.build === want, buildB);
  await h.toFarm(page);
  await h.frames(page, 2);
  const k = await kept(page);
  assert.equal(k.controlled, true);
  assert.deepEqual(k.caches, [`pocket-acres-${buildB}`], 'the first build\'s cache is gone');
  assert.deepEqual(await marks(page, MARK), { js: true, wasm: true }, 'the page, its script and its wasm are of one build');
  assert.deepEqual(farm(await h.state(page)), saved, 'the farm is kept across builds');

  // And the second build now starts with the server gone too.
  await server.stop();
  await reloadToFarm(page);
  assert.equal((await kept(page)).build, buildB);
  assert.deepEqual(farm(await h.state(page)), saved);
  assert.deepEqual(b.problems.filter((p) => !/ERR_CONNECTION_REFUSED|Failed to load resource/.test(p)), []);
});

test('a page that is no secure context plays without a worker and reports the storage request unavailable', { timeout: 120000 }, async () => {
  // As a phone on the LAN address of scripts/web --lan sees it.
  const lanServer = await h.startServer(h.BUILD);
  const lan = await h.startBrowser(h.PHONE, ['--host-resolver-rules=MAP pa-lan.test 127.0.0.1']);
  try {
    await h.loadGame(lan.page, lanServer.url.replace('127.0.0.1', 'pa-lan.test'));
    assert.equal(await lan.page.evaluate(() => window.isSecureContext), false);
    assert.equal(await lan.page.evaluate(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller)), false);
    await lan.page.evaluate(() => window.pocketAcres.exportSave()); // the game runs
    await lan.page.evaluate((files) => window.pocketAcres.importSave(files), { 'variables.ini': '[savegame]\ngold=7\n' });
    await h.waitFor(lan.page, () => window.pocketAcres.persist === 'unavailable');
    assert.deepEqual(lan.problems, []);
  } finally {
    await lan.close();
    await lanServer.stop();
  }
});
