#pragma once
// The pages that follow a boss: the unlock page shows the crop just unlocked; the finished page
// congratulates the player once every crop is out. Both close by themselves.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The name an unlock page shows for its picture frame (CropId - 1). The page after the last
// crop's boss (frame 26) has no new crop: it celebrates the whole farm instead.
std::string unlock_page_name(int frame);
inline constexpr const char* kAllCropsName = "EVERYTHING";

// What the two pages share (not a kind of its own): they drop in over the farm, turn their rays
// and backdrop, and close by themselves, `hold` frames after they appear and 30 frames later.
class PageBase : public eng::Entity {
 public:
  double rays = 0;  // angle of the rays, degrees
  double rot = 0;   // angle of the radial backdrop, degrees

  static constexpr int kClose = 30;  // frames from the start of the close to the removal
  // In front of the dimming overlay and the pop-ups; the dialogue scene stays in front of it.
  static constexpr double kDepth = -10040;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void describe(eng::FieldVisitor& v) override;

 protected:
  explicit PageBase(int hold) : hold_(hold) {}

 private:
  int hold_;  // frames before it starts closing
};

// The unlock page.
class oFoodUnlocked : public PageBase {
  ENG_KIND(oFoodUnlocked, PageBase)
  std::string name;
  static constexpr int kHold = 100;

  oFoodUnlocked() : PageBase(kHold) {}
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// The finished page. Not an unlock page: it is no gate and leaves the customers alone.
class oFinishedGame : public PageBase {
  ENG_KIND(oFinishedGame, PageBase)
  static constexpr int kHold = 200;

  oFinishedGame() : PageBase(kHold) {}
  void on_create() override;
  void on_draw() override;
  void on_destroy() override;
};

}  // namespace game
