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
  for (auto& a : attached_) a.item->room_cleared();
  by_depth_.clear();
  for (auto& l : by_kind_) l.clear();
  by_id_.clear();
  entities_.clear();
  dead_list_.clear();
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
  if (dead_list_.size() < 9) dead_list_.push_back(&e);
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
  if (dead_list_.size() == dead_ && dead_ <= 8) {
    // A few removed (outside a frame, one at a time): each is taken out of the lists it is in,
    // which leaves them as the sweep below would, without walking everything for each.
    for (Entity* d : dead_list_) {
      for (const KindInfo* k = &d->kind(); k; k = k->parent) {
        // A kind's list is in creation order, which is id order.
        auto& l = by_kind_[size_t(k->id)];
        l.erase(std::lower_bound(l.begin(), l.end(), d->id_,
                                 [](const Entity* e, EntityId id) { return e->id_ < id; }));
      }
      auto bd = std::find(by_depth_.begin(), by_depth_.end(), d);
      if (bd != by_depth_.end()) by_depth_.erase(bd);
    }
    const auto& dead = dead_list_;
    tweens_.cancel_owners([&dead](EntityId owner) {
      for (const Entity* d : dead)
        if (d->id_ == owner) return true;
      return false;
    });
    for (Entity* d : dead_list_) {
      by_id_.erase(d->id_);
      // Creation order is id order.
      auto it = std::lower_bound(entities_.begin(), entities_.end(), d->id_,
                                 [](const std::unique_ptr<Entity>& e, EntityId id) { return e->id_ < id; });
      entities_.erase(it);
    }
    dead_list_.clear();
    dead_ = 0;
    return;
  }
  for (auto& l : by_kind_)
    l.erase(std::remove_if(l.begin(), l.end(), [](Entity* e) { return !e->alive_; }), l.end());
  by_depth_.erase(std::remove_if(by_depth_.begin(), by_depth_.end(),
                                 [](Entity* e) { return !e->alive_; }),
                  by_depth_.end());
  // No animation may write into a freed entity: those of every removed owner end, in one pass.
  tweens_.cancel_owners([this](EntityId owner) {
    auto it = by_id_.find(owner);
    return it != by_id_.end() && !it->second->alive_;
  });
  for (auto& e : entities_)
    if (!e->alive_) by_id_.erase(e->id_);
  entities_.erase(std::remove_if(entities_.begin(), entities_.end(),
                                 [](const std::unique_ptr<Entity>& e) { return !e->alive_; }),
                  entities_.end());
  dead_list_.clear();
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
  for (CollisionIndex& ix : collision_ix_) ix.valid = false;
  each([this](Entity& e) {
    for (size_t c = 0; c < e.collides_.size() && e.alive_; ++c) collide(e, *e.collides_[c]);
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

namespace {

constexpr double kCollisionCell = 64;
constexpr size_t kIndexFrom = 24;  // shorter lists are walked

// A box that can overlap something: neither empty nor with a NaN side.
bool can_overlap(const BBox& b) { return b.left <= b.right && b.top <= b.bottom; }

}  // namespace

World::CollisionIndex& World::collision_index(const KindInfo& k) {
  CollisionIndex* ix = nullptr;
  for (CollisionIndex& c : collision_ix_)
    if (c.kind == k.id) ix = &c;
  if (!ix) {
    collision_ix_.emplace_back();
    ix = &collision_ix_.back();
    ix->kind = k.id;
  }
  if (ix->valid) return *ix;
  const auto& list = list_of(k);
  const size_t n = list.size();
  // A fixed span around the room; boxes beyond it are kept in its edge cells, which keeps every
  // overlap found (the clamping keeps the order of the boxes' sides).
  const double margin = 8 * kCollisionCell;
  const int cols = int((room_width() + 2 * margin) / kCollisionCell) + 1;
  const int rows = int((room_height() + 2 * margin) / kCollisionCell) + 1;
  bool same = ix->binned && ix->n == n && ix->cols == cols && ix->rows == rows;
  ix->n = n;
  ix->boxes.resize(n);
  ix->keys.resize(n, CollisionIndex::Key{0, 0, 0, 0, 0, 0, 0, 0});
  for (size_t i = 0; i < n; ++i) {
    const Entity* o = list[i];
    CollisionIndex::Key& key = ix->keys[i];
    if (!o->alive_) {
      if (key.id != 0) same = false;
      ix->boxes[i] = BBox{};
      key.id = 0;
    } else if (!(key.id == o->id_ && key.x == o->x && key.y == o->y &&
                 key.xscale == o->image_xscale && key.yscale == o->image_yscale &&
                 key.angle == o->image_angle && key.sprite == o->sprite && key.mask == o->mask)) {
      same = false;
      ix->boxes[i] = o->bbox();
      key = {o->id_, o->x, o->y, o->image_xscale, o->image_yscale, o->image_angle, o->sprite,
             o->mask};
    }
  }
  ix->valid = true;
  if (same) return *ix;  // every box as it was binned
  ix->binned = true;
  ix->x0 = -margin;
  ix->y0 = -margin;
  ix->cols = cols;
  ix->rows = rows;
  const size_t cells = size_t(ix->cols) * size_t(ix->rows);
  ix->start.assign(cells + 1, 0);
  auto span = [ix](const BBox& b, int& c0, int& c1, int& r0, int& r1) {
    auto cell = [](double v, double o, int count) {
      return int(std::clamp(std::floor((v - o) / kCollisionCell), 0.0, double(count - 1)));
    };
    c0 = cell(b.left, ix->x0, ix->cols);
    c1 = cell(b.right, ix->x0, ix->cols);
    r0 = cell(b.top, ix->y0, ix->rows);
    r1 = cell(b.bottom, ix->y0, ix->rows);
  };
  for (size_t i = 0; i < n; ++i) {
    if (!can_overlap(ix->boxes[i])) continue;
    int c0, c1, r0, r1;
    span(ix->boxes[i], c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++ix->start[size_t(r) * size_t(ix->cols) + size_t(c) + 1];
  }
  for (size_t c = 0; c < cells; ++c) ix->start[c + 1] += ix->start[c];
  ix->items.resize(ix->start[cells]);
  ix->fill.assign(ix->start.begin(), ix->start.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    if (!can_overlap(ix->boxes[i])) continue;
    int c0, c1, r0, r1;
    span(ix->boxes[i], c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        ix->items[ix->fill[size_t(r) * size_t(ix->cols) + size_t(c)]++] = uint32_t(i);
  }
  return *ix;
}

void World::collide(Entity& e, const KindInfo& k) {
  const auto& list = list_of(k);
  const size_t n = list.size();
  BBox mine = e.bbox();
  size_t from = 0;  // where the plain walk starts
  if (n >= kIndexFrom) {
    if (!can_overlap(mine)) return;  // overlaps nothing, and no rule runs
    CollisionIndex& ix = collision_index(k);
    // Only the boxes near this one can overlap it: the index's cells under it, in list order.
    auto cell = [](double v, double o, int count) {
      return int(std::clamp(std::floor((v - o) / kCollisionCell), 0.0, double(count - 1)));
    };
    const int c0 = cell(mine.left, ix.x0, ix.cols), c1 = cell(mine.right, ix.x0, ix.cols);
    const int r0 = cell(mine.top, ix.y0, ix.rows), r1 = cell(mine.bottom, ix.y0, ix.rows);
    std::vector<uint32_t>& cand = candidates_;
    cand.clear();
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const size_t cc = size_t(r) * size_t(ix.cols) + size_t(c);
        cand.insert(cand.end(), ix.items.begin() + std::ptrdiff_t(ix.start[cc]),
                    ix.items.begin() + std::ptrdiff_t(ix.start[cc + 1]));
      }
    std::sort(cand.begin(), cand.end());
    cand.erase(std::unique(cand.begin(), cand.end()), cand.end());
    size_t i = 0;
    for (; i < cand.size(); ++i) {
      Entity* o = list[cand[i]];
      if (o == &e || !o->alive_) continue;
      if (mine.overlaps(ix.boxes[cand[i]])) break;
    }
    if (i == cand.size()) return;  // no overlap: no rule runs, nothing changed
    // The first overlap: its rule may change anything, so from here on the walk is plain.
    Entity* o = list[cand[i]];
    from = cand[i] + 1;
    for (CollisionIndex& c : collision_ix_) c.valid = false;
    e.on_collision(*o);
    mine = e.bbox();
  }
  for (size_t i = from; i < n && e.alive_; ++i) {
    Entity* o = list[i];
    if (o == &e || !o->alive_) continue;
    if (mine.overlaps(o->bbox())) {
      for (CollisionIndex& c : collision_ix_) c.valid = false;
      e.on_collision(*o);
    }
    mine = e.bbox();
  }
}

void World::draw_entities() {
  if (!canvas_.discarding()) canvas_.begin_frame(view_, scale_);
  std::vector<Entity*>& order = draw_order_;
  order.clear();
  if (sort_by_depth()) {
    for (Entity* e : by_depth_)
      if (e->alive_ && e->visible) order.push_back(e);
  } else {
    for (auto& e : entities_)
      if (e->alive_ && e->visible) order.push_back(e.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  }
  for (Entity* e : order)
    if (e->alive_ && e->visible) e->on_draw();
}

// Puts by_depth_ in drawing order: depth down, ties by creation (ids grow with it), the order a
// stable sort of the entities by depth gives. False when a depth is NaN, which orders nothing:
// the caller then sorts as it always did.
bool World::sort_by_depth() {
  // The entities made since the last sort are the newest, at the end of the creation order.
  size_t first_new = entities_.size();
  while (first_new > 0 && entities_[first_new - 1]->id_ > by_depth_last_) --first_new;
  for (size_t i = first_new; i < entities_.size(); ++i) by_depth_.push_back(entities_[i].get());
  if (!entities_.empty()) by_depth_last_ = std::max(by_depth_last_, entities_.back()->id_);
  for (const Entity* e : by_depth_)
    if (std::isnan(e->depth)) return false;
  auto before = [](const Entity* a, const Entity* b) {
    return a->depth > b->depth || (a->depth == b->depth && a->id_ < b->id_);
  };
  const size_t n = by_depth_.size();
  size_t moves = 0;
  for (size_t i = 1; i < n; ++i) {
    Entity* key = by_depth_[i];
    size_t j = i;
    while (j > 0 && before(key, by_depth_[j - 1])) {
      by_depth_[j] = by_depth_[j - 1];
      --j;
      ++moves;
    }
    by_depth_[j] = key;
    if (moves > 8 * n + 64) {  // far from last frame's order: sort outright
      std::sort(by_depth_.begin(), by_depth_.end(), before);
      break;
    }
  }
  return true;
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
