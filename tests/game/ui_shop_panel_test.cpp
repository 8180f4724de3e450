// The shop panel's own rules: the entries riding on it, its turning rays, the tutorial's shop
// step, and the mock purchases with their gates, messages and looks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "farm_fixture.h"
#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/market/counters.h"
#include "game/market/unlock.h"
#include "game/rewards/boosters.h"
#include "game/ui/menus.h"
#include "game/ui/shop_panel.h"
#include "game/ui/tutorial.h"

namespace {

using farm_test::Farm;
using game::oMenuShop;

// A tutorial that stays at the stage a test gives it.
class ShopTutorial : public game::oTutorial {
  ENG_KIND(ShopTutorial, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
};

oMenuShop& panel(Farm& f) {
  return *f.w().first<oMenuShop>();
}
game::oShop& shop_button(Farm& f) {
  return *f.w().first<game::oShop>();
}
const std::vector<std::string>& messages(Farm& f) {
  return f.g.simulator().platform().dialogs().messages();
}

// The shop as a press on its button leaves it: the button wishes it open and so does the panel,
// then it has had time to slide in.
void open_shop(Farm& f) {
  shop_button(f).open = 1;
  panel(f).open = 1;
  f.frames(25);
}

// A tap on an entry's press area: a gem pack's plate is round its icon, the REMOVE ADS bar lies
// just above its position.
void tap_entry(Farm& f, const eng::Entity& e) {
  const bool bar = e.kind().is_a(game::oRemoveAds::static_kind());
  f.g.tap_at(e.x, bar ? e.y - 10 : e.y);
}

template <class T>
T& entry(Farm& f) {
  T* e = f.w().first<T>();
  EXPECT_NE(e, nullptr);
  return *e;
}

struct Purchase {
  const char* kind;
  const char* message;
  double gems;
};
const Purchase kPurchases[] = {
    {"oBuyGems30", "99c Spent", 30},
    {"oBuyGems100", "$2.99 Spent", 100},
    {"oRemoveAds", "Ads removed, $5 paid", 0},
};

eng::Entity& entry_named(Farm& f, const char* kind) {
  const eng::KindInfo* k = eng::find_kind(kind);
  EXPECT_NE(k, nullptr) << kind;
  for (auto& e : f.w().all_of(*k)) return e;
  ADD_FAILURE() << "no " << kind;
  return *f.w().first<oMenuShop>();
}

TEST(ShopPurchases, TheFarmRoomHoldsEachOnceFromItsStart) {
  Farm f;
  for (const Purchase& p : kPurchases) {
    SCOPED_TRACE(p.kind);
    EXPECT_EQ(f.w().all_of(*eng::find_kind(p.kind)).to_vector().size(), 1u);
  }
}

TEST(ShopPurchases, EveryPressShowsItsMessageAndAddsItsGemsAgain) {
  for (const Purchase& p : kPurchases) {
    SCOPED_TRACE(p.kind);
    Farm f;
    open_shop(f);
    const double gems = f.gs().gems;
    for (int n = 1; n <= 3; ++n) {
      tap_entry(f, entry_named(f, p.kind));
      ASSERT_EQ(messages(f).size(), size_t(n));
      EXPECT_EQ(messages(f).back(), p.message);
      EXPECT_EQ(f.gs().gems, gems + n * p.gems);
    }
    EXPECT_TRUE(f.g.simulator().platform().dialogs().waiting().empty());
  }
}

TEST(ShopPurchases, RemoveAdsLeavesTheAdvertsAsTheyWere) {
  Farm f;
  eng::AdStandin& ads = f.g.simulator().platform().ads();
  ads.set_ready(true);
  ads.banner_add("b", 1);
  struct Snapshot {
    bool banner, hidden, video;
    int banner_h, interstitials, rewards;
    std::string reward, interstitial, banner_unit, reward_unit;
    double gs_banner_h, gs_banner_h2;
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [&] {
    return Snapshot{ads.banner_added(),  ads.banner_hidden(),       ads.video_showing(),
                    ads.banner_height(), ads.interstitials_shown(), ads.rewards_shown(),
                    ads.reward_status(), ads.interstitial_status(), ads.banner_unit(),
                    ads.reward_unit(),   f.gs().banner_h,           f.gs().banner_h2};
  };
  open_shop(f);
  const Snapshot before = snap();
  tap_entry(f, entry<game::oRemoveAds>(f));
  f.frames(30);
  ASSERT_EQ(messages(f), std::vector<std::string>{"Ads removed, $5 paid"});
  EXPECT_TRUE(snap() == before);
}

TEST(ShopPurchases, TheTutorialAndTheUnlockPageRefuseThem) {
  struct Gate {
    const char* name;
    std::function<void(Farm&)> raise;
  } gates[] = {
      {"tutorial", [](Farm& f) { f.w().create<ShopTutorial>(0, 0).stage = 8; }},
      {"unlock page", [](Farm& f) { f.w().create<game::oFoodUnlocked>(-900, -900); }},
  };
  for (const Gate& g : gates)
    for (const Purchase& p : kPurchases) {
      SCOPED_TRACE(std::string(g.name) + " " + p.kind);
      Farm f;
      open_shop(f);
      const double gems = f.gs().gems;
      g.raise(f);
      tap_entry(f, entry_named(f, p.kind));
      EXPECT_TRUE(messages(f).empty());
      EXPECT_EQ(f.gs().gems, gems);
    }
}

TEST(ShopPurchases, TheShopsOwnGatesLetThemThrough) {
  // The open shop dims the farm and is an open panel itself; neither gate stops a purchase.
  Farm f;
  open_shop(f);
  f.w().first<game::oBlackPixel>()->shade = 1;
  ASSERT_TRUE(game::holds(f.w(), game::Gate::MenuOpen));
  EXPECT_TRUE(game::allowed(f.w(), game::Action::BuyGems));
  tap_entry(f, entry<game::oBuyGems30>(f));
  EXPECT_EQ(messages(f), std::vector<std::string>{"99c Spent"});
}

TEST(ShopPanel, TheTutorialsShopStepEndsOnceTheButtonHasMarkedIt) {
  struct Case {
    double stage, opentut, after;
  } cases[] = {{8, 0, 8}, {8, 1, 9}, {7, 1, 7}, {9, 1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " opentut " << c.opentut);
    Farm f;
    auto& t = f.w().create<ShopTutorial>(0, 0);
    t.stage = c.stage;
    shop_button(f).opentut = c.opentut;
    f.frames(1);
    EXPECT_EQ(t.stage, c.after);
    f.frames(5);
    EXPECT_EQ(t.stage, c.after);
  }
}

// Each entry's place from the panel's centre.
struct Place {
  const char* kind;
  double dx, dy;
};
const Place kPlaces[] = {
    {"oDoublePlant", -37, -6}, {"oGoldBasket", 37, -6}, {"oBuyGems30", -37, 80},
    {"oBuyGems100", 37, 80},   {"oRemoveAds", 0, 137},
};

void expect_on_panel(Farm& f) {
  const oMenuShop& p = panel(f);
  for (const Place& pl : kPlaces) {
    SCOPED_TRACE(pl.kind);
    const eng::Entity& e = entry_named(f, pl.kind);
    EXPECT_EQ(e.x, p.x + pl.dx);
    EXPECT_EQ(e.y, p.y + pl.dy);
    EXPECT_LT(e.depth, p.depth);  // in front of it
  }
  const game::oGoldShop& gold = entry<game::oGoldShop>(f);
  EXPECT_EQ(gold.x, p.x);
  EXPECT_EQ(gold.y, p.bbox().top + 21);
}

TEST(ShopPanel, EntriesFollowItEveryFrame) {
  Farm f;
  EXPECT_EQ(f.w().count<game::oGoldShop>(), 1);
  EXPECT_EQ(f.w().count<game::oDoublePlant>(), 1);
  EXPECT_EQ(f.w().count<game::oGoldBasket>(), 1);
  expect_on_panel(f);
  // Through an opening, frame by frame.
  shop_button(f).open = 1;
  panel(f).open = 1;
  for (int i = 0; i < 25; ++i) {
    f.frames(1);
    expect_on_panel(f);
  }
  // Wherever the panel is put, and when the view moves.
  panel(f).y = 300;
  f.w().view().x -= 64;
  f.frames(1);
  expect_on_panel(f);
}

TEST(ShopPanel, ItStartsBelowTheViewAndOpensToItsHeight) {
  Farm f;
  const oMenuShop& p = panel(f);
  const eng::ViewRect& v = f.w().view();
  const eng::Picture* pic = p.picture();
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(p.openy, v.y + v.h / 2 + 64);
  EXPECT_EQ(p.closey, v.y + v.h + pic->h / 2.0 + 10);
  EXPECT_EQ(p.y, p.closey);
  EXPECT_GT(p.bbox().top, v.y + v.h);  // out of sight
}

TEST(ShopPanel, RaysTurnBehindItWhileItIsOpen) {
  Farm f;
  oMenuShop& p = panel(f);
  f.frames(1);
  EXPECT_EQ(p.spiral, 0);
  const double rot = p.rot;
  f.frames(10);
  EXPECT_NEAR(p.rot, rot - 3, 1e-9);
  open_shop(f);
  EXPECT_EQ(p.spiral, 1);
  shop_button(f).open = 0;
  p.open = 0;
  f.frames(1);
  EXPECT_EQ(p.spiral, 0);
}

TEST(ShopLooks, GemIconsPlayRestOnTheirLastFrameAndPlayAgain) {
  Farm f;
  auto& pack = entry<game::oBuyGems30>(f);
  const int last = pack.frame_count() - 1;
  ASSERT_GT(last, 0);
  // Wait for the icon to play, then for the start of its rest.
  int i = 0;
  while (pack.image_speed == 0 && i++ < 100) f.frames(1);
  while (pack.image_speed != 0 && i++ < 200) f.frames(1);
  ASSERT_EQ(pack.image_speed, 0);
  EXPECT_EQ(pack.image_index, last);
  f.frames(59);
  EXPECT_EQ(pack.image_speed, 0);
  EXPECT_EQ(pack.image_index, last);
  f.frames(1);
  EXPECT_EQ(pack.image_speed, game::GemPack::kIconSpeed);
  EXPECT_LT(pack.image_index, 1);
}

TEST(ShopLooks, SparklesStartRoundTheGemIconsEvery10To25Frames) {
  Farm f;
  open_shop(f);
  std::map<eng::EntityId, bool> seen;
  for (auto& s : f.w().all<game::oSparkle2>()) seen[s.id()] = true;
  std::map<eng::EntityId, std::vector<int>> starts;  // pack -> frames of its sparkles
  for (int frame = 0; frame < 400; ++frame) {
    f.frames(1);
    for (auto& s : f.w().all<game::oSparkle2>()) {
      if (seen[s.id()]) continue;
      seen[s.id()] = true;
      const game::GemPack* from = nullptr;
      const std::vector<const game::GemPack*> packs = {&entry<game::oBuyGems30>(f),
                                                       &entry<game::oBuyGems100>(f)};
      for (const game::GemPack* k : packs)
        if (std::abs(std::hypot(s.x - k->x, s.y - k->y) - 20) < 1e-6) from = k;
      ASSERT_NE(from, nullptr) << "a sparkle away from the icons";
      EXPECT_EQ(s.image_speed, 0.3);
      EXPECT_EQ(s.sprite, f.w().assets().sprite("sSparkle2"));
      EXPECT_LT(s.depth, from->depth);
      starts[from->id()].push_back(frame);
    }
  }
  ASSERT_EQ(starts.size(), 2u);
  for (const auto& [pack, frames] : starts) {
    ASSERT_GE(frames.size(), 400u / 25 - 1);
    for (size_t k = 1; k < frames.size(); ++k) {
      EXPECT_GE(frames[k] - frames[k - 1], 10);
      EXPECT_LE(frames[k] - frames[k - 1], 25);
    }
  }
}

TEST(ShopLooks, EveryEntryTextHasItsGlyphs) {
  // A character the font lacks is skipped when drawn: "99c" would read "99".
  const game::GameState& g = game::gs();
  Farm f;
  struct Text {
    const eng::Font* font;
    const char* text;
  } texts[] = {
      {&g.fontbig2, "30 GEMS"},    {&g.fontbig2, "100 GEMS"},  {&g.fontbig2, "REMOVE ADS"},
      {&g.fontbig2, "LVL2 SEEDS"}, {&g.fontbig2, "2X BASKET"}, {&g.fontmoney, "99c"},
      {&g.font1, "99c"},           {&g.fontmoney, "$2.99"},    {&g.font1, "$2.99"},
      {&g.fontmoney, "$5"},
  };
  for (const Text& t : texts)
    for (const char* c = t.text; *c; ++c)
      EXPECT_GE(t.font->frame_of[uint8_t(*c)], 0) << t.text << ": '" << *c << "'";
}

}  // namespace
