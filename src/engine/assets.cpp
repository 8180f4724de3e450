/*
 * Keeps pictures and sounds in deques and hands out integer ids for them by name. An add call
 * first fills in what the caller left out, such as size, bounding box or length, then add_named
 * stores the item and records its id. Lookups go from name to id through a map, then from id to
 * item by position, so maps and deques must change together.
 */
#include "engine/assets.h"

#include <algorithm>

namespace eng {

void compute_bbox(Picture& p) {
  // The box starts inside out, so the first opaque pixel sets all four edges: a lone one at (3, 5)
  // gives 3, 5, 3, 5.
  int l = p.w, t = p.h, r = -1, b = -1;
  for (const Image& f : p.frames)
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        if (f.at(x, y).a > 0) {
          l = std::min(l, x);
          t = std::min(t, y);
          r = std::max(r, x);
          b = std::max(b, y);
        }
  if (r < 0) {  // a wholly transparent picture still has its frame as its box
    l = 0;
    t = 0;
    r = p.w - 1;
    b = p.h - 1;
  }
  p.bbox_left = l;
  p.bbox_top = t;
  p.bbox_right = r;
  p.bbox_bottom = b;
}

namespace {

// Stores an item under its name; a later definition replaces an earlier one and keeps its id.
// Ids count from 1, so 0 stays "none".
template <class T>
int add_named(std::deque<T>& items, std::unordered_map<std::string, int>& ids, T item) {
  auto it = ids.find(item.name);
  if (it != ids.end()) {
    items[size_t(it->second - 1)] = std::move(item);
    return it->second;
  }
  items.push_back(std::move(item));
  const int id = int(items.size());
  // The item was moved from above, so its name is read from the stored copy.
  ids[items.back().name] = id;
  return id;
}

}  // namespace

SpriteId Assets::add_picture(Picture p) {
  if (!p.frames.empty() && (p.w == 0 || p.h == 0)) {
    p.w = p.frames[0].w;
    p.h = p.frames[0].h;
  }
  // Right below left, as in the default 0 and -1, means no box was given; a caller's own box is
  // kept.
  if (p.bbox_right < p.bbox_left) compute_bbox(p);
  return add_named(pictures_, picture_ids_, std::move(p));
}

SoundId Assets::add_sound(Sound s) {
  if (s.length == 0) s.length = int64_t(s.samples.size());
  return add_named(sounds_, sound_ids_, std::move(s));
}

SpriteId Assets::sprite(std::string_view name) const {
  auto it = picture_ids_.find(std::string(name));
  return it == picture_ids_.end() ? 0 : it->second;
}

SoundId Assets::sound(std::string_view name) const {
  auto it = sound_ids_.find(std::string(name));
  return it == sound_ids_.end() ? 0 : it->second;
}

const Picture* Assets::picture(SpriteId id) const {
  if (id <= 0 || size_t(id) > pictures_.size()) return nullptr;
  return &pictures_[size_t(id - 1)];
}

const Sound* Assets::sound_data(SoundId id) const {
  if (id <= 0 || size_t(id) > sounds_.size()) return nullptr;
  return &sounds_[size_t(id - 1)];
}

void Assets::clear() {
  pictures_.clear();
  sounds_.clear();
  picture_ids_.clear();
  sound_ids_.clear();
}

}  // namespace eng
