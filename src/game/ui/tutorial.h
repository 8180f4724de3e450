#pragma once
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The first-run tutorial: a dark layer with a spotlight that glides from control to control,
// and a line of text saying what to do.
class oTutorial : public eng::Entity {
  ENG_KIND(oTutorial, eng::Entity)
 public:
  // Placeholder until the tutorial's rules come: it removes itself in its first frame.
  void on_step() override { destroy(); }
  void describe(eng::FieldVisitor& v) override;
  // The storage stage closes the storage panel by itself this many frames after the last press
  // on the storage button (timer 2); the button calls this on each press at that stage.
  static constexpr int kStorageWait = 240;
  void start_storage_wait() { set_timer(2, kStorageWait); }
  double stage = 1;                         // 1 to 10
  double curx = 0, cury = 0, curscale = 0;  // the spotlight's centre and radius
  double stagex = 0, stagey = 0;            // where the spotlight glides to in this stage
  double stagescale = 0;                    // the radius it glides to
  double spd = 50;                          // frames of a glide
  std::string message;                      // the text shown; empty shows nothing
  double textx = 0, texty = 0;              // the text's centre
  double basketx = 0, baskety = 0;          // the basket while it is out, else its button
  eng::LayerId surf = 0;                    // the dark layer, the room's size
};

}  // namespace game
