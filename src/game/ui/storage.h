#pragma once
// The cells of the storage panel, one per crop. Placeholder until the storage panel's rules
// come: it stands and does nothing.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oStorageFood : public eng::Entity {
  ENG_KIND(oStorageFood, eng::Entity)
 public:
  double number = 0;  // its place in creation order, 1 to 26: the CropId it shows
  double xx = 0;      // offset from the view's left edge
  double plant = 0;   // the crop's stock, as of this frame
  void describe(eng::FieldVisitor& v) override;
};

}  // namespace game
