// The art test card: it fills its whole sheet wherever the caller puts the view, and copes
// with a registry that lacks pictures.
#include <gtest/gtest.h>

#include <set>

#include "art/art.h"
#include "art/test_card.h"
#include "engine/assets.h"
#include "engine/render/canvas.h"

namespace {

int colours_in_band(const eng::Image& im, int y0, int y1) {
  std::set<uint32_t> seen;
  for (int y = y0; y < y1 && y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      const eng::Rgba& c = im.at(x, y);
      seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  return int(seen.size());
}

TEST(TestCard, FillsTheSheetWhereverTheViewIs) {
  eng::Assets a;
  art::build_fonts(a);
  art::build_scenery(a);
  for (eng::ViewRect view : {eng::ViewRect{0, 0, art::kTestCardWidth, art::kTestCardHeight},
                             eng::ViewRect{537, -120, art::kTestCardWidth, art::kTestCardHeight}}) {
    SCOPED_TRACE(view.x);
    eng::Canvas c(a);
    c.begin_frame(view, 1);
    art::draw_test_card(c, a);
    const eng::Image& fb = c.framebuffer();
    ASSERT_EQ(fb.w, art::kTestCardWidth);
    ASSERT_EQ(fb.h, art::kTestCardHeight);
    // Every band of the sheet shows something: fonts at the top, the backdrop, the
    // thumbnails, the splash and bars and effects at the bottom.
    const int band = fb.h / 7;
    for (int y = 0; y + band <= fb.h; y += band) EXPECT_GE(colours_in_band(fb, y, y + band), 12) << "rows " << y << "+";
  }
}

TEST(TestCard, SkipsPicturesThatAreMissing) {
  eng::Assets empty;
  eng::Canvas c(empty);
  c.begin_frame({0, 0, art::kTestCardWidth, art::kTestCardHeight}, 1);
  art::draw_test_card(c, empty);  // must neither crash nor read outside anything
  const eng::Image& fb = c.framebuffer();
  ASSERT_EQ(fb.w, art::kTestCardWidth);
  ASSERT_EQ(fb.h, art::kTestCardHeight);
  // Without pictures or fonts the card is its bare ground, one colour over the whole sheet.
  EXPECT_EQ(colours_in_band(fb, 0, fb.h), 1);
}

}  // namespace
