// The one PNG writer: what it writes reads back pixel for pixel, transparency included.
#include "engine/image_png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, so files written by one test can't be found by
// another.
class PngTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the path needs a writable string, and dir_ is copied
    // only after the call.
    std::string pattern = (fs::path(testing::TempDir()) / "pa_png_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(PngTest, ReadsBackExactlyWithStraightAlpha) {
  // Not square, so swapped rows and columns show; a half-transparent pixel keeps its colour.
  eng::Image img(3, 2);
  img.at(0, 0) = {255, 0, 0, 255};
  img.at(1, 0) = {0, 255, 0, 128};
  img.at(2, 0) = {0, 0, 255, 0};
  img.at(0, 1) = {10, 20, 30, 255};
  // Alpha 1 is the hardest case for straight alpha: premultiplied, 200 * 1 / 255 rounds to 1 and
  // would come back as 255.
  img.at(1, 1) = {200, 100, 50, 1};
  img.at(2, 1) = {255, 255, 255, 255};
  const std::string file = (dir_ / "shot.png").string();
  ASSERT_TRUE(eng::write_png(file, img));

  int w = 0, h = 0, channels = 0;
  // The 4 forces RGBA output, while channels still reports what the file holds, so the later check
  // proves that alpha was stored.
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(channels, 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Rows are packed without padding: pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20.
      const unsigned char* p = px + (y * 3 + x) * 4;
      EXPECT_EQ((eng::Rgba{p[0], p[1], p[2], p[3]}), img.at(x, y)) << x << "," << y;
    }
  stbi_image_free(px);
}

TEST_F(PngTest, AnEmptyImageOrAnUnwritablePlaceFails) {
  EXPECT_FALSE(eng::write_png((dir_ / "empty.png").string(), eng::Image()));
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
  EXPECT_FALSE(eng::write_png((dir_ / "no" / "such" / "folder.png").string(), eng::Image(2, 2)));
}

}  // namespace
