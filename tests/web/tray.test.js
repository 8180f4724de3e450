// The plant tray on a phone: headless Chromium in a 390 x 844 touch screen, against the built
// page served on 127.0.0.1. A finger that starts a swipe on an entry's icon, up at its top row
// where the icon meets the tray's lip, scrolls the strip and leaves the field where it is.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;

// The day of the year in local time, 1 on the first of January, as the game counts it.
function dayOfYear(d) {
  return Math.round((new Date(d.getFullYear(), d.getMonth(), d.getDate()) - new Date(d.getFullYear(), 0, 1)) / 864e5) + 1;
}

before(async () => {
  server = await h.startServer();
  b = await h.startBrowser(h.PHONE);
}, { timeout: 60000 });

after(async () => {
  try {
    if (b) await b.close();
  } finally {
    if (server) await server.stop();
  }
}, { timeout: 60000 });

test('a swipe that starts on a tray icon scrolls the strip and leaves the view still', { timeout: 120000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  // A farm with one grown tomato keeps the first-run tutorial (which holds the strip still)
  // away, as a returning player's does; six crops are out, so the tray shows icons and prices.
  const plant = {
    obj: 'oTomato', x: 672, y: 192, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 1, foodcreatetime: 600, foodcreateammount: 1,
  };
  const plots = [[672, 192, 'oSoil'], [672, 224, 'oSoilempty']];
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: [plant] }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: plots.map(([x, y, obj]) => ({ obj, x, y, image_index: 0 })) }) + '\0',
    // Today's spin taken, so the wheel does not come up over the tray.
    'variables.ini': `[savegame]\ngold=200\nfoodunlocked=6\nlastspin=${dayOfYear(new Date())}\n`,
  });
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  await h.waitFor(page, () => window.pocketAcres.entities('oTutorial').length === 0);
  await h.frames(page, 30);

  const before = await h.state(page);
  assert.equal(before.view.w, 188);
  const strip0 = (await h.entities(page, 'oContFoodScroll'))[0];
  // The wheat, the first entry clear of the tray's left end, by the top row of its icon.
  const entry = (await h.entities(page, 'oBuyFood')).find((e) => e.crop === 2);
  assert.ok(entry && entry.unlocked === 1, 'the tray offers wheat');
  const from = { x: entry.x, y: entry.bbox_top + 1 };
  await h.drag(b, from, { x: from.x - 60, y: from.y }, 6);
  await h.frames(page, 30);

  const after = await h.state(page);
  const strip = (await h.entities(page, 'oContFoodScroll'))[0];
  assert.equal(after.view.x, before.view.x, 'the field stayed where it was');
  assert.ok(strip.x < strip0.x - 40, `the strip went with the finger: ${strip0.x} -> ${strip.x}`);
  assert.ok(strip.f_x < -40, `its offset from the tray: ${strip.f_x}`);
  assert.equal(after.gold, before.gold, 'a swipe buys nothing');
  assert.equal(after.plants.length, before.plants.length);

  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, 'web-phone-tray.png') });
  assert.deepEqual(b.problems, []);
});
