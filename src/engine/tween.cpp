#include "engine/tween.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

double out_bounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Penner's elastic with amplitude 1: period 0.3 for in and out; the in-out form stretches the
// period by 1.5 (0.45), as the classic curve does, so each half keeps the same look.
double in_elastic(double t, double p) {
  const double s = p / 4;
  t -= 1;
  return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}
double out_elastic(double t, double p) {
  const double s = p / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double in_back(double t, double s) {
  return t * t * ((s + 1) * t - s);
}
double out_back(double t, double s) {
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

// Mirrors an in-curve into the matching in-out curve.
template <class F>
double in_out(double t, F in) {
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

double ease(Ease e, double t) {
  // Every curve starts exactly at 0 and ends exactly at 1; outside [0, 1] it holds the end.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return in_out(t, [](double u) { return u * u; });
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return in_out(t, [](double u) { return u * u * u; });
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return in_out(t, [](double u) { return std::pow(u, 4); });
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return in_out(t, [](double u) { return std::pow(u, 5); });
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return in_out(t, [](double u) { return 1 - std::sqrt(std::max(0.0, 1 - u * u)); });
    case Ease::InExpo:
      return std::pow(2.0, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    case Ease::InElastic:
      return in_elastic(t, 0.3);
    case Ease::OutElastic:
      return out_elastic(t, 0.3);
    case Ease::InOutElastic:
      return t < 0.5 ? in_elastic(2 * t, 0.45) / 2 : (out_elastic(2 * t - 1, 0.45) + 1) / 2;
    case Ease::InBack:
      return in_back(t, kBack);
    case Ease::OutBack:
      return out_back(t, kBack);
    case Ease::InOutBack: {
      const double s = kBack * 1.525;
      return t < 0.5 ? in_back(2 * t, s) / 2 : (out_back(2 * t - 1, s) + 1) / 2;
    }
    case Ease::InBounce:
      return 1 - out_bounce(1 - t);
    case Ease::OutBounce:
      return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
  }
  return t;
}

TweenId Tweens::start(EntityId owner, double* field, double from, double to, int frames, Ease e,
                      TweenMode mode, int delay) {
  if (!field) return 0;
  if (frames <= 0) {
    // Nothing to animate: the field takes the end value and no animation is left running.
    *field = to;
    return 0;
  }
  *field = from;
  T t{};
  t.id = next_++;
  t.owner = owner;
  t.field = field;
  t.from = from;
  t.to = to;
  t.frames = frames;
  t.delay = std::max(0, delay);
  t.t = 0;
  t.back = false;
  t.ease = e;
  t.mode = mode;
  t.done = false;
  list_.push_back(t);
  return t.id;
}

void Tweens::step(T& t) {
  if (t.delay > 0) {
    --t.delay;
    *t.field = t.from;
    return;
  }
  ++t.t;
  if (t.t < t.frames) {
    // On the way back time runs backwards along the same curve, so the return mirrors the rise.
    const double k = double(t.back ? t.frames - t.t : t.t) / t.frames;
    *t.field = t.from + (t.to - t.from) * ease(t.ease, k);
    return;
  }
  // The end of a leg lands exactly on its end value, whatever rounding the curve had.
  t.t = 0;
  if (!t.back) {
    *t.field = t.to;
    if (t.mode == TweenMode::Once)
      t.done = true;
    else
      t.back = true;
  } else {
    *t.field = t.from;
    if (t.mode == TweenMode::ThereAndBack)
      t.done = true;
    else
      t.back = false;
  }
}

void Tweens::compact() {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [](const T& t) { return t.done; }),
              list_.end());
}

const Tweens::T* Tweens::find(TweenId id) const {
  if (id == 0) return nullptr;
  // Animations are appended as their ids grow and removed in place, so the list stays in id
  // order: a binary search finds one (the plants ask about theirs every frame).
  auto it = std::lower_bound(list_.begin(), list_.end(), id,
                             [](const T& t, TweenId v) { return t.id < v; });
  return it != list_.end() && it->id == id && !it->done ? &*it : nullptr;
}

Tweens::T* Tweens::find(TweenId id) {
  return const_cast<T*>(static_cast<const Tweens*>(this)->find(id));
}

bool Tweens::running(TweenId id) const {
  return find(id) != nullptr;
}

void Tweens::cancel(TweenId id) {
  if (T* t = find(id)) {
    t->done = true;
    compact();
  }
}

void Tweens::finish(TweenId id) {
  T* t = find(id);
  if (!t) return;
  // Once ends on `to`; ThereAndBack and Forever end where a full cycle ends, on `from`.
  *t->field = t->mode == TweenMode::Once ? t->to : t->from;
  t->done = true;
  compact();
}

void Tweens::cancel_owner(EntityId owner) {
  for (T& t : list_)
    if (t.owner == owner) t.done = true;
  compact();
}

bool Tweens::field_running(const double* field) const {
  for (const T& t : list_)
    if (t.field == field && !t.done) return true;
  return false;
}

void Tweens::cancel_field(const double* field) {
  for (T& t : list_)
    if (t.field == field) t.done = true;
  compact();
}

std::vector<const double*> Tweens::fields_of(EntityId owner) const {
  std::vector<const double*> out;
  for (const T& t : list_) {
    if (t.owner != owner || t.done) continue;
    if (std::find(out.begin(), out.end(), t.field) == out.end()) out.push_back(t.field);
  }
  return out;
}

}  // namespace eng
