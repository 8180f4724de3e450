// The menus in the web build on a phone: headless Chromium in a 390 x 844 touch screen at 3
// device pixels per CSS pixel. A saved farm with gold for land; a tap opens the shop, BUY LAND
// and a tap on a marker buy a plot, and RESET GAME in the options, answered YES on the in-game
// card, brings a new game, which a reload keeps. Where to tap comes from the game's entities.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;
h.phoneSession((started) => ({ server, b } = started));

async function one(page, kind) {
  const all = await h.entities(page, kind);
  assert.ok(all.length >= 1, `the farm has a ${kind}`);
  return all[0];
}

async function tapEntity(kind) {
  const e = await one(b.page, kind);
  await h.tap(b, h.centre(e).x, h.centre(e).y);
  return e;
}

// Until the panel of this kind is open (or shut) and has slid to rest.
async function panelAt(page, kind, open) {
  await h.waitFor(page, ([k, o]) => {
    const p = window.pocketAcres.entities(k)[0];
    return p && p.open === o && p.animating.length === 0 && Math.abs(p.y - (o ? p.openy : p.closey)) < 0.5;
  }, [kind, open]);
}

async function plots(page) {
  return (await h.entities(page, 'oSoil')).length;
}

test('on the phone, a tap opens the shop, BUY LAND buys a plot, and RESET answered YES brings a new game', { timeout: 180000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  // Sound starts with the first touch; the splash then gives way to the farm.
  let s = await h.state(page);
  await h.tap(b, s.view.x + s.view.w / 2, s.view.y + s.view.h / 2);
  await h.toFarm(page);

  // Two tomatoes on the two starting plots and gold for land, through the page's import.
  const start = (await h.entities(page, 'oSoil')).map((p) => [p.x, p.y]);
  assert.equal(start.length, 2, 'a new farm has two plots');
  const tomato = ([x, y]) => ({
    obj: 'oTomato', x, y, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 0, foodcreatetime: 600, foodcreateammount: 1,
  });
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: start.map(tomato) }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: start.map(([x, y], i) => ({ obj: 'oSoil', x, y, image_index: i })) }) + '\0',
    'variables.ini': '[savegame]\ngold=6100\n',
  });
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  s = await h.state(page);
  assert.equal(s.view.w, 188);
  assert.equal(s.gold, 6100);
  assert.equal(s.plants.length, 2);
  await h.frames(page, 60); // past the fade-in

  // A tap on the shop button opens the shop; BUY LAND starts the land mode.
  await tapEntity('oShop');
  await panelAt(page, 'oMenuShop', 1);
  await tapEntity('oBuyLand_button');
  await h.waitFor(page, () => window.pocketAcres.state().landbuying === 1);
  await panelAt(page, 'oMenuShop', 0);
  await h.waitFor(page, () => {
    const c = window.pocketAcres.entities('oBuylandCont')[0];
    return c.animating.length === 0 && window.pocketAcres.entities('oBuyland').length > 0;
  });

  // A tap on the marker nearest the middle of the screen buys its cell for the price shown.
  s = await h.state(page);
  const cx = s.view.x + s.view.w / 2;
  const cy = s.view.y + s.view.h / 2;
  const markers = (await h.entities(page, 'oBuyland')).filter((m) => m.visible);
  const marker = markers.reduce((a, m) => (Math.hypot(m.x + 16 - cx, m.y + 16 - cy) < Math.hypot(a.x + 16 - cx, a.y + 16 - cy) ? m : a));
  await h.tap(b, h.centre(marker).x, h.centre(marker).y);
  await h.waitFor(page, () => window.pocketAcres.entities('oSoil').length === 3);
  s = await h.state(page);
  assert.equal(s.gold, 6100 - 150);
  assert.equal(s.landcost, 150 + 90 + 2 * 3);
  assert.ok((await h.entities(page, 'oSoil')).some((p) => p.x === marker.x && p.y === marker.y), 'the plot stands where the marker was');

  // The land panel's close mark ends the mode.
  const land = await one(page, 'oBuylandCont');
  const mark = (await h.entities(page, 'oClose')).find((e) => e.id === land.close);
  await h.tap(b, h.centre(mark).x, h.centre(mark).y);
  await h.waitFor(page, () => window.pocketAcres.state().landbuying === 0 && window.pocketAcres.entities('oBuyland').length === 0);
  await h.waitFor(page, () => window.pocketAcres.entities('oBuylandCont')[0].animating.length === 0);

  // All five customers at rest in the row, every order inside the screen (a new game keeps
  // them away until its tutorial has come to the sale).
  const row = await h.waitFor(page, () => {
    const cs = window.pocketAcres.entities('oCustomer');
    const v = window.pocketAcres.state().view;
    const rest = cs.length === 5 && cs.every((c) => c.y === 82 && c.animating.length === 0 && c.image_alpha === 1 && c.destroy === 0);
    const inside = cs.every((c) => c.x - 15.5 >= v.x && c.x + 15.5 <= v.x + v.w);
    return rest && inside ? cs : null;
  });
  assert.deepEqual(row.map((c) => c.number).sort(), [1, 2, 3, 4, 5]);
  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-menus.png') });

  // RESET GAME in the options asks on the in-game card; YES deletes the farm and starts anew.
  await tapEntity('oOptions');
  await panelAt(page, 'oMenuOptions', 1);
  await tapEntity('oReset');
  const card = await h.waitFor(page, () => window.pocketAcres.state().card);
  assert.equal(card.text, 'Are you sure you want to Reset your save file? \r\n(This will delete all of your progress)');
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-reset-card.png') });
  const yes = card.buttons.find((k) => k.label === 'YES');
  assert.ok(yes, JSON.stringify(card));
  s = await h.state(page);
  await h.tap(b, s.view.x + yes.x + yes.w / 2, s.view.y + yes.y + yes.h / 2);
  await h.waitFor(page, () => window.pocketAcres.state().room === 'rSplash');
  assert.equal((await h.state(page)).card, null);
  await h.toFarm(page);
  s = await h.state(page);
  assert.equal(s.gold, 8, 'a new game\'s gold');
  assert.equal(s.plants.length, 0);
  assert.equal(await plots(page), 2);
  assert.equal((await h.entities(page, 'oTutorial')).length, 1, 'a new game begins with the tutorial');

  // The deletion reached IndexedDB: a reload brings the new game, not the old farm.
  await h.waitFor(page, () => window.pocketAcres.syncPending === 0);
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  s = await h.state(page);
  assert.equal(s.gold, 8);
  assert.equal(s.plants.length, 0);
  assert.equal(await plots(page), 2);
  assert.equal((await h.entities(page, 'oTutorial')).length, 1, 'and its tutorial again');
  assert.deepEqual(b.problems, []);
});
