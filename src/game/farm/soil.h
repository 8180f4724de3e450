#pragma once
// Plots of land on the 32-unit field grid, and the soil backing under each plot cell.
#include "engine/world.h"
#include "game/farm/field_grid.h"
#include "game/core/media.h"
#include "game/core/state.h"

namespace game {

// A planted plot; also the general kind of every plot (empty plots derive from it).
class oSoil : public eng::Entity {
  ENG_KIND(oSoil, eng::Entity)
  // The plot's picture variant is `image_index`; it is kept when the plot switches kind.

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;

 protected:
  // The picture of this kind of plot.
  virtual eng::SpriteId plot_picture() const { return pics().sSoil; }
  // Replaces this plot by one of the other kind at the same cell with the same variant.
  // `creation_rules` runs the new plot's creation rules (an empty plot turning planted);
  // a planted plot turning empty runs none.
  void become(const eng::KindInfo& k, bool creation_rules);

 private:
  // Whether a plant stands on the cell.
  bool plant_standing();
  eng::EntityId plant_seen_ = 0;  // the plant last found on the cell
  // The fences last worked out, at this plot grid version and position.
  struct Sides {
    bool above, below, left, right;
  } sides_{};
  uint64_t sides_version_ = ~uint64_t(0);
  double sides_x_ = 0, sides_y_ = 0;
};

// An empty plot.
class oSoilempty : public oSoil {
  ENG_KIND(oSoilempty, oSoil)
  void on_create() override;
  void on_step() override;

 protected:
  eng::SpriteId plot_picture() const override { return pics().sSoilempty; }
};

// The soil backing of one cell; never removed, so it outlives plots recreated by loading.
class oSoilBack : public eng::Entity {
  ENG_KIND(oSoilBack, eng::Entity)
  void on_create() override;
  void on_draw() override;
  void on_destroy() override;
};

// The first plot (either kind) whose cell overlaps the cell at (x, y).
oSoil* plot_on_cell(const eng::World& w, double x, double y);
// The first plot whose cell holds the point.
oSoil* plot_at_point(const eng::World& w, double px, double py);

// Which sides of the cell at (x, y) border no plot (where a plot draws its fences).
struct FreeSides {
  bool above, below, left, right;
};
FreeSides free_sides(const eng::World& w, double x, double y);

// The field's bounds for offering a new plot beside a plot at (x, y), one test per side.
enum class Side { Left, Right, Above, Below };
bool neighbour_allowed(Side s, double x, double y, double room_width, double view_height);

}  // namespace game
