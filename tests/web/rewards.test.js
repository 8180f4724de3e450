// The daily spin and a rewarded video on a phone: headless Chromium in a 390 x 844 touch
// screen, against the built page served on 127.0.0.1. The wheel is spun by a finger, a video
// is watched to its end on the advert stand-in's card for an extra spin, and the prize of that
// spin is claimed.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;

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

// The day of the year in local time, 1 on the first of January, as the game counts it.
function dayOfYear(d) {
  return Math.round((new Date(d.getFullYear(), d.getMonth(), d.getDate()) - new Date(d.getFullYear(), 0, 1)) / 864e5) + 1;
}

async function shot(page, name) {
  fs.mkdirSync(h.RESULTS, { recursive: true });
  await page.screenshot({ path: path.join(h.RESULTS, `web-phone-${name}.png`) });
}

async function button(page, sprite) {
  return (await h.entities(page, 'oPlayAddButton')).find((e) => e.sprite === sprite);
}

// Until the wheel has come to rest and offers its buttons.
async function wheelAtRest(page) {
  await h.waitFor(page, () => {
    const pa = window.pocketAcres;
    const w = pa.entities('oSpinWheel')[0];
    const ok = pa.entities('oPlayAddButton').find((e) => e.sprite === 'sAccept');
    return w && w.curspd === 0 && ok && ok.visible && ok.image_alpha === 1;
  });
}

test('the daily spin is spun by touch, a video watched to its end spins again, and the prize is claimed', { timeout: 240000 }, async () => {
  const { page } = b;
  await h.loadGame(page, server.url);
  // A returning player's farm (one grown tomato) from the third crop on, whose last spin was
  // yesterday: the wheel comes up on the farm.
  const plant = {
    obj: 'oTomato', x: 672, y: 192, image_index: 2, creation: 0, level: 1, levelmax: 9, growtime: 120,
    foodlimit: 1, foodinside: 1, foodcreatetime: 600, foodcreateammount: 1,
  };
  const plots = [[672, 192, 'oSoil'], [672, 224, 'oSoilempty']];
  await page.evaluate((files) => window.pocketAcres.importSave(files), {
    'objects.sav': JSON.stringify({ ROOT: [plant] }) + '\0',
    'objects2.sav': JSON.stringify({ ROOT: plots.map(([x, y, obj]) => ({ obj, x, y, image_index: 0 })) }) + '\0',
    'variables.ini': `[savegame]\ngold=20\ngems=0\nfoodunlocked=3\nlastspin=${dayOfYear(new Date()) - 1}\n`,
  });
  await page.reload();
  await h.waitFor(page, () => window.pocketAcres.ready);
  await h.toFarm(page);
  await h.waitFor(page, () => window.pocketAcres.entities('oSpin').length === 1);
  await h.frames(page, 30); // the panel's way in
  await shot(page, 'spin-wheel');

  // A finger on the wheel spins it; it comes to rest on a multiple of 45 degrees.
  const wheel = (await h.entities(page, 'oSpinWheel'))[0];
  await h.tap(b, h.centre(wheel).x, h.centre(wheel).y);
  await h.waitFor(page, () => window.pocketAcres.entities('oSpinWheel')[0].curspd !== 0);
  await wheelAtRest(page);
  const rest = (await h.entities(page, 'oSpinWheel'))[0];
  assert.equal(rest.rot % 45, 0, `the wheel rests on a prize: ${rest.rot}`);

  // "Spin again?" with a video: the stand-in's card plays it with a countdown and a close
  // control that is always there; at the countdown's end the video counts as watched.
  await h.waitFor(page, () => window.pocketAcres.state().advert.reward_ready);
  const video = await button(page, 'sPlayAd');
  assert.ok(video && video.visible, 'a video is offered for another spin');
  await h.tap(b, h.centre(video).x, h.centre(video).y);
  await h.waitFor(page, () => window.pocketAcres.state().advert.showing === 'rewarded');
  await h.frames(page, 10);
  await shot(page, 'rewarded-card');
  const card = (await h.state(page)).advert;
  assert.ok(card.close && card.frames_left > 0, 'the card shows its close control and its countdown');
  assert.equal((await h.entities(page, 'oSpin'))[0].respin, 0, 'nothing is granted before the video ends');
  await h.waitFor(page, () => window.pocketAcres.state().advert.showing === 'none');
  await h.waitFor(page, () => {
    const spin = window.pocketAcres.entities('oSpin')[0];
    return spin && spin.respin === 1;
  });
  assert.equal((await h.state(page)).lastspin, dayOfYear(new Date()), 'the day\'s spin is used up');

  // The extra spin, and its prize claimed.
  await wheelAtRest(page);
  const w = (await h.entities(page, 'oSpinWheel'))[0];
  const prize = (await h.entities(page, 'oSpinRewards')).find((r) => r.id === w.chosen);
  assert.ok(prize, 'one prize stands at the bottom');
  assert.equal((await button(page, 'sPlayAd')).visible, false, 'one extra spin a day');
  const gold = (await h.state(page)).gold;
  const gems = (await h.state(page)).gems;
  const ok = await button(page, 'sAccept');
  await h.tap(b, h.centre(ok).x, h.centre(ok).y);
  await h.waitFor(page, () => window.pocketAcres.entities('oSpin').length === 0);
  const end = await h.state(page);
  if (prize.sprite === 'iSpinGold') {
    assert.equal(end.gold, gold + prize.value);
    assert.equal(end.gems, gems);
  } else {
    assert.equal(end.gems, gems + prize.value);
    assert.equal(end.gold, gold);
  }
  await h.frames(page, 30);
  await shot(page, 'spin-claimed');
  assert.deepEqual(b.problems, []);
});
