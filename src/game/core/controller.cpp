#include "game/core/controller.h"

#include <cmath>

#include "engine/datetime.h"
#include "game/core/fonts.h"
#include "game/core/gates.h"
#include "game/core/stocks.h"
#include "game/core/util.h"
#include "game/market/boss.h"
#include "game/rewards/rewards.h"
#include "game/rooms.h"

namespace game {

void oCont::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("birdindex", birdindex);
  v("xx", xx);
}

void oCont::on_create() {
  eng::World& w = world();
  GameState& g = gs();
  // Behind every other entity of the farm room.
  depth = 100000;

  // 1.
  clear_stocks();
  g.tomato = 1;
  g.customers_welcome = 0;
  // 2. Our pointer input never turns a double tap into a second-button press, so two quick
  // taps already are two ordinary presses.
  // 3.
  g.dropsound = 0;
  g.sound = 1;
  g.music = 1;
  g.landbuying = kModeNormal;
  // 4.
  play_sound(w, sfx().ambience, true);
  // 5.
  g.cust1 = g.cust2 = g.cust3 = g.cust4 = g.cust5 = 1;
  // 6. As if a sale had just been made.
  g.madesale = 1;
  set_timer(3, kSaleMemory);
  // 7.
  g.sellplantselected = 0;
  g.timesaved = g.secondsoffline = g.lastchest = g.secondssincelastchest = g.lastspin = 0;
  g.dragsprite = g.draglevel = g.doubleplant = g.goldbasket = 0;
  g.landcost = 150;
  // 8.
  build_fonts(w);
  // 9.
  g.gold = 4;
  g.gems = 0;
  g.foodunlocked = 1;
  g.level = 0;
  g.levelneeded = 10;
  // 10.
  birdindex = double(w.rng().choose({9, 10}));
  xx = 0;
  // 11.
  g.drag_speedx = 0;
  g.dragx = w.room_width() / 2.0 + 16;
  // 12.
  set_timer(2, 1);
  // 13. The standing entities. (Animations are built into the engine, so there is no shared
  // animation controller to create between the cover and the camera.)
  create_standing_entities(w, x, y);
  // 14.
  set_timer(0, 1);
}

void oCont::on_step() {
  eng::World& w = world();
  GameState& g = gs();
  const double now = w.now();
  const Sounds& s = sfx();

  // 1. Music: when no track plays, one of the three at random, once.
  if (!sound_playing(w, s.music1) && !sound_playing(w, s.music2) && !sound_playing(w, s.bgm))
    play_sound(w, w.rng().choose({s.music1, s.music2, s.bgm}));

  // 2. Chest. A chest moment later than now (the clock was set back) counts as now, as a stored
  // save moment does, so the chest is not withheld for as long as the clock was moved.
  if (g.lastchest > now) g.lastchest = now;
  g.secondssincelastchest = std::round(eng::seconds_between(g.lastchest, now));
  if (g.secondssincelastchest > kChestSeconds && g.foodunlocked > 2 &&
      !w.exists<oChest_notification>())
    w.create<oChest_notification>(x, y);

  // 3. New year: a day of the year below the last spin's day means the year turned.
  const int today = eng::day_of_year(now);
  if (today < g.lastspin) g.lastspin = today;

  // 4. Daily spin, rising from below the view. The controller has no picture of its own, so
  // the spin starts 32 units below the view's bottom edge.
  if (today > g.lastspin && g.foodunlocked > 2 && allowed(w, Action::OfferSpin) &&
      !w.exists<oSpin>()) {
    const eng::Picture* p = picture();
    const eng::ViewRect& v = w.view();
    w.create<oSpin>(v.x + v.w / 2, v.y + v.h + 32 + (p ? p->h : 0));
  }

  // 5.
  xx += 0.08;

  // 6. Boss.
  call_boss_when_due(w);

  // 7.
  if (g.tomato > 3) g.customers_welcome = 1;

  // 8. Cap.
  cap_stocks(kStockCap);
}

void oCont::on_timer(int n) {
  eng::World& w = world();
  switch (n) {
    case 0:
      birdindex = double(w.rng().choose({9, 10}));
      set_timer(0, int(w.rng().irange(5, 15)));
      break;
    case 2:
      // However many food icons land at once, at most one drop sound in any 2 frames.
      if (gs().dropsound == 1) {
        play_sound(w, w.rng().choose({sfx().box1, sfx().box2}));
        gs().dropsound = 0;
      }
      set_timer(2, 2);
      break;
    case 3:
      gs().madesale = 0;
      break;
    default:
      break;
  }
}

}  // namespace game
