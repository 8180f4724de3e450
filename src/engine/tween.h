#pragma once
// Animations of values: a field of a living entity runs from a start value to an end value
// along an easing curve. They advance first in every frame (see world.h) and die with the
// entity that owns the field.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InCirc, OutCirc, InOutCirc,
  InExpo, OutExpo, InOutExpo,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1] (0 at 0 and 1 at 1; elastic and back overshoot between).
double ease(Ease e, double t);

// Whether a glided value has come to its target. Animations land exactly on their end values,
// but a value computed along the way (a sum, a product, a curve evaluated by hand) may miss by
// a rounding step: 15.000000000000004 is 15 for every rule that waits for it.
inline constexpr double kReachTolerance = 1e-6;
constexpr bool reached(double value, double target, double tolerance = kReachTolerance) {
  return (value > target ? value - target : target - value) <= tolerance;
}

enum class TweenMode {
  Once,         // from -> to, then ends
  ThereAndBack, // from -> to -> from, N frames each way, then ends
  Forever,      // back and forth forever, N frames each way
};

using TweenId = uint64_t;  // 0 = none

class Entity;
using EntityId = uint32_t;

class Tweens {
 public:
  // Starts an animation of `field` (a member of `owner`). The field takes `from` at once and
  // keeps it through the delay. frames <= 0 jumps straight to `to`.
  TweenId start(EntityId owner, double* field, double from, double to, int frames, Ease e,
                TweenMode mode = TweenMode::Once, int delay = 0);
  bool running(TweenId id) const;
  void cancel(TweenId id);        // the field keeps its current value
  void finish(TweenId id);        // jump to the end value (`to` for Once, `from` for ThereAndBack)
  void cancel_owner(EntityId owner);
  // Ends every animation whose owner the predicate names.
  template <class Gone>
  void cancel_owners(Gone&& gone) {
    for (T& t : list_)
      if (gone(t.owner)) t.done = true;
    compact();
  }
  // Is any animation of this field running?
  bool field_running(const double* field) const;
  void cancel_field(const double* field);
  // One frame: every animation whose owner still lives moves on one frame.
  template <class Alive>
  void advance(Alive&& alive) {
    for (size_t i = 0; i < list_.size(); ++i) {
      if (!alive(list_[i].owner)) list_[i].done = true;
      if (!list_[i].done) step(list_[i]);
    }
    compact();
  }
  void clear() { list_.clear(); }
  size_t size() const { return list_.size(); }
  // Fields of an owner that have an animation running (for `farmsim entities`).
  std::vector<const double*> fields_of(EntityId owner) const;

 private:
  struct T {
    TweenId id;
    EntityId owner;
    double* field;
    double from, to;
    int frames, delay, t;
    bool back;  // on the way back
    Ease ease;
    TweenMode mode;
    bool done;
  };
  void step(T& t);
  void compact();
  const T* find(TweenId id) const;
  T* find(TweenId id);
  std::vector<T> list_;
  TweenId next_ = 1;
};

}  // namespace eng
