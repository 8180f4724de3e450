// The boss dialogue scene: its table of names and lines, the wait before a tap counts, the hold
// it keeps on the farm, and which stages have one.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "game/progression_fixture.h"

namespace {

using progression_test::Farm;

// Splits a line into lower-case runs of letters. Anything that is not a letter ends a word, so
// "Corn, 3 beets!" gives "corn" and "beets", and an empty line gives no words.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    // The cast matters because the ctype functions are undefined for a negative char other than
    // EOF.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      cur += char(std::tolower(static_cast<unsigned char>(c)));
    } else if (!cur.empty()) {
      out.push_back(cur);
      cur.clear();
    }
  }
  // A line that ends in a letter has no separator after its last word, so that word is still held
  // here.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The words by which a line names each crop (singular and plural).
const std::vector<std::vector<std::string>> kCropWords = {
    {"tomato", "tomatoes"},
    {"wheat", "wheats"},
    {"corn", "corns"},
    {"potato", "potatoes"},
    {"carrot", "carrots"},
    {"eggplant", "eggplants"},
    {"pumpkin", "pumpkins"},
    {"cucumber", "cucumbers"},
    {"beetroot", "beetroots", "beet", "beets"},
    {"chilli", "chillies", "chili", "chilies"},
    {"cabbage", "cabbages"},
    {"garlic", "garlics"},
    {"celery", "celeries"},
    {"capsicum", "capsicums", "pepper", "peppers"},
    {"kiwi", "kiwis"},
    {"lemon", "lemons"},
    {"watermelon", "watermelons", "melon", "melons"},
    {"apple", "apples"},
    {"sugarcane", "sugarcanes", "sugar", "cane"},
    {"grape", "grapes"},
    {"cherry", "cherries"},
    {"banana", "bananas"},
    {"strawberry", "strawberries"},
    {"pineapple", "pineapples"},
    {"pear", "pears"},
    {"peach", "peaches"},
};

// Returns the crops a line names as numbers from 1, the same numbering as boss_line. Whole words
// are compared, so "pineapple" does not also count as "apple". "Peppers" matches the form list at
// index 13 and gives 14. Naming a crop twice still gives one entry.
std::set<int> crops_named(const std::string& line) {
  std::set<int> named;
  for (const std::string& w : words(line))
    for (size_t c = 0; c < kCropWords.size(); ++c)
      for (const std::string& form : kCropWords[c])
        if (w == form) named.insert(int(c) + 1);
  return named;
}

TEST(BossLines, KeepTheirForm) {
  const std::string font1 =
      " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // The exceptions to the rule that line k names crop k. Both sets demand that no crop is named
  // and differ only in the failure message, so a line rewritten to name its crop has to leave its
  // set.
  const std::set<int> hinted = {8, 10, 17}, silent = {13, 19, 24};
  std::set<std::string> names;
  for (int k = 1; k <= game::kSceneBosses; ++k) {
    SCOPED_TRACE("entry " + std::to_string(k));
    const game::BossLine* l = game::boss_line(k);
    ASSERT_NE(l, nullptr);
    const std::string name = l->name, line = l->message;

    EXPECT_LE(name.size(), 18u);
    EXPECT_FALSE(name.empty());
    for (char c : name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << name;
    EXPECT_EQ(name.front() == ' ' || name.back() == ' ', false) << name;
    int spaces = 0;
    for (char c : name) spaces += c == ' ';
    // With no space at either end and no double space, two spaces limit a name to three words.
    EXPECT_LE(spaces, 2) << name;
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    // The set outlives the loop, so a name that an earlier entry used makes the insert fail.
    EXPECT_TRUE(names.insert(name).second) << "a second " << name;

    EXPECT_GE(line.size(), 26u) << line;
    EXPECT_LE(line.size(), 85u) << line;
    for (char c : line) EXPECT_NE(font1.find(c), std::string::npos) << "'" << c << "' in " << line;
    // "," and "$" are the coin signs in the glyph strips: in a line they would show coins.
    EXPECT_EQ(line.find_first_of(",$"), std::string::npos) << line;

    const std::set<int> named = crops_named(line);
    if (silent.count(k)) {
      EXPECT_TRUE(named.empty()) << line;
    } else if (hinted.count(k)) {
      EXPECT_TRUE(named.empty()) << "only a hint at crop " << k << ": " << line;
    } else {
      // Equality of the sets rejects a line that names a second crop as well as one that leaves
      // out its own.
      EXPECT_EQ(named, std::set<int>{k}) << line;
    }
  }
  // Entries count from 1, so 0 and 26 are the numbers just outside the table and must give null.
  EXPECT_EQ(game::boss_line(0), nullptr);
  EXPECT_EQ(game::boss_line(26), nullptr);
}

// The frame counts here add up exactly. The scene appears 60 frames after call_boss returns, and
// that is its frame 0. Then 20 frames, 2 for the tap on the boss and 96 more reach frame 118, so
// the next press falls on 119. A frame added anywhere shifts every later check.
TEST(Scene, IgnoresTapsBeforeFrame120AndHoldsTheFarmWhileShown) {
  Farm f;
  f.st().tomato = 30;
  game::oBoss* b = f.call_boss(1);
  ASSERT_NE(b, nullptr);
  f.g.frames(59);
  EXPECT_EQ(f.scene(), nullptr);
  f.g.frames(1);  // frame 0 of the scene
  game::oCutscene* s = f.scene();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, game::boss_lines()[0].name);
  EXPECT_EQ(s->message, game::boss_lines()[0].message);
  EXPECT_EQ(s->image_index, 0);
  EXPECT_EQ(f.shade(), 1);

  // Serving is blocked while it shows, and the tap does not close it either.
  f.g.frames(20);
  f.tap(*b);
  EXPECT_EQ(b->collected, 0);
  EXPECT_EQ(f.st().tomato, 30);
  EXPECT_EQ(s->scene, 1);

  // Every opening movement has ended by frame 120.
  f.g.frames(96);
  // This press is made one frame too early and held over the limit. Its release at frame 120 must
  // not close the scene, even though cont is 1 by then.
  f.g.run("press 700 300\nframes 1");  // frame 119
  EXPECT_EQ(s->cont, 0);
  f.g.run("release\nframes 1");  // frame 120
  EXPECT_EQ(s->cont, 1);
  EXPECT_EQ(s->scene, 1);
  EXPECT_EQ(s->top_y, s->top_open);
  EXPECT_EQ(s->bottom_y, s->bottom_open);
  EXPECT_EQ(s->char_x, s->char_open);
  EXPECT_EQ(s->text_x, f.w().view().x + 53);

  // A fresh press closes the scene without waiting for the release. The shade drops in that same
  // frame, while the scene itself lives on until its closing has run.
  f.g.run("press 700 300\nframes 1");
  EXPECT_EQ(s->scene, 0);
  EXPECT_EQ(f.shade(), 0);
  f.g.run("release");
  // If the scene outlasts the limit the helper returns -1, which the lower bound catches.
  const int gone = f.frames_until_gone<game::oCutscene>(100);
  EXPECT_GE(gone, 39);
  EXPECT_LE(gone, 41);
  EXPECT_EQ(f.shade(), 0);

  // The same tap that did nothing at frame 20 now serves the boss, so it was the scene that held
  // it back.
  f.tap(*b);
  EXPECT_EQ(b->collected, 1);
}

// Tries the last stage with a scene and the first two without.
TEST(Scene, EachStageShowsItsOwnBossAndNoneFrom26On) {
  struct Case {
    double stage;
    bool scene;
  };
  for (const Case& c : {Case{25, true}, Case{26, false}, Case{27, false}}) {
    SCOPED_TRACE(c.stage);
    Farm f;
    game::gs().lastspin = eng::day_of_year(f.w().now());  // today's daily spin already taken
    ASSERT_NE(f.call_boss(c.stage, 100), nullptr);
    // A scene is due after 60 frames, so at 61 its absence for stages 26 and 27 means that none is
    // coming.
    f.g.frames(61);
    ASSERT_EQ(f.scene() != nullptr, c.scene);
    if (!c.scene) continue;
    // Stages count from 1 but pictures and table entries from 0, so stage 25 uses index 24.
    EXPECT_EQ(f.scene()->image_index, c.stage - 1);
    EXPECT_EQ(f.scene()->name, game::boss_lines()[size_t(c.stage) - 1].name);
  }
}

}  // namespace
