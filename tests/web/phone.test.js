// The web build on a phone: headless Chromium in a 390 x 844 touch screen at 3 device pixels per
// CSS pixel, against the built page served on 127.0.0.1. One browser and one profile for the
// whole file: the farm saved in one step is the farm loaded in the next.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;
h.phoneSession((started) => ({ server, b } = started));

// Plants as the save keeps them, in a stable order.
function farm(s) {
  return {
    gold: s.gold,
    plants: s.plants
      .map((p) => ({ kind: p.kind, x: p.x, y: p.y, level: p.level }))
      .sort((p, q) => p.x - q.x || p.y - q.y),
  };
}

// Plants at rest: grown out of the seedling stage and neither moving nor popping.
async function settledPlants(page, count) {
  return h.waitFor(page, (n) => {
    const ps = window.pocketAcres.state().plants;
    const still = ps.every((p) => p.level >= 1 && p.animating.length === 0 && p.creation === 0 && p.drag === 0);
    return ps.length === n && still ? ps : null;
  }, count);
}

test('the splash gives way to the farm, in a view as wide as the phone screen makes it', { timeout: 120000 }, async () => {
  const { page } = b;
  // Until the first frame the page shows its loading dots: hold the game's code back to see them.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/pocket-acres.wasm', async (route) => {
    await held;
    await route.continue();
  });
  try {
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await page.locator('#loading').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#game').isVisible(), false);
  } finally {
    release();
  }
  await h.waitFor(page, () => window.pocketAcres.ready);
  await page.unroute('**/pocket-acres.wasm');
  assert.equal(await page.locator('#loading').isVisible(), false);
  assert.equal(await page.locator('#game').isVisible(), true);
  assert.ok(await page.evaluate(() => window.pocketAcres.loaded), 'the save folder was read in first');

  await h.waitFor(page, () => window.pocketAcres.state().room === 'rSplash');
  // Sound starts with the first touch, as browsers allow; the game then mixes for the card.
  const splash = await h.state(page);
  assert.equal(splash.audio_render, false);
  await h.tap(b, splash.view.x + splash.view.w / 2, splash.view.y + splash.view.h / 2);
  await h.waitFor(page, () => window.pocketAcres.audio === 'running' && window.pocketAcres.state().audio_render);
  // 127.0.0.1 is a secure context: an AudioWorklet plays the mixer's samples, and the deprecated
  // ScriptProcessorNode (which warns on the console) is never made.
  assert.equal(await page.evaluate(() => window.pocketAcres.audioPath), 'worklet');
  await h.waitFor(page, () => window.pocketAcres.audioSamples > 44100 / 4);
  await h.toFarm(page);
  const s = await h.state(page);
  // 390 x 844 CSS pixels at 3 per pixel is a 1170 x 2532 screen: 406 x 1170 / 2532 = 187.6,
  // rounded to 188, already even.
  assert.deepEqual(s.display, { width: 1170, height: 2532, type: 'phone' });
  assert.equal(s.view.w, 188);
  assert.equal(s.view.h, 406);
  // A room unit gets 1170 / 188 = 6.2 device pixels: the frame is drawn at the most, 4 times,
  // and enlarged smoothly to fill the screen's width.
  assert.equal(s.render_scale, 4);
  const c = await page.evaluate(() => window.pocketAcres.canvas());
  assert.equal(c.pixelsWide, 188 * 4);
  assert.equal(c.pixelsHigh, 406 * 4);
  assert.equal(c.smooth, true);
  // The frame fills the screen: as wide as the page or as tall, whichever bites first.
  assert.ok(Math.abs(c.width - 390) < 1 || Math.abs(c.height - 844) < 1, JSON.stringify(c));
  assert.ok(c.left >= -0.5 && c.top >= -0.5 && c.left + c.width <= 390.5 && c.top + c.height <= 844.5);
  assert.deepEqual(b.problems, []);
  assert.deepEqual(b.messages.filter((m) => /ScriptProcessor/.test(m)), []);
});

test('a saved farm comes back from IndexedDB; taps buy seedlings and a drag merges two', { timeout: 120000 }, async () => {
  const { page } = b;
  // A small farm with one grown tomato keeps the first-run tutorial away, as a returning
  // player's does. It goes in through the page's own import, which stops the running game.
  const plots = await h.entities(page, 'oSoil');
  assert.ok(plots.length >= 2, 'the farm room has its starting plots');
  const cells = [...plots.map((p) => [p.x, p.y])];
  const [x0, y0] = cells[0];
  for (const [dx, dy] of [[-32, 0], [-32, 32], [32, 0], [32, 32]]) {
    if (!cells.some(([x, y]) => x === x0 + dx && y === y0 + dy)) cells.push([x0 + dx, y0 + dy]);
  }
  const plant = {
    obj: 'oTomato', x: x0, y: y0, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 1, foodcreatetime: 600, foodcreateammount: 1,
  };
  const plotRecord = ([x, y]) => ({ obj: x === x0 && y === y0 ? 'oSoil' : 'oSoilempty', x, y, image_index: 0 });
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: [plant] }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: cells.map(plotRecord) }) + '\0',
    'variables.ini': '[savegame]\ngold=200\n',
  });
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  let s = await h.state(page);
  assert.equal(s.plants.length, 1, 'the saved plant was read before the farm came up');
  assert.deepEqual([s.plants[0].kind, s.plants[0].x, s.plants[0].y], ['oTomato', x0, y0]);
  assert.equal((await h.entities(page, 'oSoil')).length, cells.length);
  await h.waitFor(page, () => window.pocketAcres.entities('oTutorial').length === 0);

  // Two taps on the tomato in the shop tray: two seedlings, each paid for.
  const goldBefore = s.gold;
  const entry = (await h.entities(page, 'oBuyFood')).find((e) => e.crop === 1);
  assert.ok(entry, 'the tray offers tomatoes');
  for (let n = 2; n <= 3; n++) {
    await h.tap(b, h.centre(entry).x, h.centre(entry).y);
    await h.waitFor(page, (k) => window.pocketAcres.state().plants.length === k, n);
  }
  s = await h.state(page);
  assert.equal(s.gold, goldBefore - 2 * entry.cost);
  assert.ok(s.plants.every((p) => p.kind === 'oTomato'));

  // One finger drags a bought tomato onto the other: one level-2 tomato stands where the
  // target stood.
  const plants = await settledPlants(page, 3);
  const bought = plants.filter((p) => !(p.x === x0 && p.y === y0));
  assert.equal(bought.length, 2);
  const [from, to] = bought;
  const requests = await page.evaluate(() => window.pocketAcres.syncRequests);
  await h.drag(b, h.centre(from), h.centre(to));
  const merged = await settledPlants(page, 2);
  assert.deepEqual(
    merged.map((p) => [p.x, p.y, p.level]).sort(),
    [[x0, y0, 1], [to.x, to.y, 2]].sort(),
  );

  // The drop asked for a save; once it is safely in IndexedDB, a reload brings the same farm.
  await h.waitFor(page, (r) => {
    const pa = window.pocketAcres;
    return pa.syncRequests > r && pa.syncPending === 0;
  }, requests);
  assert.equal(await page.evaluate(() => window.pocketAcres.syncErrors), 0);
  const saved = farm(await h.state(page));
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  await h.frames(page, 2);
  assert.deepEqual(farm(await h.state(page)), saved);

  await h.frames(page, 90); // past the fade-in, customers arriving
  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-farm.png') });
  assert.deepEqual(b.problems, []);
});

test('the page going to the background saves the farm at once', { timeout: 120000 }, async () => {
  const { page } = b;
  const entry = (await h.entities(page, 'oBuyFood')).find((e) => e.crop === 1);
  const before = (await h.state(page)).plants.length;
  await h.tap(b, h.centre(entry).x, h.centre(entry).y);
  await h.waitFor(page, (k) => window.pocketAcres.state().plants.length === k, before + 1);
  // What a closing tab sends: the save is written in the handler itself (no frame would come)
  // and its copy to IndexedDB begins.
  const after = await page.evaluate(() => {
    const pa = window.pocketAcres;
    const requested = pa.syncRequests;
    const frame = pa.state().frame;
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    const files = pa.exportSave();
    const now = pa.state();
    return { requested: pa.syncRequests - requested, ran: now.frame - frame, plants: files['objects.sav'], now };
  });
  assert.equal(after.ran, 1, 'one frame ran to save in');
  assert.ok(after.requested >= 1, 'a copy to IndexedDB was asked for');
  const records = JSON.parse(after.plants.replace(/\0$/, '')).ROOT;
  // Every plant of the farm, each at its cell (a seedling may be in its hop: it is saved at the
  // cell it lands on).
  const cell = (v) => Math.round(v / 32) * 32;
  assert.deepEqual(
    records.map((r) => [r.x, r.y]).sort(),
    after.now.plants.map((p) => [cell(p.x), cell(p.y)]).sort(),
  );
  // Back from the background the game goes on.
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true })));
  await h.frames(page, 5);
  await h.waitFor(page, () => window.pocketAcres.syncPending === 0);
});

test('a page wider than tall is a desktop browser: the desktop build\'s view, as high as the page', { timeout: 120000 }, async () => {
  const wide = await h.startBrowser({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  try {
    await h.loadGame(wide.page, server.url);
    await h.toFarm(wide.page);
    const s = await h.state(wide.page);
    assert.deepEqual(s.display, { width: 2048, height: 2732, type: 'desktop' });
    assert.equal(s.view.w, 304);
    // 2 x 406 = 812 does not fit in 800 and 1 x 406 is half the page: the frame is drawn at 2
    // and shown smoothly a little smaller, 800 high.
    assert.equal(s.render_scale, 2);
    const c = await wide.page.evaluate(() => window.pocketAcres.canvas());
    assert.ok(c.height >= 0.9 * 800 && c.height <= 800, JSON.stringify(c));
    assert.ok(Math.abs(c.width / c.height - 304 / 406) < 0.01, JSON.stringify(c));
    assert.equal(c.pixelsHigh, 812);
    assert.equal(c.smooth, true);
    await h.frames(wide.page, 60);
    fs.mkdirSync(h.RESULTS, { recursive: true });
    await wide.page.screenshot({ path: path.join(h.RESULTS, 'web-desktop-1280x800.png') });

    // Turned upright, the page shows the same view as wide as it is at once; the display
    // set-up reads the new shape at the next start only, here the developer key R:
    // 406 x 400 / 800 = 203, made even.
    await wide.page.setViewportSize({ width: 400, height: 800 });
    await h.waitFor(wide.page, () => Math.abs(window.pocketAcres.canvas().width - 400) < 0.5);
    assert.equal((await h.state(wide.page)).view.w, 304);
    await wide.page.keyboard.press('r');
    await h.waitFor(wide.page, () => window.pocketAcres.state().view.w === 204);
    await h.frames(wide.page, 2);
    const upright = await wide.page.evaluate(() => window.pocketAcres.canvas());
    assert.equal(upright.pixelsWide, 204 * 2);
    assert.ok(upright.width <= 400 && upright.height <= 800 && upright.height >= 0.9 * 800, JSON.stringify(upright));
    assert.deepEqual(wide.problems, []);
  } finally {
    await wide.close();
  }
});

// How many of the canvas's pixels are the end card's cream face, above the advert banner
// (whose strip is drawn in the same cream).
async function creamPixels(page) {
  return page.evaluate(() => {
    const s = window.pocketAcres.state();
    const banner = s.advert && s.advert.banner;
    const c = document.getElementById('game');
    const rows = banner ? Math.floor((c.height * banner.y) / s.view.h) : c.height;
    const d = c.getContext('2d').getImageData(0, 0, c.width, rows).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 0xf8 && d[i + 1] === 0xec && d[i + 2] === 0xd0) n++;
    return n;
  });
}

test('after Escape a card says the farm is saved, and a tap starts the game again', { timeout: 120000 }, async () => {
  const { page } = b;
  await h.toFarm(page);
  const plants = (await h.state(page)).plants.length;
  assert.ok((await creamPixels(page)) < 1000, 'no card before the end');
  await page.keyboard.press('Escape');
  await h.waitFor(page, () => window.pocketAcres.ended);
  assert.equal(await page.evaluate(() => window.pocketAcres.endCard), 'Saved. Tap to play again.');
  await page.waitForTimeout(500); // the card's way in
  // The card's face, a good part of a 168-unit-wide card at 4 x 4 pixels a unit.
  assert.ok((await creamPixels(page)) > 100 * 40 * 16, 'the card is on the canvas');
  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-end-card.png') });

  const reloaded = page.waitForEvent('load');
  const c = await page.evaluate(() => window.pocketAcres.canvas());
  const p = { x: c.left + c.width / 2, y: c.top + c.height / 2 };
  await h.touch(b.cdp, 'touchStart', p);
  await h.touch(b.cdp, 'touchEnd', p);
  await reloaded;
  await h.waitFor(page, () => window.pocketAcres.ready);
  assert.equal(await page.evaluate(() => window.pocketAcres.ended), false);
  await h.toFarm(page);
  assert.equal((await h.state(page)).plants.length, plants, 'the saved farm came back');
  assert.deepEqual(b.problems, []);
});

test('a page served over plain HTTP on the network has no AudioWorklet: a ScriptProcessorNode plays', { timeout: 120000 }, async () => {
  // As a phone on the LAN address of scripts/web --lan sees it: not a secure context.
  const lan = await h.startBrowser(h.PHONE, ['--host-resolver-rules=MAP pa-lan.test 127.0.0.1']);
  try {
    const url = server.url.replace('127.0.0.1', 'pa-lan.test');
    await h.loadGame(lan.page, url);
    assert.equal(await lan.page.evaluate(() => window.isSecureContext), false);
    const s = await h.state(lan.page);
    await h.tap(lan, s.view.x + s.view.w / 2, s.view.y + s.view.h / 2);
    await h.waitFor(lan.page, () => window.pocketAcres.audio === 'running' && window.pocketAcres.state().audio_render);
    assert.equal(await lan.page.evaluate(() => window.pocketAcres.audioPath), 'script-processor');
    await h.waitFor(lan.page, () => window.pocketAcres.audioSamples > 44100 / 4);
    assert.deepEqual(lan.problems, []);
  } finally {
    await lan.close();
  }
});
