#pragma once
// An index of the field's 32-unit cells: which plot stands where, answered in constant time
// instead of a walk over every plot. Members are filed by the whole unit their cell starts at
// (the cell at x covers x .. x + 31, as the rules count it), so a member off the grid is still
// found by every cell it overlaps. Lookups give the first member in creation order, as a walk
// over the kind's entities would.
#include <cstdint>
#include <vector>

#include "engine/world.h"

namespace game {

class FieldGrid {
 public:
  // Sizes the index for a room (members outside it are kept aside and still found).
  void reset(double room_width, double room_height);
  void clear();
  void insert(eng::Entity* e);
  void remove(eng::Entity* e);
  // Files a member again after its position changed (a no-op when it did not).
  void refile(eng::Entity* e);
  // Files again every member whose position changed since it was filed.
  void refile_moved();
  // The first member whose cell overlaps the cell at (x, y).
  eng::Entity* on_cell(double x, double y) const;
  // The first member whose cell holds the point.
  eng::Entity* at_point(double px, double py) const;
  size_t size() const { return members_.size(); }
  // Grows whenever a member comes, goes or moves: an answer worked out at one version holds
  // as long as the version is the same.
  uint64_t version() const { return version_; }
  bool holds(const eng::Entity* e) const;

 private:
  struct Member {
    eng::Entity* e;
    double x, y;  // where it was filed
    int64_t cell; // its cell's index, or -1 when kept aside
  };
  int64_t cell_of(double x, double y) const;
  template <class Test>
  eng::Entity* first_near(double x, double y, Test&& test) const;
  void file(Member& m);
  void unfile(const Member& m);

  int cols_ = 0, rows_ = 0;
  uint64_t version_ = 0;
  std::vector<Member> members_;
  std::vector<std::vector<eng::Entity*>> cells_;
  std::vector<eng::Entity*> aside_;  // members outside the room, or with no finite position
};

// The world's index of its plots (both kinds), kept by the plots' own creation, removal and
// snapping rules; positions written from outside the rules (a tool, between frames) are picked
// up at the next frame's first lookup.
FieldGrid& plot_grid(const eng::World& w);
// The same for the soil backings (one per cell a plot ever stood on).
FieldGrid& backing_grid(const eng::World& w);

}  // namespace game
