#pragma once
// The asset registry: pictures and sounds by name. art/ fills it at start-up; the game looks
// pictures up by the names its rules use (`sTomato`, `sCollecter`, ...).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/image.h"

namespace eng {

using SpriteId = int;  // 0 = no picture
using SoundId = int;   // 0 = no sound

struct Picture {
  std::string name;
  int w = 0, h = 0;          // size of every frame
  int xorig = 0, yorig = 0;  // origin, from the frame's top-left corner
  std::vector<Image> frames;
  // Collision mask. The bounding box (of the opaque pixels of all frames, in frame pixels,
  // inclusive) is always used for "at a point" tests unless `precise` asks for exact pixels.
  bool precise = false;
  int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;
  // Renderer-private acceleration data (premultiplied copies, opaque runs), made on demand.
  mutable std::shared_ptr<void> cache;

  int frame_count() const { return int(frames.size()); }
};

// A sound: either a short effect held as samples, or a stream synthesized while it plays.
// Mono float samples at `kSampleRate`. A stream knows its length, so whether it still plays is
// decided without an output device.
inline constexpr int kSampleRate = 44100;

struct Sound {
  std::string name;
  std::vector<float> samples;  // effects
  // Streams: fill `out` with `count` samples starting at sample `pos` of the sound.
  std::function<void(int64_t pos, float* out, int count)> stream;
  int64_t length = 0;  // in samples (for effects: samples.size())
  double volume = 1.0; // the sound's own loudness (mixed with the per-sound volume the game sets)
};

class Assets {
 public:
  // Adds a picture; computes the bounding box from the frames when the picture has none.
  SpriteId add_picture(Picture p);
  SoundId add_sound(Sound s);
  SpriteId sprite(std::string_view name) const;  // 0 when unknown
  SoundId sound(std::string_view name) const;    // 0 when unknown
  const Picture* picture(SpriteId id) const;      // nullptr for 0 or unknown ids
  const Sound* sound_data(SoundId id) const;
  int picture_count() const { return int(pictures_.size()); }
  int sound_count() const { return int(sounds_.size()); }
  void clear();

 private:
  std::deque<Picture> pictures_;  // id - 1 (a deque: references stay valid as more are added)
  std::deque<Sound> sounds_;
  std::unordered_map<std::string, SpriteId> picture_ids_;
  std::unordered_map<std::string, SoundId> sound_ids_;
};

// Recomputes a picture's bounding box from the opaque pixels of its frames.
void compute_bbox(Picture& p);

}  // namespace eng
