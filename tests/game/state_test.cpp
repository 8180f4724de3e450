// The crop catalogue's lookups and the game-wide record.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "engine/fields.h"
#include "game/core/state.h"

namespace {

using game::CropId;

// Starts from each catalogue row and looks it up again by stock, kind and picture, so a lookup
// that stops at another row's equal name fails here.
TEST(Catalogue, EveryCropMapsBothWays) {
  std::set<std::string> stocks, kinds, pictures;
  for (const auto& c : game::crops()) {
    ASSERT_TRUE(game::valid_crop(c.id));
    EXPECT_EQ(game::crop_by_stock(c.stock), c.id);
    EXPECT_EQ(game::crop_by_kind(c.kind), c.id);
    EXPECT_EQ(game::crop_by_picture(c.picture), c.id);
    // Frames count from 0 while crops count from 1: crop 1 has frame 0, crop 26 has frame 25.
    EXPECT_EQ(game::crop_frame(c.id), c.id - 1);
    // Compares addresses, so the lookup has to return the catalogue's own row; the loop variable
    // must stay a reference for this to hold.
    EXPECT_EQ(game::crop(c.id), &c);
    stocks.insert(c.stock);
    kinds.insert(c.kind);
    pictures.insert(c.picture);
  }
  // A set drops repeats, so 26 entries also means that no two crops share a name.
  EXPECT_EQ(stocks.size(), 26u);
  EXPECT_EQ(kinds.size(), 26u);
  EXPECT_EQ(pictures.size(), 26u);
}

TEST(Catalogue, TableRows) {
  struct Row {
    CropId id;
    const char *stock, *kind, *picture, *name;
  } rows[] = {
      {1, "tomato", "oTomato", "sTomato", "TOMATO"},
      {10, "chilli", "oChilli", "sChilli", "CHILLI"},
      {19, "sugarcane", "oSugarcane", "sSugarcane", "SUGERCANE"},  // spelled so on screen
      {26, "peach", "oPeach", "sPeach", "PEACH"},
  };
  for (const Row& r : rows) {
    const game::CropInfo* c = game::crop(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->stock, r.stock);
    EXPECT_STREQ(c->kind, r.kind);
    EXPECT_STREQ(c->picture, r.picture);
    EXPECT_STREQ(game::crop_name(r.id), r.name);
  }
}

// 0 and 27 sit just outside the valid range 1 to 26. Lookups by number answer with null, except
// the frame, which answers -1.
TEST(Catalogue, NumbersOutsideTheRangeNameNoCrop) {
  for (CropId c : {0, -1, 27, 100}) {
    EXPECT_EQ(game::crop(c), nullptr);
    EXPECT_EQ(game::crop_name(c), nullptr);
    EXPECT_EQ(game::gs().stock(c), nullptr);
    EXPECT_EQ(game::crop_frame(c), -1);
  }
  // The on-screen spelling in lower case is not a stock name; the stock is "sugarcane".
  EXPECT_FALSE(game::crop_by_stock("sugercane"));
  EXPECT_EQ(game::gs().stock("nothing"), nullptr);
}

// The record is shared by the whole process, so the test resets it before relying on starting
// values and again after changing them.
TEST(GameState, StocksReachableByNumberAndName) {
  game::reset_state();
  game::GameState& g = game::gs();
  *g.stock(19) += 5;
  EXPECT_EQ(g.sugarcane, 5);
  EXPECT_EQ(g.stock("sugarcane"), &g.sugarcane);
  EXPECT_EQ(*g.stock(1), 1);  // the seed: one tomato
  EXPECT_EQ(g.gold, 4);
  EXPECT_EQ(g.levelneeded, 10);
  EXPECT_EQ(g.landcost, 150);
  game::reset_state();
}

// The catalogue names each crop's stock, the record keeps it: a name spelled differently in
// one of them would leave a crop without a stock.
TEST(GameState, EveryCropsStockIsASavedValueOfItsOwn) {
  std::set<const double*> seen;
  for (const auto& c : game::crops()) {
    SCOPED_TRACE(c.stock);
    const double* s = game::gs().stock(c.id);
    ASSERT_NE(s, nullptr);
    // Looking up by name and by number must reach the same double, not just equal values.
    EXPECT_EQ(game::gs().stock(c.stock), s);
    EXPECT_TRUE(seen.insert(s).second);
    bool saved = false;
    // Compares the text of the names, then the member's address, so a row with the right name but
    // another crop's member fails.
    for (const game::StateRow& r : game::state_record())
      if (r.saved && r.name == std::string(c.stock)) saved = &(game::gs().*r.number()) == s;
    EXPECT_TRUE(saved);
  }
}

// Tools find a value by its name, the settings file by its key: each names one value only.
TEST(GameState, EveryRowNamesOneMemberUnderANameOfItsOwn) {
  std::set<std::string> names;
  std::set<const void*> members;
  game::GameState& g = game::gs();
  for (const game::StateRow& r : game::state_record()) {
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    // Members differ in type, so the visitor reduces each to its address; a second row on the same
    // member makes the insert fail.
    std::visit([&](const auto& v) { EXPECT_TRUE(members.insert(&(g.*v.member)).second) << r.name; },
               r.value);
    if (r.saved) {
      EXPECT_NE(r.number(), nullptr) << r.name;  // only numbers are saved
    }
  }
}

TEST(GameState, FieldsByName) {
  game::reset_state();
  auto describe = [](eng::FieldVisitor& v) { game::gs().describe(v); };
  EXPECT_TRUE(eng::set_field(describe, "gold", "250"));
  EXPECT_EQ(game::gs().gold, 250);
  EXPECT_TRUE(eng::set_field(describe, "peach", "3"));
  EXPECT_EQ(game::gs().peach, 3);
  // Text that is not a number is refused, as is an unknown name on the next line.
  EXPECT_FALSE(eng::set_field(describe, "gold", "lots"));
  EXPECT_FALSE(eng::set_field(describe, "nosuchfield", "1"));
  const std::string json = eng::fields_json(describe);
  // The quotes and colon make each match a whole key, not part of a longer name.
  for (const char* f : {"\"tomato\":", "\"landbuying\":", "\"BANNER_ID\":", "\"view_ratio\":"})
    EXPECT_NE(json.find(f), std::string::npos) << f;
  game::reset_state();
}

}  // namespace
