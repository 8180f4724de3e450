#pragma once
// A small synthesizer for the game's sounds. Effects are built at start-up into buffers at half
// the output rate (plenty of detail for short plucks and pops, and half the work), then doubled
// to kSampleRate. Music and ambience use the stateless helpers at the bottom so a stream can be
// synthesized at any position and always gives the same samples there.
#include <cmath>
#include <cstdint>
#include <vector>

namespace art::synth {

inline constexpr int kRate = 22050;  // effects are made at this rate, stored at twice it
inline constexpr double kTau = 6.283185307179586;

// ---- stateless building blocks ------------------------------------------------------------

namespace detail {
inline constexpr int kSineSize = 4096;
inline constexpr int kDecaySize = 4096;
inline constexpr double kDecayMax = 20.0;
struct Tables {
  float sine[kSineSize + 1];
  float dec[kDecaySize + 1];
  Tables();
};
extern const Tables kTables;
}  // namespace detail

// The fractional part of a phase (in turns), in [0, 1); quicker than std::floor here.
inline double wrap01(double ph) {
  double i = double(int64_t(ph));
  if (i > ph) i -= 1;
  return ph - i;
}

// Sine by table (phase in turns, any real value); cheap enough for many voices per sample.
inline float sine_turns(double phase) {
  double f = wrap01(phase);
  double x = f * detail::kSineSize;
  int i = int(x);
  if (i >= detail::kSineSize) i = detail::kSineSize - 1;  // tiny negative phases round up to 1
  float fr = float(x - i);
  const float* t = detail::kTables.sine;
  return t[i] + (t[i + 1] - t[i]) * fr;
}
// exp(-x) for x >= 0 by table (0 past 20).
inline float decay(double x) {
  if (x <= 0) return 1.0f;
  if (x >= detail::kDecayMax) return 0.0f;
  double p = x * (detail::kDecaySize / detail::kDecayMax);
  int i = int(p);
  float fr = float(p - i);
  const float* t = detail::kTables.dec;
  return t[i] + (t[i + 1] - t[i]) * fr;
}

// Pseudo-random value in [-1, 1) from an integer: the same input, the same value, everywhere.
inline float hash_noise(uint64_t n) {
  n += 0x9e3779b97f4a7c15ull;
  n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ull;
  n = (n ^ (n >> 27)) * 0x94d049bb133111ebull;
  n ^= n >> 31;
  return float(double(n >> 40) / double(1ull << 23) - 1.0);
}
// Smooth noise: random points every `grid` samples, eased between. Low-passed noise without
// filter state, so any sample can be computed on its own. `period` (in grid points, 0 = none)
// makes it repeat, for seamless loops.
float value_noise(int64_t t, int grid, uint64_t seed, int64_t period = 0);

// ---- oscillators (phase in turns) ------------------------------------------------------------

enum class Wave { Sine, Square, Triangle, Saw, Noise };
inline float square(double ph, double duty = 0.5) {
  double f = wrap01(ph);
  return f < duty ? 1.0f : -1.0f;
}
inline float triangle(double ph) {
  double f = wrap01(ph);
  return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
}
inline float saw(double ph) {
  double f = wrap01(ph);
  return float(2 * f - 1);
}

// A deterministic noise source for effects.
class Noise {
 public:
  explicit Noise(uint64_t seed) : s_(seed * 2654435761u + 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return float(double(s_ >> 11) / double(1ull << 52) - 1.0);
  }

 private:
  uint64_t s_;
};

// ---- envelopes ---------------------------------------------------------------------------------

// Attack, decay to the sustain level, hold, release; times in seconds. `length` is when the
// release starts. Value at time t (seconds from the note's start).
struct Adsr {
  double a = 0.005, d = 0.1, s = 0.0, r = 0.05;
  double at(double t, double length) const;
};
// Percussive shape: a short linear attack, then exp(-t / tau).
inline double pluck_env(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return decay((t - attack) / tau);
}

// ---- effects: buffers at kRate ---------------------------------------------------------------

using Buf = std::vector<float>;

inline Buf make(double seconds) {
  return Buf(size_t(std::lround(seconds * kRate)), 0.0f);
}

struct Tone {
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 0;         // pitch slides from f0 to f1 (0 = no slide) over the note
  double slide_curve = 1;          // > 1 slides fast at first, < 1 late
  double start = 0, length = 0.2;  // seconds; the release follows the length
  Adsr env;
  double gain = 0.5;
  double duty = 0.5;    // for squares
  double vibrato = 0;   // depth as a fraction of the pitch
  double vib_rate = 5;  // Hz
  uint64_t seed = 1;    // for noise
};
// Adds the tone into `b` (the buffer must be long enough; what does not fit is dropped).
void add(Buf& b, const Tone& t);
// A struck bar or tine: a few decaying partials (ratios and levels), like a kalimba or marimba.
void add_bell(Buf& b, double start, double freq, double gain, double tau,
              const std::vector<double>& ratios, const std::vector<double>& levels);
void add_kalimba(Buf& b, double start, double freq, double gain, double tau = 0.25);
void add_marimba(Buf& b, double start, double freq, double gain, double tau = 0.18);
// A burst of noise through a low-pass filter whose cutoff moves from c0 to c1 Hz.
void add_noise(Buf& b, double start, double length, double c0, double c1, double gain,
               const Adsr& env, uint64_t seed, double highpass = 0);

// One-pole filters, in place.
void lowpass(Buf& b, double cutoff_hz);
void highpass(Buf& b, double cutoff_hz);
// A feedback echo and a tiny room (a few combs and an all-pass); `wet` 0..1.
void echo(Buf& b, double delay_s, double feedback, double wet);
void reverb(Buf& b, double size, double wet);
// Scales so the peak is `peak`; fades the last milliseconds so nothing clicks at the end.
void finish(Buf& b, double peak);
// Doubles the rate to the output rate by linear interpolation.
std::vector<float> upsample(const Buf& b);

// Note frequency from a MIDI-style number (69 = A 440).
inline double note_hz(double n) {
  return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

}  // namespace art::synth
