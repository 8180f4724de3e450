// The soak: a seeded random player plays a game in progress for a long run of frames in the
// sanitizer build (taps anywhere, on what is on screen and on the buttons: the menus, land,
// selling, the boosters, the chest, the spin and the advert offers; drags, long presses, the
// developer keys, clock jumps forward and back, going to the background, advert events and
// answers to the questions), and after every frame the farm is checked: no NaN or infinity in any field,
// every saved value within its range (stocks 0 to 999, gold and gems not negative), one
// customer per slot, bounded numbers of entities, timers and tweens. Every kRoundTrip frames,
// and after anything that saves, the farm is saved, loaded into a fresh game and must come back
// equal. PA_SOAK_FRAMES and PA_SOAK_SEED change the run (scripts/soak runs a million frames).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "fuzz/farm_checks.h"
#include "game/core/state.h"
#include "game/ui/tutorial.h"

namespace {

using farmcheck::Problems;

long long env_number(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoll(v) : fallback;
}

constexpr int kRoundTrip = 50;
// The golden farm's save moment, two days on: its plants have grown meanwhile.
constexpr double kStart = 46190.5;

class Player {
 public:
  Player(uint64_t seed, long long frames) : rng_(seed), frames_left_(frames) {
    game_ = farmcheck::load_game(farmcheck::golden_farm(), kStart, seed);
  }

  // Plays until the frames are used up or a check fails; returns the failure, with the last
  // actions that led to it.
  std::string play() {
    while (frames_left_ > 0) {
      act();
      if (!failure_.empty()) return failure_;
    }
    return "";
  }
  long long frames_played() const { return played_; }
  const std::map<std::string, long long>& counts() const { return counts_; }

 private:
  eng::World& w() { return game_->world(); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string num(double v) {
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
  }

  // A script line, as farmsim takes it; a refused line (no question to answer) changes nothing.
  void line(const std::string& l) {
    log(l);
    std::ostringstream out;
    std::string error;
    game_->run_line(l, out, error);
  }

  void log(const std::string& l) {
    recent_.push_back(std::to_string(played_) + ": " + l);
    if (recent_.size() > 40) recent_.pop_front();
  }

  void fail(const Problems& p, const char* what) {
    std::ostringstream o;
    o << "the last actions:\n";
    for (const std::string& l : recent_) o << "  " << l << "\n";
    o << what << " after frame " << played_ << ":\n";
    for (size_t i = 0; i < p.size() && i < 10; ++i) o << "  " << p[i] << "\n";
    failure_ = o.str();
  }

  // One frame, then every check.
  void frame() {
    if (frames_left_ <= 0 || !failure_.empty()) return;
    game_->frames(1);
    --frames_left_;
    ++played_;
    Problems p = farmcheck::non_finite(w());
    for (std::string& s : farmcheck::live_bounds(w())) p.push_back(s);
    // After a restart (R, or the reset's YES) the record holds its seeds until the farm room
    // has loaded the farm again; nothing is saved meanwhile.
    const bool farm = w().room_name() == "rFarm";
    if (farm)
      for (std::string& s : farmcheck::out_of_range(w(), true)) p.push_back(s);
    if (!p.empty()) return fail(p, "an unsound farm");
    if (++since_round_trip_ >= kRoundTrip && farm) round_trip();
  }

  void round_trip() {
    // A new game's tutorial saves nothing until its end (its free land stage holds a price of
    // 0, which no file may hold): its farm is checked once it is over.
    if (w().exists<game::oTutorial>()) return;
    // Files written while a credit waits for its cut would hold the food before it; the
    // next frame's files are the farm's.
    if (farmcheck::credit_pending(w())) {
      since_round_trip_ = kRoundTrip;
      return;
    }
    since_round_trip_ = 0;
    ++counts_["round trips"];
    Problems p = farmcheck::round_trip(w(), true);
    if (!p.empty()) fail(p, "a farm that does not load back equal");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // What a player taps on purpose: the menus' buttons and rows, the land markers, selling,
  // the boosters, the chest, the spin, the advert offers, the customers, the tray and the plants.
  static const std::vector<const eng::KindInfo*>& buttons() {
    static const std::vector<const eng::KindInfo*> kinds = [] {
      std::vector<const eng::KindInfo*> k;
      for (const char* name :
           {"oOptions", "oShop", "oStorage", "oClose", "oSave", "oSound", "oMusic", "oReset", "oBuyGems",
            "oRemoveAds", "oBuyLand_button", "oBuyland", "oSellPlant_button", "oSellButton", "oBuyFood",
            "oDoublePlant", "oGoldBasket", "oChest", "oChest_notification", "oWatchAdAsk", "oPlayAddButton",
            "oRefreshCustomers", "oRefreshCustomerAd", "oAdCustomers", "oSpin", "oSpinWheel", "oCustomer",
            "oFood"})
        if (const eng::KindInfo* i = eng::find_kind(name)) k.push_back(i);
      return k;
    }();
    return kinds;
  }
  static bool is_button(const eng::Entity& e) {
    for (const eng::KindInfo* k : buttons())
      if (e.kind().is_a(*k)) return true;
    return false;
  }

  // A point in view units, anywhere on the view or on something drawn there (with `aimed`,
  // on something a player taps on purpose).
  std::pair<double, double> somewhere(bool aimed = false) {
    const eng::ViewRect& v = w().view();
    if (!aimed && pick(3) == 0) return {uniform(0, v.w), uniform(0, v.h)};
    // The middle of a living entity in sight: a plant, a plot, a customer, a button, a marker,
    // a panel's row, a card's button.
    std::vector<eng::BBox> boxes;
    for (const auto& e : w().entities()) {
      if (!e || !e->alive() || (aimed && !is_button(*e))) continue;
      const eng::BBox b = e->bbox();
      if (b.empty()) continue;
      const double cx = (b.left + b.right + 1) / 2 - v.x, cy = (b.top + b.bottom + 1) / 2 - v.y;
      if (cx >= 0 && cx < v.w && cy >= 0 && cy < v.h) boxes.push_back(b);
    }
    if (boxes.empty()) return {uniform(0, v.w), uniform(0, v.h)};
    const eng::BBox& b = boxes[size_t(pick(int(boxes.size())))];
    return {(b.left + b.right + 1) / 2 - v.x, (b.top + b.bottom + 1) / 2 - v.y};
  }

  void act() {
    const int roll = pick(100);
    if (roll < 35) {  // a tap, on a button or a plant for half of them
      const bool aimed = pick(2) == 0;
      ++counts_[aimed ? "taps on buttons" : "taps"];
      auto [x, y] = somewhere(aimed);
      line("vpress " + num(x) + " " + num(y));
      frames(1 + pick(3));
      line("release");
      frames(1 + pick(20));
    } else if (roll < 55) {  // a drag: a plant onto another, the field sideways, the basket
      ++counts_["drags"];
      auto [x, y] = somewhere();
      auto [tx, ty] = somewhere();
      line("vpress " + num(x) + " " + num(y));
      frames(1);
      const int steps = 2 + pick(20);
      for (int i = 1; i <= steps; ++i) {
        line("vmove " + num(x + (tx - x) * i / steps) + " " + num(y + (ty - y) * i / steps));
        frames(1);
      }
      line("release");
      frames(1 + pick(40));
    } else if (roll < 62) {  // a long press
      ++counts_["long presses"];
      auto [x, y] = somewhere();
      line("vpress " + num(x) + " " + num(y));
      frames(30 + pick(90));
      line("release");
      frames(1 + pick(10));
    } else if (roll < 66) {  // a developer key
      ++counts_["keys"];
      static const char* keys[] = {"SPACE", "CTRL", "S", "R"};
      line(std::string("key ") + keys[pick(pick(10) == 0 ? 4 : 3)]);
      frames(1 + pick(30));
    } else if (roll < 70) {  // the clock jumps: a moment, an hour, a day, a month, or back
      ++counts_["clock jumps"];
      static const double jumps[] = {1, 59, 3600, 86400, 86400 * 31, -3600, -86400};
      line("clock " + std::string(pick(7) >= 5 ? "" : "+") + num(jumps[pick(7)]));
      frames(1 + pick(10));
    } else if (roll < 73) {  // to the background and back (the suspend saves)
      ++counts_["suspends"];
      line("suspend");
      frames(1);
      line("resume");
      if (w().room_name() == "rFarm") round_trip();
      frames(1 + pick(10));
    } else if (roll < 80) {  // advert events
      ++counts_["ad events"];
      static const char* ads[] = {"ready", "notready", "watch", "close"};
      line(std::string("ad ") + ads[pick(4)]);
      frames(1 + pick(20));
    } else if (roll < 86) {  // a question answered
      ++counts_["answers"];
      line(pick(2) ? "dialog yes" : "dialog no");
      frames(1 + pick(5));
    } else if (roll < 88) {  // the developer's presses: a level up, an empty plot
      ++counts_["right and middle presses"];
      auto [x, y] = somewhere();
      const eng::ViewRect& v = w().view();
      line(std::string(pick(2) ? "rpress " : "mpress ") + num(x + v.x) + " " + num(y + v.y));
      frames(1);
      line("release");
      frames(1 + pick(5));
    } else {  // the game left to run
      frames(1 + pick(120));
    }
  }

  std::mt19937_64 rng_;
  long long frames_left_;
  long long played_ = 0;
  int since_round_trip_ = 0;
  std::unique_ptr<sim::Simulator> game_;
  std::deque<std::string> recent_;
  std::string failure_;
  std::map<std::string, long long> counts_;
};

TEST(Soak, ARandomPlayerNeverLeavesTheFarmUnsound) {
  const long long frames = env_number("PA_SOAK_FRAMES", 100000);
  const uint64_t seed = uint64_t(env_number("PA_SOAK_SEED", 1));
  Player p(seed, frames);
  const std::string failure = p.play();
  EXPECT_EQ(failure, "") << "reproduce: PA_SOAK_SEED=" << seed << " PA_SOAK_FRAMES=" << frames;
  std::cout << "soak: seed " << seed << ", " << p.frames_played() << " frames";
  for (const auto& [what, n] : p.counts()) std::cout << ", " << n << " " << what;
  std::cout << "\n";
}

}  // namespace
