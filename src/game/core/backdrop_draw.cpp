// The controller's drawing: the parallax backdrop, the ground and, over them, the level bar.
#include "game/core/controller.h"
#include "game/core/level_bar.h"
#include "game/core/media.h"
#include "game/rooms.h"

namespace game {
namespace {

// The nine parallax layers, back to front: backdrop frame, share of the view's x that shifts
// the tiling grid, share of the drift `xx` added to it, vertical offset and opacity. Layer 4
// is the birds, whose frame is `birdindex`.
struct Layer {
  int frame;  // -1: the bird frame
  double view_share, drift_share, yoff, alpha;
};
constexpr Layer kLayers[] = {
    {4, 0.75, -1.0, 5, 1.0},      {3, 0.45, 0.0, 0, 1.0},  {8, 0.45, 1.0 / 1.5, 0, 0.5},
    {-1, 0.45, 1.5, 0, 0.4},      {2, 0.35, 0.0, 0, 1.0},  {1, 0.25, 0.0, 0, 1.0},
    {0, 0.15, 0.0, 0, 1.0},       {5, 0.1, 0.0, 0, 1.0},   {6, 0.07, 0.0, 0, 1.0},
};

}  // namespace

void oCont::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const eng::ViewRect& v = w.view();

  // 1. The parallax backdrop. Where the ground (opaque) covers the view below the field's top,
  // the backdrop is only drawn above it: the rows under the ground would never show.
  const eng::SpriteId ground = pics().sGround;
  const bool hidden_below = c.opaque(ground, 0) && v.x >= 0 && v.x + v.w <= w.room_width() + 1 &&
                            v.y + v.h <= w.room_height() + 1;
  if (eng::SpriteId bg = pics().sBackground) {
    for (const Layer& l : kLayers) {
      const double frame = l.frame < 0 ? birdindex : l.frame;
      const double gx = v.x * l.view_share + xx * l.drift_share;
      if (hidden_below)
        c.sprite_tiled_area(bg, frame, gx, l.yoff, v.x - 1, v.y - 1, v.x + v.w, kGroundTop - 1,
                            eng::kWhite, l.alpha);
      else
        c.sprite_tiled(bg, frame, gx, l.yoff, eng::kWhite, l.alpha);
    }
  }

  // 2. The ground, from the top of the field to the room's bottom.
  c.sprite_tiled_area(ground, 0, 0, 0, 0, kGroundTop, w.room_width(), w.room_height(), eng::kWhite,
                      1);

  // 3. The level bar, hidden while a boss or the unlock page is here.
  draw_level_bar(w);
}

}  // namespace game
