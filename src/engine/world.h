#pragma once
// The world: rooms, entities and the frame loop.
//
// One frame, exactly in this order (tests/engine/world_test.cpp pins each point):
//   1. Tweens advance one frame (animations whose owner is gone are dropped first).
//   2. Async events queued by the platform since the last frame are handed, one event at a
//      time and in the order they came, to every entity (on_async).
//   3. Countdown timers: every timer armed before the frame began has counted down by one at
//      its start (before phase 1); those that reached 0 fire now (on_timer), entity by entity in
//      creation order, timers 0 to 11, each unless a rule that ran before it (a tween's, an
//      async one's, a timer rule that fired before it) re-armed it. A timer set to 1 anywhere
//      in frame F (the tweens', async and timer rules included) fires in frame F + 1; re-armed
//      in its own rule it repeats; setting one replaces its count; 0 disarms.
//   4. Pointer: the input queued since the last frame is taken (at most one press of any button
//      and one release per frame, and nothing that moves the pointer after a press or a release:
//      the rest waits for the next frame, so a press's handlers see where it happened), then: pressed on an entity
//      (on_press, to every entity whose mask holds the pointer), pressed anywhere
//      (on_global_press), released on an entity (on_release), released anywhere
//      (on_global_release), held (on_global_hold, every frame the button is down, the press's
//      own frame included), right press, middle press, then key presses (on_key).
//   5. Per-frame rules (on_step).
//   6. Collisions: for each entity that asked to collide with a kind, on_collision with every
//      living entity of that kind whose bounding box overlaps its own.
//   7. Picture animation: image_index grows by image_speed; passing the last frame wraps it
//      and raises on_animation_end.
//   8. End-of-frame rules (on_end_step).
//   9. Drawing (on_draw), larger depth first, ties by creation order; invisible entities are
//      not drawn. A canvas that discards still runs the handlers.
//  10. The mixer moves on one frame; the suspend notice of this frame is cleared.
//  11. Removed entities are freed; a pending room change (next room, restart, end) happens.
//
// Every phase walks a snapshot: an entity created during a phase runs its on_create at once and
// takes part from the next phase on. A removed entity runs its on_destroy at once and is
// skipped for the rest of the frame. A room's end frees its entities without on_destroy.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/entity.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render/canvas.h"
#include "engine/tween.h"

namespace eng {

struct RoomDef {
  std::string name;
  int width = 0, height = 0;
  ViewRect view;                        // the view rectangle the room starts with
  std::function<void(World&)> build;    // creates the entities placed in the room
};

// State a game keeps beside a world's entities (an index, a cache): made on first use by
// World::attachment<T>() and freed with the world. `room_cleared` runs whenever a room's
// entities are freed at once (without their removal rules), so it can drop what it holds of them.
class WorldAttachment {
 public:
  virtual ~WorldAttachment() = default;
  virtual void room_cleared() {}
};

template <class T>
class KindRange {
 public:
  KindRange(const std::vector<Entity*>* list, size_t n) : list_(list), n_(n) {}
  class iterator {
   public:
    iterator(const std::vector<Entity*>* l, size_t i, size_t n) : l_(l), i_(i), n_(n) { skip(); }
    T& operator*() const { return static_cast<T&>(*(*l_)[i_]); }
    T* operator->() const { return static_cast<T*>((*l_)[i_]); }
    iterator& operator++() { ++i_; skip(); return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
   private:
    void skip() { while (i_ < n_ && !(*l_)[i_]->alive()) ++i_; }
    const std::vector<Entity*>* l_;
    size_t i_, n_;
  };
  iterator begin() const { return iterator(list_, 0, n_); }
  iterator end() const { return iterator(list_, n_, n_); }
  bool empty() const { return begin() == end(); }
  std::vector<T*> to_vector() const {
    std::vector<T*> v;
    for (auto& e : *this) v.push_back(&e);
    return v;
  }
 private:
  const std::vector<Entity*>* list_;
  size_t n_;
};

class World {
 public:
  World(const Assets& assets, Platform& platform, uint64_t seed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static constexpr int kFps = 60;
  static int fps() { return kFps; }

  // ---- rooms
  void add_room(RoomDef r) { rooms_.push_back(std::move(r)); }
  void start();                 // enters the first room
  void goto_next_room();        // at the end of this frame
  void restart();               // at the end of this frame: back to the first room
  void end_game();              // at the end of this frame
  bool ended() const { return ended_; }
  int room_index() const { return room_; }
  const std::string& room_name() const;
  int room_width() const;
  int room_height() const;
  ViewRect& view() { return view_; }
  // The view rectangle a room starts with (the display set-up sizes every room's view).
  void set_room_view(int room, const ViewRect& v) { rooms_.at(size_t(room)).view = v; }
  int room_count() const { return int(rooms_.size()); }
  // Called when a restart happens (before the first room is built), so the game can reset
  // what lives outside the world.
  std::function<void()> on_restart;

  // ---- entities
  template <class T>
  T& create(double x, double y) {
    return static_cast<T&>(add(new T(), x, y));
  }
  Entity* create(const KindInfo& k, double x, double y);  // nullptr for abstract kinds
  Entity* get(EntityId id) const;                          // nullptr once removed
  template <class T>
  T* get(EntityId id) const {
    Entity* e = get(id);
    return e && e->kind().is_a(T::static_kind()) ? static_cast<T*>(e) : nullptr;
  }
  template <class T>
  KindRange<T> all() const {
    const auto& l = list_of(T::static_kind());
    return KindRange<T>(&l, l.size());
  }
  KindRange<Entity> all_of(const KindInfo& k) const {
    const auto& l = list_of(k);
    return KindRange<Entity>(&l, l.size());
  }
  template <class T>
  T* first() const {
    for (auto& e : all<T>()) return &e;
    return nullptr;
  }
  template <class T>
  int count() const {
    int n = 0;
    for (auto& e : all<T>()) { (void)e; ++n; }
    return n;
  }
  template <class T>
  bool exists() const { return first<T>() != nullptr; }
  // The first entity of the kind (creation order) whose mask holds the point.
  template <class T>
  T* at(double px, double py) const {
    for (auto& e : all<T>()) if (e.hit(px, py)) return &e;
    return nullptr;
  }
  template <class T>
  T* at_exact(double px, double py) const {
    for (auto& e : all<T>()) if (e.hit_exact(px, py)) return &e;
    return nullptr;
  }
  // The first entity of the kind whose bounding box overlaps the rectangle (both corners in).
  template <class T>
  T* in_rect(double x1, double y1, double x2, double y2) const {
    BBox r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    for (auto& e : all<T>()) if (e.bbox().overlaps(r)) return &e;
    return nullptr;
  }
  // The first other entity of the kind whose bounding box overlaps that of `self`.
  template <class T>
  T* touching(const Entity& self) const {
    BBox b = self.bbox();
    for (auto& e : all<T>()) if (&e != &self && e.bbox().overlaps(b)) return &e;
    return nullptr;
  }
  // The entity of the kind whose position is nearest the point (first in creation order on
  // ties).
  template <class T>
  T* nearest(double px, double py) const {
    T* best = nullptr;
    double bd = 0;
    for (auto& e : all<T>()) {
      double d = (e.x - px) * (e.x - px) + (e.y - py) * (e.y - py);
      if (!best || d < bd) { best = &e; bd = d; }
    }
    return best;
  }
  size_t entity_count() const;  // living entities
  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

  // ---- input, in view units (from the view's top-left corner), as a finger on the screen
  void input_press(double vx, double vy);
  void input_move(double vx, double vy);
  void input_release();
  void input_right_press(double vx, double vy);
  void input_middle_press(double vx, double vy);
  void input_key(Key k);
  double mouse_x() const { return view_.x + ptr_vx_; }  // room units, through the view now
  double mouse_y() const { return view_.y + ptr_vy_; }
  double pointer_vx() const { return ptr_vx_; }
  double pointer_vy() const { return ptr_vy_; }
  bool mouse_down() const { return down_; }
  bool mouse_pressed() const { return pressed_; }    // pressed in this frame
  bool mouse_released() const { return released_; } // released in this frame

  // ---- async events and the platform
  void post_async(AsyncEvent e) { async_.push_back(std::move(e)); }
  // The platform's notice that the game is being sent to the background; `os_paused()` is true
  // through the next frame.
  void notify_suspend() { suspend_pending_ = true; }
  bool os_paused() const { return suspended_; }
  Platform& platform() const { return platform_; }
  double now() const;  // the platform clock's date-time

  // ---- attachments
  // The world's one T (a WorldAttachment with a default constructor), made on first use.
  template <class T>
  T& attachment() const {
    static const char key = 0;
    for (const Attached& a : attached_)
      if (a.key == &key) return static_cast<T&>(*a.item);
    attached_.push_back({&key, std::make_unique<T>()});
    return static_cast<T&>(*attached_.back().item);
  }

  // ---- the frame
  void frame();
  bool in_frame() const { return in_frame_; }  // inside frame() (or draw())
  uint64_t frame_count() const { return frames_; }
  // Redraws the current state (a screenshot of a run that discards its drawing).
  void draw();

  // ---- services
  Tweens& tweens() { return tweens_; }
  Random& rng() { return rng_; }
  Mixer& audio() { return mixer_; }
  const Mixer& audio() const { return mixer_; }
  Canvas& canvas() { return canvas_; }
  const Assets& assets() const { return assets_; }
  int render_scale() const { return scale_; }
  void set_render_scale(int s) { scale_ = s < 1 ? 1 : s; }
  bool audio_render = false;  // mix samples for a device (off headless)

 private:
  friend class Entity;
  Entity& add(Entity* e, double x, double y);
  void remove(Entity& e);
  const std::vector<Entity*>& list_of(const KindInfo& k) const;
  void enter_room(int room);
  void clear_room();
  void collect();
  void take_input();
  void draw_entities();
  template <class F>
  void each(F&& f) {
    size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i) {
      Entity* e = entities_[i].get();
      if (e->alive_) f(*e);
    }
  }

  const Assets& assets_;
  Platform& platform_;
  Random rng_;
  Tweens tweens_;
  Mixer mixer_;
  Canvas canvas_;
  int scale_ = 1;

  std::vector<RoomDef> rooms_;
  int room_ = -1;
  enum class Pending { None, Next, Restart, End } pending_ = Pending::None;
  bool ended_ = false;
  ViewRect view_;

  std::vector<std::unique_ptr<Entity>> entities_;  // creation order
  std::unordered_map<EntityId, Entity*> by_id_;
  mutable std::vector<std::vector<Entity*>> by_kind_;  // kind id -> entities of it and below
  EntityId next_id_ = 1;
  bool in_frame_ = false;
  int removing_ = 0;  // removal rules running now
  size_t dead_ = 0;
  std::vector<Entity*> dead_list_;  // the first few removed since the last freeing

  struct InputEvent {
    enum Type { Press, Move, Release, Right, Middle, KeyPress } type;
    double vx, vy;
    Key key;
  };
  std::deque<InputEvent> input_;
  double ptr_vx_ = 0, ptr_vy_ = 0;
  bool down_ = false, pressed_ = false, released_ = false, rpressed_ = false, mpressed_ = false;
  std::vector<Key> keys_;
  std::deque<AsyncEvent> async_;
  bool suspend_pending_ = false, suspended_ = false;
  uint64_t frames_ = 0;
  // Buffers the frame reuses, so a frame allocates nothing once the farm is set up.
  struct Due {
    Entity* e;
    int n;
  };
  std::vector<Due> due_;
  std::vector<Entity*> draw_order_;
  // Every entity by drawing order (depth down, then creation), kept from frame to frame: depths
  // change little between frames, so putting it in order again is a short insertion pass.
  std::vector<Entity*> by_depth_;
  EntityId by_depth_last_ = 0;  // the newest entity in it
  bool sort_by_depth();
  // The collision phase's index of one kind's boxes, so an entity that collides with a large
  // kind looks only at those near it. Valid from its building until the next collision rule
  // runs (a rule may move or make anything).
  struct CollisionIndex {
    int kind = -1;
    bool valid = false;
    bool binned = false;          // the cells hold the boxes as they are
    size_t n = 0;                 // the kind's list length when built
    int cols = 0, rows = 0;
    double x0 = 0, y0 = 0;        // the first cell's corner
    std::vector<BBox> boxes;      // by list index
    // What each box was worked out from: an entity whose fields are the same keeps its box.
    struct Key {
      EntityId id;
      double x, y, xscale, yscale, angle;
      SpriteId sprite, mask;
    };
    std::vector<Key> keys;
    std::vector<uint32_t> start;  // cell -> first of its items (cols * rows + 1)
    std::vector<uint32_t> items;  // list indices, cell by cell
    std::vector<uint32_t> fill;
  };
  std::vector<CollisionIndex> collision_ix_;
  std::vector<uint32_t> candidates_;
  CollisionIndex& collision_index(const KindInfo& k);
  void collide(Entity& e, const KindInfo& k);
  struct Attached {
    const char* key;
    std::unique_ptr<WorldAttachment> item;
  };
  mutable std::vector<Attached> attached_;
};

}  // namespace eng
