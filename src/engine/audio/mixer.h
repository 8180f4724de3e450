#pragma once
// The audio mixer. Whether a sound is playing is decided here, by the mixer's own voices and
// the sounds' lengths, advanced one game frame at a time; an output device only listens in.
// So a run is the same with or without speakers.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/assets.h"

namespace eng {

class Mixer {
 public:
  explicit Mixer(const Assets& assets);

  // Starts a new voice of the sound (a sound may play several times at once).
  void play(SoundId s, bool loop);
  void stop(SoundId s);  // every voice of the sound
  void stop_all();
  bool is_playing(SoundId s) const;
  // Per-sound volume, 0..1; applies to voices already playing from the next mixed sample on.
  void set_volume(SoundId s, double v);
  double volume(SoundId s) const;

  // One game frame passes: voices move on by kSampleRate / fps samples; ended voices go.
  // When `render` is set the frame's samples are mixed into the output queue for a device.
  void advance_frame(int fps, bool render);

  // Device side (any thread): takes up to `count` mixed mono samples; silence when none.
  int pull(float* out, int count);

  // What was started since the last call (for `farmsim sounds`), and what plays now.
  struct Started {
    SoundId sound;
    double volume;
    bool loop;
  };
  std::vector<Started> take_started();
  std::vector<SoundId> playing() const;

  // The most mixed samples the output queue holds; past it the oldest are dropped, so a
  // stalled device costs a bounded amount of memory (and at most this much latency).
  static constexpr size_t kQueueCapacity = 8192;
  // The started list keeps at most this many of the latest starts, so a game that never asks
  // for it (only the simulator does) does not grow it for ever.
  static constexpr size_t kStartedCapacity = 4096;
  size_t queued() const;  // mixed samples waiting for the device

 private:
  struct Voice {
    SoundId sound;
    int64_t pos;
    bool loop;
    float gain = -1;  // gain used for the last mixed sample; < 0 before the first
  };
  void push_output(const float* s, size_t n);
  const Assets& assets_;
  std::vector<Voice> voices_;
  std::vector<double> volumes_;  // by sound id
  std::vector<Started> started_;
  double frac_ = 0;  // sample remainder when kSampleRate / fps is not whole
  mutable std::mutex out_mu_;
  std::vector<float> out_;  // ring of kQueueCapacity mixed samples waiting for the device
  size_t out_head_ = 0;
  size_t out_count_ = 0;
  std::vector<float> mix_, scratch_;  // per-frame work buffers
};

}  // namespace eng
