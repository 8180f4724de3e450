// The daily spin and a rewarded video on a phone: headless Chromium in a 390 x 844 touch
// screen, against the built page served on 127.0.0.1. The wheel is spun by a finger, a video
// is watched to its end on the advert stand-in's card for an extra spin, and the prize of that
// spin is claimed.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server;
let b;
h.phoneSession((started) => ({ server, b } = started));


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
  await h.returningFarm(page, ['gold=20', 'gems=0', 'foodunlocked=3', `lastspin=${h.dayOfYear(new Date()) - 1}`]);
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
  assert.equal((await h.state(page)).lastspin, h.dayOfYear(new Date()), 'the day\'s spin is used up');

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
