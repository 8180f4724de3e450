#pragma once
// The cells of the storage panel, one per crop: the crop's picture and its stock, or a dark
// silhouette while the crop is locked.
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

class oStorageFood : public eng::Entity {
  ENG_KIND(oStorageFood, eng::Entity)
 public:
  double number = 0;  // its place in creation order, 1 to 26: the CropId it shows
  double xx = 0;      // offset from the view's left edge
  double plant = 0;   // the crop's stock, as of this frame

  // The grid: four columns about the view's centre; cells 25 and 26 in the middle two.
  static constexpr double kColumns[4] = {-55, -19, 18, 54};
  static constexpr double kScale = 2;
  // The cell's column offset from the view's centre and row offset from the panel's centre.
  static double column_of(int number);
  static double row_of(int number);

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void describe(eng::FieldVisitor& v) override;
};

// The storage panel's 26 cells, in CropId order (the panel makes them on its creation).
void create_storage_cells(eng::World& w);

}  // namespace game
