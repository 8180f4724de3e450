/*
 * Looks up the listed names in the art and keeps the handles in two file-wide tables; until
 * resolve_media() has run, pics() and sfx() show handles of 0.
 */
#include "game/core/media.h"

namespace game {
namespace {

Pictures g_pictures;
Sounds g_sounds;

}  // namespace

void resolve_media(const eng::Assets& a) {
  Pictures p;
#define PA_RESOLVE(name) p.name = a.sprite(#name);
  PA_PICTURES(PA_RESOLVE)
#undef PA_RESOLVE
  for (const CropInfo& c : crops()) p.crops[size_t(c.id - 1)] = a.sprite(c.picture);
  Sounds s;
#define PA_RESOLVE(name) s.name = a.sound(#name);
  PA_SOUNDS(PA_RESOLVE)
#undef PA_RESOLVE
  g_pictures = p;
  g_sounds = s;
}

const Pictures& pics() { return g_pictures; }
const Sounds& sfx() { return g_sounds; }

}  // namespace game
