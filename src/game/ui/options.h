#pragma once
// The rows of the options panel: SAVE GAME, SOUND, MUSIC and RESET GAME. Each follows the panel
// (the reset row at the end of the frame), shows its icon from `sOptionIcons` with its label to
// the right of it, and answers a press anywhere on the two.
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// SAVE GAME: requests a save, then shows "SAVED!" for 30 frames, ignoring presses meanwhile.
class oSave : public eng::Entity {
  ENG_KIND(oSave, eng::Entity)
 public:
  static constexpr int kConfirm = 30;
  double saved = 0;  // 1 while it confirms a save; presses are ignored meanwhile
  void on_step() override;
  void on_end_step() override;
  void on_press() override;
  void on_timer(int n) override;
  void describe(eng::FieldVisitor& v) override;
  void on_create() override;
  void on_draw() override;
};

// SOUND: switches the sound effects on and off, and sets their volumes every frame.
class oSound : public eng::Entity {
  ENG_KIND(oSound, eng::Entity)
 public:
  std::string word = "ON";  // the label's switch word, "ON" or "OFF"
  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_press() override;
  void describe(eng::FieldVisitor& v) override;
  void on_draw() override;

 private:
  std::vector<std::pair<eng::SoundId, double>> levels_;  // the effects and their volumes when on
};

// MUSIC: switches the music on and off; the tracks go on playing at volume 0 while it is off.
class oMusic : public eng::Entity {
  ENG_KIND(oMusic, eng::Entity)
 public:
  static constexpr double kVolume = 0.5;
  std::string word = "ON";  // the label's switch word, "ON" or "OFF"
  void on_step() override;
  void on_end_step() override;
  void on_press() override;
  void describe(eng::FieldVisitor& v) override;
  void on_create() override;
  void on_draw() override;
};

// RESET GAME: asks first, then deletes the farm and starts anew.
class oReset : public eng::Entity {
  ENG_KIND(oReset, eng::Entity)
 public:
  static constexpr const char* kQuestion =
      "Are you sure you want to Reset your save file? \r\n(This will delete all of your progress)";
  int msg = -1;  // the id of the question waiting for its answer; -1 while none was asked
  void on_create() override;
  void on_end_step() override;
  void on_press() override;
  void on_async(const eng::AsyncEvent& e) override;
  void describe(eng::FieldVisitor& v) override;
  void on_draw() override;

 private:
  void reset_game();
};

// The effects the SOUND switch governs and their volumes while it is on (every other effect is
// left as it is).
struct SoundLevel {
  const char* name;
  double volume;
};
const std::vector<SoundLevel>& sound_levels();

}  // namespace game
