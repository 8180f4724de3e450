#pragma once
// The pieces of build_scenery, one per file.
#include "engine/assets.h"

namespace art {

void build_backdrop(eng::Assets& a);  // backdrop.cpp: sBackground, sGround, bg1
void build_splash(eng::Assets& a);    // splash.cpp: sMenuBg, sSplash, sSplash2, sBlackPixel
void build_effects(eng::Assets& a);   // effects.cpp: level bar, clouds, tufts, particle strips

// Sizes the rest of the game lays out around.
inline constexpr int kBackdropWidth = 480;   // every layer of sBackground repeats at this width
// The backdrop's layers only ever show above the field (room y 16 .. 128); the ground covers
// every row below, so a layer repeating vertically every 160 rows never shows its repeat, and
// the strip stays small enough to paint in well under a millisecond per layer.
inline constexpr int kBackdropHeight = 160;
inline constexpr int kSplashWidth = 320;     // sMenuBg: the splash room's width
inline constexpr int kSplashHeight = 406;    // the view's height

}  // namespace art
