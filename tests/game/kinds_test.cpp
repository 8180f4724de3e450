// The game's kinds as the engine knows them: each declared once, from its subsystem's list,
// found by its name, in its place in the kind tree, listing the fields its rules read.
#include "game/kinds.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "game/harness.h"

namespace {

// One expected entry of the kind tree, read by the first test below. `kind` is the key for the
// lookup by name, and the other two strings are compared by content with what the engine and the
// subsystem lists report, so spelling and case must match exactly.
struct TreeRow {
  const char* kind;
  // The immediate parent only: oSoilempty names oSoil here, and oSoil in turn names Entity.
  const char* parent;
  const char* subsystem;
};

// The game's kind tree: every kind, its parent and the subsystem whose list declares it.
const TreeRow kTree[] = {
    {"oHud", "Entity", "core"},
    {"oDisplay", "Entity", "core"},
    {"oSplash", "Entity", "core"},
    {"oIntro", "Entity", "core"},
    {"oCont", "Entity", "core"},
    {"oCamera", "Entity", "core"},
    {"oBlackPixel", "Entity", "core"},
    {"oParticle", "Entity", "core"},
    {"oCreateparticle", "oParticle", "core"},
    {"o_merge_particle", "oParticle", "core"},
    {"oDust", "oParticle", "core"},
    {"oPoof", "oParticle", "core"},
    {"oSparkle", "oParticle", "core"},
    {"oSparkle2", "oParticle", "core"},
    {"oSparkle1", "oParticle", "core"},
    {"oLeafparticle", "Entity", "core"},
    {"oGrassCont", "Entity", "core"},
    {"oCloudCont", "Entity", "core"},
    {"oClouds", "Entity", "core"},
    {"oGrass", "Entity", "core"},
    {"oOntop", "Entity", "core"},

    {"oFood", "Entity", "farm"},
    {"oTomato", "oFood", "farm"},
    {"oWheat", "oFood", "farm"},
    {"oCorn", "oFood", "farm"},
    {"oPotato", "oFood", "farm"},
    {"oCarrot", "oFood", "farm"},
    {"oEggplant", "oFood", "farm"},
    {"oPumpkin", "oFood", "farm"},
    {"oCucumber", "oFood", "farm"},
    {"oBeetroot", "oFood", "farm"},
    {"oChilli", "oFood", "farm"},
    {"oCabbage", "oFood", "farm"},
    {"oGarlic", "oFood", "farm"},
    {"oCelery", "oFood", "farm"},
    {"oCapsicum", "oFood", "farm"},
    {"oKiwi", "oFood", "farm"},
    {"oLemon", "oFood", "farm"},
    {"oWatermelon", "oFood", "farm"},
    {"oApple", "oFood", "farm"},
    {"oSugarcane", "oFood", "farm"},
    {"oGrapes", "oFood", "farm"},
    {"oCherries", "oFood", "farm"},
    {"oBanana", "oFood", "farm"},
    {"oStrawberry", "oFood", "farm"},
    {"oPineapple", "oFood", "farm"},
    {"oPear", "oFood", "farm"},
    {"oPeach", "oFood", "farm"},
    {"oSoil", "Entity", "farm"},
    {"oSoilempty", "oSoil", "farm"},
    {"oSoilBack", "Entity", "farm"},
    {"oBasket_button", "Entity", "farm"},
    {"oBasket", "Entity", "farm"},
    {"oFoodcollected", "Entity", "farm"},

    {"oCustomer", "Entity", "market"},
    {"oGoldhud", "oHud", "market"},
    {"oGemsHud", "oHud", "market"},
    {"oGoldeditmode", "Entity", "market"},
    {"oGoldShop", "Entity", "market"},
    {"oGoldCollected", "Entity", "market"},
    {"oGoldSprayup", "Entity", "market"},
    {"oGoldsprayup2", "Entity", "market"},
    {"oBoss", "Entity", "market"},
    {"oCutscene", "Entity", "market"},
    {"oFoodUnlocked", "Entity", "market"},
    {"oFinishedGame", "Entity", "market"},

    {"oFoodtray", "Entity", "shop"},
    {"oTray_Top", "Entity", "shop"},
    {"oTrayTop", "Entity", "shop"},
    {"oContFoodScroll", "Entity", "shop"},
    {"oBuyFood", "Entity", "shop"},
    {"oButtonsTray2", "Entity", "shop"},
    {"oBuylandCont", "Entity", "shop"},
    {"oSellPlantCont", "Entity", "shop"},
    {"oBuyLand_button", "Entity", "shop"},
    {"oBuyland", "Entity", "shop"},
    {"oSellPlant_button", "Entity", "shop"},
    {"oSellButton", "Entity", "shop"},

    {"oSaveLoad", "Entity", "save"},

    {"oButton", "Entity", "ui"},
    {"oOptions", "oButton", "ui"},
    {"oShop", "oButton", "ui"},
    {"oStorage", "oButton", "ui"},
    {"oMenuparent", "Entity", "ui"},
    {"oMenuOptions", "oMenuparent", "ui"},
    {"oMenuStorage", "oMenuparent", "ui"},
    {"oMenuShop", "oMenuparent", "ui"},
    {"oClose", "Entity", "ui"},
    {"oSave", "Entity", "ui"},
    {"oSound", "Entity", "ui"},
    {"oMusic", "Entity", "ui"},
    {"oReset", "Entity", "ui"},
    {"oStorageFood", "Entity", "ui"},
    {"oBuyGems30", "Entity", "ui"},
    {"oBuyGems100", "Entity", "ui"},
    {"oRemoveAds", "Entity", "ui"},
    {"oTutorial", "Entity", "ui"},

    {"Ads", "Entity", "rewards"},
    {"oAds_Load", "Entity", "rewards"},
    {"oWatchAdAsk", "Entity", "rewards"},
    {"oPlayAddButton", "Entity", "rewards"},
    {"oDoublePlant", "Entity", "rewards"},
    {"oGoldBasket", "Entity", "rewards"},
    {"oGoldBasket1", "Entity", "rewards"},
    {"oRefreshCustomers", "Entity", "rewards"},
    {"oRefreshCustomerAd", "oWatchAdAsk", "rewards"},
    {"oAdCustomers", "Entity", "rewards"},
    {"oChest_notification", "Entity", "rewards"},
    {"oChest", "oWatchAdAsk", "rewards"},
    {"oChestSprite", "Entity", "rewards"},
    {"oSpin", "oWatchAdAsk", "rewards"},
    {"oSpinWheel", "Entity", "rewards"},
    {"oSpinRewards", "Entity", "rewards"},
};

// Where each kind sits in the subsystems' lists: subsystem names, one per appearance.
std::map<std::string, std::vector<std::string>> listed_kinds() {
  // Registering here lets a test call this helper without any set-up. Several tests in one process
  // get here, so registration has to stand being repeated.
  game::register_kinds();
  // A vector rather than a set, so a repeat inside one subsystem stays visible: a kind listed
  // twice by the farm gives {"farm", "farm"}, which differs from the expected {"farm"}.
  std::map<std::string, std::vector<std::string>> where;
  for (const game::Subsystem& s : game::subsystems())
    for (const eng::KindInfo* k : s.kinds()) where[k->name].push_back(s.name);
  return where;
}

// Compares the tree and the lists in both directions, so a new game kind needs a row in kTree as
// well as its place in a subsystem's list. Failures here don't end the test, so one run reports
// every row that disagrees.
TEST(Kinds, EachKindIsDeclaredOnceByItsSubsystemAndFoundByNameUnderItsParent) {
  auto where = listed_kinds();
  std::set<std::string> in_tree;
  for (const TreeRow& r : kTree) {
    SCOPED_TRACE(r.kind);
    EXPECT_TRUE(in_tree.insert(r.kind).second) << "twice in the tree";
    // For a kind that no subsystem lists, operator[] adds an empty vector, which fails the
    // comparison. The key it adds is already in in_tree, so the reverse pass at the end doesn't
    // report the same kind again.
    EXPECT_EQ(where[r.kind], std::vector<std::string>{r.subsystem}) << "listed by these subsystems";
    const eng::KindInfo* k = eng::find_kind(r.kind);
    if (!k) {
      ADD_FAILURE() << "unknown by its name";
      // The checks below dereference k, so an unknown kind ends its row here while the remaining
      // rows still run.
      continue;
    }
    // A kind without a parent compares as "", which no row holds, so it fails with a readable
    // message instead of a null dereference.
    EXPECT_EQ(k->parent ? k->parent->name : "", r.parent);
    // The fields test below builds its entities through this function pointer.
    EXPECT_NE(k->make, nullptr);
  }
  // The other direction: a kind that a subsystem lists but kTree lacks is reported here by its
  // name.
  for (const auto& [name, subs] : where)
    EXPECT_TRUE(in_tree.count(name)) << name << " is not in the tree";
}

// Compares KindInfo pointers, not names: two kinds sharing a name would look equal by name, while
// their addresses differ.
TEST(Kinds, TheListedKindIsTheOneFoundByItsName) {
  // Two kinds of one name would leave the name to the later one.
  game::register_kinds();
  for (const game::Subsystem& s : game::subsystems())
    for (const eng::KindInfo* k : s.kinds()) EXPECT_EQ(eng::find_kind(k->name), k) << k->name;
}

TEST(Kinds, EveryGameKindAFarmDeclaresOnItsWayIsInAList) {
  // Kinds are declared by their first use too; one used by the game's code but left out of the
  // lists would be unknown to farmsim and to the save file until then.
  testing_game::Game g;
  g.to_farm();
  // Play goes on past the farm's start so that kinds first used during these frames are declared
  // before all_kinds is read.
  g.frames(120);
  auto where = listed_kinds();
  for (const eng::KindInfo* k : eng::all_kinds()) {
    // Game kinds are told apart by a leading "o"; "Ads" lacks it and is named outright. A new game
    // kind with neither form of name would be skipped by this check unless it is added here.
    const bool game_name = k->name == "Ads" || (k->name.size() > 1 && k->name[0] == 'o');
    if (!game_name) continue;  // the tests' own kinds
    EXPECT_TRUE(where.count(k->name)) << k->name << " is in no subsystem's list";
  }
}

// The fields of a kind by name and by how farmsim reads and writes them.
enum class Type { Number, Id, Tween, Text, Flag };

// Gets the fields by handing the entity a visitor: describe calls it back with each field's name
// and a reference, and the field's C++ type picks the overload that records it. The entity is
// taken non-const because those references are mutable.
std::map<std::string, Type> fields_of(eng::Entity& e) {
  // Only names and types are kept; the references are neither read nor written. If a name came
  // twice, the later type would replace the earlier one.
  struct Recorder : eng::FieldVisitor {
    std::map<std::string, Type> out;
    void operator()(std::string_view n, double&) override { out[std::string(n)] = Type::Number; }
    void operator()(std::string_view n, int&) override { out[std::string(n)] = Type::Number; }
    // kFields has no column for flags, so a field named there that is really a bool fails the type
    // check instead of passing as a number.
    void operator()(std::string_view n, bool&) override { out[std::string(n)] = Type::Flag; }
    void operator()(std::string_view n, std::string&) override { out[std::string(n)] = Type::Text; }
    // Ids and tweens differ here by width alone: 32 bits means an entity id, 64 bits an animation
    // handle. A field declared with the other width is recorded as the other type.
    void operator()(std::string_view n, uint32_t&) override { out[std::string(n)] = Type::Id; }
    void operator()(std::string_view n, uint64_t&) override { out[std::string(n)] = Type::Tween; }
  } r;
  e.describe(r);
  return r.out;
}

// Splits at whitespace: "top_y bottom_y" gives two names, and "" gives none, so an empty column of
// kFields checks nothing.
std::vector<std::string> words(const char* s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Each column is a space-separated list of names that must be present with that column's type.
// Fields a kind lists beyond these are not reported, so a row is a minimum and not the full set.
struct FieldRow {
  const char* kind;
  const char* numbers;
  const char* ids;     // entity ids
  const char* tweens;  // animation handles
  const char* texts;
};

// The fields the rules of land buying, plant selling, the menus, the tutorial and the rewards
// read and write, inherited ones included.
const FieldRow kFields[] = {
    {"oBuyLand_button", "goldscale", "", "", ""},
    {"oBuylandCont", "top_y bottom_y", "close golddisplay", "", ""},
    {"oBuyland", "selected", "", "", ""},
    {"oSellPlantCont", "top_y bottom_y", "close sellbutton", "", ""},
    {"oButton", "open opentut scale", "", "", ""},
    {"oOptions", "open opentut scale", "", "", ""},
    {"oShop", "open opentut scale", "", "", ""},
    {"oStorage", "open opentut scale", "", "", ""},
    {"oMenuparent", "open openy closey", "close", "", "menu_name"},
    {"oMenuOptions", "open openy closey", "close", "", "menu_name"},
    {"oMenuStorage", "open openy closey", "close", "", "menu_name"},
    {"oMenuShop", "open openy closey spiral rot", "close", "", "menu_name"},
    {"oSave", "saved", "", "", ""},
    {"oSound", "", "", "", "word"},
    {"oMusic", "", "", "", "word"},
    {"oReset", "msg", "", "", ""},
    {"oStorageFood", "number xx plant", "", "", ""},
    {"oTutorial",
     "stage curx cury curscale stagex stagey stagescale spd textx texty basketx baskety surf", "",
     "", "message"},
    {"Ads", "", "", "", "APP_ID INTERSTITIAL_ID"},
    {"oWatchAdAsk", "selected", "close PlayButton", "tween", "message message2"},
    {"oPlayAddButton", "pressed", "", "tween", ""},
    {"oDoublePlant", "timer minutes seconds selected", "", "", "time_string"},
    {"oGoldBasket", "timer minutes seconds selected", "", "", "time_string"},
    {"oRefreshCustomers", "scale", "", "", ""},
    {"oRefreshCustomerAd", "selected", "close PlayButton GemButton", "tween", "message message2"},
    {"oAdCustomers", "number", "", "", ""},
    {"oChest", "selected goldammount scale rays rot", "close PlayButton chest GemButton", "tween",
     "message message2"},
    {"oChestSprite", "open coins", "", "tween", ""},
    {"oSpin", "selected gem respin rot", "close PlayButton spin GemButton OkButton", "tween",
     "message message2"},
    {"oSpinWheel", "curspd topspd rot spinning overlay rotstop", "chosen ontop", "", ""},
    {"oSpinRewards", "num value picked pulse sound rays", "", "tween", ""},
};

// Builds one entity of each kind in kFields and compares what its describe reports with the row.
// Inherited fields are written out in the rows of derived kinds too, so a describe that drops its
// parent's fields fails here.
TEST(Kinds, EachKindListsTheFieldsItsRulesRead) {
  game::register_kinds();
  for (const FieldRow& r : kFields) {
    SCOPED_TRACE(r.kind);
    const eng::KindInfo* k = eng::find_kind(r.kind);
    // Both are needed before the call below: a kind can be found by name and still have no maker.
    if (!k || !k->make) {
      ADD_FAILURE() << "unknown by its name";
      continue;
    }
    // The entity is built straight from its maker, with no world created in this test, so
    // construction and describe must work without one. The unique_ptr deletes it at the end of the
    // row.
    std::unique_ptr<eng::Entity> e(k->make());
    const std::map<std::string, Type> got = fields_of(*e);
    // Pairs each column with the type its names must have, so that one loop serves all four.
    const std::pair<const char*, Type> columns[] = {{r.numbers, Type::Number},
                                                    {r.ids, Type::Id},
                                                    {r.tweens, Type::Tween},
                                                    {r.texts, Type::Text}};
    for (const auto& [names, type] : columns)
      for (const std::string& f : words(names)) {
        auto it = got.find(f);
        if (it == got.end()) {
          ADD_FAILURE() << f << " is not listed";
          // Leaves only this name: `it` is the end iterator and must not be dereferenced, but the
          // row's other fields are still checked.
          continue;
        }
        // The casts make a failure print plain numbers in the order of Type: a bool where a number
        // is expected shows 4 against 0.
        EXPECT_EQ(int(it->second), int(type)) << f << " is listed as another type";
      }
  }
}

}  // namespace
