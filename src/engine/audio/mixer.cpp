#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A gain change glides over this many samples (under a millisecond) so it never clicks.
constexpr int kGainRamp = 32;

// Linear up to the knee, then bends smoothly towards 1: quiet mixes pass untouched and a pile
// of loud voices saturates instead of wrapping or clicking.
float soft_clip(float x) {
  constexpr float knee = 0.75f;
  float a = std::fabs(x);
  if (a <= knee) return x;
  float y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return x < 0 ? -y : y;
}

}  // namespace

Mixer::Mixer(const Assets& assets) : assets_(assets) {}

void Mixer::play(SoundId s, bool loop) {
  if (!assets_.sound_data(s)) return;  // no such sound: nothing starts
  voices_.push_back(Voice{s, 0, loop});
  if (started_.size() >= kStartedCapacity)
    started_.erase(started_.begin(), started_.begin() + kStartedCapacity / 2);
  started_.push_back(Started{s, volume(s), loop});
}

void Mixer::stop(SoundId s) {
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [s](const Voice& v) { return v.sound == s; }),
      voices_.end());
}

void Mixer::stop_all() {
  voices_.clear();
}

bool Mixer::is_playing(SoundId s) const {
  for (const Voice& v : voices_)
    if (v.sound == s) return true;
  return false;
}

void Mixer::set_volume(SoundId s, double v) {
  if (s <= 0) return;
  if (!(v >= 0)) v = 0;  // NaN too
  v = std::min(v, 1.0);
  if (volumes_.size() <= size_t(s)) volumes_.resize(size_t(s) + 1, 1.0);
  volumes_[size_t(s)] = v;
}

double Mixer::volume(SoundId s) const {
  if (s <= 0 || size_t(s) >= volumes_.size()) return 1.0;
  return volumes_[size_t(s)];
}

void Mixer::advance_frame(int fps, bool render) {
  if (fps <= 0) return;
  // The fraction carries from frame to frame, so 1 s of frames is exactly 1 s of samples.
  // Counted in whole 1/fps parts of a sample, so no rounding error builds up.
  int64_t parts = int64_t(kSampleRate) + std::llround(frac_ * fps);
  int64_t n = parts / fps;
  frac_ = double(parts % fps) / fps;

  if (render) {
    mix_.assign(size_t(n), 0.0f);
    for (Voice& v : voices_) {
      const Sound* snd = assets_.sound_data(v.sound);
      if (!snd || snd->length <= 0) continue;
      float target = float(snd->volume * volume(v.sound));
      float g = v.gain < 0 ? target : v.gain;
      float dg = (target - g) / kGainRamp;
      int64_t pos = v.pos, done = 0;
      while (done < n) {
        if (pos >= snd->length) {
          if (!v.loop) break;
          pos %= snd->length;
        }
        int chunk = int(std::min(n - done, snd->length - pos));
        const float* src;
        if (snd->stream) {
          scratch_.resize(size_t(chunk));
          snd->stream(pos, scratch_.data(), chunk);
          src = scratch_.data();
        } else {
          src = snd->samples.data() + pos;
          // An effect whose length outruns its samples is silent past them.
          int have = int(std::max<int64_t>(0, int64_t(snd->samples.size()) - pos));
          if (have < chunk) {
            scratch_.assign(size_t(chunk), 0.0f);
            std::copy(src, src + have, scratch_.begin());
            src = scratch_.data();
          }
        }
        float* dst = mix_.data() + done;
        for (int i = 0; i < chunk; ++i) {
          if (g != target) {
            g += dg;
            if ((dg > 0 && g > target) || (dg < 0 && g < target)) g = target;
          }
          dst[i] += src[i] * g;
        }
        done += chunk;
        pos += chunk;
      }
      v.gain = g;
    }
    for (float& x : mix_) x = soft_clip(x);
    push_output(mix_.data(), mix_.size());
  }

  // Whether a voice plays depends only on positions and lengths, never on the device.
  for (Voice& v : voices_) {
    const Sound* snd = assets_.sound_data(v.sound);
    int64_t len = snd ? snd->length : 0;
    v.pos += n;
    if (v.loop && len > 0) v.pos %= len;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [this](const Voice& v) {
                                 const Sound* snd = assets_.sound_data(v.sound);
                                 int64_t len = snd ? snd->length : 0;
                                 // An empty sound has nothing to loop, so it ends too.
                                 return len <= 0 || (!v.loop && v.pos >= len);
                               }),
                voices_.end());
}

void Mixer::push_output(const float* s, size_t n) {
  std::lock_guard<std::mutex> lock(out_mu_);
  if (out_.size() != kQueueCapacity) out_.assign(kQueueCapacity, 0.0f);
  if (n > kQueueCapacity) {  // only the newest fit
    s += n - kQueueCapacity;
    n = kQueueCapacity;
  }
  size_t overflow = out_count_ + n > kQueueCapacity ? out_count_ + n - kQueueCapacity : 0;
  out_head_ = (out_head_ + overflow) % kQueueCapacity;  // drop the oldest
  out_count_ -= overflow;
  size_t tail = (out_head_ + out_count_) % kQueueCapacity;
  for (size_t i = 0; i < n; ++i) out_[(tail + i) % kQueueCapacity] = s[i];
  out_count_ += n;
}

int Mixer::pull(float* out, int count) {
  if (count <= 0) return 0;
  std::lock_guard<std::mutex> lock(out_mu_);
  size_t take = std::min(size_t(count), out_count_);
  for (size_t i = 0; i < take; ++i) out[i] = out_[(out_head_ + i) % kQueueCapacity];
  std::fill(out + take, out + count, 0.0f);
  if (take) {
    out_head_ = (out_head_ + take) % kQueueCapacity;
    out_count_ -= take;
  }
  return int(take);
}

size_t Mixer::queued() const {
  std::lock_guard<std::mutex> lock(out_mu_);
  return out_count_;
}

std::vector<Mixer::Started> Mixer::take_started() {
  std::vector<Started> r;
  r.swap(started_);
  return r;
}

std::vector<SoundId> Mixer::playing() const {
  // Each sound once, in the order its oldest voice started.
  std::vector<SoundId> r;
  for (const Voice& v : voices_)
    if (std::find(r.begin(), r.end(), v.sound) == r.end()) r.push_back(v.sound);
  return r;
}

}  // namespace eng
