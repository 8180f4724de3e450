#pragma once
// Window sizing and the letterbox, as plain arithmetic (no SDL), so they can be checked without
// a display.
#include <algorithm>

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

// The window for a view of `view` room units on a screen area of `usable` pixels: the largest
// whole multiple of the view that fits. A screen too small for even one keeps the view's shape
// at the largest size that fits (never below 1 x 1), so the window never spills off the screen.
inline Size fit_window(Size view, Size usable) {
  if (view.w <= 0 || view.h <= 0) return {std::max(usable.w, 1), std::max(usable.h, 1)};
  if (usable.w <= 0 || usable.h <= 0) return view;
  int k = std::min(usable.w / view.w, usable.h / view.h);
  if (k >= 1) return {view.w * k, view.h * k};
  // Width-limited or height-limited, whichever bites first; long long keeps the products safe.
  if (static_cast<long long>(usable.w) * view.h <= static_cast<long long>(usable.h) * view.w) {
    int h = static_cast<int>(static_cast<long long>(usable.w) * view.h / view.w);
    return {std::max(usable.w, 1), std::max(h, 1)};
  }
  int w = static_cast<int>(static_cast<long long>(usable.h) * view.w / view.h);
  return {std::max(w, 1), std::max(usable.h, 1)};
}

// Where a frame of `frame` pixels is shown in an output of `out` pixels, centred. The frame is
// enlarged by the largest whole factor that fits, so every frame pixel becomes the same square
// of screen pixels under nearest filtering; only an output smaller than the frame shrinks it,
// then by the largest fractional factor that keeps its shape. The bars stay black.
inline Rect letterbox(Size frame, Size out) {
  if (frame.w <= 0 || frame.h <= 0 || out.w <= 0 || out.h <= 0) return {0, 0, 0, 0};
  int w, h;
  int k = std::min(out.w / frame.w, out.h / frame.h);
  if (k >= 1) {
    w = frame.w * k;
    h = frame.h * k;
  } else if (static_cast<long long>(out.w) * frame.h <= static_cast<long long>(out.h) * frame.w) {
    w = out.w;
    h = std::max(1, static_cast<int>(static_cast<long long>(out.w) * frame.h / frame.w));
  } else {
    h = out.h;
    w = std::max(1, static_cast<int>(static_cast<long long>(out.h) * frame.w / frame.h));
  }
  return {(out.w - w) / 2, (out.h - h) / 2, w, h};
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
