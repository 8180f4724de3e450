#pragma once
// The three music tracks and the ambience, registered as streams: note tables are laid out at
// start-up and samples are synthesized while they play, the same samples for the same position.
#include "engine/assets.h"

namespace art {

void build_music(eng::Assets& a);  // music1, music2, bgm and the looping ambience

}  // namespace art
