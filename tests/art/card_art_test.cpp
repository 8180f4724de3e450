// The message card's art: its font shows every character of the game's messages plainly, its
// nine-part pictures stretch without smearing, and a card of the game's longest question is
// drawn inside its frame on a phone and on the desktop. Also the options panel's icon sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "engine/modal.h"
#include "engine/render/canvas.h"

namespace {

using eng::CardArt;
using eng::Image;
using eng::Picture;

const char* const kReset =
    "Are you sure you want to Reset your save file? \r\n(This will delete all of your progress)";
// What the game says or asks through the platform's dialogs.
const char* const kTexts[] = {kReset,
                              "99c Spent",
                              "$2.99 Spent",
                              "Ads removed, $5 paid",
                              "Gold Basket Activated",
                              "Gold Basket De-Activated"};

class CardArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new eng::Assets;
    art::build_card(*assets_);
    art::build_options(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  static const Picture& pic(const char* name) {
    const Picture* p = assets_->picture(assets_->sprite(name));
    if (!p) throw std::runtime_error(std::string("no picture ") + name);
    return *p;
  }
  static eng::Assets* assets_;
};
eng::Assets* CardArtTest::assets_ = nullptr;

bool blank(const Image& im) {
  for (const eng::Rgba& p : im.px)
    if (p.a) return false;
  return true;
}

TEST_F(CardArtTest, TheFontShowsEveryCharacterOfTheGamesTextsPlainly) {
  const Picture& strip = pic(CardArt::kFont);
  const std::string glyphs = CardArt::kGlyphs;
  ASSERT_EQ(strip.frame_count(), int(glyphs.size()));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    SCOPED_TRACE(std::string(1, glyphs[i]));
    EXPECT_EQ(blank(strip.frames[i]), glyphs[i] == ' ');
    // One colour, white, so a tint gives the text its colour: no coin for ",", no green "$".
    for (const eng::Rgba& p : strip.frames[i].px)
      if (p.a) {
        EXPECT_EQ(p, (eng::Rgba{255, 255, 255, 255}));
      }
  }
  const eng::Font f = eng::make_font(*assets_, assets_->sprite(CardArt::kFont), CardArt::kGlyphs,
                                     CardArt::kFontSep);
  for (const char* t : kTexts)
    for (const char* c = t; *c; ++c)
      if (*c != '\r' && *c != '\n') {
        EXPECT_GE(f.frame_of[static_cast<unsigned char>(*c)], 0) << *c;
      }
  // The capitals stand kCapRows high, which the card centres its button labels by.
  const Image& e = strip.frames[glyphs.find('E')];
  EXPECT_TRUE(e.get(0, CardArt::kCapRows - 1).a);
  EXPECT_FALSE(e.get(0, CardArt::kCapRows).a);
}

TEST_F(CardArtTest, TheNinePartPicturesStretchWithoutSmearing) {
  // The middle columns of every row and the middle rows of every column are one colour each,
  // so stretching them repeats the picture's edges unchanged.
  struct Case {
    const char* name;
    int frames;
  } cases[] = {{CardArt::kCard, 1}, {CardArt::kButton, 4}};
  const int k = CardArt::kCorner;
  for (const Case& c : cases) {
    const Picture& p = pic(c.name);
    ASSERT_EQ(p.frame_count(), c.frames) << c.name;
    ASSERT_GT(p.w, 2 * k);
    ASSERT_GT(p.h, 2 * k);
    for (int f = 0; f < c.frames; ++f) {
      const Image& im = p.frames[size_t(f)];
      for (int y = 0; y < p.h; ++y)
        for (int x = k; x < p.w - k; ++x) ASSERT_EQ(im.at(x, y), im.at(k, y)) << c.name << f;
      for (int x = 0; x < p.w; ++x)
        for (int y = k; y < p.h - k; ++y) ASSERT_EQ(im.at(x, y), im.at(x, k)) << c.name << f;
      // Rounded: the corner pixel is clear, the middle of each edge is not.
      EXPECT_EQ(im.at(0, 0).a, 0);
      EXPECT_EQ(im.at(p.w / 2, 0).a, 255);
    }
  }
}

TEST_F(CardArtTest, TheResetQuestionIsDrawnInsideItsCard) {
  for (double vw : {188.0, 304.0}) {
    SCOPED_TRACE(vw);
    const double vh = 406;
    eng::Modal m;
    m.attach(*assets_);
    m.ask(kReset);
    for (int i = 0; i < eng::Modal::kPopFrames; ++i) m.tick();
    eng::Canvas c(*assets_);
    c.begin_frame({0, 0, vw, vh}, 1);
    c.rect(0, 0, vw, vh, eng::kWhite, 1);
    m.draw(c, vw, vh);
    const eng::CardLayout l = *m.layout(vw, vh);
    // The text is the card's darkest brown; all of it lies on the card's face above the buttons.
    const Image& fb = c.framebuffer();
    int ink = 0;
    for (int y = 0; y < fb.h; ++y)
      for (int x = 0; x < fb.w; ++x) {
        const eng::Rgba p = fb.at(x, y);
        if (!(p.r == 0x3b && p.g == 0x24 && p.b == 0x1a)) continue;
        if (y >= l.buttons[0].box.y) continue;  // the labels' shadows
        ++ink;
        EXPECT_GE(x, l.card.x + eng::Modal::kPad - 1);
        EXPECT_LT(x, l.card.x + l.card.w - eng::Modal::kPad + 1);
        EXPECT_GE(y, l.text_top);
      }
    EXPECT_GT(ink, 300);  // four lines of text
    // The dimmed game around the card is no longer white.
    EXPECT_LT(fb.at(1, 1).r, 200);
  }
}

TEST_F(CardArtTest, TheOptionIconsAreSevenCentredFrames) {
  const Picture& p = pic("sOptionIcons");
  ASSERT_EQ(p.frame_count(), 7);
  EXPECT_EQ(p.xorig, p.w / 2);
  EXPECT_EQ(p.yorig, p.h / 2);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(blank(p.frames[size_t(i)])) << i;
  // Each switch's two states differ, as do save and saved.
  for (auto [a, b] : {std::pair{0, 1}, {2, 3}, {4, 5}})
    EXPECT_NE(p.frames[size_t(a)].px, p.frames[size_t(b)].px) << a << " " << b;
  // A row's press area starts at the icon and reaches past its label.
  const Picture& mask = pic("sOptionRowMask");
  EXPECT_EQ(mask.xorig, p.xorig);
  EXPECT_EQ(mask.h, p.h);
  EXPECT_GE(mask.w - mask.xorig, 70);
}

}  // namespace
