#pragma once
// Plants: one entity per plant on a 32 x 32 field cell. `oFood` carries every rule; the 26 crop
// kinds add nothing but their type (farm/crop_kinds.h maps each crop to its kind).
#include "engine/round.h"
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A plant.
class oFood : public eng::Entity {
  ENG_KIND(oFood, eng::Entity)

  // Saved with the plants (loading writes them after the creation rules ran).
  double creation = 1;          // 1 until the arrival effect has played
  double level = 0;             // 0 seedling, 1 .. 10
  double levelmax = 9;          // highest level that may still be merged into
  double growtime = 120;        // frames of the seedling stage
  double foodlimit = 1;         // production stops here
  double foodinside = 1;        // units ready to harvest
  double foodcreatetime = 600;  // production interval, frames
  double foodcreateammount = 1;

  // Not saved.
  double upgrade = 0;  // 1: the seedling grows into level 2
  double drag = 0;     // 1 while following the pointer
  double xpre = 0, ypre = 0;
  double shade = 0;                            // 1: darkened, it does not match the dragged plant
  double drawx = 0, drawy = 0, drawscale = 1;  // the merge pop
  double foodbox = 0;                          // flying icons still to release
  double price = 0;                            // sell price
  double i = 0;                                // CropId, from the kind
  eng::TweenId tween = 0;                      // movements and hops
  eng::TweenId tween2 = 0;                     // the merge pop

  // A movement or hop animation runs.
  bool moving() const;
  // The merge pop runs.
  bool popping() const;
  // Level raised by one (the developer's right press): production restarts on the old interval.
  void raise_level();

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_press() override;
  void on_global_press() override;
  void on_global_release() override;
  void on_right_press() override;
  void describe(eng::FieldVisitor& v) override;

 private:
  void snap();
  void drop();
  void harvest();
  void slide_to(double tx, double ty);
  void cancel_pop();
  eng::TweenId tween_y_ = 0;  // the partner of a two-axis movement on `tween`
};

// The production table: interval (frames) and limit for a level. Level 0 keeps its interval,
// given as 0 here.
struct Production {
  double createtime;
  double limit;
};
Production production_for(int level);
// The frame of a crop picture that shows a level: 1 + level up to 6, then 8.
int plant_frame_for(int level);
// The base price of a crop: 3 x c x ceil(c / 1.5); 0 for a number that names no crop. The
// plant tray asks it for a seedling, and a plant sells for it times its level.
double crop_cost(CropId c);
// The sell price: crop_cost(c) x level.
double plant_price(CropId c, double level);

// Field-cell geometry: a plant or a plot covers the 32 x 32 cell whose top-left corner is its
// position, in whole room units (x .. x + 31).
// (Inline: every plot asks them several times a frame.)
inline double cell_lo(double v) { return eng::round_away(v); }
inline double cell_hi(double v) { return eng::round_away(v + 32) - 1; }
inline bool cells_overlap(double ax, double ay, double bx, double by) {
  return cell_lo(ax) <= cell_hi(bx) && cell_lo(bx) <= cell_hi(ax) && cell_lo(ay) <= cell_hi(by) &&
         cell_lo(by) <= cell_hi(ay);
}
// Whether the cell at (cx, cy) holds the point (px, py).
inline bool point_in_cell(double cx, double cy, double px, double py) {
  return px >= cell_lo(cx) && px < cell_hi(cx) + 1 && py >= cell_lo(cy) && py < cell_hi(cy) + 1;
}
// The first plant (creation order) whose cell overlaps the cell at (x, y), skipping `except`.
oFood* plant_on_cell(const eng::World& w, double x, double y, const eng::Entity* except = nullptr);
// The first plant whose cell overlaps the rectangle (x1, y1)-(x2, y2), both corners included.
oFood* plant_in_rect(const eng::World& w, double x1, double y1, double x2, double y2);
// The first plant whose cell holds the point.
oFood* plant_at_point(const eng::World& w, double px, double py);
// The snap of one coordinate to the 32-unit grid.
double snap32(double v);

// The crop kinds.
class oTomato : public oFood { ENG_KIND(oTomato, oFood) };
class oWheat : public oFood { ENG_KIND(oWheat, oFood) };
class oCorn : public oFood { ENG_KIND(oCorn, oFood) };
class oPotato : public oFood { ENG_KIND(oPotato, oFood) };
class oCarrot : public oFood { ENG_KIND(oCarrot, oFood) };
class oEggplant : public oFood { ENG_KIND(oEggplant, oFood) };
class oPumpkin : public oFood { ENG_KIND(oPumpkin, oFood) };
class oCucumber : public oFood { ENG_KIND(oCucumber, oFood) };
class oBeetroot : public oFood { ENG_KIND(oBeetroot, oFood) };
class oChilli : public oFood { ENG_KIND(oChilli, oFood) };
class oCabbage : public oFood { ENG_KIND(oCabbage, oFood) };
class oGarlic : public oFood { ENG_KIND(oGarlic, oFood) };
class oCelery : public oFood { ENG_KIND(oCelery, oFood) };
class oCapsicum : public oFood { ENG_KIND(oCapsicum, oFood) };
class oKiwi : public oFood { ENG_KIND(oKiwi, oFood) };
class oLemon : public oFood { ENG_KIND(oLemon, oFood) };
class oWatermelon : public oFood { ENG_KIND(oWatermelon, oFood) };
class oApple : public oFood { ENG_KIND(oApple, oFood) };
class oSugarcane : public oFood { ENG_KIND(oSugarcane, oFood) };
class oGrapes : public oFood { ENG_KIND(oGrapes, oFood) };
class oCherries : public oFood { ENG_KIND(oCherries, oFood) };
class oBanana : public oFood { ENG_KIND(oBanana, oFood) };
class oStrawberry : public oFood { ENG_KIND(oStrawberry, oFood) };
class oPineapple : public oFood { ENG_KIND(oPineapple, oFood) };
class oPear : public oFood { ENG_KIND(oPear, oFood) };
class oPeach : public oFood { ENG_KIND(oPeach, oFood) };

// Creates a plant of a crop at a position; nullptr for a number that names no crop.
oFood* create_plant(eng::World& w, CropId c, double x, double y);

}  // namespace game
