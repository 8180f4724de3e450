// One full farm frame drawn by our canvas and, from the same pictures and the same scene, by two
// peers: pixman (nearest filtering, a8r8g8b8) and SDL2's software renderer on an offscreen
// surface. Prints each time and the ratios. `--dump DIR` also writes each renderer's frame as
// a PNG, to check by eye that all three draw the same scene.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/image_png.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"

namespace {

using eng::Image;
using eng::Rgba;

// ---- Pictures: simple, deterministic, with the transparency real art has. ----

uint32_t rng_state = 12345;
// A linear congruential step whose state wraps modulo 2^32 through unsigned arithmetic. The low
// eight bits are shifted away because they repeat with short periods in such a generator. The
// pictures and the scene share this one sequence, so adding, removing or reordering a call changes
// all that is drawn from it afterwards.
uint32_t rnd() {
  rng_state = rng_state * 1664525u + 1013904223u;
  return rng_state >> 8;
}
// Uses 16 of the random bits, so the result lies in [0, 1): the largest value is 65535 / 65536.
double rnd01() {
  return (rnd() & 0xffff) / 65536.0;
}

// The casts keep the low eight bits, so a channel sum of 256 would turn into 0. Callers keep their
// sums within 0 to 255.
Rgba rgb(int r, int g, int b, int a = 255) {
  return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// kStripFrames is also the index of the first picture after the backdrop, which Pic builds on.
constexpr int kStripW = 480, kStripH = 406, kStripFrames = 11;

// Frame 4 is the sky (opaque); 8 clouds, 9 and 10 birds (mostly empty); the others hills and
// trees with transparent skies above a wavy horizon.
Image backdrop_frame(int k) {
  Image im(kStripW, kStripH);
  if (k == 4) {
    for (int y = 0; y < kStripH; ++y)
      for (int x = 0; x < kStripW; ++x) im.at(x, y) = rgb(90 + y / 8, 160 + y / 10, 235);
    return im;
  }
  if (k == 8 || k >= 9) {
    int blobs = k == 8 ? 7 : 12;
    for (int i = 0; i < blobs; ++i) {
      int cx = int(rnd() % kStripW), cy = 10 + int(rnd() % 90);
      int rx = k == 8 ? 20 + int(rnd() % 30) : 3, ry = k == 8 ? 8 + int(rnd() % 8) : 2;
      for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
          // The ellipse equation multiplied out, so that it needs no division. With the largest
          // radii, 49 and 15, the right side is 540225, well within an int.
          if (x * x * ry * ry + y * y * rx * rx > rx * rx * ry * ry) continue;
          // Blobs wrap round the left and right edges, so the strip joins itself when tiled: cx =
          // 5 with x = -10 lands in column 475. Adding the width first keeps the remainder from
          // going negative. Vertically they are cut off instead.
          int px = (cx + x + kStripW) % kStripW, py = cy + y;
          if (py >= 0 && py < kStripH)
            im.at(px, py) = k == 8 ? rgb(250, 250, 255) : rgb(40, 40, 50);
        }
    }
    return im;
  }
  // Mean horizon row for each frame. Frame 4 and those from 8 up have returned before this, so
  // eight entries are enough.
  static const int base[] = {95, 80, 65, 50, 0, 105, 115, 0};
  int b = base[k];
  double waves = 1 + k;
  for (int x = 0; x < kStripW; ++x) {
    // The first sine makes 1 + k whole waves across the strip, so its two ends meet where tiles
    // join. The second runs through 480 * 0.21 = 100.8 radians, just over 16 turns, so it nearly
    // meets as well.
    int top =
        b + int(10 * std::sin(x * 2 * 3.14159265 * waves / kStripW) + 4 * std::sin(x * 0.21 + k));
    // With a base of 0 the horizon can rise above the picture, to a negative row, so filling
    // starts at row 0 at the earliest.
    for (int y = std::max(0, top); y < kStripH; ++y) {
      // The two topmost rows get shade 40, the rest 0 to 12. Shade is added to red and taken from
      // green, so for k = 0 the rim is (80, 70, 60), a brownish line along the ridge.
      int shade = (y - top < 2) ? 40 : int((x * 7 + y * 3 + k) % 13);
      im.at(x, y) = rgb(40 + 10 * k + shade, 110 + 12 * k - shade, 60 + 5 * k);
    }
  }
  return im;
}

Image ground_tile() {
  Image im(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int n = int(rnd() % 12);
      im.at(x, y) = rgb(80 + n, 150 + n, 60);
    }
  return im;
}

Image plot_picture() {  // tilled soil with cut corners
  Image im(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distances to the nearest vertical and horizontal edge. Their sum is below 3 for six pixels
      // at each corner, which are left unpainted: 0, 1 and 2 along the edge, 0 and 1 in the next
      // row, 0 in the third.
      int cx = std::min(x, 31 - x), cy = std::min(y, 31 - y);
      if (cx + cy < 3) continue;
      bool edge = cx == 0 || cy == 0;
      int furrow = (y % 6 < 2) ? 20 : 0;
      im.at(x, y) = edge ? rgb(70, 40, 20) : rgb(130 - furrow, 85 - furrow, 45);
    }
  return im;
}

Image plant_picture() {  // stem, leaves and a round fruit: about half the frame is transparent
  Image im(32, 32);
  for (int y = 6; y < 30; ++y) im.at(15, y) = im.at(16, y) = rgb(40, 120, 30);
  // Discs overwrite pixels rather than blend, so the calls below run from back to front: leaves
  // over the stem, then the fruit, then its highlight. The bounds test lets a disc be moved partly
  // off the picture.
  auto disc = [&](int cx, int cy, int r, Rgba c) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r && cx + x >= 0 && cx + x < 32 && cy + y >= 0 && cy + y < 32) {
          im.at(cx + x, cy + y) = c;
        }
  };
  disc(9, 18, 6, rgb(60, 170, 50));
  disc(23, 16, 6, rgb(60, 170, 50));
  disc(16, 9, 7, rgb(220, 40, 30));
  disc(14, 7, 2, rgb(255, 200, 190));
  for (int x = 8; x < 24; ++x) im.at(x, 30) = rgb(0, 0, 0, 90);  // a soft shadow line
  return im;
}

Image particle_picture() {  // a four-pointed sparkle
  Image im(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The centre lies between pixels 7 and 8, which makes the shape symmetrical. The product
      // bound gives the inward curves and the sum bound trims the points: at dx = 0.5 and dy = 7.5
      // the product 3.75 passes but the sum 8 does not, so the outermost rows stay empty.
      double dx = std::abs(x - 7.5), dy = std::abs(y - 7.5);
      if (dx * dy < 4 && dx + dy < 8) im.at(x, y) = rgb(255, 240, 120);
    }
  return im;
}

// A character's position here is its frame number, both in glyph_frames and in the font made from
// this string. Any character used in Scene::texts has to be listed.
const char* const kGlyphs =
    " :.-,+/$!?0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::vector<Image> glyph_frames() {
  std::vector<Image> out;
  for (size_t i = 0; i < std::strlen(kGlyphs); ++i) {
    Image im(8, 11);
    if (kGlyphs[i] != ' ') {
      // Ink fills columns 1 to w, so glyphs are 3 to 6 pixels wide inside an 8-pixel frame and the
      // font has differing widths to measure.
      int w = 3 + int(rnd() % 4);
      for (int y = 1; y < 10; ++y)
        for (int x = 1; x <= w; ++x) {
          // The test stops at the first true part, so only interior pixels draw random numbers.
          // Changing the outline therefore also changes the random sequence for later glyphs and
          // for the particles.
          bool on = (x == 1 || x == w || y == 1 || y == 9 || (rnd() % 3) == 0);
          if (on)
            im.at(x, y) = rgb(255, 255, 255);
          else if (rnd() % 2)
            im.at(x, y) = rgb(0, 0, 0, 160);
        }
    }
    out.push_back(im);
  }
  return out;
}

// ---- The scene: what every renderer draws, in room units. ----

struct Sprite {
  int pic;  // index into Scene::pictures
  double x, y, xs, ys, angle, alpha;
};
// gx and gy are the room position of one copy's top left corner; the other copies repeat from
// there in both directions.
struct Tiled {
  int pic;
  double gx, gy, alpha;
};
// left and w select the inked columns of the glyph's frame, and x is where column left lands, not
// column 0.
struct Glyph {
  int pic;
  int left, w;
  double x, y;
};
struct Text {
  std::string s;
  double x, y;
};

// Indices into Scene::pictures: ground is 11, plot 12, plant 13, particle 14, and glyphs start at
// 15. The order must match the push order in make_scene.
enum Pic { kGround = kStripFrames, kPlot, kPlant, kParticle, kGlyph0 };

// xorig and yorig run parallel to pictures and hold the point of each picture that is put at a
// sprite's position and about which it is scaled and turned.
struct Scene {
  std::vector<Image> pictures;  // straight alpha
  std::vector<int> xorig, yorig;
  eng::ViewRect view{535, 0, 304, 406};
  double room_w = 1374, room_h = 406;
  std::vector<Tiled> backdrop;
  std::vector<Sprite> sprites;  // plots, plants, particles in drawing order
  std::vector<Text> texts;
  std::vector<Glyph> glyphs;  // the texts as glyphs, for the peers
};

// Fills everything but glyphs, which needs font metrics and is left to place_glyphs.
Scene make_scene() {
  Scene sc;
  for (int k = 0; k < kStripFrames; ++k) sc.pictures.push_back(backdrop_frame(k));
  sc.pictures.push_back(ground_tile());
  sc.pictures.push_back(plot_picture());
  sc.pictures.push_back(plant_picture());
  sc.pictures.push_back(particle_picture());
  for (auto& g : glyph_frames()) sc.pictures.push_back(g);
  sc.xorig.assign(sc.pictures.size(), 0);
  sc.yorig.assign(sc.pictures.size(), 0);
  // Plants and particles are anchored at their centres, so a plant placed 16 units into its plot
  // grows evenly to all sides when scaled by 1.3.
  sc.xorig[kPlant] = sc.yorig[kPlant] = 16;
  sc.xorig[kParticle] = sc.yorig[kParticle] = 8;

  // The fractional shift gives layers positions between pixels, such as 535 * 0.75 - 3.7 = 397.55
  // for the sky, so the renderers must handle fractional offsets.
  const double vx = sc.view.x, xx = 3.7;
  // Nine parallax layers, back to front: frame, horizontal offset, vertical offset, opacity.
  sc.backdrop = {
      {4, vx * 0.75 - xx, 5, 1},
      {3, vx * 0.45, 0, 1},
      {8, vx * 0.45 + xx / 1.5, 0, 0.5},
      {9, vx * 0.45 + xx * 1.5, 0, 0.4},
      {2, vx * 0.35, 0, 1},
      {1, vx * 0.25, 0, 1},
      {0, vx * 0.15, 0, 1},
      {5, vx * 0.1, 0, 1},
      {6, vx * 0.07, 0, 1},
  };
  // 240 plots in 8 rows of 30 across the room, the view on its middle; a plant on each.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 30; ++c)
      sc.sprites.push_back({kPlot, 207.0 + c * 32, 150.0 + r * 32, 1, 1, 0, 1});
  // Plants come after all the plots, otherwise a neighbouring plot would be painted over the
  // overhang of an enlarged plant.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 30; ++c) {
      // Rows hold 30 plants, so the enlarged ones stand in columns 0, 10 and 20: 24 of the 240.
      double s = (r * 30 + c) % 10 == 0 ? 1.3 : 1;  // one in ten in its merge pop
      sc.sprites.push_back({kPlant, 207.0 + c * 32 + 16, 150.0 + r * 32 + 16, s, s, 0, 1});
    }
  // The ranges keep particle centres at least 10 units inside the view's sides. Items in braces
  // are evaluated left to right, so the three random draws happen in a fixed order.
  for (int i = 0; i < 60; ++i)
    sc.sprites.push_back(
        {kParticle, vx + 10 + rnd01() * 284, 20 + rnd01() * 366, 1, 1, rnd01() * 360, 0.5});
  sc.texts = {{"Tap here to buy plants!", vx + 20, 40},
              {",1250", vx + 20, 60},
              {"x12", vx + 200, 60},
              {"LEVEL 7 UNLOCKS", vx + 60, 200}};
  return sc;
}

// Glyph placement from our font's metrics, so the peers draw the same glyphs where we do.
void place_glyphs(Scene& sc, const eng::Font& f) {
  // Glyphs are appended, so a second call on the same scene would make the peers draw the text
  // twice.
  int count = 0;
  for (const Text& t : sc.texts) {
    int pen = 0;
    for (char ch : t.s) {
      // The cast keeps characters above 127 from becoming a negative index where char is signed.
      int fr = f.frame_of[static_cast<unsigned char>(ch)];
      if (ch == ' ') {
        // A space only advances the pen. It has no pixels, so the peers get no glyph for it.
        pen += f.glyph_width[size_t(fr)] + f.sep;
        continue;
      }
      sc.glyphs.push_back(
          {kGlyph0 + fr, f.glyph_left[size_t(fr)], f.glyph_width[size_t(fr)], t.x + pen, t.y});
      pen += f.glyph_width[size_t(fr)] + f.sep;
      ++count;
    }
  }
  // The four texts hold 19, 5, 3 and 13 characters besides spaces. A different total is reported,
  // but the run goes on.
  if (count != 40) std::fprintf(stderr, "render_bench: %d glyphs, not 40\n", count);
}

// ---- Ours ----

struct Ours {
  // Declared before canvas, and therefore destroyed after it.
  eng::Assets assets;
  std::unique_ptr<eng::Canvas> canvas;
  std::vector<eng::SpriteId> ids;
  eng::SpriteId strip = 0, glyph_strip = 0;
  eng::Font font;
  const Scene* sc = nullptr;
  int scale = 1;

  // The backdrop becomes one picture with 11 frames, so a Tiled's pic serves directly as the frame
  // number. Ground, plot, plant and particle become pictures of their own, found through ids; the
  // other entries of ids stay 0 and are not used for drawing.
  Ours(Scene& scene, int s) : sc(&scene), scale(s) {
    eng::Picture bg;
    bg.name = "bg";
    for (int k = 0; k < kStripFrames; ++k) bg.frames.push_back(scene.pictures[size_t(k)]);
    strip = assets.add_picture(bg);
    const char* names[] = {"ground", "plot", "plant", "particle"};
    ids.assign(scene.pictures.size(), 0);
    for (int p = kGround; p < kGlyph0; ++p) {
      eng::Picture pic;
      pic.name = names[p - kGround];
      pic.frames.push_back(scene.pictures[size_t(p)]);
      pic.xorig = scene.xorig[size_t(p)];
      pic.yorig = scene.yorig[size_t(p)];
      ids[size_t(p)] = assets.add_picture(pic);
    }
    eng::Picture gl;
    gl.name = "font1";
    // Frames are added in kGlyphs order, so picture kGlyph0 + i becomes frame i, which make_font
    // matches to character i.
    for (size_t p = kGlyph0; p < scene.pictures.size(); ++p) gl.frames.push_back(scene.pictures[p]);
    glyph_strip = assets.add_picture(gl);
    font = eng::make_font(assets, glyph_strip, kGlyphs, -1);
    canvas = std::make_unique<eng::Canvas>(assets);
  }

  // The peers' frame methods follow this same order of layers. A layer added or moved here has to
  // change there too, or the times no longer compare equal work.
  void frame() {
    eng::Canvas& c = *canvas;
    c.begin_frame(sc->view, scale);
    for (const Tiled& t : sc->backdrop)
      c.sprite_tiled(strip, t.pic, t.gx, t.gy, eng::kWhite, t.alpha);
    c.sprite_tiled_area(ids[kGround], 0, 0, 0, 0, 128, sc->room_w, sc->room_h, eng::kWhite, 1);
    for (const Sprite& s : sc->sprites)
      c.sprite_ext(ids[size_t(s.pic)], 0, s.x, s.y, s.xs, s.ys, s.angle, eng::kWhite, s.alpha);
    for (const Text& t : sc->texts) c.text(font, t.x, t.y, t.s);
    c.rect(sc->view.x, sc->view.y, sc->view.x + sc->view.w - 1, sc->view.y + sc->view.h - 1,
           eng::kBlack, 0.7);
  }
  Image pixels() const { return canvas->framebuffer(); }
};

// ---- pixman ----

struct Pixman {
  const Scene* sc;
  int scale, W, H;
  // The destination pixels belong to this vector. The pixman image only points into it, so it must
  // not be resized while dst is in use.
  std::vector<uint32_t> dst_bits;
  pixman_image_t* dst = nullptr;
  std::vector<std::vector<uint32_t>> bits;
  std::vector<pixman_image_t*> imgs;
  pixman_image_t* half = nullptr;  // opacity masks
  std::map<int, pixman_image_t*> masks;

  // pixman composites premultiplied colours, while the scene's pictures have straight alpha.
  // Adding 127 rounds to nearest: 200 at alpha 90 gives 18127 / 255 = 71, where plain division
  // would give 70.
  static uint32_t premul(Rgba c) {
    uint32_t a = c.a;
    auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (m(c.r) << 16) | (m(c.g) << 8) | m(c.b);
  }

  Pixman(const Scene& scene, int s) : sc(&scene), scale(s) {
    W = int(scene.view.w) * s;
    H = int(scene.view.h) * s;
    dst_bits.assign(size_t(W) * size_t(H), 0);
    dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, dst_bits.data(), W * 4);
    for (const Image& im : scene.pictures) {
      std::vector<uint32_t> b(im.px.size());
      for (size_t i = 0; i < b.size(); ++i) b[i] = premul(im.px[i]);
      // The pixman image made next borrows this storage. When bits grows, the inner vectors are
      // moved and keep their buffers, so pointers handed out earlier stay valid.
      bits.push_back(std::move(b));
      imgs.push_back(
          pixman_image_create_bits(PIXMAN_a8r8g8b8, im.w, im.h, bits.back().data(), im.w * 4));
      pixman_image_set_filter(imgs.back(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
  }
  // The images go first; the pixel vectors they point into are freed after this body, as members.
  ~Pixman() {
    for (auto* i : imgs) pixman_image_unref(i);
    for (auto& m : masks) pixman_image_unref(m.second);
    pixman_image_unref(dst);
  }
  // Full opacity gives no mask at all, which spares pixman a multiplication per pixel. Other
  // opacities are cached by their 16-bit value, 0.5 as 32768, so each is created once, in the
  // first frame that needs it. The map owns the masks and callers must not release them.
  pixman_image_t* mask(double alpha) {
    int a = int(std::lround(alpha * 65535));
    if (a >= 65535) return nullptr;
    auto it = masks.find(a);
    if (it != masks.end()) return it->second;
    pixman_color_t c{0, 0, 0, uint16_t(a)};
    return masks[a] = pixman_image_create_solid_fill(&c);
  }
  // Source position = m * destination pixel centre.
  static void set_affine(pixman_image_t* img, double a, double b, double c, double d, double e,
                         double f) {
    // Only the top two rows are set; the third stays that of the identity. The conversion goes to
    // 16.16 fixed point, so entries must stay within about 32767 in size. pixman copies the
    // transform, so the local one may go out of scope.
    pixman_f_transform ft;
    pixman_f_transform_init_identity(&ft);
    ft.m[0][0] = a;
    ft.m[0][1] = b;
    ft.m[0][2] = c;
    ft.m[1][0] = d;
    ft.m[1][1] = e;
    ft.m[1][2] = f;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &ft);
    pixman_image_set_transform(img, &t);
  }

  // Fills the room rectangle from (x0, y0) up to but not including (x1, y1), cut to the target,
  // with copies of the picture.
  void tiled(int pic, double gx, double gy, double x0, double y0, double x1, double y1,
             double alpha) {
    pixman_image_t* img = imgs[size_t(pic)];
    pixman_image_set_repeat(img, PIXMAN_REPEAT_NORMAL);
    int dx0 = std::max(0, int(std::lround((x0 - sc->view.x) * scale)));
    int dy0 = std::max(0, int(std::lround((y0 - sc->view.y) * scale)));
    int dx1 = std::min(W, int(std::lround((x1 - sc->view.x) * scale)));
    int dy1 = std::min(H, int(std::lround((y1 - sc->view.y) * scale)));
    // Destination pixel X shows source (X / scale + view.x - g) mod size.
    double k = 1.0 / scale;
    // At scale 2 with gx = 53.5, destination pixel 0 has its centre at 0.5 and maps to 0.25 + 535
    // - 53.5 = 481.75, which the repeat turns into column 1 of the 480.
    set_affine(img, k, 0, sc->view.x - gx, 0, k, sc->view.y - gy);
    // The source offset equals the destination offset, so the matrix sees absolute target pixels
    // and cutting the rectangle does not shift the pattern.
    pixman_image_composite32(PIXMAN_OP_OVER, img, mask(alpha), dst, dx0, dy0, 0, 0, dx0, dy0,
                             dx1 - dx0, dy1 - dy0);
    // sprite() relies on pixels outside a picture being transparent, which a repeat left on would
    // break.
    pixman_image_set_repeat(img, PIXMAN_REPEAT_NONE);
  }

  void sprite(int pic, int left, int w, double x, double y, double xs, double ys, double angle,
              double alpha) {
    pixman_image_t* img = imgs[size_t(pic)];
    const Image& im = sc->pictures[size_t(pic)];
    // The picture's origin at (x, y); only its columns [left, left + w) are drawn.
    const double ox = sc->xorig[size_t(pic)], oy = sc->yorig[size_t(pic)];
    const double px = (x - sc->view.x) * scale, py = (y - sc->view.y) * scale;
    // Pictures drawn pixel for pixel need no transform, which lets pixman use its plain copying
    // loops. In this scene that happens only at scale 1, for unturned, unenlarged sprites and for
    // glyphs.
    if (angle == 0 && xs * scale == 1 && ys * scale == 1) {
      int dx = int(std::lround(px - ox)) + left, dy = int(std::lround(py - oy));
      // The same image may still carry the matrix of an earlier draw: enlarged and normal plants
      // share one picture.
      pixman_image_set_transform(img, nullptr);
      pixman_image_composite32(PIXMAN_OP_OVER, img, mask(alpha), dst, left, 0, 0, 0, dx, dy, w,
                               im.h);
      return;
    }
    double r = angle * 3.14159265358979323846 / 180, cs = std::cos(r), sn = std::sin(r);
    // The inverse of the turn and scaling used for the corners below, since pixman asks which
    // source point each destination pixel shows. xs and ys must not be 0.
    double a = cs / (xs * scale), b = -sn / (xs * scale);
    double d = sn / (ys * scale), e = cs / (ys * scale);
    // The offsets make (px, py) map to the origin (ox, oy). Unturned at scale 2, with px = 100 and
    // ox = 16, the offset is 16 - 50 = -34, and pixel 100 gives 50 - 34 = 16.
    set_affine(img, a, b, ox - (px * a + py * b), d, e, oy - (px * d + py * e));
    // The destination box of the turned picture.
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    // Bit 0 of k picks the left or right side, bit 1 the top or bottom. Screen y grows downwards,
    // so these signs turn counterclockwise for positive angles.
    for (int k = 0; k < 4; ++k) {
      double u = ((k & 1) ? w : 0) + left - ox, v = ((k & 2) ? im.h : 0) - oy;
      u *= xs * scale;
      v *= ys * scale;
      double X = px + u * cs + v * sn, Y = py - u * sn + v * cs;
      minx = std::min(minx, X);
      maxx = std::max(maxx, X);
      miny = std::min(miny, Y);
      maxy = std::max(maxy, Y);
    }
    // Rounded outwards so that no partly covered pixel is lost. For an unturned glyph this box is
    // also what limits the drawing to its own columns.
    int x0 = int(std::floor(minx)), y0 = int(std::floor(miny));
    int x1 = int(std::ceil(maxx)), y1 = int(std::ceil(maxy));
    pixman_image_composite32(PIXMAN_OP_OVER, img, mask(alpha), dst, x0, y0, 0, 0, x0, y0, x1 - x0,
                             y1 - y0);
  }

  void frame() {
    pixman_color_t black{0, 0, 0, 0xffff};
    pixman_rectangle16_t all{0, 0, uint16_t(W), uint16_t(H)};
    // SRC replaces whatever the previous frame left, so each frame starts from opaque black.
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &black, 1, &all);
    for (const Tiled& t : sc->backdrop)
      tiled(t.pic, t.gx, t.gy, sc->view.x, sc->view.y, sc->view.x + sc->view.w,
            sc->view.y + sc->view.h, t.alpha);
    tiled(kGround, 0, 0, 0, 128, sc->room_w + 1, sc->room_h + 1, 1);
    for (const Sprite& s : sc->sprites)
      sprite(s.pic, 0, sc->pictures[size_t(s.pic)].w, s.x, s.y, s.xs, s.ys, s.angle, s.alpha);
    // sprite() places column 0 at x, so left is subtracted to bring the first inked column to g.x.
    for (const Glyph& g : sc->glyphs) sprite(g.pic, g.left, g.w, g.x - g.left, g.y, 1, 1, 0, 1);
    // Premultiplied black is zero in all three colours at any opacity, so only alpha is set.
    pixman_color_t veil{0, 0, 0, uint16_t(std::lround(0.7 * 65535))};
    pixman_image_fill_rectangles(PIXMAN_OP_OVER, dst, &veil, 1, &all);
  }
  Image pixels() const {
    Image im(W, H);
    for (size_t i = 0; i < dst_bits.size(); ++i) {
      uint32_t v = dst_bits[i];
      im.px[i] = Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    }
    return im;
  }
};

// ---- SDL2's software renderer ----

struct Sdl {
  const Scene* sc;
  int scale, W, H;
  SDL_Surface* target = nullptr;
  SDL_Renderer* ren = nullptr;
  std::vector<SDL_Texture*> tex;

  Sdl(const Scene& scene, int s) : sc(&scene), scale(s) {
    W = int(scene.view.w) * s;
    H = int(scene.view.h) * s;
    // SDL reads this hint when a texture is created, so it has to be set before the loop.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ren = SDL_CreateSoftwareRenderer(target);
    for (const Image& im : scene.pictures) {
      // The surface only borrows the picture's pixels, hence the cast. The texture takes its own
      // copy, so the surface can be freed at once. Alpha stays straight here, as SDL's blend mode
      // expects.
      SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<Rgba*>(im.px.data()), im.w, im.h, 32, im.w * 4, SDL_PIXELFORMAT_RGBA32);
      SDL_Texture* t = SDL_CreateTextureFromSurface(ren, surf);
      SDL_FreeSurface(surf);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      tex.push_back(t);
    }
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are destroyed
  // in that order.
  ~Sdl() {
    for (auto* t : tex) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(target);
  }

  // SDL has no repeating fill here, so whole copies are drawn one by one and the clip rectangle
  // trims those that stick out.
  void tiled(int pic, double gx, double gy, double x0, double y0, double x1, double y1,
             double alpha) {
    const Image& im = sc->pictures[size_t(pic)];
    SDL_Rect clip{int(std::lround((x0 - sc->view.x) * scale)),
                  int(std::lround((y0 - sc->view.y) * scale)), 0, 0};
    clip.w = std::min(W, int(std::lround((x1 - sc->view.x) * scale))) - clip.x;
    clip.h = std::min(H, int(std::lround((y1 - sc->view.y) * scale))) - clip.y;
    clip.x = std::max(0, clip.x);
    clip.y = std::max(0, clip.y);
    SDL_RenderSetClipRect(ren, &clip);
    SDL_SetTextureAlphaMod(tex[size_t(pic)], uint8_t(std::lround(alpha * 255)));
    double vx0 = std::max(x0, sc->view.x), vy0 = std::max(y0, sc->view.y);
    double vx1 = std::min(x1, sc->view.x + sc->view.w), vy1 = std::min(y1, sc->view.y + sc->view.h);
    // The start of the last copy at or before the visible edge. For gx = 53.5 that is 53.5 + 1 *
    // 480 = 533.5, and the next, 1013.5, is past the view's end at 839, so one copy is enough.
    // floor also works when gx lies to the right of the edge, where truncation would start a copy
    // too late.
    double tx0 = gx + std::floor((vx0 - gx) / im.w) * im.w;
    double ty0 = gy + std::floor((vy0 - gy) / im.h) * im.h;
    for (double ty = ty0; ty < vy1; ty += im.h)
      for (double tx = tx0; tx < vx1; tx += im.w) {
        SDL_FRect d{float((tx - sc->view.x) * scale), float((ty - sc->view.y) * scale),
                    float(im.w * scale), float(im.h * scale)};
        SDL_RenderCopyF(ren, tex[size_t(pic)], nullptr, &d);
      }
    // Opacity and clip stay in force until changed, so both are put back for later draws.
    SDL_SetTextureAlphaMod(tex[size_t(pic)], 255);
    SDL_RenderSetClipRect(ren, nullptr);
  }

  void frame() {
    // The previous frame left blending switched on for the veil.
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    for (const Tiled& t : sc->backdrop)
      tiled(t.pic, t.gx, t.gy, sc->view.x, sc->view.y, sc->view.x + sc->view.w,
            sc->view.y + sc->view.h, t.alpha);
    tiled(kGround, 0, 0, 0, 128, sc->room_w + 1, sc->room_h + 1, 1);
    for (const Sprite& s : sc->sprites) {
      const Image& im = sc->pictures[size_t(s.pic)];
      // The destination rectangle starts at the scaled picture's corner, so the origin has to be
      // scaled along with it. It also serves below as the turning point, measured from that
      // corner.
      double ox = sc->xorig[size_t(s.pic)] * s.xs, oy = sc->yorig[size_t(s.pic)] * s.ys;
      SDL_FRect d{float((s.x - ox - sc->view.x) * scale), float((s.y - oy - sc->view.y) * scale),
                  float(im.w * s.xs * scale), float(im.h * s.ys * scale)};
      SDL_Texture* t = tex[size_t(s.pic)];
      if (s.alpha < 1) SDL_SetTextureAlphaMod(t, uint8_t(std::lround(s.alpha * 255)));
      if (s.angle != 0) {
        SDL_FPoint c{float(ox * scale), float(oy * scale)};
        SDL_RenderCopyExF(ren, t, nullptr, &d, -s.angle, &c, SDL_FLIP_NONE);  // SDL turns clockwise
      } else {
        SDL_RenderCopyF(ren, t, nullptr, &d);
      }
      if (s.alpha < 1) SDL_SetTextureAlphaMod(t, 255);
    }
    for (const Glyph& g : sc->glyphs) {
      const Image& im = sc->pictures[size_t(g.pic)];
      SDL_Rect sr{g.left, 0, g.w, im.h};
      SDL_FRect d{float((g.x - sc->view.x) * scale), float((g.y - sc->view.y) * scale),
                  float(g.w * scale), float(im.h * scale)};
      SDL_RenderCopyF(ren, tex[size_t(g.pic)], &sr, &d);
    }
    // Without blending the veil would replace the whole frame with black.
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, uint8_t(std::lround(0.7 * 255)));
    SDL_RenderFillRect(ren, nullptr);
    // SDL queues draw calls. Flushing carries them out inside the timed frame and before pixels()
    // reads the surface.
    SDL_RenderFlush(ren);
  }
  Image pixels() const {
    Image im(W, H);
    for (int y = 0; y < H; ++y) {
      // Rows are stepped by pitch, in bytes, because a surface may pad its rows.
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch));
      for (int x = 0; x < W; ++x) {
        uint32_t v = row[x];
        im.at(x, y) = Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
      }
    }
    return im;
  }
};

// ---- Benchmarks ----

Scene& scene() {
  // Built on the first call and shared by all benchmarks and the dump. The temporary Ours exists
  // only for its font metrics, which do not depend on the scale.
  static Scene sc = [] {
    Scene s = make_scene();
    Ours probe(s, 1);
    place_glyphs(s, probe.font);
    return s;
  }();
  return sc;
}

template <class R>
void run(benchmark::State& state) {
  int s = int(state.range(0));
  R r(scene(), s);
  // Construction and this first frame stay outside the timed loop.
  r.frame();  // first use builds the caches
  for (auto _ : state) {
    r.frame();
    benchmark::ClobberMemory();
  }
  // Pixels in one frame: 304 * 406 = 123424 at scale 1 and four times that, 493696, at scale 2.
  state.counters["pixels"] = double(scene().view.w * s * scene().view.h * s);
}

void BM_ours(benchmark::State& st) {
  run<Ours>(st);
}
void BM_pixman(benchmark::State& st) {
  run<Pixman>(st);
}
void BM_sdl2_software(benchmark::State& st) {
  run<Sdl>(st);
}

// The function names and the arguments 1 and 2 form the keys that main looks up, such as
// BM_ours/1, so a change here needs one there. The unit matters too, as times are stored and
// printed without conversion.
BENCHMARK(BM_ours)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_pixman)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sdl2_software)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time (the median when it was repeated) for the ratios at the end.
class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;  // function/arg -> microseconds per frame
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string key = r.run_name.function_name + "/" + r.run_name.args;
      // A median replaces any single run stored before it, and a single run never replaces a
      // stored value. Without repetitions the one iteration run is what remains.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times[key] = r.GetAdjustedRealTime();  // in the run's unit: microseconds
      else if (r.run_type == Run::RT_Iteration && !times.count(key))
        times[key] = r.GetAdjustedRealTime();
    }
  }
};

// Draws one frame per renderer at both scales, six files in all. A file that cannot be written is
// reported and the rest are still tried.
void dump(const std::string& dir) {
  for (int s = 1; s <= 2; ++s) {
    Ours o(scene(), s);
    Pixman p(scene(), s);
    Sdl q(scene(), s);
    o.frame();
    p.frame();
    q.frame();
    const std::pair<const char*, Image> shots[] = {
        {"ours", o.pixels()}, {"pixman", p.pixels()}, {"sdl2", q.pixels()}};
    for (const auto& [name, im] : shots) {
      std::string path = dir + "/render_" + name + "_x" + std::to_string(s) + ".png";
      if (!eng::write_png(path, im)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string dump_dir;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // Taken out here because the benchmark library does not know this option. A --dump without a
    // directory after it is passed on like any other argument.
    if (std::string(argv[i]) == "--dump" && i + 1 < argc) {
      dump_dir = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  if (!dump_dir.empty()) dump(dump_dir);
  Collect rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  std::printf("\nframe time per renderer (microseconds) and ours relative to each peer\n");
  std::printf("%-6s %10s %10s %10s %14s %14s\n", "scale", "ours", "pixman", "sdl2", "ours/pixman",
              "ours/sdl2");
  for (int s = 1; s <= 2; ++s) {
    std::string a = "/" + std::to_string(s);
    auto get = [&](const char* f) {
      auto it = rep.times.find(std::string(f) + a);
      // A benchmark left out by a filter has no time and counts as 0. Without a time for ours the
      // row is skipped; a missing peer shows as 0 in its time and its ratio.
      return it == rep.times.end() ? 0.0 : it->second;
    };
    double o = get("BM_ours"), p = get("BM_pixman"), q = get("BM_sdl2_software");
    if (o == 0) continue;
    // A ratio below 1 means our canvas took less time than the peer.
    std::printf("%-6d %10.1f %10.1f %10.1f %14.2f %14.2f\n", s, o, p, q, p > 0 ? o / p : 0,
                q > 0 ? o / q : 0);
  }
  benchmark::Shutdown();
  return 0;
}
