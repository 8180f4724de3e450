#include "engine/random.h"

namespace eng {

namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the whole state, which is never all zero.
  uint64_t x = seed;
  for (uint64_t& s : s_) s = splitmix64(x);
}

// xoshiro256**
uint64_t Random::next_u64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Random::real() {
  return double(next_u64() >> 11) * 0x1.0p-53;
}

int64_t Random::irange(int64_t lo, int64_t hi) {
  // Bounds given the wrong way round are taken as the same range.
  if (lo > hi) {
    const int64_t t = lo;
    lo = hi;
    hi = t;
  }
  const uint64_t span = uint64_t(hi) - uint64_t(lo);  // count - 1, no overflow
  if (span == UINT64_MAX) return int64_t(next_u64());
  const uint64_t n = span + 1;
  // Reject the low values that would make some results one draw more likely than others.
  const uint64_t threshold = (0 - n) % n;
  uint64_t r;
  do r = next_u64();
  while (r < threshold);
  return int64_t(uint64_t(lo) + r % n);
}

}  // namespace eng
