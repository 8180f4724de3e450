#pragma once
// The level bar at the top of the view: how far the sales have brought the next boss.
#include "engine/world.h"

namespace game {

// The share of the level bar's picture that its fill covers, in whole units: level / needed of
// `picture_w`, never below 0 and never wider than the picture. A bar that needs nothing (needed
// at or below 0) is full.
int level_bar_fill_width(double level, double levelneeded, int picture_w);

// Draws the bar and its fill, unless a gate hides it (a boss or the unlock page is here).
void draw_level_bar(eng::World& w);

}  // namespace game
