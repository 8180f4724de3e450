#pragma once
// The rows of the options panel. Placeholders until the options' rules come: they stand and do
// nothing.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// SAVE GAME: requests a save, then shows "SAVED!" for a moment.
class oSave : public eng::Entity {
  ENG_KIND(oSave, eng::Entity)
 public:
  double saved = 0;  // 1 while it confirms a save; presses are ignored meanwhile
  void describe(eng::FieldVisitor& v) override;
};

// SOUND: switches the sound effects on and off.
class oSound : public eng::Entity {
  ENG_KIND(oSound, eng::Entity)
 public:
  std::string word;  // the label's switch word, "ON" or "OFF"
  void describe(eng::FieldVisitor& v) override;
};

// MUSIC: switches the music on and off.
class oMusic : public eng::Entity {
  ENG_KIND(oMusic, eng::Entity)
 public:
  std::string word;  // the label's switch word, "ON" or "OFF"
  void describe(eng::FieldVisitor& v) override;
};

// RESET GAME: asks first, then deletes the farm and starts anew.
class oReset : public eng::Entity {
  ENG_KIND(oReset, eng::Entity)
 public:
  int msg = -1;  // the id of the question waiting for its answer; -1 while none was asked
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
