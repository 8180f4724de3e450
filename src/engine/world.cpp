#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

World::World(const Assets& assets, Platform& platform, uint64_t seed)
    : assets_(assets), platform_(platform), rng_(seed), mixer_(assets), canvas_(assets) {}

World::~World() { clear_room(); }

// ---------------------------------------------------------------- rooms

void World::start() {
  ended_ = false;
  pending_ = Pending::None;
  enter_room(0);
}

void World::goto_next_room() {
  if (pending_ == Pending::None) pending_ = Pending::Next;
}
void World::restart() { pending_ = Pending::Restart; }
void World::end_game() { pending_ = Pending::End; }

const std::string& World::room_name() const {
  static const std::string none;
  return room_ >= 0 && size_t(room_) < rooms_.size() ? rooms_[size_t(room_)].name : none;
}
int World::room_width() const { return room_ >= 0 ? rooms_[size_t(room_)].width : 0; }
int World::room_height() const { return room_ >= 0 ? rooms_[size_t(room_)].height : 0; }

void World::clear_room() {
  // A room's end frees its entities without their removal rules.
  tweens_.clear();
  for (auto& l : by_kind_) l.clear();
  by_id_.clear();
  entities_.clear();
  dead_ = 0;
}

void World::enter_room(int room) {
  clear_room();
  if (room < 0 || size_t(room) >= rooms_.size()) {
    ended_ = true;
    return;
  }
  room_ = room;
  view_ = rooms_[size_t(room)].view;
  if (rooms_[size_t(room)].build) rooms_[size_t(room)].build(*this);
}

// ---------------------------------------------------------------- entities

const std::vector<Entity*>& World::list_of(const KindInfo& k) const {
  if (by_kind_.size() <= size_t(k.id)) by_kind_.resize(size_t(k.id) + 1);
  return by_kind_[size_t(k.id)];
}

Entity& World::add(Entity* raw, double x, double y) {
  std::unique_ptr<Entity> e(raw);
  e->world_ = this;
  e->id_ = next_id_++;
  e->x = e->xstart = e->xprevious = x;
  e->y = e->ystart = e->yprevious = y;
  for (const KindInfo* k = &e->kind(); k; k = k->parent) {
    list_of(*k);
    by_kind_[size_t(k->id)].push_back(e.get());
  }
  by_id_[e->id_] = e.get();
  entities_.push_back(std::move(e));
  Entity& ref = *entities_.back();
  ref.on_create();
  return ref;
}

Entity* World::create(const KindInfo& k, double x, double y) {
  if (!k.make) return nullptr;
  return &add(k.make(), x, y);
}

Entity* World::get(EntityId id) const {
  if (id == 0) return nullptr;
  auto it = by_id_.find(id);
  return it != by_id_.end() && it->second->alive_ ? it->second : nullptr;
}

void World::remove(Entity& e) {
  if (!e.alive_) return;
  e.alive_ = false;
  ++dead_;
  ++removing_;
  e.on_destroy();
  --removing_;
  // Outside a frame the removed are freed at once, but only once no removal rule runs any
  // more: a rule that removes what its entity owns must not free that entity under its feet.
  if (!in_frame_ && removing_ == 0) collect();
}

size_t World::entity_count() const {
  size_t n = 0;
  for (auto& e : entities_) n += e->alive_ ? 1 : 0;
  return n;
}

void World::collect() {
  if (dead_ == 0) return;
  for (auto& l : by_kind_)
    l.erase(std::remove_if(l.begin(), l.end(), [](Entity* e) { return !e->alive_; }), l.end());
  for (auto& e : entities_)
    if (!e->alive_) {
      by_id_.erase(e->id_);
      tweens_.cancel_owner(e->id_);  // no animation may write into a freed entity
    }
  entities_.erase(std::remove_if(entities_.begin(), entities_.end(),
                                 [](const std::unique_ptr<Entity>& e) { return !e->alive_; }),
                  entities_.end());
  dead_ = 0;
}

// ---------------------------------------------------------------- input

void World::input_press(double vx, double vy) { input_.push_back({InputEvent::Press, vx, vy, Key::R}); }
void World::input_move(double vx, double vy) { input_.push_back({InputEvent::Move, vx, vy, Key::R}); }
void World::input_release() { input_.push_back({InputEvent::Release, 0, 0, Key::R}); }
void World::input_right_press(double vx, double vy) {
  input_.push_back({InputEvent::Right, vx, vy, Key::R});
}
void World::input_middle_press(double vx, double vy) {
  input_.push_back({InputEvent::Middle, vx, vy, Key::R});
}
void World::input_key(Key k) { input_.push_back({InputEvent::KeyPress, 0, 0, k}); }

void World::take_input() {
  pressed_ = released_ = rpressed_ = mpressed_ = false;
  keys_.clear();
  // Once a press (of any button) is taken, its handlers must see the place where it happened:
  // anything that would move the pointer waits for the next frame.
  bool placed = false;
  while (!input_.empty()) {
    const InputEvent ev = input_.front();
    switch (ev.type) {
      case InputEvent::Press:
        if (placed || released_) return;  // one press per frame; the rest waits
        ptr_vx_ = ev.vx;
        ptr_vy_ = ev.vy;
        if (!down_) pressed_ = true;
        down_ = true;
        placed = true;
        break;
      case InputEvent::Move:
        if (placed || released_) return;  // a move after a press or release is the next frame's
        ptr_vx_ = ev.vx;
        ptr_vy_ = ev.vy;
        break;
      case InputEvent::Release:
        if (released_) return;
        if (down_) released_ = true;
        down_ = false;
        break;
      case InputEvent::Right:
      case InputEvent::Middle:
        if (placed || released_) return;
        ptr_vx_ = ev.vx;
        ptr_vy_ = ev.vy;
        (ev.type == InputEvent::Right ? rpressed_ : mpressed_) = true;
        placed = true;
        break;
      case InputEvent::KeyPress:
        keys_.push_back(ev.key);
        break;
    }
    input_.pop_front();
  }
}

double World::now() const { return platform_.clock ? platform_.clock->now() : 0.0; }

// ---------------------------------------------------------------- the frame

void World::frame() {
  if (ended_ || room_ < 0) return;
  in_frame_ = true;
  suspended_ = suspend_pending_;
  suspend_pending_ = false;
  each([](Entity& e) {
    e.xprevious = e.x;
    e.yprevious = e.y;
  });
  // The timers armed before this frame count down now, before any rule of the frame runs, so a
  // timer that a tween or an async rule arms waits for the next frame like any other (they
  // fire in phase 3).
  std::vector<Due>& due = due_;
  due.clear();
  each([&due](Entity& e) {
    for (int i = 0; i < 12; ++i) {
      int& t = e.timers[size_t(i)];
      if (t > 0 && --t == 0) due.push_back({&e, i});
    }
  });

  // 1. tweens
  tweens_.advance([this](EntityId id) { return get(id) != nullptr; });

  // 2. async events
  while (!async_.empty()) {
    AsyncEvent ev = std::move(async_.front());
    async_.pop_front();
    each([&](Entity& e) { e.on_async(ev); });
  }

  // 3. timers: the ones that reached 0 at the frame's start fire (counted down before the rules
  // ran, a timer set to 1 by another timer's rule waits for the next frame too), unless a rule
  // has armed them again since.
  for (const Due& d : due)
    if (d.e->alive_ && d.e->timers[size_t(d.n)] == 0) d.e->on_timer(d.n);

  // 4. pointer and keys
  take_input();
  if (pressed_) {
    const double mx = mouse_x(), my = mouse_y();
    each([&](Entity& e) {
      if (e.hit(mx, my)) e.on_press();
    });
    each([](Entity& e) { e.on_global_press(); });
  }
  if (released_) {
    const double mx = mouse_x(), my = mouse_y();
    each([&](Entity& e) {
      if (e.hit(mx, my)) e.on_release();
    });
    each([](Entity& e) { e.on_global_release(); });
  }
  if (down_) each([](Entity& e) { e.on_global_hold(); });
  if (rpressed_) each([](Entity& e) { e.on_right_press(); });
  if (mpressed_) each([](Entity& e) { e.on_middle_press(); });
  for (Key k : keys_) each([k](Entity& e) { e.on_key(k); });

  // 5. step
  each([](Entity& e) { e.on_step(); });

  // 6. collisions
  each([this](Entity& e) {
    for (size_t c = 0; c < e.collides_.size() && e.alive_; ++c) {
      const auto& list = list_of(*e.collides_[c]);
      const size_t n = list.size();
      BBox mine = e.bbox();
      for (size_t i = 0; i < n && e.alive_; ++i) {
        Entity* o = list[i];
        if (o == &e || !o->alive_) continue;
        if (mine.overlaps(o->bbox())) e.on_collision(*o);
        mine = e.bbox();
      }
    }
  });

  // 7. picture animation
  each([](Entity& e) {
    if (!e.sprite || e.image_speed == 0) return;
    const double n = e.frame_count();
    e.image_index += e.image_speed;
    if (e.image_speed > 0 && e.image_index >= n) {
      e.image_index = std::fmod(e.image_index, n);
      e.on_animation_end();
    } else if (e.image_speed < 0 && e.image_index < 0) {
      e.image_index = std::fmod(e.image_index, n) + n;
      if (e.image_index >= n) e.image_index = 0;
      e.on_animation_end();
    }
  });

  // 8. end step
  each([](Entity& e) { e.on_end_step(); });

  // 9. drawing
  draw_entities();

  // 10. audio
  mixer_.advance_frame(kFps, audio_render);
  suspended_ = false;

  // 11. free and change room
  in_frame_ = false;
  collect();
  ++frames_;
  switch (pending_) {
    case Pending::None:
      break;
    case Pending::Next:
      pending_ = Pending::None;
      enter_room(room_ + 1);
      break;
    case Pending::Restart:
      pending_ = Pending::None;
      mixer_.stop_all();
      clear_room();
      if (on_restart) on_restart();
      enter_room(0);
      break;
    case Pending::End:
      pending_ = Pending::None;
      clear_room();
      ended_ = true;
      break;
  }
}

void World::draw_entities() {
  if (!canvas_.discarding()) canvas_.begin_frame(view_, scale_);
  std::vector<Entity*>& order = draw_order_;
  order.clear();
  for (auto& e : entities_)
    if (e->alive_ && e->visible) order.push_back(e.get());
  std::stable_sort(order.begin(), order.end(),
                   [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  for (Entity* e : order)
    if (e->alive_ && e->visible) e->on_draw();
}

void World::draw() {
  const bool was = canvas_.discarding();
  canvas_.set_discard(false);
  const bool inside = in_frame_;
  in_frame_ = true;
  draw_entities();
  in_frame_ = inside;
  if (!in_frame_) collect();
  canvas_.set_discard(was);
}

}  // namespace eng
