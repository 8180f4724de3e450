// The plant tray on a phone: headless Chromium in a 390 x 844 touch screen, against the built
// page served on 127.0.0.1. A finger that starts a swipe on an entry's icon, up at its top row
// where the icon meets the tray's lip, scrolls the strip and leaves the field where it is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;
h.phoneSession((started) => ({ server, b } = started));

test('a swipe that starts on a tray icon scrolls the strip and leaves the view still', { timeout: 120000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  // A farm with one grown tomato keeps the first-run tutorial (which holds the strip still)
  // away, as a returning player's does; six crops are out, so the tray shows icons and prices.
  await h.returningFarm(page, ['gold=200', 'foodunlocked=6', `lastspin=${h.dayOfYear(new Date())}`]);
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
