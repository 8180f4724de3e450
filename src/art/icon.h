#pragma once
// The game's own icon (home screen, app menu, window): a grown tomato on its plot, painted from
// the game's pictures and enlarged pixel for pixel over a rounded patch of grass.
#include "engine/image.h"

namespace art {

enum class IconShape {
  kRounded,    // a rounded square with clear corners: app menus, the window, a browser's icon
  kFullBleed,  // the whole square painted, the plot well inside the middle: launchers that cut
               // their own shape (a maskable icon, a phone's home screen)
};

// The icon `size` pixels square (at least 16).
eng::Image paint_icon(int size, IconShape shape = IconShape::kRounded);

}  // namespace art
