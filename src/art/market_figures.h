#pragma once
// The character kit behind the market's people: customers, bosses and the small crop pictures.
// Shapes are painted as materials (a colour ramp each) into a Rig; the Rig then shades every
// material from its own rims (light from the top left), outlines the whole figure in ink and
// lays the face details on top. Customers and bosses share the same parts at two sizes, so a new
// character is a few lines of parts and colours.
#include <cstdint>
#include <utility>
#include <vector>

#include "art/paint.h"

namespace art::market {

inline constexpr Rgba kInk = rgb(0x2b1b2a);

// Four tones of one material, darkest first. Shadows lean purple, lights lean warm.
struct Ramp {
  Rgba deep, dark, base, light;
};
Ramp ramp(uint32_t base_hex);

enum Tone : int { kAuto = -1, kDeep = 0, kDark = 1, kBase = 2, kLight = 3 };

class Rig {
 public:
  Rig(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }

  // A new material. `rim` is how many pixels of shadow its right and bottom edges get; a flat
  // material is drawn in its base tone only (eyes, small trims).
  int mat(uint32_t base_hex, int rim = 1, bool flat = false);
  int mat(const Ramp& r, int rim = 1, bool flat = false);

  // Shapes cover pixels with material `m` (0 erases). `tone` forces one tone of the ramp.
  void rect(int x1, int y1, int x2, int y2, int m, int tone = kAuto);
  void ellipse(double cx, double cy, double rx, double ry, int m, int tone = kAuto);
  void poly(const std::vector<std::pair<double, double>>& pts, int m, int tone = kAuto);
  void line(int x0, int y0, int x1, int y1, int m, int tone = kAuto, int width = 1);
  void px(int x, int y, int m, int tone = kAuto);

  // While a clip is set, shapes only cover pixels that hold material `m` now (kAnyMat: any
  // painted pixel), which paints patterns and shade bands onto a shape already there.
  static constexpr int kAnyMat = -2;
  void clip(int m) { clip_ = m; }
  void unclip() { clip_ = -1; }
  // While set, shapes only cover rows y1..y2 (hair that stops at the fringe, hat bands).
  void rows(int y1, int y2) {
    row1_ = y1;
    row2_ = y2;
  }
  void all_rows() {
    row1_ = -100000;
    row2_ = 100000;
  }
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0 : mat_[size_t(y * w_ + x)];
  }

  // Exact colours laid over the shaded, outlined figure (eyes, sparkles, seeds).
  void detail(int x, int y, Rgba c);

  Image render(bool outline = true, Rgba ink = kInk) const;

 private:
  struct Material {
    Ramp r;
    int rim;
    bool flat;
  };
  void plot(int x, int y, int m, int tone);
  int w_, h_;
  int clip_ = -1;
  int row1_ = -100000, row2_ = 100000;
  std::vector<uint8_t> mat_;
  std::vector<int8_t> tone_;
  std::vector<Material> mats_;
  std::vector<std::pair<int, Rgba>> details_;
};

// Where the parts of a standing figure go. Two sizes: customers and the grander bosses.
struct Body {
  int w, h;   // frame size
  double cx;  // the figure's vertical centre line (between two pixel columns)
  double head_cy, head_rx, head_ry;
  int torso_top, torso_bot;
  double torso_hw;  // half the shoulder width
  int foot_y;       // bottom row of the shoes
  double s;         // part scale against the customer size (1 for customers)

  int cl() const { return int(cx); }  // first pixel column right of the centre line
  double head_top() const { return head_cy - head_ry; }
  int torso_h() const { return torso_bot - torso_top; }
};
Body customer_body();
Body boss_body();

// The palette the people are dressed from.
namespace pal {
inline constexpr uint32_t skin1 = 0xf8d0a8, skin2 = 0xeab080, skin3 = 0xc8865a, skin4 = 0x8e5a3c;
inline constexpr uint32_t brown = 0x6a4028, dark_hair = 0x3a2a34, blonde = 0xf0c860,
                          grey = 0xc4c0cc, ginger = 0xc8582c, white = 0xf6efe4, black = 0x3c3344;
inline constexpr uint32_t red = 0xd8483c, crimson = 0xa82838, blue = 0x4a7ad0, navy = 0x344a8a,
                          denim = 0x4f6fb0, green = 0x5aa448, forest = 0x3a7a44, yellow = 0xf4c83c,
                          gold = 0xf2b632, purple = 0x8a58b8, plum = 0x5e3a7e, orange = 0xec8a34,
                          pink = 0xf090b0, teal = 0x36a2a0, tan = 0xc89a62, straw = 0xeccb6a,
                          leather = 0x8a5634, steel = 0xaab4c4, cream = 0xf4e2b8;
}  // namespace pal

// Parts. Each paints into the rig with the body's geometry; colours are hex bases.
enum class Eyes { Dots, Happy, Glasses, Patch, Shades, Sleepy, Wide };
enum class Mouth { Smile, Grin, Open, Flat, None };

void legs(Rig& r, const Body& b, uint32_t pants, uint32_t shoes, bool boots = false);
void torso(Rig& r, const Body& b, uint32_t shirt,
           double flare = 0);                                     // flare widens the hem (dresses)
void robe(Rig& r, const Body& b, uint32_t cloth, uint32_t trim);  // floor length, hides the legs
void cape(Rig& r, const Body& b, uint32_t outside,
          uint32_t lining);  // behind the body: paint first
void arms(Rig& r, const Body& b, uint32_t sleeve, uint32_t hand, bool raise_right = false);
// Where the right hand is (raised or hanging), for props held in it.
std::pair<double, double> right_hand(const Body& b, bool raised);
void overalls(Rig& r, const Body& b, uint32_t denim);
void apron(Rig& r, const Body& b, uint32_t cloth);
void belt(Rig& r, const Body& b, uint32_t strap, uint32_t buckle);
void sash(Rig& r, const Body& b, uint32_t cloth);
void buttons(Rig& r, const Body& b, uint32_t c, int n = 3);
void collar(Rig& r, const Body& b, uint32_t c);
void tie(Rig& r, const Body& b, uint32_t c);

int head(Rig& r, const Body& b, uint32_t skin, bool ears = true);  // returns the skin material
void face(Rig& r, const Body& b, uint32_t skin, Eyes eyes, Mouth mouth, bool blush = true);
void hair_short(Rig& r, const Body& b, uint32_t c);
void hair_side(Rig& r, const Body& b, uint32_t c);       // bald top, hair over the ears
void hair_long_back(Rig& r, const Body& b, uint32_t c);  // paint before the head
void hair_fringe(Rig& r, const Body& b, uint32_t c);     // the front of long hair
void hair_bun(Rig& r, const Body& b, uint32_t c);
void hair_spiky(Rig& r, const Body& b, uint32_t c);
void pigtails(Rig& r, const Body& b, uint32_t c, uint32_t ribbon);
void beard(Rig& r, const Body& b, uint32_t c, bool full = true);
void moustache(Rig& r, const Body& b, uint32_t c, bool curly = false);

}  // namespace art::market
