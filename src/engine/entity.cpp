/*
 * Holds the registry of kinds and the behaviour all entities share: field listing, drawing,
 * bounding boxes and point tests. A kind enters the registry when its KindInfo is constructed, and
 * is_a then follows the parent links. Entities reach pictures and the canvas through world_, and
 * the drawing and collision helpers do nothing or give an empty result without one. Collision
 * tests use the mask picture if set, else the sprite; hit then chooses between the box and exact
 * pixels.
 */
#include "engine/entity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/round.h"
#include "engine/world.h"

namespace eng {
namespace {

// Built on first use, so a KindInfo constructed during static initialization of another source
// file still finds the list ready.
std::vector<const KindInfo*>& kind_list() {
  static std::vector<const KindInfo*> kinds;
  return kinds;
}

std::unordered_map<std::string, const KindInfo*>& kind_names() {
  static std::unordered_map<std::string, const KindInfo*> names;
  return names;
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// The id is the list's size before this kind is added, so it equals the kind's index in
// all_kinds(). ENG_KIND evaluates the parent's static_kind() as an argument, so a parent is
// registered before its children.
KindInfo::KindInfo(const char* n, const KindInfo* p, Factory f)
    : name(n), parent(p), id(int(kind_list().size())), depth(p ? p->depth + 1 : 0), make(f) {
  kind_list().push_back(this);
  kind_names()[name] = this;
}

bool KindInfo::is_a(const KindInfo& other) const {
  for (const KindInfo* k = this; k; k = k->parent)
    if (k == &other) return true;
  return false;
}

const KindInfo* find_kind(std::string_view name) {
  auto it = kind_names().find(std::string(name));
  return it == kind_names().end() ? nullptr : it->second;
}

const std::vector<const KindInfo*>& all_kinds() { return kind_list(); }

const KindInfo& Entity::static_kind() {
  static const KindInfo k("Entity", nullptr, nullptr);
  return k;
}

void Entity::describe(FieldVisitor& v) {
  v("x", x);
  v("y", y);
  v("xstart", xstart);
  v("ystart", ystart);
  v("depth", depth);
  v("sprite", sprite);
  v("mask", mask);
  v("image_index", image_index);
  v("image_speed", image_speed);
  v("image_xscale", image_xscale);
  v("image_yscale", image_yscale);
  v("image_angle", image_angle);
  v("image_alpha", image_alpha);
  v("visible", visible);
  for (int i = 0; i < 12; ++i) {
    static const char* names[12] = {"timer0", "timer1", "timer2", "timer3", "timer4",  "timer5",
                                    "timer6", "timer7", "timer8", "timer9", "timer10", "timer11"};
    v(names[i], timers[size_t(i)]);
  }
}

void Entity::destroy() {
  if (world_) world_->remove(*this);
}

const Picture* Entity::picture() const { return world_ ? world_->assets().picture(sprite) : nullptr; }

int Entity::frame_count() const {
  const Picture* p = picture();
  // At least 1, so the result can be used as a divisor.
  return p && p->frame_count() > 0 ? p->frame_count() : 1;
}

void Entity::draw_self() {
  if (!sprite || !world_) return;
  world_->canvas().sprite_ext(sprite, image_index, x, y, image_xscale, image_yscale, image_angle,
                              image_blend, image_alpha);
}

BBox Entity::bbox() const {
  if (!world_) return {};
  const Picture* p = world_->assets().picture(mask ? mask : sprite);
  if (!p) return {};
  double l = (p->bbox_left - p->xorig) * image_xscale;
  // The inclusive right edge gets + 1 to become the pixel's far side before scaling. Columns 0..31
  // with origin 16 and scale 2 give l = -32 and r = 32; at x = 100 the box is 68..131.
  double r = (p->bbox_right + 1 - p->xorig) * image_xscale;
  double t = (p->bbox_top - p->yorig) * image_yscale;
  double b = (p->bbox_bottom + 1 - p->yorig) * image_yscale;
  // A negative scale mirrors the picture and puts the edges in reverse order.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (image_angle != 0) {
    // The box of the turned corners (turning is anticlockwise on screen, y pointing down).
    double a = image_angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    double xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int i = 0; i < 4; ++i) {
      // At 90 degrees the corner (10, 0) goes to (0, -10), straight up on screen.
      double px = xs[i] * c + ys[i] * s, py = -xs[i] * s + ys[i] * c;
      minx = std::min(minx, px);
      maxx = std::max(maxx, px);
      miny = std::min(miny, py);
      maxy = std::max(maxy, py);
    }
    l = minx;
    r = maxx;
    t = miny;
    b = maxy;
  }
  // Whole units, as the game's rules count them: a 32-wide picture at x covers x .. x + 31.
  BBox box;
  box.left = round_away(x + l);
  box.right = round_away(x + r) - 1;
  box.top = round_away(y + t);
  box.bottom = round_away(y + b) - 1;
  return box;
}

bool Entity::hit(double px, double py) const {
  const Picture* p = world_ ? world_->assets().picture(mask ? mask : sprite) : nullptr;
  if (!p) return false;
  if (p->precise) return hit_exact(px, py);
  return bbox().contains(px, py);
}

bool Entity::hit_exact(double px, double py) const {
  const Picture* p = world_ ? world_->assets().picture(mask ? mask : sprite) : nullptr;
  // A zero scale has no pixels to hit and would divide by zero below.
  if (!p || p->frames.empty() || image_xscale == 0 || image_yscale == 0) return false;
  double dx = px - x, dy = py - y;
  if (image_angle != 0) {
    double a = image_angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    // The reverse of the turn in bbox(): at 90 degrees the offset (0, -10) comes back as (10, 0).
    double u = dx * c - dy * s, v = dx * s + dy * c;
    dx = u;
    dy = v;
  }
  // Floor, not truncation, keeps points just outside from landing on pixel 0: offset -33 at scale
  // 2 with origin 16 gives -0.5, so pixel -1.
  int ix = int(std::floor(dx / image_xscale + p->xorig));
  int iy = int(std::floor(dy / image_yscale + p->yorig));
  int n = p->frame_count();
  int f = int(std::floor(image_index)) % n;
  // The remainder keeps the sign of image_index: with 4 frames, -1 becomes 3.
  if (f < 0) f += n;
  // image_index counts the sprite's frames, so a separate mask is tested by its first frame.
  if (mask) f = 0;
  const Image& im = p->frames[size_t(f)];
  return im.in(ix, iy) && im.at(ix, iy).a > 0;
}

TweenId Entity::tween(double& field, double from, double to, int frames, Ease e, TweenMode mode,
                      int delay) {
  return world_->tweens().start(id_, &field, from, to, frames, e, mode, delay);
}

}  // namespace eng
