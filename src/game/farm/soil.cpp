#include "game/farm/soil.h"

#include <cmath>

#include "game/core/util.h"
#include "game/farm/food.h"
#include "game/shop/land.h"

namespace game {

namespace {

// Set while a plot is replaced by one of the other kind without its creation rules.
bool g_quiet_create = false;

// The soil backing sits behind every plot and in front of the ground.
constexpr double kBackDepth = 1000;

}  // namespace

oSoil* plot_on_cell(const eng::World& w, double x, double y) {
  return static_cast<oSoil*>(plot_grid(w).on_cell(x, y));
}

oSoil* plot_at_point(const eng::World& w, double px, double py) {
  return static_cast<oSoil*>(plot_grid(w).at_point(px, py));
}

FreeSides free_sides(const eng::World& w, double x, double y) {
  const FieldGrid& g = plot_grid(w);
  return {!g.at_point(x + 16, y - 16), !g.at_point(x + 16, y + 48), !g.at_point(x - 16, y + 16),
          !g.at_point(x + 48, y + 16)};
}

bool neighbour_allowed(Side s, double x, double y, double room_width, double view_height) {
  switch (s) {
    case Side::Left:
      return x > 32;
    case Side::Right:
      return x < room_width - 64;
    case Side::Above:
      return y > 140;
    case Side::Below:
      return y < view_height - 120;
  }
  return false;
}

// ---------------------------------------------------------------- plots

void oSoil::on_create() {
  sprite = plot_picture();
  image_speed = 0;
  image_alpha = 1;
  depth = 10 - y;
  plot_grid(world()).insert(this);
  if (g_quiet_create) return;
  request_plots_save(world());
  if (!backing_grid(world()).on_cell(x, y)) world().create<oSoilBack>(x, y);
}

void oSoil::on_destroy() { plot_grid(world()).remove(this); }

void oSoil::become(const eng::KindInfo& k, bool creation_rules) {
  const double variant = image_index;
  g_quiet_create = !creation_rules;
  eng::Entity* e = world().create(k, x, y);
  g_quiet_create = false;
  if (e) e->image_index = variant;
  destroy();
}

void oSoil::on_step() {
  auto& w = world();
  const double x0 = x, y0 = y;
  x = snap32(x);
  y = snap32(y);
  if (!(x == x0 && y == y0)) plot_grid(w).refile(this);
  depth = 10 - y;

  // Kind changes wait for the finger to lift, so a plant dragged across the field changes no
  // plot on its way.
  if (&kind() == &oSoil::static_kind() && !w.mouse_down() && !plant_standing()) {
    become(oSoilempty::static_kind(), false);
    return;
  }

  if (gs().landbuying == kModeBuyLand) {
    struct N {
      Side side;
      double dx, dy;
    } const sides[] = {
        {Side::Left, -32, 0}, {Side::Right, 32, 0}, {Side::Above, 0, -32}, {Side::Below, 0, 32}};
    for (const N& n : sides) {
      if (!neighbour_allowed(n.side, x, y, w.room_width(), w.view().h)) continue;
      const double nx = x + n.dx, ny = y + n.dy;
      if (plot_on_cell(w, nx, ny)) continue;
      bool marked = false;
      for (auto& m : w.all<oBuyland>())
        if (cells_overlap(m.x, m.y, nx, ny)) marked = true;
      if (!marked) w.create<oBuyland>(nx, ny);
    }
  }
}

bool oSoil::plant_standing() {
  // The plant found last time answers as long as it still overlaps the cell: any plant on the
  // cell does, and a walk over every plant is needed only when it left.
  auto& w = world();
  if (const oFood* p = w.get<oFood>(plant_seen_); p && cells_overlap(p->x, p->y, x, y)) return true;
  const oFood* p = plant_on_cell(w, x, y);
  plant_seen_ = p ? p->id() : 0;
  return p != nullptr;
}

void oSoil::on_draw() {
  auto& w = world();
  auto& c = w.canvas();
  draw_self();
  const eng::SpriteId fence = pics().sFence;
  // The fences change only when a plot comes, goes or moves.
  const uint64_t version = plot_grid(w).version();
  if (!(sides_version_ == version && sides_x_ == x && sides_y_ == y)) {
    const FreeSides n = free_sides(w, x, y);
    sides_ = {n.above, n.below, n.left, n.right};
    sides_version_ = version;
    sides_x_ = x;
    sides_y_ = y;
  }
  const Sides f = sides_;
  const bool above = f.above, below = f.below, left = f.left, right = f.right;
  if (above) c.sprite_silhouette(fence, 0, x, y + 3, 1, 1, 0, eng::kBlack, 0.15);
  if (below) c.sprite_silhouette(fence, 1, x, y + 3, 1, 1, 0, eng::kBlack, 0.2);
  if (above) c.sprite(fence, 0, x, y);
  if (below) c.sprite(fence, 1, x, y);
  if (left) c.sprite(fence, 2, x, y);
  if (right) c.sprite(fence, 3, x, y);
}

void oSoilempty::on_create() {
  oSoil::on_create();
  if (g_quiet_create) return;
  image_index = std::floor(world().rng().real(frame_count()));
}

void oSoilempty::on_step() {
  oSoil::on_step();
  if (!alive()) return;
  auto& w = world();
  if (w.mouse_down()) return;
  // A plant standing exactly on the cell; one still sliding over it does not count yet.
  if (!plant_in_rect(w, x - 16, y - 16, x + 15, y + 15)) return;
  const oFood* p = w.nearest<oFood>(x, y);
  if (p && std::hypot(p->x - x, p->y - y) < 1) become(oSoil::static_kind(), true);
}

// ---------------------------------------------------------------- backing

void oSoilBack::on_create() {
  x = snap32(x);
  y = snap32(y);
  backing_grid(world()).insert(this);
  sprite = pics().sSoilBack;
  image_speed = 0;
  image_index = std::floor(world().rng().real(frame_count()));
  depth = kBackDepth;
}

void oSoilBack::on_destroy() { backing_grid(world()).remove(this); }

void oSoilBack::on_draw() {
  draw_self();
  world().canvas().sprite(pics().sSoil_extra, 0, x, y);
}

}  // namespace game
