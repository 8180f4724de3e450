#include "app/sim/bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/datetime.h"
#include "engine/fields.h"
#include "game/core/state.h"
#include "game/farm/basket.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/market/boss.h"
#include "game/market/customer.h"
#include "game/market/cutscene.h"
#include "game/market/unlock.h"
#include "game/rewards/chest.h"
#include "game/rewards/offers.h"
#include "game/rewards/spin.h"
#include "game/shop/land.h"
#include "game/shop/sellplant.h"
#include "game/shop/tray.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace sim {
namespace {

using game::gs;

struct Point {
  double x, y;
};
Point centre(const eng::Entity& e) {
  const eng::BBox b = e.bbox();
  return {(b.left + b.right + 1) / 2, (b.top + b.bottom + 1) / 2};
}

// Seconds a plant needs to fill up from what it holds.
double seconds_to_full(const game::oFood& p) {
  if (p.level < 1 || p.foodcreatetime <= 0) return 0;
  return std::max(0.0, p.foodlimit - p.foodinside) * p.foodcreatetime;
}

bool at_rest(const game::oCustomer& c) {
  return c.collected == 0 && c.leaving == 0 && c.y == game::oCustomer::kRestY && c.image_alpha >= 1;
}

// A panel, a mode or a card holds the farm: taps on the field would not reach it.
bool farm_held(eng::World& w) {
  for (auto& m : w.all<game::oMenuparent>())
    if (m.open != 0) return true;
  return gs().landbuying != game::kModeNormal || w.exists<game::oChest>() || w.exists<game::oSpin>() ||
         w.exists<game::oWatchAdAsk>() || w.exists<game::oCutscene>() ||
         w.exists<game::oFoodUnlocked>();
}

std::string clock_text(double seconds) {
  const long long s = std::llround(seconds);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lldd %02lld:%02lld:%02lld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
  return buf;
}

// What the farm holds and what its orders ask for, crop by crop, as a player reads the field,
// the orders and the storage.
struct Needs {
  std::map<int, double> need;    // asked for (the waiting orders, the boss's, or the next boss's) beyond the stock
  std::map<int, double> supply;  // what the plants hold when full
  std::map<int, int> plants, lone;  // plants; seedlings and level-1 plants (merge partners)
};

// Nobody asks for the crop and the storage holds plenty of it.
bool well_stocked(Needs& n, int c) { return n.need[c] == 0 && *gs().stock(c) >= 600; }

Needs read_needs(eng::World& w) {
  Needs n;
  for (auto& p : w.all<game::oFood>()) {
    const int c = int(p.i);
    ++n.plants[c];
    n.supply[c] += p.level < 1 ? 1 : game::production_for(int(p.level)).limit;
    if (p.level <= 1) ++n.lone[c];
  }
  std::map<int, double> asked;
  for (auto& c : w.all<game::oCustomer>())
    if (c.collected == 0 && c.leaving == 0 && c.y > 0 && game::valid_crop(c.wanted())) asked[c.wanted()] += c.wantnumber;
  // The boss asks for the newest crop: a player grows it all along the stage.
  if (const game::oBoss* b = w.first<game::oBoss>()) {
    if (b->collected == 0 && game::valid_crop(int(b->want))) asked[int(b->want)] += b->wantnumber;
  } else if (game::valid_crop(int(gs().foodunlocked))) {
    asked[int(gs().foodunlocked)] += game::boss_wantnumber(gs().foodunlocked);
  }
  for (auto& [c, a] : asked) n.need[c] = std::max(0.0, a - *gs().stock(c));
  return n;
}

}  // namespace

Bot::Bot(Simulator& s, const BotOptions& o) : s_(s), o_(o) {
  start_clock_ = stage_clock_ = s_.world().now();
}

void Bot::resume_from(const std::vector<BotRow>& rows, long long frames, double away, double start) {
  rows_ = rows;
  frames_ = frames;
  away_total_ = away;
  start_clock_ = start;
}

// ---------------------------------------------------------------- input

void Bot::frames(int n) {
  for (int i = 0; i < n; ++i) {
    s_.frames(1);
    ++frames_;
    ++stage_frames_;
    if (on_frame_) on_frame_();
  }
}

void Bot::press(double x, double y) {
  const eng::ViewRect& v = s_.world().view();
  s_.host().script_press(x - v.x, y - v.y);
}

void Bot::move(double x, double y) {
  const eng::ViewRect& v = s_.world().view();
  s_.host().script_move(x - v.x, y - v.y);
}

void Bot::release() { s_.host().script_release(); }

void Bot::tap(double x, double y) {
  press(x, y);
  frames(1);
  release();
  frames(1);
}

// A player leaves the game and comes back `seconds` later: the suspend notice (its frame saves),
// the clock moved on, and the frame of the return.
void Bot::away(double seconds) {
  s_.world().notify_suspend();
  frames(1);
  s_.platform().clock().add_seconds(seconds);
  away_total_ += seconds;
  stage_away_ += seconds;
  if (o_.log) *o_.log << "bot: away " << clock_text(seconds) << " at frame " << frames_ << "\n";
  frames(1);
}

// ---------------------------------------------------------------- the game

bool Bot::play() {
  eng::World& w = s_.world();
  // farmsim's advert service answers as its script says: for a bot that takes offers it has a
  // video ready whenever one is asked for (farmsim's `ad ready`).
  if (o_.ads) s_.platform().ads().set_ready(true);
  frames(2);
  last_unlocked_ = int(gs().foodunlocked);
  stage_clock_ = w.now();
  long long last_progress = frames_;
  double last_gold = gs().gold, last_unlock = gs().foodunlocked;
  int skips_without_progress = 0;
  while (true) {
    if (!rows_.empty() && rows_.back().crop >= o_.until) return true;
    if (frames_ > o_.max_frames) {
      error_ = "the game took more than " + std::to_string(o_.max_frames) + " frames";
      return false;
    }
    if (w.ended()) {
      error_ = "the game ended";
      return false;
    }
    note_unlock();
    if (!rows_.empty() && rows_.back().crop >= o_.until) return true;
    if (act()) {
      idle_rounds_ = 0;
    } else {
      wait_idle();
    }
    // A stall: many times away without a sale, a purchase or an unlock.
    if (gs().gold != last_gold || gs().foodunlocked != last_unlock) {
      last_gold = gs().gold;
      last_unlock = gs().foodunlocked;
      last_progress = frames_;
      skips_without_progress = 0;
    } else if (idle_rounds_ > 0 && frames_ - last_progress > 200000) {
      ++skips_without_progress;
      if (skips_without_progress > 1000) {
        error_ = "no sale or purchase for " + std::to_string(frames_ - last_progress) + " frames";
        return false;
      }
    }
  }
}

void Bot::note_unlock() {
  eng::World& w = s_.world();
  const int f = int(gs().foodunlocked);
  const bool finished = w.exists<game::oFinishedGame>();
  const int crop = finished ? 27 : f;
  if (crop <= last_unlocked_ || (finished && !rows_.empty() && rows_.back().crop == 27)) return;
  if (crop <= (rows_.empty() ? 1 : rows_.back().crop)) {
    last_unlocked_ = crop;
    return;
  }
  BotRow r;
  r.crop = crop;
  r.frames = stage_frames_;
  r.game_seconds = eng::seconds_between(stage_clock_, w.now());
  r.away_seconds = stage_away_;
  r.gold = gs().gold;
  r.gems = gs().gems;
  r.plots = int(w.count<game::oSoil>());
  for (auto& p : w.all<game::oFood>()) r.top_level = std::max(r.top_level, int(p.level));
  r.boss_want = crop - 1;
  r.boss_number = game::boss_wantnumber(crop - 1);
  rows_.push_back(r);
  if (o_.log)
    *o_.log << "bot: unlocked " << (crop == 27 ? "the finished page" : game::crop_name(crop)) << " at frame "
            << frames_ << ", in-game " << clock_text(eng::seconds_between(start_clock_, w.now())) << "\n";
  last_unlocked_ = crop;
  stage_frames_ = 0;
  stage_away_ = 0;
  stage_clock_ = w.now();
  if (crop == 5 || crop == 13 || crop == 26) shot_pending_ = crop;
}

void Bot::screenshot_at(int crop) {
  if (o_.shots.empty()) return;
  std::filesystem::create_directories(o_.shots);
  char name[32];
  std::snprintf(name, sizeof name, "farm_crop%02d.png", crop);
  s_.screenshot((std::filesystem::path(o_.shots) / name).string());
}

bool Bot::act() {
  if (s_.world().room_name() != "rFarm") {  // the splash
    frames(10);
    return true;
  }
  if (handle_adverts()) return true;
  if (handle_pages()) return true;
  if (shot_pending_ && !farm_held(s_.world())) {
    // Once the new row of customers stands.
    int standing = 0;
    for (auto& c : s_.world().all<game::oCustomer>()) standing += at_rest(c) ? 1 : 0;
    if (standing < 5 && ++shot_wait_ < 30) {
      frames(5);
      return true;
    }
    screenshot_at(shot_pending_);
    shot_pending_ = 0;
    shot_wait_ = 0;
  }
  if (handle_rewards()) return true;
  if (s_.world().exists<game::oTutorial>()) return handle_tutorial();
  if (farm_held(s_.world())) {
    // A panel the bot did not open (or one still sliding): close it as a player would.
    eng::World& w = s_.world();
    for (auto& m : w.all<game::oMenuparent>())
      if (m.open != 0)
        if (eng::Entity* c = w.get(m.close_mark)) {
          const Point p = centre(*c);
          tap(p.x, p.y);
          frames(25);
          return true;
        }
    frames(5);
    return true;
  }
  static const bool trace = std::getenv("PA_BOT_TRACE") != nullptr;
  auto did = [&](bool done, const char* what) {
    if (done && trace) std::cerr << "bot: " << frames_ << " " << what << " gold " << gs().gold << "\n";
    return done;
  };
  if (did(serve_boss(), "boss")) return true;
  if (did(sell(), "sell")) return true;
  if (did(harvest(false), "harvest")) return true;
  if (did(merge(), "merge")) return true;
  if (did(buy_seedling(), "seedling")) return true;
  if (did(buy_land(), "land")) return true;
  if (did(make_room(), "make room")) return true;
  if (did(open_storage_once(), "storage")) return true;
  return false;
}

// The advert cards: an interstitial is closed with its close control; a video is watched to
// its end (the 5 seconds it takes) when the bot takes offers, else closed.
bool Bot::handle_adverts() {
  eng::AdStandin& ads = s_.platform().ads();
  if (ads.interstitial_showing()) {
    ads.close_card();
    frames(1);
    return true;
  }
  if (ads.video_showing()) {
    frames(5 * 60);
    if (o_.ads) ads.end_video(true);
    else ads.close_card();
    frames(3);
    return true;
  }
  return false;
}

// The boss's scene (a tap closes it once it may), the unlock page and the finished page (they
// go by themselves).
bool Bot::handle_pages() {
  eng::World& w = s_.world();
  if (const game::oCutscene* c = w.first<game::oCutscene>()) {
    if (c->cont == 1 && c->scene == 1) {
      const eng::ViewRect& v = w.view();
      tap(v.x + v.w / 2, v.y + v.h / 2);
    }
    frames(10);
    return true;
  }
  if (w.exists<game::oFoodUnlocked>() || w.exists<game::oFinishedGame>()) {
    frames(10);
    return true;
  }
  return false;
}

// The daily spin and the chest.
bool Bot::handle_rewards() {
  eng::World& w = s_.world();
  const bool video_ready = s_.platform().ads().reward_status() == "Ready";
  auto tap_entity = [&](eng::EntityId id) {
    eng::Entity* e = w.get(id);
    if (!e || !e->visible) return false;
    const Point p = centre(*e);
    tap(p.x, p.y);
    return true;
  };
  if (game::oSpin* spin = w.first<game::oSpin>()) {
    game::oSpinWheel* wheel = spin->wheel();
    if (spin->tween && w.tweens().running(spin->tween)) {
      frames(10);
      return true;
    }
    if (wheel && wheel->spinning == 0 && spin->respin == 0) {
      const Point p = centre(*wheel);
      tap(p.x, p.y);
      frames(30);
      return true;
    }
    if (!spin->buttons_shown()) {
      frames(30);
      return true;
    }
    // The result: take the extra spin for a video while one is ready, else claim.
    const auto* play = dynamic_cast<game::oPlayAddButton*>(w.get(spin->PlayButton));
    if (o_.ads && spin->respin == 0 && video_ready && play && !play->spent() && play->visible) {
      tap_entity(spin->PlayButton);
      frames(2);
      return true;
    }
    if (!tap_entity(spin->OkButton)) frames(10);
    frames(5);
    return true;
  }
  if (game::oChest* chest = w.first<game::oChest>()) {
    if (w.tweens().running(chest->tween)) {
      frames(10);
      return true;
    }
    game::oChestSprite* cs = chest->chest_sprite();
    if (cs && cs->open == 0) {
      const Point p = centre(*cs);
      tap(p.x, p.y);
      frames(20);
      return true;
    }
    if (!chest->opened_and_still() || chest->payment_pending()) {
      frames(10);
      return true;
    }
    const auto* play = dynamic_cast<game::oPlayAddButton*>(w.get(chest->PlayButton));
    if (o_.ads && !chest->offers_spent() && video_ready && play && !play->spent() && play->visible) {
      tap_entity(chest->PlayButton);
      frames(2);
      return true;
    }
    // Done with it: a tap off the panel, on the sky at the view's top-left.
    const eng::ViewRect& v = w.view();
    tap(v.x + 4, v.y + 4);
    frames(30);
    return true;
  }
  if (const game::oChest_notification* n = w.first<game::oChest_notification>()) {
    if (!farm_held(w) && n->visible) {
      const Point p = centre(*n);
      tap(p.x, p.y);
      frames(25);
      return true;
    }
  }
  return false;
}

// The tutorial asks for one step at a time; the bot does the step its stage names.
bool Bot::handle_tutorial() {
  eng::World& w = s_.world();
  const game::oTutorial* t = w.first<game::oTutorial>();
  const int stage = int(t->stage);
  const eng::ViewRect& v = w.view();
  static const bool trace = std::getenv("PA_BOT_TRACE") != nullptr;
  if (trace)
    std::cerr << "bot: " << frames_ << " tutorial stage " << stage << " gold " << gs().gold << " mode "
              << gs().landbuying << " markers " << w.count<game::oBuyland>() << "\n";
  switch (stage) {
    case 1:
      if (tray_tap(1)) return true;
      break;
    case 2:
      if (merge()) return true;
      break;
    case 3:
    case 4:
      if (harvest(false)) return true;
      break;
    case 5:
      if (sell()) return true;
      break;
    case 7:
      if (const game::oStorage* b = w.first<game::oStorage>(); b && b->visible && b->open == 0) {
        const Point p = centre(*b);
        tap(p.x, p.y);
        frames(60);
        storage_seen_ = true;
        return true;
      }
      if (const game::oMenuStorage* m = w.first<game::oMenuStorage>(); m && m->open != 0) {
        tap(v.x + 4, v.y + v.h / 2);  // a press outside the panel closes it
        frames(30);
        return true;
      }
      break;
    case 8:
      if (const game::oShop* b = w.first<game::oShop>(); b && b->visible && b->open == 0 && b->opentut == 0) {
        const Point p = centre(*b);
        tap(p.x, p.y);
        frames(30);
        return true;
      }
      break;
    case 9:
      if (gs().landbuying == game::kModeNormal) {
        if (const game::oBuyLand_button* b = w.first<game::oBuyLand_button>(); b && b->visible) {
          const Point p = centre(*b);
          tap(p.x, p.y);
          frames(30);
          return true;
        }
      } else {
        // Only the markers the spotlight shows answer.
        for (auto& m : w.all<game::oBuyland>()) {
          const Point p = centre(m);
          if (m.visible) {
            tap(p.x, p.y);
            frames(12);
            return true;
          }
        }
      }
      break;
    default:
      break;
  }
  frames(10);
  return true;
}

bool Bot::serve_boss() {
  eng::World& w = s_.world();
  if (game::oBoss* b = w.first<game::oBoss>(); b && b->can_serve() && b->y == game::oBoss::kRestY) {
    const Point p = centre(*b);
    tap(p.x, p.y);
    frames(2);
    return true;
  }
  return false;
}

bool Bot::sell() {
  eng::World& w = s_.world();
  const game::oBoss* boss = w.first<game::oBoss>();
  for (auto& c : w.all<game::oCustomer>()) {
    if (!at_rest(c) || !c.payable()) continue;
    // What the boss waits for is kept for it.
    if (boss && boss->collected == 0 && c.wanted() == game::CropId(boss->want) &&
        *gs().stock(c.wanted()) - c.wantnumber < boss->wantnumber)
      continue;
    const Point p = centre(c);
    tap(p.x, p.y);
    return true;
  }
  return false;
}

// The basket swept over every plant that holds food, when one is full or when the field holds
// what a waiting order lacks.
bool Bot::harvest(bool only_full) {
  eng::World& w = s_.world();
  std::map<int, double> field;
  bool full = false, any = false;
  for (auto& p : w.all<game::oFood>()) {
    if (p.level < 1 || p.foodinside <= 0 || p.drag == 1) continue;
    any = true;
    field[int(p.i)] += p.foodinside;
    if (p.foodinside >= p.foodlimit) full = true;
  }
  if (!any) return false;
  bool useful = full;
  if (!useful && !only_full) {
    auto covers = [&](int crop, double want) {
      const double* s = gs().stock(crop);
      return s && *s < want && *s + field[crop] >= want;
    };
    for (auto& c : w.all<game::oCustomer>())
      if (at_rest(c) && covers(c.wanted(), c.wantnumber)) useful = true;
    if (const game::oBoss* b = w.first<game::oBoss>())
      if (covers(int(b->want), b->wantnumber)) useful = true;
    if (w.exists<game::oTutorial>()) useful = true;
  }
  if (!useful) return false;
  static const bool trace = std::getenv("PA_BOT_TRACE") != nullptr;
  if (trace)
    for (auto& p : w.all<game::oFood>())
      if (p.level >= 1 && p.foodinside > 0)
        std::cerr << "bot:   plant " << p.i << " level " << p.level << " at " << p.x << "," << p.y << " holds "
                  << p.foodinside << "/" << p.foodlimit << "\n";
  const game::oBasket_button* button = w.first<game::oBasket_button>();
  if (!button || w.exists<game::oBasket>()) return false;
  // Plants in reading order, so the sweep goes row by row.
  std::vector<Point> cells;
  for (auto& p : w.all<game::oFood>())
    if (p.level >= 1 && p.foodinside > 0) cells.push_back({p.x, p.y});
  std::sort(cells.begin(), cells.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  const Point bp = centre(*button);
  press(bp.x, bp.y);
  frames(1);
  for (const Point& c : cells) {
    move(c.x + 16, c.y + 32);
    frames(1);
  }
  release();
  frames(20);
  return true;
}

bool Bot::merge() {
  eng::World& w = s_.world();
  std::map<std::pair<int, int>, std::vector<game::oFood*>> groups;
  for (auto& p : w.all<game::oFood>()) {
    if (p.level < 1 || p.level > p.levelmax || p.drag == 1 || p.moving() || p.popping() || p.creation != 0)
      continue;
    groups[{int(p.i), int(p.level)}].push_back(&p);
  }
  for (auto& [key, list] : groups) {
    if (list.size() < 2) continue;
    const game::oFood* a = list[1];
    const game::oFood* b = list[0];
    press(a->x + 16, a->y + 16);
    frames(2);
    move((a->x + b->x) / 2 + 16, (a->y + b->y) / 2 + 18);
    frames(1);
    move(b->x + 16, b->y + 20);
    frames(2);
    release();
    frames(22);
    return true;
  }
  return false;
}

// A seedling of the crop the farm needs most, when a plot is free and the gold reaches it.
bool Bot::buy_seedling() {
  eng::World& w = s_.world();
  if (!w.exists<game::oSoilempty>()) return false;
  const int f = int(gs().foodunlocked);
  Needs n = read_needs(w);
  std::vector<std::pair<double, int>> ranked;
  for (int c = 1; c <= f && c <= game::kCrops; ++c) {
    double score = n.need[c] / (1 + n.supply[c]);
    // A crop without a plant comes first, unless the storage is full of it and nobody asks.
    if (n.plants[c] == 0 && !well_stocked(n, c)) score += 1e6;
    if (n.lone[c] % 2 == 1) score *= 1.5;  // a partner to merge with
    score += 1e-3 * c;                     // otherwise the dearer crop, which pays more
    ranked.push_back({score, c});
  }
  std::sort(ranked.rbegin(), ranked.rend());
  // The crop wanted most; gold short of its seedling is kept for it. When the tray cannot bring
  // its entry into sight (a panel dims the farm), the next one.
  for (auto [score, c] : ranked) {
    if (gs().gold < game::entry_cost(c, f)) return false;
    if (scroll_tray_to(c)) return tray_tap(c);
  }
  return false;
}

bool Bot::scroll_tray_to(int crop) {
  eng::World& w = s_.world();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const game::oBuyFood* entry = nullptr;
    for (auto& e : w.all<game::oBuyFood>())
      if (int(e.crop) == crop) entry = &e;
    const game::oFoodtray* tray = w.first<game::oFoodtray>();
    if (!entry || !tray) return false;
    const eng::ViewRect& v = w.view();
    double right = v.x + v.w - 2;
    if (const game::oButtonsTray2* b = w.first<game::oButtonsTray2>(); b && b->visible)
      right = b->bbox().left - 2;
    const double left = std::max(v.x + 64, tray->x + 4);
    const eng::BBox box = entry->bbox();
    if (box.left >= left && box.right <= right) return true;
    const double target = (left + right) / 2;
    const double d = std::clamp(target - (box.left + box.right) / 2, -120.0, 120.0);
    const double y = (box.top + box.bottom) / 2;
    const double x0 = v.x + v.w / 2 - d / 2;
    press(x0, y);
    frames(1);
    for (int k = 1; k <= 4; ++k) {
      move(x0 + d * k / 4, y);
      frames(1);
    }
    frames(30);
    release();
    for (int k = 0; k < 120; ++k) {
      const game::oContFoodScroll* strip = w.first<game::oContFoodScroll>();
      if (!strip || std::abs(strip->scroll_spd) < 0.05) break;
      frames(1);
    }
  }
  return false;
}

bool Bot::tray_tap(int crop) {
  eng::World& w = s_.world();
  if (!w.exists<game::oTutorial>() && !scroll_tray_to(crop)) return false;
  for (auto& e : w.all<game::oBuyFood>())
    if (int(e.crop) == crop) {
      if (e.unlocked != 1 || gs().gold < e.cost) return false;
      const Point p = centre(e);
      const double gold = gs().gold;
      static const bool trace = std::getenv("PA_BOT_TRACE") != nullptr;
      if (trace) std::cerr << "bot:   tray entry " << crop << " at " << p.x << "," << p.y << "\n";
      tap(p.x, p.y);
      frames(2);
      return gs().gold != gold;
    }
  return false;
}

// More land, from the shop's BUY LAND, on cells that keep the field inside the view.
bool Bot::buy_land() {
  eng::World& w = s_.world();
  if (land_full_ || w.exists<game::oSoilempty>() || gs().gold < gs().landcost) return false;
  const eng::ViewRect& v = w.view();
  const game::oFoodtray* tray = w.first<game::oFoodtray>();
  const double bottom = (tray ? tray->y : v.y + v.h - 40) - 8;
  auto fits = [&](const game::oBuyland& m) {
    return m.x >= v.x + 8 && m.x + 32 <= v.x + v.w - 8 && m.y >= v.y + 120 && m.y + 32 <= bottom;
  };
  if (gs().landbuying == game::kModeNormal) {
    const game::oShop* shop = w.first<game::oShop>();
    if (!shop || !shop->visible) return false;
    const Point p = centre(*shop);
    tap(p.x, p.y);
    frames(25);
    const game::oBuyLand_button* b = w.first<game::oBuyLand_button>();
    if (!b) return false;
    const Point q = centre(*b);
    tap(q.x, q.y);
    frames(30);
  }
  bool bought = false;
  for (int k = 0; k < 4 && gs().landbuying == game::kModeBuyLand && gs().gold >= gs().landcost; ++k) {
    // The free cell nearest the middle of the field.
    double sx = 0, sy = 0;
    int n = 0;
    for (auto& p : w.all<game::oSoil>()) {
      sx += p.x;
      sy += p.y;
      ++n;
    }
    const double mx = n ? sx / n : v.x + v.w / 2, my = n ? sy / n : v.y + v.h / 2;
    const game::oBuyland* best = nullptr;
    double bd = 1e18;
    for (auto& m : w.all<game::oBuyland>()) {
      if (!fits(m)) continue;
      const double d = (m.x - mx) * (m.x - mx) + (m.y - my) * (m.y - my);
      if (d < bd) {
        bd = d;
        best = &m;
      }
    }
    if (!best) {
      land_full_ = true;  // the view holds no more plots
      break;
    }
    const double before = gs().gold;
    tap(best->x + 16, best->y + 16);
    frames(12);
    bought = bought || gs().gold < before;
  }
  if (gs().landbuying == game::kModeBuyLand) {
    if (const game::oBuylandCont* panel = w.first<game::oBuylandCont>())
      if (eng::Entity* c = w.get(panel->close_mark)) {
        const Point p = centre(*c);
        tap(p.x, p.y);
      }
    frames(35);
  }
  return bought;
}

// A crop that waiting orders ask for has no plant, no plot is free and the gold does not reach
// more land: a plant of a crop the farm has twice (or one nobody waits for) is sold to make room.
bool Bot::make_room() {
  eng::World& w = s_.world();
  if (w.count<game::oFood>() < 2) return false;
  Needs n = read_needs(w);
  // The crop most short of what is asked, when its plants could not fill the gap in one go.
  int target = 0;
  double best = 0;
  for (auto& [c, need] : n.need) {
    if (need <= n.supply[c]) continue;
    const double score = need / (1 + n.supply[c]) + (n.plants[c] == 0 ? 1e6 : 0);
    if (score > best) {
      best = score;
      target = c;
    }
  }
  if (!target) return false;
  // Short of room (no free plot, no land to be had), or, for a crop the farm lacks altogether,
  // short of the gold for its seedling.
  const double gap = game::entry_cost(target, gs().foodunlocked) - gs().gold;
  const bool no_room = !w.exists<game::oSoilempty>() && (gs().gold < gs().landcost || land_full_);
  const bool no_gold = gap > 0 && n.plants[target] == 0;
  if (!(no_room && gap <= 0) && !no_gold) return false;
  // A plant whose crop nobody needs and the storage holds plenty of, or, for a crop the farm lacks
  // altogether, one of a crop it has twice: the cheapest that covers the gold still missing.
  auto spare = [&](int c) {
    return c != target && (well_stocked(n, c) || (n.need[c] == 0 && n.plants[c] >= 2 && *gs().stock(c) >= 200));
  };
  auto better = [&](const game::oFood& p, const game::oFood* v) {
    if (!v) return true;
    const bool covers = p.price >= gap, v_covers = v->price >= gap;
    if (covers != v_covers) return covers;
    return covers ? p.price < v->price : p.price > v->price;
  };
  const game::oFood* victim = nullptr;
  for (auto& p : w.all<game::oFood>()) {
    if (p.level < 1 || p.moving() || p.popping() || !spare(int(p.i))) continue;
    if (better(p, victim)) victim = &p;
  }
  if (!victim && n.plants[target] == 0)
    for (auto& p : w.all<game::oFood>()) {
      if (p.level < 1 || p.moving() || p.popping() || int(p.i) == target || n.plants[int(p.i)] < 2) continue;
      if (better(p, victim)) victim = &p;
    }
  if (!victim) return false;
  const eng::EntityId id = victim->id();
  const game::oShop* shop = w.first<game::oShop>();
  if (!shop || !shop->visible) return false;
  Point p = centre(*shop);
  tap(p.x, p.y);
  frames(25);
  if (const game::oSellPlant_button* b = w.first<game::oSellPlant_button>()) {
    p = centre(*b);
    tap(p.x, p.y);
    frames(30);
  }
  if (gs().landbuying != game::kModeSellPlants) return true;
  if (eng::Entity* v = w.get(id)) {
    p = centre(*v);
    tap(p.x, p.y);
    frames(3);
  }
  if (const game::oSellPlantCont* panel = w.first<game::oSellPlantCont>()) {
    if (eng::Entity* b = w.get(panel->sell_button); b && gs().sellplantselected == id) {
      p = centre(*b);
      tap(p.x, p.y);
      frames(5);
    }
  }
  if (const game::oSellPlantCont* panel = w.first<game::oSellPlantCont>(); panel && gs().landbuying != 0)
    if (eng::Entity* c = w.get(panel->close_mark)) {
      p = centre(*c);
      tap(p.x, p.y);
    }
  frames(35);
  return true;
}

// A look at the storage once, as the first minutes of a game teach.
bool Bot::open_storage_once() {
  eng::World& w = s_.world();
  if (storage_seen_) return false;
  storage_seen_ = true;
  const game::oStorage* b = w.first<game::oStorage>();
  if (!b || !b->visible) return false;
  const Point p = centre(*b);
  tap(p.x, p.y);
  frames(40);
  if (const game::oMenuStorage* m = w.first<game::oMenuStorage>())
    if (eng::Entity* c = w.get(m->close_mark)) {
      const Point q = centre(*c);
      tap(q.x, q.y);
    }
  frames(25);
  return true;
}

// Nothing to do: wait for what moves to settle, for seedlings to grow; otherwise go away until
// the plants are full.
void Bot::wait_idle() {
  eng::World& w = s_.world();
  ++idle_rounds_;
  bool busy = w.exists<game::oBasket>() || w.exists<game::oFoodcollected>();
  for (auto& p : w.all<game::oFood>())
    if (p.level < 1 || p.moving() || p.popping() || p.creation != 0) busy = true;
  for (auto& c : w.all<game::oCustomer>())
    if (!at_rest(c) && c.number != 3) busy = true;
  if (const game::oBoss* b = w.first<game::oBoss>(); b && (b->y != game::oBoss::kRestY || b->collected != 0))
    busy = true;
  if (busy && idle_rounds_ < 40) {
    frames(15);
    return;
  }
  double s = 0;
  for (auto& p : w.all<game::oFood>()) s = std::max(s, seconds_to_full(p));
  s = std::clamp(std::ceil(s), 60.0, 6 * 3600.0);
  away(s);
  idle_rounds_ = 0;
}

// ---------------------------------------------------------------- the table

std::string balance_table(const std::vector<BotRow>& rows) {
  std::ostringstream o;
  char line[256];
  std::snprintf(line, sizeof line, "| %-12s | %9s | %13s | %13s | %10s | %5s | %5s | %5s | %-16s |\n", "unlock",
                "frames", "in-game time", "time away", "gold", "gems", "plots", "level", "boss's order");
  o << line;
  o << "|--------------|-----------|---------------|---------------|------------|-------|-------|-------|------------------|\n";
  long long frames = 0;
  double game = 0, away = 0;
  for (const BotRow& r : rows) {
    frames += r.frames;
    game += r.game_seconds;
    away += r.away_seconds;
    const char* name = r.crop == 27 ? "CONGRATS!" : game::crop_name(r.crop);
    std::string order = std::to_string(int(r.boss_number)) + " " +
                        (game::valid_crop(int(r.boss_want)) ? game::crop(int(r.boss_want))->stock : "?");
    std::snprintf(line, sizeof line, "| %2d %-9s | %9lld | %13s | %13s | %10.0f | %5.0f | %5d | %5d | %-16s |\n",
                  r.crop, name ? name : "?", r.frames, clock_text(r.game_seconds).c_str(),
                  clock_text(r.away_seconds).c_str(), r.gold, r.gems, r.plots, r.top_level, order.c_str());
    o << line;
  }
  std::snprintf(line, sizeof line, "| %-12s | %9lld | %13s | %13s |\n", "total", frames, clock_text(game).c_str(),
                clock_text(away).c_str());
  o << line;
  return o.str();
}

// ---------------------------------------------------------------- the command line

namespace {

constexpr const char* kNotebook = "bot.tsv";

// The bot keeps its own notes beside a continued game's save: its rows so far, its frames, its
// time away and the clock it stopped at.
struct Notebook {
  std::vector<BotRow> rows;
  long long frames = 0;
  double away = 0, start = 0, clock = 0;
  bool found = false;
};

Notebook read_notebook(const std::string& dir) {
  Notebook n;
  std::ifstream f(std::filesystem::path(dir) / kNotebook);
  if (!f) return n;
  std::string tag;
  while (f >> tag) {
    if (tag == "game") {
      f >> n.frames >> n.away >> n.start >> n.clock;
      n.found = true;
    } else if (tag == "row") {
      BotRow r;
      f >> r.crop >> r.frames >> r.game_seconds >> r.away_seconds >> r.gold >> r.gems >> r.plots >> r.top_level >>
          r.boss_want >> r.boss_number;
      if (f) n.rows.push_back(r);
    }
  }
  return n;
}

void write_notebook(const std::string& dir, const Bot& b, double clock) {
  std::ofstream f(std::filesystem::path(dir) / kNotebook);
  f.precision(17);
  f << "game " << b.frames_run() << ' ' << b.away_total() << ' ' << b.start_clock() << ' ' << clock << '\n';
  for (const BotRow& r : b.rows())
    f << "row " << r.crop << ' ' << r.frames << ' ' << r.game_seconds << ' ' << r.away_seconds << ' ' << r.gold
      << ' ' << r.gems << ' ' << r.plots << ' ' << r.top_level << ' ' << r.boss_want << ' ' << r.boss_number
      << '\n';
}

int parse_unlock(const std::string& v) {
  if (v == "finished" || v == "CONGRATS!" || v == "congrats") return 27;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (end != v.c_str() && *end == 0) return n >= 2 && n <= 27 ? int(n) : 0;
  for (int c = 1; c <= game::kCrops; ++c)
    if (v == game::crop(c)->stock) return c >= 2 ? c : 0;
  return 0;
}

}  // namespace

int bot_main(int argc, char** argv) {
  SimOptions so;
  BotOptions bo;
  bool now_given = false, quiet = false;
  so.platform.now = eng::system_now();
  auto fail = [](const std::string& m) {
    std::cerr << "farmsim: " << m << "\n"
              << "usage: farmsim --bot [--bot-seed N] [--bot-until UNLOCK] [--bot-ads yes|no] "
                 "[--bot-shots DIR] [--bot-quiet] [--save-dir DIR] [--now DAYS]\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--bot") {
    } else if (a == "--bot-seed") {
      char* end = nullptr;
      if (!value(v)) return fail("--bot-seed needs a whole number");
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != 0) return fail("--bot-seed needs a whole number");
      bo.seed = so.seed = n;
    } else if (a == "--bot-until") {
      if (!value(v) || !(bo.until = parse_unlock(v))) return fail("--bot-until takes a crop (2 to 26 or its name) or finished");
    } else if (a == "--bot-ads") {
      if (!value(v) || (v != "yes" && v != "no")) return fail("--bot-ads takes yes or no");
      bo.ads = v == "yes";
    } else if (a == "--bot-shots") {
      if (!value(bo.shots)) return fail("--bot-shots needs a folder");
    } else if (a == "--bot-quiet") {
      quiet = true;
    } else if (a == "--save-dir") {
      if (!value(v)) return fail("--save-dir needs a folder");
      so.platform.save_dir = v;
    } else if (a == "--now") {
      if (!value(v) || !eng::parse_real(v, so.platform.now)) return fail("--now needs days since 30 December 1899");
      now_given = true;
    } else {
      return fail("unknown option '" + a + "' for the bot");
    }
  }
  Notebook nb;
  if (so.platform.save_dir) {
    std::filesystem::create_directories(*so.platform.save_dir);
    nb = read_notebook(*so.platform.save_dir);
    // A continued game goes on from the moment it stopped.
    if (nb.found && !now_given) so.platform.now = nb.clock;
  }
  Simulator s(so);
  if (!quiet) bo.log = &std::cerr;
  Bot bot(s, bo);
  if (nb.found) bot.resume_from(nb.rows, nb.frames, nb.away, nb.start);
  const bool ok = bot.play();
  const double clock = s.world().now();
  std::string e;
  std::ostringstream sink;
  s.run_line("quit", sink, e);  // closing the game saves it
  if (so.platform.save_dir) write_notebook(*so.platform.save_dir, bot, clock);
  std::cout << "seed " << bo.seed << ", adverts " << (bo.ads ? "yes" : "no") << "\n" << balance_table(bot.rows());
  if (!ok) {
    std::cerr << "farmsim: the bot stopped: " << bot.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace sim
