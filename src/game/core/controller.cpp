#include "game/core/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/datetime.h"
#include "game/core/display.h"
#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/rooms.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/market/boss.h"
#include "game/market/counters.h"
#include "game/market/unlock.h"
#include "game/rewards/rewards.h"
#include "game/save/saveload.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"
#include "game/ui/options.h"
#include "game/ui/tutorial.h"

namespace game {
namespace {

constexpr const char* kAlnum =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string glyphs(const char* head) { return std::string(head) + kAlnum; }

void build_fonts(eng::World& w) {
  GameState& g = gs();
  const eng::Assets& a = w.assets();
  const Pictures& p = pics();
  g.font1 = eng::make_font(a, p.sFont1, glyphs(" :.-,+/$!?"), -1);
  g.fontmoney = eng::make_font(a, p.sFontMoney, glyphs(" :.-,+/$!?"), -1);
  g.font2 = eng::make_font(a, p.sFont2, glyphs(" :.-,+/$!"), -1);
  g.fontgold = eng::make_font(a, p.sFontGold, glyphs(":.-,+$!"), -2);
  g.fontbig = eng::make_font(a, p.sFontBig, "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?", -2);
  g.fontbig2 = eng::make_font(a, p.sFontBig2,
                              std::string(":.-,+/$!?0123456789 ") +
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                              -2);
}

void for_each_stock(double (*f)(double)) {
  for (const CropInfo& c : crops()) {
    double* s = gs().stock(c.id);
    *s = f(*s);
  }
}

// The nine parallax layers, back to front: backdrop frame, share of the view's x that shifts
// the tiling grid, share of the drift `xx` added to it, vertical offset and opacity. Layer 4
// is the birds, whose frame is `birdindex`.
struct Layer {
  int frame;  // -1: the bird frame
  double view_share, drift_share, yoff, alpha;
};
constexpr Layer kLayers[] = {
    {4, 0.75, -1.0, 5, 1.0},      {3, 0.45, 0.0, 0, 1.0},  {8, 0.45, 1.0 / 1.5, 0, 0.5},
    {-1, 0.45, 1.5, 0, 0.4},      {2, 0.35, 0.0, 0, 1.0},  {1, 0.25, 0.0, 0, 1.0},
    {0, 0.15, 0.0, 0, 1.0},       {5, 0.1, 0.0, 0, 1.0},   {6, 0.07, 0.0, 0, 1.0},
};

}  // namespace

int level_bar_fill_width(double level, double levelneeded, int picture_w) {
  if (picture_w <= 0) return 0;
  if (levelneeded <= 0) return picture_w;
  const double share = level / levelneeded;
  if (!(share > 0)) return 0;  // also a NaN share
  return std::min(picture_w, int(std::floor(share * picture_w)));
}

// ---------------------------------------------------------------- oCont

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
  for_each_stock([](double) { return 0.0; });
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
  // 6.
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
  w.create<oRefreshCustomers>(x, y);
  w.create<oReset>(x, y);
  w.create<oBuylandCont>(x, y);
  w.create<oSellPlantCont>(x, y);
  w.create<oGemsHud>(x, y);
  w.create<oIntro>(0, 0);
  w.create<oCamera>(w.room_width() / 2.0 - w.view().w / 2.0, 0);
  w.create<oBasket_button>(x, y);
  w.create<oGoldhud>(0, 0);
  w.create<oFoodtray>(0, 0);
  w.create<oGrassCont>(0, 0);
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

  // 2. Chest.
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
  if (g.level >= g.levelneeded && allowed(w, Action::CallBoss)) w.create<oBoss>(0, 0);

  // 7.
  if (g.tomato > 3) g.customers_welcome = 1;

  // 8. Cap.
  for_each_stock([](double s) { return s > kStockCap ? kStockCap : s; });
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

void oCont::on_key(eng::Key k) {
  eng::World& w = world();
  GameState& g = gs();
  switch (k) {
    case eng::Key::R:
      w.restart();  // the save files stay as they are
      break;
    case eng::Key::Space:
      g.level = g.levelneeded;
      for_each_stock([](double s) { return s + 100; });
      break;
    case eng::Key::Ctrl:
      g.level = g.levelneeded;
      for_each_stock([](double) { return 0.0; });
      break;
    case eng::Key::S:
      w.create<oSpin>(-1000, 0);
      break;
    case eng::Key::Escape:
      // Escape writes the three save files first, as a save request would, so ending the game
      // this way loses nothing.
      save_now(w);
      w.end_game();
      break;
  }
}

void oCont::on_middle_press() {
  eng::World& w = world();
  const double mx = w.mouse_x(), my = w.mouse_y();
  if (!w.at<oSoil>(mx, my)) w.create<oSoilempty>(mx - 16, my - 16);
}

void oCont::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const eng::ViewRect& v = w.view();
  GameState& g = gs();

  // 1. The parallax backdrop.
  if (eng::SpriteId bg = pics().sBackground) {
    for (const Layer& l : kLayers) {
      const double frame = l.frame < 0 ? birdindex : l.frame;
      c.sprite_tiled(bg, frame, v.x * l.view_share + xx * l.drift_share, l.yoff, eng::kWhite, l.alpha);
    }
  }

  // 2. The ground, from the top of the field to the room's bottom.
  c.sprite_tiled_area(pics().sGround, 0, 0, 0, 0, kGroundTop, w.room_width(), w.room_height(),
                      eng::kWhite, 1);

  // 3. The level bar, hidden while a boss or the unlock page is here.
  if (allowed(w, Action::DrawLevelBar)) {
    const eng::SpriteId bar = pics().s_levelBar;
    if (const eng::Picture* p = w.assets().picture(bar)) {
      const double bx = v.x + v.w / 2 - 23, by = v.y + 15;
      c.sprite_part(bar, 0, 0, 0, p->w, p->h, bx, by, 1, 1, eng::kWhite, 1);
      const int fill = level_bar_fill_width(g.level, g.levelneeded, p->w);
      if (fill > 0) c.sprite_part(bar, 1, 0, 0, fill, p->h, bx, by, 1, 1, eng::kWhite, 1);
    }
  }
}

// ---------------------------------------------------------------- oCamera

void oCamera::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("pan", pan);
  v("speed_modifier", speed_modifier);
  v("smooth", smooth);
}

void oCamera::on_create() {
  speed_modifier = 0.15;
  smooth = 0.05;
  pan = 0;
  eng::World& w = world();
  x = w.room_width() / 2.0 - w.view().w / 2.0;
  w.view().x = x;
}

void oCamera::on_global_press() {
  eng::World& w = world();
  const double mx = w.mouse_x(), my = w.mouse_y();
  const eng::ViewRect& v = w.view();
  pan = (allowed(w, Action::Pan) && !w.at_exact<oButton>(mx, my) && my > kTopBand &&
         my < v.y + v.h - kBottomBand - gs().banner_h2)
            ? 1
            : 0;
  // A press on a plant picks it up in normal play, and pans while buying land or selling.
  for (auto& f : w.all<oFood>()) {
    if (f.bbox().contains(mx, my)) {
      pan = gate_mode() ? 1 : 0;
      break;
    }
  }
}

void oCamera::on_step() {
  if (pan != 1) return;
  eng::World& w = world();
  GameState& g = gs();
  eng::ViewRect& v = w.view();
  const double max_x = w.room_width() - v.w;
  if (w.mouse_pressed()) {
    g.drag_speedx = 0;
    g.dragx = w.mouse_x();
  }
  if (w.mouse_down()) {
    g.drag_speedx = (g.dragx - w.mouse_x()) * speed_modifier;
    v.x += g.drag_speedx;
  }
  if (g.drag_speedx != 0) {
    v.x += g.drag_speedx;
    // A glide stops dead at a room edge, with no bounce.
    if (v.x <= 0 || v.x >= max_x) g.drag_speedx = 0;
    g.drag_speedx *= 1 - smooth;
  }
  v.y = std::clamp(v.y, 0.0, std::max(0.0, double(w.room_height()) - v.h));
  v.x = std::clamp(v.x, 0.0, std::max(0.0, max_x));
}

}  // namespace game
