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

// The unlock page.
class oFoodUnlocked : public eng::Entity {
  ENG_KIND(oFoodUnlocked, eng::Entity)
  double rays = 0;  // angle of the rays, degrees
  double rot = 0;   // angle of the radial backdrop, degrees
  std::string name;

  static constexpr int kHold = 100;  // frames before it starts closing
  static constexpr int kClose = 30;  // frames from then to its removal
  // In front of the dimming overlay and the pop-ups; the dialogue scene stays in front of it.
  static constexpr double kDepth = -10040;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

// The finished page. Not an unlock page: it is no gate and leaves the customers alone.
class oFinishedGame : public eng::Entity {
  ENG_KIND(oFinishedGame, eng::Entity)
  double rays = 0;
  double rot = 0;

  static constexpr int kHold = 200;
  static constexpr int kClose = 30;
  static constexpr double kDepth = -10040;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
