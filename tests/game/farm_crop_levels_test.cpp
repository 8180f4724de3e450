// What a plant shows at each level, as the plant draws itself: its crop picture's frame for the
// level over the planter of the top levels. Every level must read as a step up from the one
// before at one pixel per room unit, and stay inside its picture.
//
// The test also writes the sheet test-results/crop_levels.png: one row per crop (its food icon
// first), one column per level 0 .. 10, each plant on a planted plot as on the field, drawn at
// three times the room size for looking it over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "art/crop_paint.h"
#include "engine/image_png.h"
#include "engine/render/canvas.h"
#include "game/core/state.h"
#include "game/farm/food.h"

namespace {

using eng::Image;
using eng::Picture;
using eng::Rgba;

const eng::Assets& assets() {
  return *app::shared_assets();
}

const Picture& picture(const std::string& name) {
  const Picture* p = assets().picture(assets().sprite(name));
  if (!p) throw std::runtime_error("no picture " + name);
  return *p;
}

const Picture& crop_picture(game::CropId c) {
  return picture(game::crop(c)->picture);
}

// The planter frame under a plant of this level; -1 for none (the plant's drawing rule).
int planter_frame_for(int level) {
  return level >= 7 ? level - 7 : -1;
}

// The plant of a crop at a level in its 32 x 40 picture (origin (0, 8)): planter, then plant.
Image level_picture(game::CropId c, int level) {
  const Picture& p = crop_picture(c);
  Image im(p.w, p.h);
  if (int pf = planter_frame_for(level); pf >= 0)
    art::farm::overlay(im, picture("sPlanter").frames[size_t(pf)], 0, 0);
  art::farm::overlay(im, p.frames[size_t(game::plant_frame_for(level))], 0, 0);
  return im;
}

// Solid pixels: translucent ones are the ground shadow.
bool solid(Rgba c) {
  return c.a >= 200;
}

// The tones of a plant's body and the outlines they cast: `green` leaves, stems and stalks,
// and the rest, wood and bark (trunks, stakes, trellises) and the soil a seedling pushes up.
std::vector<Rgba> body_tones(bool green) {
  namespace pal = art::farm::pal;
  std::vector<art::farm::Ramp> ramps = {pal::bark, pal::wood, pal::soil};
  if (green)
    ramps = {pal::leaf,      pal::leaf_dark, pal::leaf_blue, pal::leaf_pale,
             pal::leaf_grey, pal::stem,      pal::cane};
  std::vector<Rgba> t;
  for (const art::farm::Ramp& r : ramps)
    for (Rgba c : {r.dk, r.md, r.lt, r.hi}) {
      t.push_back(c);
      for (double k : {0.68, 0.62, 0.6}) {  // the outline strengths the painters use
        Rgba o = art::mix(c, art::farm::kInk, k);
        o.a = 255;
        t.push_back(o);
      }
    }
  return t;
}

// A pixel the eye picks out from the plant's body: flowers, fruit, roots, heads, ears. Green
// fruit among the leaves does not count: it is within 40 (of 441) of a leaf's tones.
bool stands_out(Rgba c) {
  static const std::vector<Rgba> green = body_tones(true), other = body_tones(false);
  static std::map<uint32_t, bool> seen;
  auto [it, fresh] = seen.try_emplace(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b, true);
  if (fresh) {
    for (Rgba b : green)
      it->second = it->second && std::hypot(c.r - b.r, c.g - b.g, c.b - b.b) >= 40;
    for (Rgba b : other) it->second = it->second && !(b == c);
  }
  return it->second;
}

// The colour family of a pixel that stands out: its hue in twelve steps of 30 degrees, light
// or dark (petals and ripe fruit of one hue differ so), or the pale and greyish ones (white
// petals, garlic); -1 for the plant's body.
int family(Rgba c) {
  if (!stands_out(c)) return -1;
  int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
  if (hi == 0 || d * 5 < hi) return 24;
  double h = hi == c.r   ? std::fmod(double(c.g - c.b) / d + 6, 6)
             : hi == c.g ? double(c.b - c.r) / d + 2
                         : double(c.r - c.g) / d + 4;
  bool dark = 299 * c.r + 587 * c.g + 114 * c.b < 110 * 1000;
  return std::min(11, int(h * 2)) * 2 + dark;
}

struct Measure {
  int solid = 0;                 // solid pixels
  std::array<int, 25> family{};  // solid pixels that stand out, by colour family
  int top = 99, left = 99, right = -1, bottom = -1;
  int box() const { return right < left ? 0 : (right - left + 1) * (bottom - top + 1); }
  // What this picture adds in colours that stand out to one before it: by family, so flowers
  // that give way to fruit, or fruit that ripens, count as new.
  int added(const Measure& before) const {
    int n = 0;
    for (size_t f = 0; f < family.size(); ++f) n += std::max(0, family[f] - before.family[f]);
    return n;
  }
};

Measure measure(const Image& im) {
  Measure m;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      Rgba c = im.at(x, y);
      if (!solid(c)) continue;
      ++m.solid;
      m.top = std::min(m.top, y);
      m.bottom = std::max(m.bottom, y);
      m.left = std::min(m.left, x);
      m.right = std::max(m.right, x);
      if (int f = family(c); f >= 0) ++m.family[size_t(f)];
    }
  return m;
}

// Pixels that differ between two pictures of one size.
int changed(const Image& a, const Image& b) {
  int n = 0;
  for (size_t i = 0; i < a.px.size(); ++i) n += !(a.px[i] == b.px[i]);
  return n;
}

// A merge must show. Levels 1 .. 6 each have a frame of their own, and the plant either grows
// by 30 % in the box its solid pixels fill (about 14 % each way: three pixels on a plant 20
// across, the least that reads as bigger side by side at one pixel per unit; filling in the
// same box reads as the same plant) or gains 12 pixels that stand out from its body (two more
// five-pixel flowers, or one small fruit in its outline: the smallest new thing the eye picks
// out). From level 7 on the plant stands in a planter, and the planter that comes with each of
// levels 7 .. 10 changes about half its face (150 of some 300 pixels) or more. A plant never
// loses solid pixels.
TEST(CropLevels, EveryLevelIsAStepUpFromTheOneBefore) {
  for (game::CropId c = 1; c <= game::kCrops; ++c) {
    SCOPED_TRACE(game::crop(c)->picture);
    for (int lv = 1; lv <= 10; ++lv) {
      SCOPED_TRACE("level " + std::to_string(lv));
      const Image before = level_picture(c, lv - 1), now = level_picture(c, lv);
      if (planter_frame_for(lv) >= 0) {
        EXPECT_GE(changed(before, now), 150);
        if (lv > 7) continue;
      }
      const Measure a = measure(before), b = measure(now);
      EXPECT_GE(b.solid, a.solid);
      if (lv < 7) {
        EXPECT_TRUE(b.box() * 10 >= a.box() * 13 || b.added(a) >= 12)
            << "box " << a.box() << " -> " << b.box() << ", new in colours that stand out "
            << b.added(a);
      }
    }
  }
}

// Nothing is cut off by the picture's edge: a clear pixel all round leaves room for the
// outline, which a part painted up to the edge would lose.
TEST(CropLevels, PlantsStayInsideTheirPicture) {
  for (game::CropId c = 1; c <= game::kCrops; ++c) {
    SCOPED_TRACE(game::crop(c)->picture);
    const Picture& p = crop_picture(c);
    for (int f = 1; f < p.frame_count(); ++f) {
      const Measure m = measure(p.frames[size_t(f)]);
      EXPECT_TRUE(m.left >= 1 && m.right <= p.w - 2 && m.top >= 1 && m.bottom <= p.h - 2)
          << p.name << " frame " << f << ": solid from (" << m.left << ", " << m.top << ") to ("
          << m.right << ", " << m.bottom << ")";
    }
  }
}

// The sheet: a column of icons, then levels 0 .. 10, each on a planted plot.
TEST(CropLevels, SheetOfEveryCropAtEveryLevel) {
  constexpr int kCell = 36, kRow = 44, kScale = 3;
  const int w = kCell * 12 + 4, h = kRow * game::kCrops + 4;
  eng::Canvas c(assets());
  c.begin_frame({0, 0, w, h}, kScale);
  c.rect(0, 0, w - 1, h - 1, eng::Color{42, 34, 56}, 1);
  const eng::SpriteId soil = assets().sprite("sSoil"), planter = assets().sprite("sPlanter");
  for (game::CropId crop = 1; crop <= game::kCrops; ++crop) {
    const eng::SpriteId s = assets().sprite(game::crop(crop)->picture);
    const double y = 2 + (crop - 1) * kRow + 8;
    c.sprite(s, 0, 2, y);
    for (int lv = 0; lv <= 10; ++lv) {
      const double x = 2 + (lv + 1) * kCell;
      c.sprite(soil, 0, x, y);
      if (int pf = planter_frame_for(lv); pf >= 0) c.sprite(planter, pf, x, y);
      c.sprite(s, game::plant_frame_for(lv), x, y);
    }
  }
  const std::filesystem::path dir = std::filesystem::path(PA_SOURCE_DIR) / "test-results";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(eng::write_png((dir / "crop_levels.png").string(), c.framebuffer()));
}

}  // namespace
