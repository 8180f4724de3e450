#pragma once
// Plants: one entity per plant on a 32 x 32 field cell. `oFood` carries every rule; the 26 crop
// kinds only name their picture.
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
  double i = 0;                                // CropId, from the picture
  eng::TweenId tween = 0;                      // movements and hops
  eng::TweenId tween2 = 0;                     // the merge pop

  // The crop's picture name; empty for a bare oFood, which names no crop.
  virtual const char* crop_picture() const { return ""; }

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
// The sell price: 3 x CropId x ceil(CropId / 1.5) x level.
double plant_price(CropId c, double level);

// Field-cell geometry: a plant or a plot covers the 32 x 32 cell whose top-left corner is its
// position, in whole room units (x .. x + 31).
bool cells_overlap(double ax, double ay, double bx, double by);
// The first plant (creation order) whose cell overlaps the cell at (x, y), skipping `except`.
oFood* plant_on_cell(const eng::World& w, double x, double y, const eng::Entity* except = nullptr);
// The first plant whose cell overlaps the rectangle (x1, y1)-(x2, y2), both corners included.
oFood* plant_in_rect(const eng::World& w, double x1, double y1, double x2, double y2);
// The first plant whose cell holds the point.
oFood* plant_at_point(const eng::World& w, double px, double py);
// The snap of one coordinate to the 32-unit grid.
double snap32(double v);

#define PA_CROP_KIND(Name, Picture)                               \
  class Name : public oFood {                                     \
    ENG_KIND(Name, oFood)                                         \
    const char* crop_picture() const override { return Picture; } \
  };

PA_CROP_KIND(oTomato, "sTomato")
PA_CROP_KIND(oWheat, "sWheat")
PA_CROP_KIND(oCorn, "sCorn")
PA_CROP_KIND(oPotato, "sPotato")
PA_CROP_KIND(oCarrot, "sCarrot")
PA_CROP_KIND(oEggplant, "sEggplant")
PA_CROP_KIND(oPumpkin, "sPumpkin")
PA_CROP_KIND(oCucumber, "sCucumber")
PA_CROP_KIND(oBeetroot, "sBeetroot")
PA_CROP_KIND(oChilli, "sChilli")
PA_CROP_KIND(oCabbage, "sCabbage")
PA_CROP_KIND(oGarlic, "sGarlic")
PA_CROP_KIND(oCelery, "sCelery")
PA_CROP_KIND(oCapsicum, "sCapsicum")
PA_CROP_KIND(oKiwi, "sKiwi")
PA_CROP_KIND(oLemon, "sLemon")
PA_CROP_KIND(oWatermelon, "sWatermelon")
PA_CROP_KIND(oApple, "sApple")
PA_CROP_KIND(oSugarcane, "sSugarcane")
PA_CROP_KIND(oGrapes, "sGrapes")
PA_CROP_KIND(oCherries, "sCherries")
PA_CROP_KIND(oBanana, "sBanana")
PA_CROP_KIND(oStrawberry, "sStrawberry")
PA_CROP_KIND(oPineapple, "sPineapple")
PA_CROP_KIND(oPear, "sPear")
PA_CROP_KIND(oPeach, "sPeach")

#undef PA_CROP_KIND

// Creates a plant of a crop at a position; nullptr for a number that names no crop.
oFood* create_plant(eng::World& w, CropId c, double x, double y);

}  // namespace game
