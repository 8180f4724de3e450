// The options panel's rows: SAVE GAME and its confirmation, the SOUND and MUSIC switches and
// the volumes they set every frame, and RESET GAME with its question; then the question as the
// card a player answers, which takes every press while it is up.
#include "game/ui/options.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core_fixture.h"
#include "engine/file_storage.h"
#include "game/core/util.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/save/saveload.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace {

using core_test::Farm;
using testing_game::num;

const char* const kQuestion =
    "Are you sure you want to Reset your save file? \r\n(This will delete all of your progress)";

// The effects the SOUND switch governs, at their volumes while it is on.
const std::map<std::string, double> kLevels = {
    {"pickup", 0.3},       {"plantplant", 0.5},   {"merge2", 0.5},      {"merge3", 0.5},
    {"sale", 0.5},         {"menuclose1", 0.5},   {"boss_sold", 0.5},   {"foodunlock", 0.5},
    {"transition1", 0.75}, {"transition3", 0.75}, {"ambience", 1},      {"scoin1", 1},
    {"scoin2", 1},         {"scoin3", 1},         {"scoin4", 1},        {"box1", 1},
    {"box2", 1},           {"buyland1", 1},       {"buyland2", 1},      {"errorbuy", 1},
    {"purchase2", 1},      {"purchase3", 1},      {"clickpop1", 1},     {"bosssound2", 1},
    {"Poof", 1},           {"landbuyopen", 1},    {"plantsellopen", 1}, {"chestsound", 1},
    {"chestunlock", 1},    {"chestopen", 1},      {"SpinTick", 1},      {"prize1", 1},
    {"prize2", 1},         {"SpinStart", 1}};
const char* const kTracks[] = {"music1", "music2", "bgm"};

sim::SimOptions with_cards() {
  sim::SimOptions o = testing_game::options();
  o.platform.cards = true;
  return o;
}

template <class Row>
Row& row(Farm& f) {
  Row* r = f.w().first<Row>();
  if (!r) throw std::runtime_error("no row");
  return *r;
}

// A finger's tap on the row, wherever the panel has it: press, a frame, release, a frame.
template <class Row>
void tap(Farm& f) {
  const Row& r = row<Row>(f);
  f.g.tap_at(r.x, r.y);
}

eng::MemoryStorage& memory(Farm& f) {
  return dynamic_cast<eng::MemoryStorage&>(f.g.simulator().platform().storage());
}

double volume(Farm& f, const std::string& sound) {
  return f.w().audio().volume(f.w().assets().sound(sound));
}

bool has_file(Farm& f, const char* name) {
  return memory(f).files().count(name) > 0;
}

// A tutorial that stays while the test needs it, and says when it is ended (a room's end frees
// it without that).
class TutorialUnderway : public game::oTutorial {
  ENG_KIND(TutorialUnderway, game::oTutorial)
 public:
  // Laid over a loaded farm: it must not leave for the plants it finds there.
  void on_create() override {
    oTutorial::on_create();
    set_timer(0, 0);
  }
  void on_step() override {}
  void on_destroy() override { ++ended; }
  static int ended;
};
int TutorialUnderway::ended = 0;

TEST(OptionRows, FollowThePanelWithTheirIconsAndLabels) {
  Farm f;
  game::oMenuOptions& panel = row<game::oMenuOptions>(f);
  f.g.frames(1);  // the panel places itself from the view; the rows follow it
  struct Case {
    eng::Entity* row;
    double dx, dy, frame;
  } cases[] = {{&row<game::oSave>(f), -37, -60, 0},
               {&row<game::oSound>(f), -37, -15, 2},
               {&row<game::oMusic>(f), -37, 31, 4},
               {&row<game::oReset>(f), -35, 75, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row->kind().name);
    EXPECT_EQ(c.row->x, panel.x + c.dx);
    EXPECT_EQ(c.row->y, panel.y + c.dy);
    EXPECT_EQ(c.row->image_index, c.frame);
    EXPECT_LT(c.row->depth, panel.depth);  // in front of the panel
    // A tap on the label counts as well as one on the icon.
    EXPECT_TRUE(c.row->hit(c.row->x + 50, c.row->y));
  }
  EXPECT_EQ(row<game::oSound>(f).word, "ON");
  EXPECT_EQ(row<game::oMusic>(f).word, "ON");
}

TEST(OptionSave, TwoPressesWithinThirtyFramesSaveOnce) {
  Farm f;
  const int before = memory(f).writes();
  tap<game::oSave>(f);
  EXPECT_EQ(memory(f).writes(), before + 3);  // the three files, in the frame after the press
  EXPECT_EQ(row<game::oSave>(f).saved, 1);
  EXPECT_EQ(row<game::oSave>(f).image_index, 1);
  f.g.frames(10);
  tap<game::oSave>(f);
  f.g.frames(2);
  EXPECT_EQ(memory(f).writes(), before + 3);
  // Ready again 30 frames after the press: 16 frames have run since the press's own.
  f.g.frames(30 - 16);
  EXPECT_EQ(row<game::oSave>(f).saved, 1);
  f.g.frames(1);
  EXPECT_EQ(row<game::oSave>(f).saved, 0);
  EXPECT_EQ(row<game::oSave>(f).image_index, 0);
  tap<game::oSave>(f);
  EXPECT_EQ(memory(f).writes(), before + 6);
}

TEST(OptionSave, ConfirmsWhileTheTutorialRunsThoughNothingIsWritten) {
  Farm f;
  f.w().create<TutorialUnderway>(0, 0);
  const int before = memory(f).writes();
  tap<game::oSave>(f);
  EXPECT_EQ(row<game::oSave>(f).saved, 1);
  EXPECT_EQ(memory(f).writes(), before);
}

TEST(OptionSound, OffSilencesTheWholeTableFromTheFrameOfThePress) {
  Farm f;
  for (auto& [name, level] : kLevels) EXPECT_EQ(volume(f, name), level) << name;
  tap<game::oSound>(f);
  EXPECT_EQ(game::gs().sound, 0);
  EXPECT_EQ(row<game::oSound>(f).word, "OFF");
  EXPECT_EQ(row<game::oSound>(f).image_index, 3);
  for (auto& [name, level] : kLevels) EXPECT_EQ(volume(f, name), 0) << name;
  for (const char* t : kTracks) EXPECT_EQ(volume(f, t), 0.5) << t;  // the music is not an effect
  // A sound played now starts silent.
  game::play_sound(f.w(), "sale");
  bool started = false;
  for (const auto& p : nlohmann::json::parse(f.g.run("sounds")))
    if (p["name"] == "sale" && p["started"].get<bool>()) {
      started = true;
      EXPECT_EQ(p["volume"], 0);
    }
  EXPECT_TRUE(started);
  tap<game::oSound>(f);
  EXPECT_EQ(game::gs().sound, 1);
  EXPECT_EQ(row<game::oSound>(f).word, "ON");
  for (auto& [name, level] : kLevels) EXPECT_EQ(volume(f, name), level) << name;
}

TEST(OptionSound, ASavedOffStaysOffAtTheNextStart) {
  const auto dir = testing_game::temp_folder("options");
  sim::SimOptions o = testing_game::options();
  o.platform.save_dir = dir.string();
  {
    testing_game::write_saved_farm(dir);
    testing_game::Game g(o);
    g.to_farm();
    g.frames(2);
    const game::oSound& s = *g.world().first<game::oSound>();
    g.tap_at(s.x, s.y);
    g.run("quit");  // saves as the window closing does
  }
  testing_game::Game g(o);
  g.to_farm();
  g.frames(2);
  EXPECT_EQ(game::gs().sound, 0);
  EXPECT_EQ(g.world().first<game::oSound>()->word, "OFF");
  EXPECT_EQ(g.world().audio().volume(g.world().assets().sound("pickup")), 0);
}

TEST(OptionMusic, OffKeepsTheTrackPlayingSilently) {
  Farm f;
  f.g.frames(2);
  std::string track;
  for (const char* t : kTracks)
    if (game::sound_playing(f.w(), t)) track = t;
  ASSERT_FALSE(track.empty());
  EXPECT_EQ(volume(f, track), 0.5);
  tap<game::oMusic>(f);
  EXPECT_EQ(game::gs().music, 0);
  EXPECT_EQ(row<game::oMusic>(f).word, "OFF");
  EXPECT_EQ(row<game::oMusic>(f).image_index, 5);
  f.g.frames(60);
  EXPECT_TRUE(game::sound_playing(f.w(), track));
  for (const char* t : kTracks) {
    EXPECT_EQ(volume(f, t), 0) << t;
    if (t != track) {
      EXPECT_FALSE(game::sound_playing(f.w(), t)) << t;  // no second track
    }
  }
  EXPECT_EQ(volume(f, "pickup"), 0.3);  // the effects are not music
  tap<game::oMusic>(f);
  EXPECT_TRUE(game::sound_playing(f.w(), track));
  EXPECT_EQ(volume(f, track), 0.5);
  EXPECT_EQ(row<game::oMusic>(f).image_index, 4);
}

// ---------------------------------------------------------------- RESET GAME

TEST(OptionReset, AsksAndADeclinedResetChangesNothing) {
  Farm f;
  f.g.run("set gold 500");
  tap<game::oReset>(f);
  nlohmann::json s = f.g.state();
  ASSERT_TRUE(s["question"].is_object());
  EXPECT_EQ(s["question"]["text"], kQuestion);
  EXPECT_EQ(row<game::oReset>(f).msg, s["question"]["id"].get<int>());
  const uint64_t frame = f.w().frame_count();
  f.g.run("dialog no\nframes 2");
  s = f.g.state();
  EXPECT_TRUE(s["question"].is_null());
  EXPECT_EQ(s["room"], "rFarm");
  EXPECT_EQ(f.w().frame_count(), frame + 2);
  EXPECT_EQ(game::gs().gold, 500);
  EXPECT_EQ(f.w().count<game::oFood>(), 1);
  EXPECT_TRUE(has_file(f, game::kPlantsFile));
  EXPECT_TRUE(has_file(f, game::kPlotsFile));
}

TEST(OptionReset, TheAnswerToAReplacedQuestionIsIgnored) {
  Farm f;
  tap<game::oReset>(f);
  const int first = row<game::oReset>(f).msg;
  tap<game::oReset>(f);
  const int second = row<game::oReset>(f).msg;
  EXPECT_NE(first, second);
  f.g.run("dialog yes\nframes 2");  // the oldest: the first question
  EXPECT_EQ(f.g.state()["room"], "rFarm");
  EXPECT_TRUE(has_file(f, game::kPlantsFile));
  EXPECT_EQ(f.g.state()["question"]["id"], second);
  f.g.run("dialog yes\nframes 1");
  EXPECT_EQ(f.g.state()["room"], "rDisplay");
  EXPECT_FALSE(has_file(f, game::kPlantsFile));
}

TEST(OptionReset, AConfirmedResetStartsANewGame) {
  Farm f;
  f.g.run("set gold 500\nset level 7");
  tap<game::oSave>(f);  // all three files on the disk
  ASSERT_TRUE(has_file(f, game::kSettingsFile));
  f.g.simulator().platform().ads().banner_add("b", 1);
  tap<game::oReset>(f);
  // The autosave falls due in the very frame the answer arrives: it must not bring the farm back.
  const game::oSaveLoad& saver = *f.w().first<game::oSaveLoad>();
  f.g.run("dialog yes\nsetent " + std::to_string(saver.id()) + " timer0 1\nframes 1");
  for (const char* file : {game::kPlantsFile, game::kPlotsFile, game::kSettingsFile})
    EXPECT_FALSE(has_file(f, file)) << file;
  EXPECT_TRUE(f.g.simulator().platform().ads().banner_hidden());
  EXPECT_EQ(f.g.state()["room"], "rDisplay");  // the game starts again from its first room

  f.g.to_farm();
  EXPECT_TRUE(f.w().exists<game::oTutorial>());  // a new game begins with the tutorial
  EXPECT_EQ(game::gs().gold, 8);
  EXPECT_EQ(game::gs().level, 0);
  EXPECT_EQ(f.w().count<game::oFood>(), 0);
  std::vector<std::pair<double, double>> plots;
  for (auto& p : f.w().all<game::oSoil>()) plots.emplace_back(p.x, p.y);
  EXPECT_EQ(plots, (std::vector<std::pair<double, double>>{{672, 192}, {672, 224}}));
  EXPECT_EQ(f.w().count<game::oSoilempty>(), 2);
}

TEST(OptionReset, ConfirmedWhileTheTutorialRunsEndsItFirst) {
  Farm f;
  eng::Canvas& c = f.w().canvas();
  TutorialUnderway& t = f.w().create<TutorialUnderway>(0, 0);
  t.surf = c.layer_create(64, 64);
  const eng::LayerId layer = t.surf;
  ASSERT_TRUE(c.layer_exists(layer));
  TutorialUnderway::ended = 0;
  f.g.simulator().platform().ads().banner_add("b", 1);
  tap<game::oReset>(f);
  f.g.run("dialog yes\nframes 1");
  EXPECT_EQ(TutorialUnderway::ended, 1);
  EXPECT_FALSE(c.layer_exists(layer));
  EXPECT_TRUE(f.g.simulator().platform().ads().banner_hidden());
  EXPECT_EQ(f.g.state()["room"], "rDisplay");
}

// ---------------------------------------------------------------- the question as a card

// The middle of a button of the card up, in view units.
std::string button(Farm& f, const std::string& label) {
  const nlohmann::json s = f.g.state();
  for (const auto& b : s["card"]["buttons"])
    if (b["label"] == label)
      return num(b["x"].get<double>() + b["w"].get<double>() / 2) + " " +
             num(b["y"].get<double>() + b["h"].get<double>() / 2);
  ADD_FAILURE() << "no button " << label;
  return "0 0";
}

TEST(OptionCards, WhileTheCardIsUpNoTapReachesTheGame) {
  Farm f(with_cards());
  tap<game::oReset>(f);
  nlohmann::json s = f.g.state();
  ASSERT_TRUE(s["card"].is_object());
  EXPECT_EQ(s["card"]["text"], kQuestion);
  const int before = memory(f).writes();
  tap<game::oSound>(f);  // on the dimmed game beside the card
  tap<game::oSave>(f);
  tap<game::oReset>(f);
  f.g.frames(2);
  EXPECT_EQ(game::gs().sound, 1);
  EXPECT_EQ(memory(f).writes(), before);
  EXPECT_EQ(f.g.state()["question"]["id"], row<game::oReset>(f).msg);  // no second question

  f.g.run("vtap " + button(f, "NO") + "\nframes 1");
  s = f.g.state();
  EXPECT_TRUE(s["card"].is_null());
  EXPECT_TRUE(s["question"].is_null());
  EXPECT_EQ(s["room"], "rFarm");
  EXPECT_TRUE(has_file(f, game::kPlantsFile));
  tap<game::oSound>(f);  // the game hears the finger again
  EXPECT_EQ(game::gs().sound, 0);

  tap<game::oReset>(f);
  f.g.run("vtap " + button(f, "YES"));  // its second frame takes the answer
  EXPECT_EQ(f.g.state()["room"], "rDisplay");
  EXPECT_FALSE(has_file(f, game::kPlantsFile));
}

TEST(OptionCards, MessagesAreListedAndWaitForOk) {
  for (bool cards : {false, true}) {
    SCOPED_TRACE(cards);
    Farm f(cards ? with_cards() : testing_game::options());
    eng::Dialogs& d = *f.w().platform().dialogs;
    d.message("99c Spent");
    d.message("$2.99 Spent");
    nlohmann::json s = f.g.state();
    EXPECT_EQ(s["messages"], (nlohmann::json{"99c Spent", "$2.99 Spent"}));
    EXPECT_TRUE(s["question"].is_null());
    if (!cards) {
      EXPECT_TRUE(s["card"].is_null());  // recorded only: the game goes on hearing the finger
      tap<game::oSound>(f);
      EXPECT_EQ(game::gs().sound, 0);
      continue;
    }
    EXPECT_EQ(s["card"]["text"], "99c Spent");
    f.g.run("vtap " + button(f, "OK"));
    EXPECT_EQ(f.g.state()["card"]["text"], "$2.99 Spent");
    f.g.run("vtap " + button(f, "OK"));
    s = f.g.state();
    EXPECT_TRUE(s["card"].is_null());
    EXPECT_EQ(s["messages"].size(), 2u);
    // A script's `dialog` answers questions only.
    std::string error;
    std::ostringstream out;
    EXPECT_FALSE(f.g.simulator().run_line("dialog yes", out, error));
  }
}

}  // namespace
