#pragma once
// Entities and kinds. A kind is a C++ class derived from Entity (directly or through another
// kind) that declares itself with ENG_KIND; queries for a kind match every kind derived from it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/fields.h"
#include "engine/image.h"
#include "engine/platform.h"
#include "engine/tween.h"

namespace eng {

class World;
class Entity;

using EntityId = uint32_t;  // 0 = none; never reused while the game runs

struct KindInfo {
  using Factory = Entity* (*)();
  KindInfo(const char* name, const KindInfo* parent, Factory make);
  std::string name;
  const KindInfo* parent;
  int id;        // dense, from 0 (Entity itself)
  int depth;     // 0 for Entity, 1 for its direct kinds, ...
  Factory make;  // nullptr for abstract kinds
  bool is_a(const KindInfo& other) const;
};

// Every kind that has been declared (its static_kind() called at least once), by name.
const KindInfo* find_kind(std::string_view name);
const std::vector<const KindInfo*>& all_kinds();

#define ENG_KIND(Name, Parent)                                                          \
 public:                                                                                \
  static const ::eng::KindInfo& static_kind() {                                         \
    static const ::eng::KindInfo k(#Name, &Parent::static_kind(),                       \
                                   []() -> ::eng::Entity* { return new Name(); });      \
    return k;                                                                           \
  }                                                                                     \
  const ::eng::KindInfo& kind() const override { return static_kind(); }

enum class Key { R, Space, Ctrl, S, Escape };

struct BBox {
  double left = 0, top = 0, right = -1, bottom = -1;  // inclusive, room units
  bool empty() const { return right < left || bottom < top; }
  // Boxes cover whole room units: a point is inside up to (but not including) right + 1.
  bool contains(double x, double y) const { return x >= left && x < right + 1 && y >= top && y < bottom + 1; }
  bool overlaps(const BBox& o) const {
    return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

class Entity {
 public:
  static const KindInfo& static_kind();
  virtual const KindInfo& kind() const { return static_kind(); }
  virtual ~Entity() = default;

  // ---- the fields every entity has
  double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  double depth = 0;
  SpriteId sprite = 0;
  SpriteId mask = 0;  // collision mask picture; 0: the sprite's
  double image_index = 0, image_speed = 1;
  double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  Color image_blend = kWhite;
  bool visible = true;
  std::array<int, 12> timers{};  // frames left; 0 = not armed

  EntityId id() const { return id_; }
  World& world() const { return *world_; }
  bool alive() const { return alive_; }

  // ---- handlers (see world.h for when each runs)
  virtual void on_create() {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_timer(int /*n*/) {}
  virtual void on_draw() { draw_self(); }
  virtual void on_destroy() {}
  virtual void on_press() {}           // the pointer was pressed on this entity
  virtual void on_release() {}         // the pointer was released on this entity
  virtual void on_global_press() {}    // pressed anywhere
  virtual void on_global_release() {}  // released anywhere
  virtual void on_global_hold() {}     // held down anywhere (also in the frame of the press)
  virtual void on_right_press() {}     // right button pressed anywhere
  virtual void on_middle_press() {}    // middle button pressed anywhere
  virtual void on_animation_end() {}
  virtual void on_collision(Entity& /*other*/) {}  // with each entity of a kind it collides with
  virtual void on_async(const AsyncEvent& /*e*/) {}
  virtual void on_key(Key /*k*/) {}
  // Lists the fields of the kind by name (call the parent's first).
  virtual void describe(FieldVisitor& v);

  // ---- helpers
  void destroy();                         // runs the removal rule now; freed at the frame's end
  void set_timer(int n, int frames) { timers[size_t(n)] = frames > 0 ? frames : 0; }
  int timer(int n) const { return timers[size_t(n)]; }
  void draw_self();                       // the sprite at x, y with the image fields
  const Picture* picture() const;         // the sprite's picture, or nullptr
  int frame_count() const;                // frames of the sprite (1 when none)
  BBox bbox() const;                      // bounding box of the collision mask, room units
  bool hit(double px, double py) const;   // by the mask's bbox, or exact pixels if it is precise
  bool hit_exact(double px, double py) const;  // always by the picture's exact pixels
  // Asks the collision phase to call on_collision with every entity of `k` it overlaps.
  void collide_with(const KindInfo& k) { collides_.push_back(&k); }

  // Animations of this entity's own fields (they die with it).
  TweenId tween(double& field, double from, double to, int frames, Ease e,
                TweenMode mode = TweenMode::Once, int delay = 0);

 private:
  friend class World;
  World* world_ = nullptr;
  EntityId id_ = 0;
  bool alive_ = true;
  std::vector<const KindInfo*> collides_;
};

}  // namespace eng
