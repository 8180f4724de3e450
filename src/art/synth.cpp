#include "art/synth.h"

#include <algorithm>
#include <array>

namespace art::synth {

namespace {

constexpr int kSineSize = 4096;
constexpr int kDecaySize = 4096;
constexpr double kDecayMax = 20.0;

struct Tables {
  std::array<float, kSineSize + 1> sine;
  std::array<float, kDecaySize + 1> dec;
  Tables() {
    for (int i = 0; i <= kSineSize; ++i) sine[size_t(i)] = float(std::sin(kTau * i / kSineSize));
    for (int i = 0; i <= kDecaySize; ++i)
      dec[size_t(i)] = float(std::exp(-kDecayMax * i / kDecaySize));
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

float sine_turns(double phase) {
  const Tables& t = tables();
  double f = phase - std::floor(phase);
  double x = f * kSineSize;
  int i = int(x);
  if (i >= kSineSize) i = kSineSize - 1;  // f rounds up to 1 for tiny negative phases
  float fr = float(x - i);
  return t.sine[size_t(i)] + (t.sine[size_t(i) + 1] - t.sine[size_t(i)]) * fr;
}

float decay(double x) {
  if (x <= 0) return 1.0f;
  if (x >= kDecayMax) return 0.0f;
  const Tables& t = tables();
  double p = x * (kDecaySize / kDecayMax);
  int i = int(p);
  float fr = float(p - i);
  return t.dec[size_t(i)] + (t.dec[size_t(i) + 1] - t.dec[size_t(i)]) * fr;
}

float value_noise(int64_t t, int grid, uint64_t seed, int64_t period) {
  int64_t k = t >= 0 ? t / grid : -((-t + grid - 1) / grid);
  float fr = float(t - k * grid) / float(grid);
  int64_t k0 = k, k1 = k + 1;
  if (period > 0) {
    k0 = ((k0 % period) + period) % period;
    k1 = ((k1 % period) + period) % period;
  }
  float a = hash_noise(uint64_t(k0) * 0x100000001b3ull ^ seed);
  float b = hash_noise(uint64_t(k1) * 0x100000001b3ull ^ seed);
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
  double level = held(length);
  double u = t - length;
  if (u >= r) return 0;
  return level * (1.0 - u / r);
}

void add(Buf& b, const Tone& t) {
  int64_t i0 = std::lround(t.start * kRate);
  int64_t n = std::lround((t.length + t.env.r) * kRate);
  double ph = 0;
  Noise noise(t.seed);
  for (int64_t i = 0; i < n; ++i) {
    int64_t j = i0 + i;
    if (j < 0) continue;
    if (j >= int64_t(b.size())) break;
    double time = double(i) / kRate;
    double f = t.f0;
    if (t.f1 > 0) {
      double u = std::min(1.0, time / std::max(t.length, 1e-6));
      if (t.slide_curve != 1) u = 1 - std::pow(1 - u, t.slide_curve);
      f = t.f0 + (t.f1 - t.f0) * u;
    }
    if (t.vibrato > 0) f *= 1 + t.vibrato * sine_turns(t.vib_rate * time);
    ph += f / kRate;
    float v;
    switch (t.wave) {
      case Wave::Sine: v = sine_turns(ph); break;
      case Wave::Square: v = square(ph, t.duty); break;
      case Wave::Triangle: v = triangle(ph); break;
      case Wave::Saw: v = saw(ph); break;
      default: v = noise.next(); break;
    }
    b[size_t(j)] += float(v * t.gain * t.env.at(time, t.length));
  }
}

void add_bell(Buf& b, double start, double freq, double gain, double tau,
              const std::vector<double>& ratios, const std::vector<double>& levels) {
  int64_t i0 = std::lround(start * kRate);
  int64_t n = std::lround(tau * 9 * kRate);
  size_t parts = std::min(ratios.size(), levels.size());
  for (int64_t i = 0; i < n; ++i) {
    int64_t j = i0 + i;
    if (j < 0) continue;
    if (j >= int64_t(b.size())) break;
    double time = double(i) / kRate;
    double v = 0;
    for (size_t p = 0; p < parts; ++p) {
      // Higher partials die sooner, as on a real bar.
      double tp = tau / (1 + 0.8 * double(p) * ratios[p]);
      v += levels[p] * sine_turns(freq * ratios[p] * time) * pluck_env(time, 0.002, tp);
    }
    b[size_t(j)] += float(v * gain);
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
  double lp = 0, lp2 = 0, hp_prev_in = 0, hp = 0, a = 0;
  double hp_a = highpass_hz > 0 ? 1.0 / (1.0 + kTau * highpass_hz / kRate) : 0;
  for (int64_t i = 0; i < n; ++i) {
    int64_t j = i0 + i;
    if (j >= int64_t(b.size())) break;
    double time = double(i) / kRate;
    if (i % 16 == 0) {  // the cutoff glides evenly in pitch; a step every 16 samples is smooth
      double u = std::min(1.0, time / std::max(length, 1e-6));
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
    if (j >= 0) b[size_t(j)] += float(y * gain * env.at(time, length));
  }
}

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
    line[k] = float(x + delayed * feedback);
    x = float(x + delayed * wet);
    k = (k + 1) % d;
  }
}

void reverb(Buf& b, double size, double wet) {
  // Four combs of mutually prime lengths into one all-pass: a small, soft room.
  const int lens[4] = {557, 593, 641, 677};
  std::vector<std::vector<float>> combs(4);
  std::vector<size_t> pos(4, 0);
  for (int c = 0; c < 4; ++c) combs[size_t(c)].assign(size_t(lens[c] * size) + 1, 0.0f);
  std::vector<float> ap(size_t(225 * size) + 1, 0.0f);
  size_t ap_pos = 0;
  const float fb = 0.72f, damp = 0.35f;
  std::vector<float> state(4, 0.0f);
  for (float& x : b) {
    float sum = 0;
    for (size_t c = 0; c < 4; ++c) {
      std::vector<float>& line = combs[c];
      float out = line[pos[c]];
      state[c] = out * (1 - damp) + state[c] * damp;
      line[pos[c]] = x * 0.25f + state[c] * fb;
      pos[c] = (pos[c] + 1) % line.size();
      sum += out;
    }
    float buf = ap[ap_pos];
    float y = -sum + buf;
    ap[ap_pos] = sum + buf * 0.5f;
    ap_pos = (ap_pos + 1) % ap.size();
    x = float(x * (1 - wet * 0.5) + y * wet);
  }
}

void finish(Buf& b, double peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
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
    float next = i + 1 < b.size() ? b[i + 1] : 0.0f;
    out[2 * i] = b[i];
    out[2 * i + 1] = 0.5f * (b[i] + next);
  }
  return out;
}

}  // namespace art::synth
