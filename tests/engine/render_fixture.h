#pragma once
// Tiny pictures and framebuffers written as ASCII grids, so each canvas test states the exact
// pixels it expects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/render/canvas.h"

namespace render_test {

using eng::Rgba;

// One character per colour. Pictures use ' ' for transparent pixels.
inline std::map<char, Rgba> base_palette() {
  return {
      {' ', Rgba{0, 0, 0, 0}},       {'.', Rgba{0, 0, 0, 255}},     {'#', Rgba{255, 255, 255, 255}},
      {'r', Rgba{255, 0, 0, 255}},   {'g', Rgba{0, 255, 0, 255}},   {'b', Rgba{0, 0, 255, 255}},
      {'y', Rgba{255, 255, 0, 255}}, {'c', Rgba{0, 255, 255, 255}}, {'m', Rgba{255, 0, 255, 255}},
  };
}

class RenderTest : public ::testing::Test {
 protected:
  eng::Assets assets;
  eng::Canvas canvas{assets};
  std::map<char, Rgba> palette = base_palette();

  // A picture whose frames are given as rows of palette characters.
  eng::SpriteId strip(const std::string& name, const std::vector<std::vector<std::string>>& frames,
                      int xorig = 0, int yorig = 0) {
    eng::Picture p;
    p.name = name;
    for (const auto& rows : frames) {
      eng::Image im(int(rows[0].size()), int(rows.size()));
      for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) im.at(x, y) = palette.at(rows[size_t(y)][size_t(x)]);
      p.frames.push_back(im);
    }
    p.xorig = xorig;
    p.yorig = yorig;
    return assets.add_picture(std::move(p));
  }
  eng::SpriteId picture(const std::string& name, const std::vector<std::string>& rows,
                        int xorig = 0, int yorig = 0) {
    return strip(name, {rows}, xorig, yorig);
  }

  void frame(int w, int h, int scale = 1, double vx = 0, double vy = 0) {
    canvas.begin_frame({vx, vy, double(w), double(h)}, scale);
  }

  // The framebuffer as rows of palette characters ('?' for a colour not in the palette),
  // joined by newlines and starting with one, so a failing comparison prints as a grid.
  std::string shot() const {
    const eng::Image& fb = canvas.framebuffer();
    std::string out;
    for (int y = 0; y < fb.h; ++y) {
      out += '\n';
      for (int x = 0; x < fb.w; ++x) {
        char ch = '?';
        for (const auto& [k, v] : palette)
          if (v == fb.at(x, y) && k != ' ') ch = k;
        out += ch;
      }
    }
    return out;
  }
  static std::string grid(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += '\n' + r;
    return out;
  }
  Rgba px(int x, int y) const { return canvas.framebuffer().at(x, y); }
};

}  // namespace render_test
