#pragma once
// The world's seeded random source, the only randomness the game uses. Its own algorithms
// (no standard distributions), so a seed gives the same numbers on every compiler.
#include <cstdint>
#include <initializer_list>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next_u64();
  double real();                         // [0, 1)
  double real(double hi) { return real() * hi; }  // [0, hi)
  double range(double lo, double hi) { return lo + real() * (hi - lo); }
  int64_t irange(int64_t lo, int64_t hi);  // whole number in [lo, hi], both included
  template <class T>
  T choose(std::initializer_list<T> options) {
    auto it = options.begin();
    return it[irange(0, int64_t(options.size()) - 1)];
  }

 private:
  uint64_t s_[4];
};

}  // namespace eng
