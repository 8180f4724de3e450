#pragma once
// The boss dialogue scene: letterbox bars close in, the boss slides in from the right, its name
// and line from the left; from frame 120 a tap sends it all away.
#include <array>
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

struct BossLine {
  const char* name;     // capitals, one to three words
  const char* message;  // one line, in font1's characters
};

// One entry per boss that has a scene: entry k (1 .. 25) speaks for the boss who asks for
// crop k.
inline constexpr int kSceneBosses = 25;
const std::array<BossLine, kSceneBosses>& boss_lines();
// The entry of a stage, or nullptr for a stage without a scene.
const BossLine* boss_line(double foodunlocked);

class oCutscene : public eng::Entity {
  ENG_KIND(oCutscene, eng::Entity)
  double scene = 1;  // 1 while opening or open, 0 while closing
  double cont = 0;   // 1 once a tap may close the scene
  double top_y = 0, bottom_y = 0;
  double top_close = 0, top_open = 0, bottom_close = 0, bottom_open = 0;
  double char_x = 0, char_open = 0, char_close = 0;
  double text_x = 0;
  double rot = 0;
  std::string name, message;
  // Which animations have been started: each runs once.
  double opening = 0;          // 1 once the bars, picture and text were sent in
  double closing = 0;          // 1 once they were sent out
  eng::TweenId top_tween = 0;  // the top bar's animation: the scene goes when its closing ends

  static constexpr int kWait = 120;    // frames before a tap may close the scene
  static constexpr double kBar = 150;  // how far each bar closes in
  // In front of the dimming overlay and the pop-ups, so the unlock page stays behind it.
  static constexpr double kDepth = -10050;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_global_press() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void targets();
};

}  // namespace game
