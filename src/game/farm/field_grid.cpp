#include "game/farm/field_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/round.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"

namespace game {

namespace {

constexpr double kCell = 32;

double round_half(double v) { return eng::round_away(v); }

// A cell's start in whole grid steps. Two cells that overlap start at most 32 units apart
// (the cell at v ends at round(v + 32) - 1 <= round(v) + 32), so their steps differ by at most
// one: the 3 x 3 steps around a lookup hold every member it can find.
bool step_of(double v, int limit, int& out) {
  if (!std::isfinite(v)) return false;
  const double s = std::floor(round_half(v) / kCell) + 1;  // one step of margin before 0
  if (s < 0 || s >= limit) return false;
  out = int(s);
  return true;
}

}  // namespace

void FieldGrid::reset(double room_width, double room_height) {
  std::vector<Member> keep = std::move(members_);
  clear();
  cols_ = int(std::clamp(room_width / kCell, 0.0, 4096.0)) + 3;
  rows_ = int(std::clamp(room_height / kCell, 0.0, 4096.0)) + 3;
  cells_.assign(size_t(cols_) * size_t(rows_), {});
  for (const Member& m : keep) insert(m.e);
}

void FieldGrid::clear() {
  ++version_;
  members_.clear();
  for (auto& c : cells_) c.clear();
  aside_.clear();
}

int64_t FieldGrid::cell_of(double x, double y) const {
  int cx = 0, cy = 0;
  if (!step_of(x, cols_, cx) || !step_of(y, rows_, cy)) return -1;
  return int64_t(cy) * cols_ + cx;
}

void FieldGrid::file(Member& m) {
  ++version_;
  m.x = m.e->x;
  m.y = m.e->y;
  m.cell = cell_of(m.x, m.y);
  (m.cell < 0 ? aside_ : cells_[size_t(m.cell)]).push_back(m.e);
}

void FieldGrid::unfile(const Member& m) {
  ++version_;
  auto& v = m.cell < 0 ? aside_ : cells_[size_t(m.cell)];
  v.erase(std::find(v.begin(), v.end(), m.e));
}

void FieldGrid::insert(eng::Entity* e) {
  if (holds(e)) return;
  members_.push_back({e, 0, 0, -1});
  file(members_.back());
}

bool FieldGrid::holds(const eng::Entity* e) const {
  for (const Member& m : members_)
    if (m.e == e) return true;
  return false;
}

void FieldGrid::remove(eng::Entity* e) {
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i].e == e) {
      unfile(members_[i]);
      members_.erase(members_.begin() + std::ptrdiff_t(i));
      return;
    }
}

void FieldGrid::refile(eng::Entity* e) {
  for (Member& m : members_)
    if (m.e == e) {
      if (m.x == e->x && m.y == e->y) return;
      unfile(m);
      file(m);
      return;
    }
}

void FieldGrid::refile_moved() {
  for (Member& m : members_)
    if (!(m.x == m.e->x && m.y == m.e->y)) {
      unfile(m);
      file(m);
    }
}

// `ux`, `uy`: the whole unit to look around (a member found starts within 32 units of it).
template <class Test>
eng::Entity* FieldGrid::first_near(double ux, double uy, Test&& test) const {
  eng::Entity* best = nullptr;
  auto consider = [&](eng::Entity* e) {
    if (e->alive() && (!best || e->id() < best->id()) && test(*e)) best = e;
  };
  for (eng::Entity* e : aside_) consider(e);
  int cx = 0, cy = 0;
  if (std::isfinite(ux) && std::isfinite(uy)) {
    // The lookup's own step, clamped into the grid: a member outside it is kept aside.
    const double sx = std::floor(ux / kCell) + 1, sy = std::floor(uy / kCell) + 1;
    cx = int(std::clamp(sx, -2.0, double(cols_) + 1));
    cy = int(std::clamp(sy, -2.0, double(rows_) + 1));
    for (int j = std::max(cy - 1, 0); j <= std::min(cy + 1, rows_ - 1); ++j)
      for (int i = std::max(cx - 1, 0); i <= std::min(cx + 1, cols_ - 1); ++i)
        for (eng::Entity* e : cells_[size_t(j) * size_t(cols_) + size_t(i)]) consider(e);
  } else {
    // No finite place to look around: ask every member.
    for (const Member& m : members_) consider(m.e);
  }
  return best;
}

eng::Entity* FieldGrid::on_cell(double x, double y) const {
  return first_near(round_half(x), round_half(y),
                    [x, y](const eng::Entity& e) { return cells_overlap(e.x, e.y, x, y); });
}

eng::Entity* FieldGrid::at_point(double px, double py) const {
  auto holds = [px, py](const eng::Entity& e) { return point_in_cell(e.x, e.y, px, py); };
  // A cell holding the point starts at most 32 units before it and not after it: in the
  // point's own step or the one before, in each direction.
  int sx = 0, sy = 0;
  if (aside_.empty() && step_of(std::floor(px), cols_, sx) && step_of(std::floor(py), rows_, sy) &&
      sx > 0 && sy > 0) {
    eng::Entity* best = nullptr;
    for (int j = sy - 1; j <= sy; ++j)
      for (int i = sx - 1; i <= sx; ++i)
        for (eng::Entity* e : cells_[size_t(j) * size_t(cols_) + size_t(i)])
          if (e->alive() && (!best || e->id() < best->id()) && holds(*e)) best = e;
    return best;
  }
  return first_near(std::floor(px), std::floor(py), holds);
}

namespace {

template <int Which>
struct CellIndex : eng::WorldAttachment {
  FieldGrid grid;
  int room = -2;
  uint64_t frame = ~uint64_t(0);
  void room_cleared() override {
    grid.clear();
    room = -2;
  }
};

template <int Which>
FieldGrid& grid_of(const eng::World& w) {
  auto& ix = w.attachment<CellIndex<Which>>();
  if (ix.room != w.room_index()) {
    ix.room = w.room_index();
    ix.grid.reset(w.room_width(), w.room_height());
  }
  // Positions written outside the plots' rules (a tool between frames) are taken up once per
  // frame, and at every lookup outside one.
  if (!w.in_frame() || ix.frame != w.frame_count()) {
    ix.frame = w.frame_count();
    ix.grid.refile_moved();
  }
  return ix.grid;
}

}  // namespace

FieldGrid& plot_grid(const eng::World& w) { return grid_of<0>(w); }
FieldGrid& backing_grid(const eng::World& w) { return grid_of<1>(w); }

}  // namespace game
