#pragma once
// The software renderer. Every drawing call takes room coordinates; the canvas maps the view
// rectangle onto its framebuffer at an integer scale. Colours are straight RGBA in the
// framebuffer (what a PNG or a browser canvas wants); see canvas.cpp for the blending.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/render/font.h"

namespace eng {

struct ViewRect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct PointD {
  double x = 0, y = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double xscale = 1, yscale = 1;
  Color color = kWhite;
  double alpha = 1;
  int wrap_width = -1;   // in unscaled font pixels; -1: no wrapping
  int line_sep = -1;     // distance between line tops; -1: the font's line height
};

using LayerId = int;  // 0 = none

// What a layer keeps of its w x h room units. A view layer holds only the pixels the frame's
// view shows, the same pixels there as a whole layer would hold; it is meant to be redrawn every
// frame and drawn at (0, 0): when the view moves or the scale changes it starts transparent
// again, and it follows the canvas scale. A whole layer keeps every pixel, at the scale it was
// made at, and may be drawn anywhere.
enum class LayerKeep { View, Whole };

class Canvas {
 public:
  explicit Canvas(const Assets& assets);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Starts a frame: the framebuffer becomes view.w*scale x view.h*scale pixels, cleared to
  // opaque black, and drawing goes to it.
  void begin_frame(const ViewRect& view, int scale);
  // Starts a frame over a finished one (`under`, straight RGBA, opaque, view.w*scale x
  // view.h*scale pixels) instead of black, to draw something over it.
  void begin_frame_over(const Image& under, const ViewRect& view, int scale);
  const Image& framebuffer() const { return fb_; }
  int scale() const { return scale_; }
  const ViewRect& view() const { return view_; }
  // While discarding, every drawing call returns at once (headless runs that take no pictures).
  void set_discard(bool d) { discard_ = d; }
  bool discarding() const { return discard_; }

  // Sprites. `frame` wraps around the picture's frame count (negative frames too).
  void sprite(SpriteId s, double frame, double x, double y);
  void sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                  double angle_deg, Color tint, double alpha);
  // A flat-colour copy of the picture's shape (white flash, black shadow copy).
  void sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale,
                         double yscale, double angle_deg, Color color, double alpha);
  // The frame stretched to w x h room units, its top-left corner at (x, y) (origin ignored).
  void sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                        Color tint, double alpha);
  // The part (left, top, w, h) of the frame, its top-left at (x, y), scaled (origin ignored).
  void sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x, double y,
                   double xscale, double yscale, Color tint, double alpha);
  // The frame tiled over the whole view, the tiling grid passing through (x, y).
  void sprite_tiled(SpriteId s, double frame, double x, double y, Color tint, double alpha);
  // The frame tiled over the rectangle (x1, y1)-(x2, y2), both corners included, with the
  // tiling grid anchored at (gx, gy); tiles are cut on every edge of the rectangle.
  void sprite_tiled_area(SpriteId s, double frame, double gx, double gy, double x1, double y1,
                         double x2, double y2, Color tint, double alpha);

  // Whether every pixel of the frame is fully opaque (what is drawn under it where it is drawn
  // at full opacity cannot show).
  bool opaque(SpriteId s, double frame) const;

  // Shapes. Rectangles include both corners, as the game's rules count them.
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha);
  void rect_outline(double x1, double y1, double x2, double y2, Color c, double alpha);
  void circle(double x, double y, double r, Color c, double alpha);
  void line(double x1, double y1, double x2, double y2, Color c, double alpha, double width = 1);
  // A filled fan: points[0] is the centre, the others go round it.
  void triangle_fan(const std::vector<PointD>& points, Color c, double alpha);
  // The countdown pie: nothing for value <= 0; else n = value / max * 60 and, when n > 1, a fan
  // from (x, y) through the points at `radius` and angles 90 + 6 i degrees (counter-clockwise
  // from the right), i = 0 .. floor(n).
  void pie(double x, double y, double value, double max, Color c, double radius, double alpha);

  // Bitmap text; "\r\n" breaks lines, characters the font lacks are skipped.
  void text(const Font& f, double x, double y, std::string_view s, const TextStyle& st = {});
  // Width and height in unscaled font pixels of a text as `text` would lay it out.
  static int text_width(const Font& f, std::string_view s);
  static int text_width(const Font& f, std::string_view s, int wrap_width);
  static int text_height(const Font& f, std::string_view s, int wrap_width = -1,
                         int line_sep = -1);

  // Off-screen layers in room units (pixels = units * the canvas scale).
  LayerId layer_create(int w, int h, LayerKeep keep = LayerKeep::View);
  bool layer_exists(LayerId id) const;
  void layer_free(LayerId id);
  void lose_layers();                       // the platform discarded them (background)
  void set_target(LayerId id);              // 0 = the framebuffer
  // Layers are drawn into in room units from the room's origin, not the view's.
  void clear_target(Color c, double alpha); // fills the current target
  void draw_layer(LayerId id, double x, double y, Color tint, double alpha);
  // In cut mode every shape or sprite drawn makes the target transparent where it falls
  // (by the drawn coverage), instead of painting.
  void set_cut(bool on) { cut_ = on; }

 private:
  struct Layer;
  struct Target;
  bool target(Target& t);  // false when drawing has nowhere to go
  void follow_view(Layer& l) const;  // a view layer's window for the view and scale of now
  const Assets& assets_;
  Image fb_;
  ViewRect view_;
  int scale_ = 1;
  bool discard_ = false;
  bool cut_ = false;
  std::vector<Layer*> layers_;  // index = id - 1; nullptr once freed or lost
  LayerId target_ = 0;
};

}  // namespace eng
