/*
 * Synthesizes sounds by summing voices into a caller's buffer and then shaping that buffer. Each
 * generator turns its start time into a sample index and adds to what is already there, dropping
 * whatever falls outside. Filters, echo and reverb rewrite everything mixed so far and never
 * lengthen the buffer, so call order shapes the sound and tails need room reserved in advance.
 * Trimming and scaling follow, and rate doubling comes last because all times here are converted
 * with kRate.
 */
#include "art/synth.h"

#include <algorithm>

namespace art::synth {

namespace detail {

// Both loops include the upper bound: the extra entry lets the interpolating lookups read t[i + 1]
// at the last index.
Tables::Tables() {
  for (int i = 0; i <= kSineSize; ++i) sine[i] = float(std::sin(kTau * i / kSineSize));
  for (int i = 0; i <= kDecaySize; ++i) dec[i] = float(std::exp(-kDecayMax * i / kDecaySize));
}
// Filled during static initialisation, so static initialisers in other files must not rely on the
// table lookups.
const Tables kTables;

}  // namespace detail

float value_noise(int64_t t, int grid, uint64_t seed, int64_t period) {
  // Rounds down for negative t too, keeping fr in [0, 1): t = -1 with grid 4 gives k = -1 and fr =
  // 0.75.
  int64_t k = t >= 0 ? t / grid : -((-t + grid - 1) / grid);
  float fr = float(t - k * grid) / float(grid);
  int64_t k0 = k, k1 = k + 1;
  if (period > 0) {
    // The second modulo lifts negative remainders into range. With period 8, point 7 eases towards
    // point 0, which closes the loop.
    k0 = ((k0 % period) + period) % period;
    k1 = ((k1 % period) + period) % period;
  }
  float a = hash_noise(uint64_t(k0) * 0x100000001b3ull ^ seed);
  float b = hash_noise(uint64_t(k1) * 0x100000001b3ull ^ seed);
  // This curve is flat at both ends, so neighbouring segments meet without a kink.
  float s = fr * fr * (3 - 2 * fr);
  return a + (b - a) * s;
}

double Adsr::at(double t, double length) const {
  if (t < 0) return 0;
  auto held = [this](double u) {
    if (u < a) return a > 0 ? u / a : 1.0;
    u -= a;
    if (u < d) return 1.0 - (1.0 - s) * (u / d);
    return s;
  };
  if (t < length) return held(t);
  // The release falls from the level actually reached, so a note let go mid-decay does not jump.
  // With a 0.002, d 0.1, s 0 and length 0.09, it starts at 0.12.
  double level = held(length);
  double u = t - length;
  // Also catches r = 0 before the division below.
  if (u >= r) return 0;
  return level * (1.0 - u / r);
}

namespace {

// The inner loop of a tone, one copy per waveform so the choice is not made per sample.
template <class Osc>
void add_tone(Buf& b, const Tone& t, Osc osc) {
  int64_t i0 = std::lround(t.start * kRate);
  // A start past the end of the buffer makes n negative, and the loop is skipped.
  int64_t n = std::min<int64_t>(std::lround((t.length + t.env.r) * kRate), int64_t(b.size()) - i0);
  // The envelope and the pitch move smoothly, so they are worked out every 8 samples and
  // stepped linearly between.
  constexpr int kStep = 8;
  double ph = 0;
  bool slide = t.f1 > 0, vib = t.vibrato > 0;
  for (int64_t i = 0; i < n; i += kStep) {
    double time = double(i) / kRate;
    double f = t.f0;
    if (slide) {
      // Capped at 1, so the pitch stays at f1 through the release.
      double u = std::min(1.0, time / std::max(t.length, 1e-6));
      // For 1300 to 420 Hz with curve 2.5, u = 0.5 becomes about 0.82, so the pitch is already
      // near 576 Hz halfway through.
      if (t.slide_curve != 1) u = 1 - std::pow(1 - u, t.slide_curve);
      f = t.f0 + (t.f1 - t.f0) * u;
    }
    if (vib) f *= 1 + t.vibrato * sine_turns(t.vib_rate * time);
    double dph = f / kRate;
    double e0 = t.env.at(time, t.length) * t.gain;
    // The next block starts at exactly this level, so the envelope has no steps at block edges.
    double e1 = t.env.at(time + double(kStep) / kRate, t.length) * t.gain;
    double de = (e1 - e0) / kStep;
    int64_t m = std::min<int64_t>(kStep, n - i);
    int64_t j0 = i0 + i;
    for (int64_t k = 0; k < m; ++k) {
      ph += dph;
      // Samples before the buffer are skipped, but the phase has still advanced, so the audible
      // part is in step.
      if (j0 + k >= 0) b[size_t(j0 + k)] += float(osc(ph) * (e0 + de * double(k)));
    }
    ph = wrap01(ph);  // keeps the phase small, so long tones stay exact
  }
}

}  // namespace

void add(Buf& b, const Tone& t) {
  switch (t.wave) {
    case Wave::Sine:
      add_tone(b, t, [](double p) { return sine_turns(p); });
      break;
    case Wave::Square: {
      double duty = t.duty;
      add_tone(b, t, [duty](double p) { return square(p, duty); });
      break;
    }
    case Wave::Triangle:
      add_tone(b, t, [](double p) { return triangle(p); });
      break;
    case Wave::Saw:
      add_tone(b, t, [](double p) { return saw(p); });
      break;
    default: {
      Noise noise(t.seed);
      // Captured by reference so the generator's state carries on from sample to sample; pitch has
      // no effect on this wave.
      add_tone(b, t, [&noise](double) { return noise.next(); });
      break;
    }
  }
}

void add_bell(Buf& b, double start, double freq, double gain, double tau,
              const std::vector<double>& ratios, const std::vector<double>& levels) {
  int64_t i0 = std::lround(start * kRate);
  const int64_t attack = std::max<int64_t>(1, std::lround(0.002 * kRate));
  for (size_t p = 0; p < ratios.size() && p < levels.size(); ++p) {
    double w = kTau * freq * ratios[p] / kRate;
    if (w >= kTau / 2) continue;  // above what this rate can hold
    // Higher partials die sooner, as on a real bar.
    double tp = tau / (1 + 0.8 * double(p) * ratios[p]);
    // A damped two-pole resonator, y[n] = c1 y[n-1] - c2 y[n-2], rings as r^n sin(w n).
    double r = std::exp(-1.0 / (tp * kRate));
    double c1 = 2 * r * std::cos(w), c2 = r * r;
    double y2 = 0, y1 = levels[p] * gain * r * std::sin(w);  // samples 0 and 1
    // After 5.5 time constants about 0.4 % of the level is left; the buffer's end may cut the ring
    // sooner.
    int64_t n = std::min<int64_t>(std::lround(tp * 5.5 * kRate), int64_t(b.size()) - i0);
    const int64_t fade = std::max<int64_t>(1, n / 8);  // no click where the ring is cut
    for (int64_t i = 1; i < n; ++i) {
      double v = y1;
      double y = c1 * y1 - c2 * y2;
      y2 = y1;
      y1 = y;
      if (i < attack) v *= double(i) / double(attack);
      if (i > n - fade) v *= double(n - i) / double(fade);
      int64_t j = i0 + i;
      if (j >= 0) b[size_t(j)] += float(v);
    }
  }
}

void add_kalimba(Buf& b, double start, double freq, double gain, double tau) {
  add_bell(b, start, freq, gain, tau, {1.0, 2.0, 5.4}, {1.0, 0.18, 0.1});
}

void add_marimba(Buf& b, double start, double freq, double gain, double tau) {
  add_bell(b, start, freq, gain, tau, {1.0, 3.93, 10.0}, {1.0, 0.25, 0.05});
}

void add_noise(Buf& b, double start, double length, double c0, double c1, double gain,
               const Adsr& env, uint64_t seed, double highpass_hz) {
  int64_t i0 = std::lround(start * kRate);
  int64_t n = std::lround((length + env.r) * kRate);
  Noise noise(seed);
  double lp = 0, lp2 = 0, hp_prev_in = 0, hp = 0, a = 0, e = 0;
  double hp_a = highpass_hz > 0 ? 1.0 / (1.0 + kTau * highpass_hz / kRate) : 0;
  for (int64_t i = 0; i < n; ++i) {
    int64_t j = i0 + i;
    if (j >= int64_t(b.size())) break;
    double time = double(i) / kRate;
    if (i % 16 == 0) {  // the cutoff glides evenly in pitch; a step every 16 samples is smooth
      double u = std::min(1.0, time / std::max(length, 1e-6));
      // Interpolates by ratio, so both cutoffs must be above zero: 500 to 3000 Hz passes about
      // 1225 Hz halfway.
      double c = c0 * std::pow(c1 / c0, u);
      a = 1.0 - std::exp(-kTau * c / kRate);
    }
    double x = noise.next();
    lp += a * (x - lp);
    lp2 += a * (lp - lp2);  // two poles: a softer, less hissy burst
    double y = lp2;
    if (hp_a > 0) {
      hp = hp_a * (hp + y - hp_prev_in);
      hp_prev_in = y;
      y = hp;
    }
    if (i % 8 == 0) e = env.at(time, length) * gain;  // slow enough to step
    if (j >= 0) b[size_t(j)] += float(y * e);
  }
}

// Filters only what has been added before the call; voices added later stay bright, as the coins
// over the chest's creak do.
void lowpass(Buf& b, double cutoff_hz) {
  double a = 1.0 - std::exp(-kTau * cutoff_hz / kRate);
  double y = 0;
  for (float& x : b) {
    y += a * (x - y);
    x = float(y);
  }
}

void highpass(Buf& b, double cutoff_hz) {
  double a = 1.0 / (1.0 + kTau * cutoff_hz / kRate);
  double y = 0, prev = 0;
  for (float& x : b) {
    y = a * (y + x - prev);
    // Must save the unfiltered input before x is overwritten, since the next step needs the
    // difference between inputs.
    prev = x;
    x = float(y);
  }
}

void echo(Buf& b, double delay_s, double feedback, double wet) {
  size_t d = size_t(std::max<long>(1, std::lround(delay_s * kRate)));
  std::vector<float> line(d, 0.0f);
  size_t k = 0;
  for (float& x : b) {
    float delayed = line[k];
    // Stores the input before the wet signal is mixed in, so feedback alone sets how fast repeats
    // fade; it must stay below 1 in magnitude for them to die out.
    line[k] = float(x + delayed * feedback);
    x = float(x + delayed * wet);
    k = (k + 1) % d;
  }
}

namespace {

// One damped feedback comb of the little room.
struct Comb {
  std::vector<float> line;
  size_t pos = 0;
  float state = 0;
  explicit Comb(size_t n) : line(n, 0.0f) {}
  float step(float in) {
    float out = line[pos];
    state = out * 0.65f + state * 0.35f;
    // The smoothing in state has unity gain at low frequencies, so each pass keeps at most 0.72 of
    // the signal and the ring always decays, treble first.
    line[pos] = in + state * 0.72f;
    if (++pos == line.size()) pos = 0;
    return out;
  }
};

}  // namespace

void reverb(Buf& b, double size, double wet) {
  // Four combs of mutually prime lengths into one all-pass: a small, soft room.
  Comb c0(size_t(557 * size) + 1), c1(size_t(593 * size) + 1), c2(size_t(641 * size) + 1),
      c3(size_t(677 * size) + 1);
  std::vector<float> ap(size_t(225 * size) + 1, 0.0f);
  size_t ap_pos = 0;
  const float dry = float(1 - wet * 0.5), w = float(wet);
  for (float& x : b) {
    float in = x * 0.25f;
    float sum = c0.step(in) + c1.step(in) + c2.step(in) + c3.step(in);
    float held = ap[ap_pos];
    ap[ap_pos] = sum + held * 0.5f;
    if (++ap_pos == ap.size()) ap_pos = 0;
    x = x * dry + (held - sum) * w;
  }
}

// Silence passes through unscaled: with m = 0 nothing counts as quieter than the threshold, and
// the division is skipped.
void finish(Buf& b, double peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  // Drop a tail that has died away below hearing (-66 dB of the peak).
  size_t keep = b.size();
  while (keep > 0 && std::fabs(b[keep - 1]) < m * 0.0005f) --keep;
  // Keeps up to 10 ms beyond the last audible sample, giving the 5 ms fade below room to work
  // mostly on the dead tail.
  b.resize(std::min(b.size(), keep + size_t(kRate / 100)));
  if (m > 0) {
    float g = float(peak / m);
    for (float& x : b) x *= g;
  }
  size_t fade = std::min(b.size(), size_t(kRate / 200));  // 5 ms
  for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
}

std::vector<float> upsample(const Buf& b) {
  std::vector<float> out(b.size() * 2);
  for (size_t i = 0; i < b.size(); ++i) {
    // The sample past the end counts as zero, so the last inserted value is half the final sample.
    float next = i + 1 < b.size() ? b[i + 1] : 0.0f;
    out[2 * i] = b[i];
    out[2 * i + 1] = 0.5f * (b[i] + next);
  }
  return out;
}

}  // namespace art::synth
