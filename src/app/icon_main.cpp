// pa-icons: writes the game's icon files into a folder, for the web build's manifest and the
// desktop install (art/icon.h paints them).
//   pa-icons DIR
#include <cstdio>
#include <string>

#include "art/icon.h"
#include "engine/image_png.h"

namespace {

struct IconFile {
  const char* name;
  int size;
  art::IconShape shape;
};

// Web: the manifest's icons and the home-screen icon phones without a manifest take (opaque:
// they round it themselves). Desktop: the hicolor theme's sizes.
constexpr IconFile kFiles[] = {
    {"icon-192.png", 192, art::IconShape::kRounded},
    {"icon-512.png", 512, art::IconShape::kRounded},
    {"icon-maskable-512.png", 512, art::IconShape::kFullBleed},
    {"apple-touch-icon.png", 180, art::IconShape::kFullBleed},
    {"hicolor-48.png", 48, art::IconShape::kRounded},
    {"hicolor-128.png", 128, art::IconShape::kRounded},
    {"hicolor-256.png", 256, art::IconShape::kRounded},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pa-icons DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  for (const IconFile& f : kFiles) {
    const std::string path = dir + "/" + f.name;
    if (!eng::write_png(path, art::paint_icon(f.size, f.shape))) {
      std::fprintf(stderr, "pa-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
