// The first-run tutorial in the web build, by touch on a phone (headless Chromium, 390 x 844 at
// 3 device pixels per CSS pixel), from an empty IndexedDB: two tomatoes bought and merged, the
// basket, the middle customer, the storage and the shop, seven free plots; at its end the farm
// is saved, and a reload starts without the tutorial. Where to tap comes from the entities.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;
h.phoneSession((started) => ({ server, b } = started));

async function stage(page) {
  return page.evaluate(() => {
    const t = window.pocketAcres.entities('oTutorial');
    return t.length ? t[0].stage : -1;
  });
}

async function untilStage(page, want) {
  await h.waitFor(page, (w) => {
    const t = window.pocketAcres.entities('oTutorial');
    return (t.length ? t[0].stage : -1) === w;
  }, want);
}

async function tapEntity(e) {
  await h.tap(b, h.centre(e).x, h.centre(e).y);
}

// A tap that must lift within a few frames of its press (a tray entry, a land marker): on a
// loaded machine the page can run many game frames between the finger's two events, so the tap
// is made again until the game has taken it.
async function tapUntil(page, e, taken, arg) {
  const p = await h.toClient(page, h.centre(e).x, h.centre(e).y);
  for (let i = 0; i < 30; i++) {
    // Lifted at once: the game takes the press and the release in its next frame.
    await h.touch(b.cdp, 'touchStart', p);
    await h.touch(b.cdp, 'touchEnd', p);
    await h.frames(page, 4);
    if (await page.evaluate(taken, arg)) return;
  }
  assert.fail(`a tap on ${e.kind} at ${e.x},${e.y} was never taken (${JSON.stringify(arg)})`);
}

async function first(page, kind) {
  const all = await h.entities(page, kind);
  assert.ok(all.length >= 1, `the farm has a ${kind}`);
  return all[0];
}

test('a new player plays the tutorial by touch to its end, and a reload starts without it', { timeout: 300000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  // Sound starts with the first touch; the splash then gives way to the farm.
  let s = await h.state(page);
  await h.tap(b, s.view.x + s.view.w / 2, s.view.y + s.view.h / 2);
  await h.toFarm(page);
  s = await h.state(page);
  assert.equal(s.view.w, 188);
  assert.equal(s.plants.length, 0, 'an empty IndexedDB is a new game');

  // Stage 1, after the welcome: the tomato bought twice from the tray.
  await untilStage(page, 1);
  const entry = (await h.entities(page, 'oBuyFood')).find((e) => e.crop === 1);
  for (const n of [1, 2]) await tapUntil(page, entry, (k) => window.pocketAcres.state().plants.length === k, n);
  await untilStage(page, 2);
  assert.equal((await h.state(page)).gold, 2);

  // Stage 2: once grown, one dragged onto the other.
  await h.waitFor(page, () => {
    const p = window.pocketAcres.entities('oFood');
    return p.length === 2 && p.every((f) => f.level === 1 && f.animating.length === 0);
  });
  const [a, c] = await h.entities(page, 'oFood');
  await h.drag(b, { x: c.x + 16, y: c.y + 16 }, { x: a.x + 16, y: a.y + 16 });
  await untilStage(page, 3);

  // Stages 3 and 4: the basket pulled over the plant and held there until it has four units.
  const button = await first(page, 'oBasket_button');
  const plant = await first(page, 'oFood');
  const from = await h.toClient(page, button.x, button.y);
  const over = await h.toClient(page, plant.x + 16, plant.y + 32);
  const near = await h.toClient(page, plant.x + 12, plant.y + 28);
  await h.touch(b.cdp, 'touchStart', from);
  await h.frames(page, 2);
  for (let i = 1; i <= 8; i++) {
    await h.touch(b.cdp, 'touchMove', { x: from.x + ((over.x - from.x) * i) / 8, y: from.y + ((over.y - from.y) * i) / 8 });
    await h.frames(page, 1);
  }
  for (let i = 0; i < 60 && (await h.state(page)).tomato <= 3; i++) {
    await h.touch(b.cdp, 'touchMove', i % 2 ? near : over);
    await h.frames(page, 5);
  }
  await h.touch(b.cdp, 'touchEnd', over);
  await untilStage(page, 5);

  // Stage 5: the middle customer, the only one there, buys; the gold comes to 6.
  const customer = await h.waitFor(page, () => window.pocketAcres.entities('oCustomer')
    .find((k) => k.number === 3 && k.y === 82 && k.unpayable === 0 && k.collected === 0 && k.animating.length === 0));
  await tapEntity(customer);
  await untilStage(page, 6);
  assert.equal((await h.state(page)).gold, 6);

  // Stages 6 to 8: the gold counter, the storage (it closes by itself), the shop.
  await untilStage(page, 7);
  await tapEntity(await first(page, 'oStorage'));
  await h.waitFor(page, () => window.pocketAcres.entities('oMenuStorage')[0].open === 1);
  await untilStage(page, 8);
  await tapEntity(await first(page, 'oShop'));
  await untilStage(page, 9);
  await h.frames(page, 30);

  // Stage 9: BUY LAND, free, then seven plots around the middle of the screen.
  assert.equal((await h.state(page)).landcost, 0);
  await tapEntity(await first(page, 'oBuyLand_button'));
  await h.waitFor(page, () => window.pocketAcres.state().landbuying === 1 &&
    window.pocketAcres.entities('oBuyland').some((m) => m.visible));
  for (let n = 3; n <= 9; n++) {
    s = await h.state(page);
    const cx = s.view.x + s.view.w / 2;
    const cy = s.view.y + s.view.h / 2;
    const markers = (await h.entities(page, 'oBuyland')).filter((m) => m.visible);
    assert.ok(markers.length > 0, `a marker for plot ${n}`);
    const m = markers.reduce((p, q) => (Math.hypot(q.x + 16 - cx, q.y + 16 - cy) < Math.hypot(p.x + 16 - cx, p.y + 16 - cy) ? q : p));
    await tapUntil(page, m, (k) => window.pocketAcres.entities('oSoil').length === k, n);
  }

  // Stage 10 and the end: the spotlight opens over the screen and the tutorial goes.
  await untilStage(page, -1);
  await h.frames(page, 2);
  s = await h.state(page);
  assert.equal(s.gold, 8);
  assert.equal(s.landcost, 150);
  assert.equal((await h.entities(page, 'oSoil')).length, 9);
  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-tutorial-end.png') });

  // The end's save reached IndexedDB: a reload brings the farm back without the tutorial.
  await h.waitFor(page, () => window.pocketAcres.syncPending === 0);
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  assert.equal(await stage(page), -1);
  s = await h.state(page);
  assert.equal(s.gold, 8);
  assert.equal(s.plants.length, 1);
  assert.equal((await h.entities(page, 'oSoil')).length, 9);
  assert.deepEqual(b.problems, []);
});
