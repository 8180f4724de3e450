#pragma once
// A picture sheet for looking the generated art over: the six fonts, the backdrop (composed and
// frame by frame), the splash scene, the level bar and the effect strips.
#include "engine/assets.h"
#include "engine/render/canvas.h"

namespace art {

// The card's size in room units; the caller begins the canvas at a view of this size (any
// position: the card is drawn from the view's top-left corner).
inline constexpr int kTestCardWidth = 304;
inline constexpr int kTestCardHeight = 812;

void draw_test_card(eng::Canvas& c, const eng::Assets& assets);

}  // namespace art
