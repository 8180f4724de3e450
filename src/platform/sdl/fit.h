#pragma once
// How the frame is fitted to a window or a page, as plain arithmetic (no SDL), so it can be
// checked without a display. The desktop window and the browser page (platform/web) follow the
// same rule, in device pixels:
//   - The shown size: a whole multiple of the view where one fits well (it fills at least
//     kMinFill of the largest size of the view's shape that fits, and the frame can be rendered
//     at it, kMinRenderScale to kMaxRenderScale times), shown pixel for pixel; otherwise that
//     largest size itself. So a 768-pixel-high screen gets a 768-pixel-high game, not 406.
//   - The render scale: the next whole scale at or above the shown size, so the frame is only
//     ever shown smaller than it was drawn and no row or column of it is dropped; at least
//     kMinRenderScale (text drawn at half its size keeps its strokes) and at most
//     kMaxRenderScale (the frame's cost grows with its area; above it the frame is enlarged).
//   - The filtering: nearest where the shown frame is a whole multiple of the rendered one,
//     smooth otherwise, so a frame shown smaller keeps its thin strokes as lighter ones.
#include <algorithm>
#include <cmath>

#include "engine/host.h"

namespace desktop {

struct Size {
  int w = 0, h = 0;
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
};

inline constexpr int kMinRenderScale = 2;
inline constexpr int kMaxRenderScale = 4;
inline constexpr double kMinFill = 0.9;

// The size the view is shown at on an area of `area` pixels (see above). An area too small for
// anything keeps the view's shape at the largest size that fits, never below 1 x 1.
inline Size fit_size(Size view, Size area) {
  if (view.w <= 0 || view.h <= 0) return {std::max(area.w, 1), std::max(area.h, 1)};
  if (area.w <= 0 || area.h <= 0) return view;
  const double f = std::min(double(area.w) / view.w, double(area.h) / view.h);
  const int k = int(std::floor(f));
  if (k >= kMinRenderScale && k <= kMaxRenderScale && k >= kMinFill * f)
    return {view.w * k, view.h * k};
  // As high as the area with the width to match, or as wide with the height to match, rounded
  // to the pixel: whichever fits, the larger if both do (then a size fitted into itself comes
  // back unchanged, and a window made that size shows no bar). long long keeps it safe.
  const auto scaled = [](long long a, long long num, long long den) {
    return (2 * a * num + den) / (2 * den);
  };
  const Size tall{int(scaled(area.h, view.w, view.h)), area.h};
  const Size wide{area.w, int(scaled(area.w, view.h, view.w))};
  const bool tall_fits = tall.w <= area.w, wide_fits = wide.h <= area.h;
  Size s = tall_fits && (!wide_fits || static_cast<long long>(tall.w) * tall.h >=
                                           static_cast<long long>(wide.w) * wide.h)
               ? tall
               : wide;
  return {std::max(s.w, 1), std::max(s.h, 1)};
}

// The scale to render the view at when it is shown at `shown` pixels (see above).
inline int render_scale_for(Size view, Size shown) {
  if (view.w <= 0 || view.h <= 0) return kMinRenderScale;
  const double f = std::max(double(shown.w) / view.w, double(shown.h) / view.h);
  const int k = int(std::ceil(f - 1e-9));
  return std::clamp(k, kMinRenderScale, kMaxRenderScale);
}

// Where a frame of `frame` pixels, showing a view of `view` units, lies in an output of `out`
// pixels: the view's shown size, centred, the bars black. `smooth` when the frame is not shown
// at a whole multiple of its own size.
struct Placement {
  Rect rect;
  bool smooth = false;
  constexpr bool operator==(const Placement&) const = default;
};

inline Placement place_frame(Size view, Size frame, Size out) {
  if (frame.w <= 0 || frame.h <= 0 || out.w <= 0 || out.h <= 0) return {};
  const Size s = fit_size(view.w > 0 && view.h > 0 ? view : frame, out);
  const bool whole = s.w % frame.w == 0 && s.h % frame.h == 0 && s.w / frame.w == s.h / frame.h;
  return {{(out.w - s.w) / 2, (out.h - s.h) / 2, s.w, s.h}, !whole};
}

// A point in view units, and whether it lies on the shown frame; what the host takes.
using ViewPoint = eng::ViewPoint;

// An output pixel (from the output's top-left) in view units of a `view_w` x `view_h` view
// shown in `shown`. Pixel (shown.x + i) maps to the left edge of its part of the view, so at a
// whole scale every screen pixel lands inside the room unit it shows. Points on the bars are
// clamped onto the frame's nearest edge pixel and marked as outside: a drag that leaves the
// frame keeps following along its edge.
inline ViewPoint output_to_view(double px, double py, Rect shown, double view_w, double view_h) {
  ViewPoint p;
  if (shown.w <= 0 || shown.h <= 0) return p;
  p.inside = px >= shown.x && py >= shown.y && px < shown.x + shown.w && py < shown.y + shown.h;
  double cx = std::clamp(px, double(shown.x), double(shown.x + shown.w - 1));
  double cy = std::clamp(py, double(shown.y), double(shown.y + shown.h - 1));
  p.x = (cx - shown.x) * view_w / shown.w;
  p.y = (cy - shown.y) * view_h / shown.h;
  return p;
}

}  // namespace desktop
