#include "engine/render/canvas.h"

// How the canvas blends.
//
// Every target (the framebuffer and each layer) holds premultiplied RGBA internally. The
// framebuffer is always opaque, and an opaque premultiplied pixel is the same bytes as a
// straight one, so `framebuffer()` can be handed out as straight RGBA with no conversion.
// Layers start transparent; sprites drawn into one merge there by premultiplied source-over,
// so two overlapping translucent sprites, or a layer later drawn tinted onto the frame, blend
// as they would if the pictures had been painted on the frame directly.
//
// Coverage follows pixel centres: a destination pixel takes the source pixel under its centre
// (nearest filtering) and is drawn only when its centre falls inside the picture or shape.
// Rectangles and tiled areas count both corners, i.e. they cover the room units [x1, x2 + 1).
// A line runs through the centres of the units its end points name, so a horizontal line at
// y = 5 of width 1 covers the unit row 5; circles, fans and pies are exact in room units.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/render/text_layout.h"

namespace eng {

namespace render_detail {

// One drawing destination: premultiplied pixels, and the room point of pixel (0, 0). It holds
// the pixels [x0, w) x [y0, h) of that grid: a view layer keeps only the part the view shows,
// counted as in the whole layer so that every pixel maps to the room exactly as there.
struct Tgt {
  Rgba* px = nullptr;  // pixel (x0, y0)
  int x0 = 0, y0 = 0;  // the first pixel held on each axis
  int w = 0, h = 0;    // one past the last
  int stride = 0;      // pixels from a row to the next
  double ox = 0, oy = 0;
  int s = 1;
  Rgba* at(int i, int j) const {
    return px + size_t(j - y0) * size_t(stride) + size_t(i - x0);
  }
};

}  // namespace render_detail

using render_detail::Tgt;

struct Canvas::Layer {
  Image img;      // premultiplied; a view layer's window only
  int scale = 1;  // a whole layer: the canvas scale when it was made; its pixels stay that size
  LayerKeep keep = LayerKeep::Whole;
  int w = 0, h = 0;  // in room units
  // A view layer: the pixels [x0, x1) x [y0, y1) of the whole layer it stands for, worked out
  // for `view` at `scale`; `stale` until it is cleared or drawn into after the window moved.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewRect view;
  bool placed = false, stale = false;
};

struct Canvas::Target : Tgt {};

namespace {

inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// floor() without a library call; the value is first held to a range every caller fits in.
inline int ifloor(double v) {
  if (!(v >= -1e9)) v = -1e9;  // NaN lands here too
  if (v > 1e9) v = 1e9;
  int i = int(v);
  return i - (v < double(i) ? 1 : 0);
}

// std::llround without the library call (it is called for every row of a turned picture).
inline int64_t llround_inline(double v) {
  if (!(std::fabs(v) < 4503599627370496.0)) return std::llround(v);  // 2^52 and up: whole already
  const int64_t i = int64_t(v);    // towards zero
  const double f = v - double(i);  // exact: the fraction of v
  if (f >= 0.5) return i + 1;
  if (f <= -0.5) return i - 1;
  return i;
}

// Source-over of a premultiplied colour on a whole pixel, two channels per 32-bit lane:
// dst * (255 - a) / 255 rounded exactly as div255 does, plus the colour.
inline uint32_t over_word(uint32_t d, uint32_t src, uint32_t k) {
  uint32_t rb = (d & 0x00ff00ffu) * k + 0x00800080u;
  uint32_t ag = ((d >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return (rb | ag) + src;
}

// A pixel seen as one 32-bit word; may_alias makes reading Rgba storage through it defined.
typedef uint32_t __attribute__((__may_alias__)) PixelWord;

inline uint32_t word_of(Rgba c) {
  uint32_t w;
  std::memcpy(&w, &c, 4);
  return w;
}

// ---- Per-picture acceleration data, made on first use and kept in Picture::cache. ----

struct Run {
  int x0, x1;   // source columns [x0, x1)
  bool opaque;  // every pixel fully opaque; otherwise every pixel partly transparent
};

struct FrameData {
  int w = 0, h = 0;
  std::vector<Rgba> pm;             // premultiplied copy
  std::vector<uint32_t> row_start;  // runs of row y: [row_start[y], row_start[y + 1])
  std::vector<Run> runs;            // the non-transparent runs, by row, left to right
};

struct PictureData {
  std::vector<std::unique_ptr<FrameData>> frames;
};

std::unique_ptr<FrameData> build_frame(const Image& im) {
  auto fd = std::make_unique<FrameData>();
  fd->w = im.w;
  fd->h = im.h;
  fd->pm.resize(im.px.size());
  fd->row_start.resize(size_t(im.h) + 1);
  for (int y = 0; y < im.h; ++y) {
    fd->row_start[size_t(y)] = uint32_t(fd->runs.size());
    int x = 0;
    while (x < im.w) {
      const Rgba& c = im.at(x, y);
      if (c.a == 0) {
        fd->pm[size_t(y) * size_t(im.w) + size_t(x)] = Rgba{};
        ++x;
        continue;
      }
      bool opaque = c.a == 255;
      int x0 = x;
      while (x < im.w) {
        const Rgba& d = im.at(x, y);
        if (d.a == 0 || (d.a == 255) != opaque) break;
        fd->pm[size_t(y) * size_t(im.w) + size_t(x)] =
            Rgba{uint8_t(div255(d.r * d.a)), uint8_t(div255(d.g * d.a)), uint8_t(div255(d.b * d.a)),
                 d.a};
        ++x;
      }
      fd->runs.push_back({x0, x, opaque});
    }
  }
  fd->row_start[size_t(im.h)] = uint32_t(fd->runs.size());
  return fd;
}

const FrameData* frame_data(const Picture& p, int f) {
  if (!p.cache) p.cache = std::make_shared<PictureData>();
  auto* pd = static_cast<PictureData*>(p.cache.get());
  if (pd->frames.size() != p.frames.size()) pd->frames.resize(p.frames.size());
  auto& slot = pd->frames[size_t(f)];
  if (!slot) slot = build_frame(p.frames[size_t(f)]);
  return slot.get();
}

// A source of premultiplied pixels; `runs` is null for layers (drawn pixel by pixel). It holds
// columns [x0, w) and rows [y0, h), `px` pointing at (x0, y0); only a view layer starts past 0.
struct Src {
  const Rgba* px = nullptr;
  int w = 0, h = 0;
  const uint32_t* row_start = nullptr;
  const Run* runs = nullptr;
  int x0 = 0, y0 = 0, stride = 0;
};

Src src_of(const FrameData& fd) {
  return Src{fd.pm.data(), fd.w, fd.h, fd.row_start.data(), fd.runs.data(), 0, 0, fd.w};
}

// ---- Paint: how a source pixel becomes what is blended. ----

// Plain: as it is; Alpha: opacity only; Mod: tint and opacity; Sil: flat colour.
enum class Mode { Plain, Alpha, Mod, Sil };

struct Paint {
  Mode mode = Mode::Plain;
  bool cut = false;
  uint32_t mr = 255, mg = 255, mb = 255;  // Mod: tint x opacity; Sil: the flat colour
  uint32_t a = 255;                       // opacity 0..255
};

int alpha8(double alpha) {
  if (!(alpha > 0)) return 0;
  return int(std::lround(std::min(alpha, 1.0) * 255.0));
}

Paint make_paint(Color c, int a8, bool silhouette, bool cut) {
  Paint p;
  p.cut = cut;
  p.a = uint32_t(a8);
  if (silhouette) {
    p.mode = Mode::Sil;
    p.mr = c.r;
    p.mg = c.g;
    p.mb = c.b;
  } else if (c == kWhite && a8 == 255) {
    p.mode = Mode::Plain;
  } else if (c == kWhite) {
    p.mode = Mode::Alpha;
  } else {
    p.mode = Mode::Mod;
    p.mr = div255(c.r * p.a);
    p.mg = div255(c.g * p.a);
    p.mb = div255(c.b * p.a);
  }
  return p;
}

template <Mode M, bool Cut>
inline void put(Rgba& d, Rgba s, const Paint& p) {
  uint32_t sr, sg, sb, sa;
  if constexpr (M == Mode::Alpha) {
    // Every channel times the opacity at once (the same rounding as the tinted path).
    uint32_t w;
    std::memcpy(&w, &d, 4);
    const uint32_t sw = over_word(word_of(s), 0, p.a);
    w = Cut ? over_word(w, 0, 255 - (sw >> 24)) : over_word(w, sw, 255 - (sw >> 24));
    std::memcpy(static_cast<void*>(&d), &w, 4);
    return;
  }
  if constexpr (M == Mode::Plain) {
    sr = s.r;
    sg = s.g;
    sb = s.b;
    sa = s.a;
  } else if constexpr (M == Mode::Mod) {
    sa = div255(s.a * p.a);
    sr = div255(s.r * p.mr);
    sg = div255(s.g * p.mg);
    sb = div255(s.b * p.mb);
  } else {
    sa = div255(s.a * p.a);
    sr = div255(p.mr * sa);
    sg = div255(p.mg * sa);
    sb = div255(p.mb * sa);
  }
  const uint32_t k = 255 - sa;
  uint32_t w;
  std::memcpy(&w, &d, 4);
  if constexpr (Cut) {
    w = over_word(w, 0, k);
  } else {
    w = over_word(w, word_of(Rgba{uint8_t(sr), uint8_t(sg), uint8_t(sb), uint8_t(sa)}), k);
  }
  std::memcpy(static_cast<void*>(&d), &w, 4);
}

// Calls f with the paint's mode and cut flag as compile-time constants, so every blend loop is
// built once per combination.
template <class F, class CutTag>
void dispatch_mode(const Paint& p, F& f, CutTag cut) {
  switch (p.mode) {
    case Mode::Plain:
      f(std::integral_constant<Mode, Mode::Plain>{}, cut);
      break;
    case Mode::Alpha:
      f(std::integral_constant<Mode, Mode::Alpha>{}, cut);
      break;
    case Mode::Mod:
      f(std::integral_constant<Mode, Mode::Mod>{}, cut);
      break;
    case Mode::Sil:
      f(std::integral_constant<Mode, Mode::Sil>{}, cut);
      break;
  }
}

template <class F>
void dispatch(const Paint& p, F&& f) {
  if (p.cut)
    dispatch_mode(p, f, std::true_type{});
  else
    dispatch_mode(p, f, std::false_type{});
}

template <Mode M, bool Cut>
inline void span_contig(Rgba* d, const Rgba* s, int n, bool opaque, const Paint& p) {
  if constexpr (M == Mode::Plain && !Cut) {
    if (opaque) {
      if (n < 16) {  // a call costs more than a few pixels
        for (int k = 0; k < n; ++k) d[k] = s[k];
      } else {
        std::memcpy(static_cast<void*>(d), s, size_t(n) * sizeof(Rgba));
      }
      return;
    }
  }
  for (int k = 0; k < n; ++k) put<M, Cut>(d[k], s[k], p);
}

template <Mode M, bool Cut>
inline void span_gather(Rgba* d, const Rgba* row, const int* m, int n, bool opaque,
                        const Paint& p) {
  if constexpr (M == Mode::Plain && !Cut) {
    if (opaque) {
      for (int k = 0; k < n; ++k) d[k] = row[m[k]];
      return;
    }
  }
  for (int k = 0; k < n; ++k) put<M, Cut>(d[k], row[m[k]], p);
}

// ---- Mapping destination pixels to source pixels along one axis. ----

double centre(const Tgt& t, int i, bool x_axis) {
  return (x_axis ? t.ox : t.oy) + (i + 0.5) * (1.0 / t.s);
}

// The pixels [lo, hi) of the axis pixels [n0, n) whose centres lie in the room interval [a0, a1).
void centre_range(double o, int s, int n0, int n, double a0, double a1, int& lo, int& hi) {
  lo = hi = n0;
  if (!(a0 < a1) || !std::isfinite(o)) return;
  const double inv = 1.0 / s;
  auto c = [&](int i) { return o + (i + 0.5) * inv; };
  double f0 = std::clamp((a0 - o) * s - 0.5, double(n0) - 2.0, double(n) + 2.0);
  double f1 = std::clamp((a1 - o) * s - 0.5, double(n0) - 2.0, double(n) + 2.0);
  lo = std::clamp(int(std::ceil(f0)) - 1, n0, n);
  while (lo < n && c(lo) < a0) ++lo;
  while (lo > n0 && c(lo - 1) >= a0) --lo;
  hi = std::clamp(int(std::ceil(f1)) + 1, lo, n);
  while (hi > lo && !(c(hi - 1) < a1)) --hi;
  while (hi < n && c(hi) < a1) ++hi;
}

struct AxisMap {
  int i0 = 0;            // first destination pixel
  std::vector<int> map;  // source index of pixels i0, i0 + 1, ...
};

// A picture axis: source index floor((X - pos) / sc + org), kept while inside [c0, c1).
bool picture_map(double o, int s, int n0, int n, double pos, double sc, double org, int c0,
                 int c1, AxisMap& am) {
  am.map.clear();
  if (!(sc != 0) || !std::isfinite(sc) || !std::isfinite(pos) || c0 >= c1) return false;
  double e0 = pos + (c0 - org) * sc, e1 = pos + (c1 - org) * sc;
  int lo, hi;
  centre_range(o, s, n0, n, std::min(e0, e1), std::max(e0, e1), lo, hi);
  lo = std::max(n0, lo - 1);
  hi = std::min(n, hi + 1);
  // Source position = A * i + B, i.e. ((o + (i + 0.5) / s) - pos) / sc + org.
  const double A = 1.0 / (s * sc), B = ((o + 0.5 / s) - pos) / sc + org;
  am.map.reserve(size_t(hi - lo));
  for (int i = lo; i < hi; ++i) {
    int v = ifloor(A * i + B);
    if (v >= c0 && v < c1) {
      if (am.map.empty()) am.i0 = i;
      am.map.push_back(v);
    } else if (!am.map.empty()) {
      break;
    }
  }
  return !am.map.empty();
}

// A tiled axis over the room interval [a0, a1): source index (floor(X - g)) mod size.
bool tile_map(double o, int s, int n0, int n, double g, int size, double a0, double a1,
              AxisMap& am) {
  am.map.clear();
  if (size <= 0 || !std::isfinite(g)) return false;
  int lo, hi;
  centre_range(o, s, n0, n, a0, a1, lo, hi);
  am.i0 = lo;
  am.map.resize(size_t(hi - lo));
  // The unit under each centre, then its place in the tile; the modulo is only worked out
  // again when the unit does not simply stay or step by one.
  int prev_q = 0, m = 0;
  const double inv = 1.0 / s;
  for (int i = lo; i < hi; ++i) {
    int q = ifloor((o + (i + 0.5) * inv) - g);
    if (i > lo && q == prev_q) {
    } else if (i > lo && q == prev_q + 1) {
      m = m + 1 == size ? 0 : m + 1;
    } else {
      m = q % size;
      if (m < 0) m += size;
    }
    prev_q = q;
    am.map[size_t(i - lo)] = m;
  }
  return !am.map.empty();
}

struct Seg {
  int k0, k1;       // indices into AxisMap::map
  bool contiguous;  // map[k + 1] == map[k] + 1 throughout
  // Enlarged by a whole factor: every source column shows `rep` times in a row (the first
  // `rep - phase` times only); 0 when the stretch is not of that form.
  int rep = 0, phase = 0;
};

// Fills in rep/phase when the stretch repeats each source column the same whole number of
// times, as every picture does on a canvas of scale 2 or more.
void find_repeat(const std::vector<int>& m, Seg& sg) {
  if (sg.contiguous) return;
  int k = sg.k0;
  int first = 0;
  while (k < sg.k1 && m[size_t(k)] == m[size_t(sg.k0)]) ++k, ++first;
  if (k == sg.k1) return;  // a single column: nothing to gain
  int n = 0;
  int k2 = k;
  while (k2 < sg.k1 && m[size_t(k2)] == m[size_t(k)]) ++k2, ++n;
  if (n < 2 || first > n) return;
  for (int i = sg.k0 + first; i < sg.k1; ++i) {
    int want = m[size_t(k)] + (i - k) / n;
    if (m[size_t(i)] != want) return;
  }
  sg.rep = n;
  sg.phase = n - first;
}

// Plain opaque copy of source columns c, c + 1, ... each shown n times, the first `first` times.
inline void repeat_copy(Rgba* d, const Rgba* row, int c, int first, int n, int count) {
  int k = 0;
  const int f = std::min(first, count);
  for (; k < f; ++k) d[k] = row[c];
  ++c;
  const PixelWord* src = reinterpret_cast<const PixelWord*>(row);
  PixelWord* dst = reinterpret_cast<PixelWord*>(d);
  if (n == 2) {
    for (; k + 2 <= count; k += 2, ++c) {
      uint32_t v = src[c];
      dst[k] = v;
      dst[k + 1] = v;
    }
  } else {
    for (; k + n <= count; k += n, ++c) {
      uint32_t v = src[c];
      for (int r = 0; r < n; ++r) dst[k + r] = v;
    }
  }
  for (; k < count; ++k) dst[k] = src[c];
}

// Splits a map into stretches that run one way (dir), e.g. one per tile.
void segments(const AxisMap& am, int dir, std::vector<Seg>& out) {
  out.clear();
  const auto& m = am.map;
  int k0 = 0;
  int n = int(m.size());
  for (int k = 1; k <= n; ++k) {
    if (k == n || (dir > 0 ? m[size_t(k)] < m[size_t(k - 1)] : m[size_t(k)] > m[size_t(k - 1)])) {
      bool contig = dir > 0 && m[size_t(k - 1)] - m[size_t(k0)] == k - 1 - k0;
      out.push_back({k0, k, contig});
      if (dir > 0) find_repeat(m, out.back());
      k0 = k;
    }
  }
}

// ---- Flat shapes. ----

struct Solid {
  uint32_t r, g, b, a;  // premultiplied
};

Solid solid_of(Color c, int a8) {
  uint32_t a = uint32_t(a8);
  return Solid{div255(c.r * a), div255(c.g * a), div255(c.b * a), a};
}

// What put() blends for a fully opaque source pixel in a flat-colour copy (or, in cut mode, in
// any mode: there only the opacity counts).
template <Mode M>
Solid opaque_solid(const Paint& p) {
  const uint32_t a = M == Mode::Plain ? 255 : p.a;  // div255(255 * a) is a
  if constexpr (M == Mode::Sil)
    return Solid{div255(p.mr * a), div255(p.mg * a), div255(p.mb * a), a};
  return Solid{0, 0, 0, a};
}

// Wider vector units where the processor has them, picked once at load time; the sums are the
// same integer sums on every path.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PA_VECTOR_CLONES
#endif

// Every byte of n pixels times k / 255, rounded as div255 does, then `add` on every pixel (no
// byte can carry: premultiplied, the sum is at most 255); plain loops of 16-bit arithmetic that
// compilers turn into vector code, in blocks that stay in the cache between the two passes.
PA_VECTOR_CLONES void darken_span(Rgba* d, int n, uint32_t k, uint32_t add) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(d);
  PixelWord* w = reinterpret_cast<PixelWord*>(d);
  const uint16_t kk = uint16_t(k);
  for (int b0 = 0; b0 < n; b0 += 256) {
    const int m = std::min(256, n - b0);
    uint8_t* b = bytes + size_t(b0) * 4;
    for (int i = 0; i < m * 4; ++i) {
      uint16_t t = uint16_t(b[i] * kk + 128);
      b[i] = uint8_t((t + (t >> 8)) >> 8);
    }
    if (add)
      for (int i = b0; i < b0 + m; ++i) w[i] += add;
  }
}

void fill_span(Rgba* d, int n, const Solid& c, bool cut) {
  if (n <= 0) return;
  const uint32_t k = 255 - c.a;
  if (cut) {
    darken_span(d, n, k, 0);
    return;
  }
  const Rgba col{uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)};
  if (c.a == 255) {
    std::fill(d, d + n, col);
    return;
  }
  darken_span(d, n, k, word_of(col));
}

template <Mode M, bool Cut>
void blit_maps(const Tgt& t, const Src& src, const AxisMap& cx, const std::vector<Seg>& segs,
               int dir, const AxisMap& ry, const Paint& p) {
  const int* m = cx.map.data();
  for (size_t jj = 0; jj < ry.map.size(); ++jj) {
    const int r = ry.map[jj];
    Rgba* drow = t.at(cx.i0, ry.i0 + int(jj));
    const Rgba* srow = src.px + size_t(r - src.y0) * size_t(src.stride);
    // Scaled up, neighbouring rows often show the same source row: its opaque spans come out
    // the same whatever lies below, so they are copied from the row just drawn.
    const bool reuse = M == Mode::Plain && !Cut && jj > 0 && ry.map[jj - 1] == r;
    if (src.runs) {
      const Run* rb = src.runs + src.row_start[r];
      const Run* re = src.runs + src.row_start[r + 1];
      if (rb == re) continue;  // a transparent row
      for (const Seg& sg : segs) {
        int cmin = std::min(m[sg.k0], m[sg.k1 - 1]), cmax = std::max(m[sg.k0], m[sg.k1 - 1]);
        for (const Run* run = rb; run != re; ++run) {
          int a = std::max(run->x0, cmin), b = std::min(run->x1, cmax + 1);
          if (a >= b) continue;
          int lo, hi;
          if (sg.contiguous) {
            lo = sg.k0 + (a - m[sg.k0]);
            hi = lo + (b - a);
          } else if (sg.rep) {  // column c starts at k0 + (c - m[k0]) * rep - phase
            auto first_at = [&](int c) {
              return c <= m[sg.k0] ? sg.k0
                                   : std::min(sg.k1, sg.k0 + (c - m[sg.k0]) * sg.rep - sg.phase);
            };
            lo = first_at(a);
            hi = first_at(b);
          } else if (dir > 0) {
            lo = int(std::lower_bound(m + sg.k0, m + sg.k1, a) - m);
            hi = int(std::lower_bound(m + lo, m + sg.k1, b) - m);
          } else {
            lo = int(std::partition_point(m + sg.k0, m + sg.k1, [b](int v) { return v >= b; }) - m);
            hi = int(std::partition_point(m + lo, m + sg.k1, [a](int v) { return v >= a; }) - m);
          }
          if (lo >= hi) continue;
          if constexpr (M == Mode::Sil || Cut) {
            // An opaque run of a flat-colour copy, or of anything in cut mode, blends one colour
            // over every pixel it covers: the same sums as put(), a span at a time.
            if (run->opaque) {
              fill_span(drow + lo, hi - lo, opaque_solid<M>(p), Cut);
              continue;
            }
          }
          if (reuse && run->opaque) {
            std::memcpy(static_cast<void*>(drow + lo), drow + lo - t.stride,
                        size_t(hi - lo) * sizeof(Rgba));
            continue;
          }
          if constexpr (M == Mode::Plain && !Cut) {
            if (sg.rep && run->opaque) {
              int in_group = (lo - sg.k0 + sg.phase) % sg.rep;
              repeat_copy(drow + lo, srow, m[lo], sg.rep - in_group, sg.rep, hi - lo);
              continue;
            }
          }
          if (sg.contiguous)
            span_contig<M, Cut>(drow + lo, srow + m[lo], hi - lo, run->opaque, p);
          else
            span_gather<M, Cut>(drow + lo, srow, m + lo, hi - lo, run->opaque, p);
        }
      }
    } else {
      for (const Seg& sg : segs)
        for (int k = sg.k0; k < sg.k1; ++k) {
          // Layers are mostly transparent (the cloud shadows): four transparent pixels, all
          // zero bytes when premultiplied, are passed over at once where the columns run on.
          if (sg.contiguous && k + 4 <= sg.k1) {
            uint64_t q[2];
            std::memcpy(q, srow + (m[k] - src.x0), sizeof q);
            if ((q[0] | q[1]) == 0) {
              k += 3;
              continue;
            }
          }
          Rgba s = srow[m[k] - src.x0];
          if (s.a == 0) continue;
          if constexpr (M == Mode::Plain && !Cut) {
            if (s.a == 255) {
              drow[k] = s;
              continue;
            }
          }
          put<M, Cut>(drow[k], s, p);
        }
    }
  }
}

// An unrotated picture (or part of one): columns [c0, c1), rows [r0, r1) of `src`, the point
// (orgx, orgy) of the source at room (x, y), scaled by (xs, ys).
void draw_axis(const Tgt& t, const Src& src, double x, double y, double xs, double ys, double orgx,
               double orgy, int c0, int r0, int c1, int r1, const Paint& p) {
  c0 = std::max(c0, 0);
  r0 = std::max(r0, 0);
  c1 = std::min(c1, src.w);
  r1 = std::min(r1, src.h);
  // Scratch kept between calls: a frame draws hundreds of sprites.
  thread_local AxisMap cx, ry;
  thread_local std::vector<Seg> segs;
  if (!picture_map(t.ox, t.s, t.x0, t.w, x, xs, orgx, c0, c1, cx)) return;
  if (!picture_map(t.oy, t.s, t.y0, t.h, y, ys, orgy, r0, r1, ry)) return;
  int dir = xs > 0 ? 1 : -1;
  segments(cx, dir, segs);
  dispatch(p, [&](auto md, auto ct) {
    blit_maps<decltype(md)::value, decltype(ct)::value>(t, src, cx, segs, dir, ry, p);
  });
}

// Exact sine and cosine at the quarter turns, so rotated pictures stay on the pixel grid there.
void sin_cos_deg(double deg, double& sn, double& cs) {
  double a = std::fmod(deg, 360.0);
  if (a < 0) a += 360.0;
  if (a == 0) {
    sn = 0;
    cs = 1;
    return;
  }
  if (a == 90) {
    sn = 1;
    cs = 0;
    return;
  }
  if (a == 180) {
    sn = 0;
    cs = -1;
    return;
  }
  if (a == 270) {
    sn = -1;
    cs = 0;
    return;
  }
  double r = a * 3.14159265358979323846 / 180.0;
  sn = std::sin(r);
  cs = std::cos(r);
}

template <Mode M, bool Cut>
void blit_rot(const Tgt& t, const Src& src, double x, double y, double xs, double ys, double sn,
              double cs, double orgx, double orgy, const Paint& p) {
  // Forward: source offset (u, v) lands at (x + u cos + v sin, y - u sin + v cos); a positive
  // angle turns the picture anticlockwise as seen on a y-down screen.
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (int k = 0; k < 4; ++k) {
    double u = ((k & 1) ? src.w : 0) - orgx, v = ((k & 2) ? src.h : 0) - orgy;
    u *= xs;
    v *= ys;
    double X = x + u * cs + v * sn, Y = y - u * sn + v * cs;
    minx = std::min(minx, X);
    maxx = std::max(maxx, X);
    miny = std::min(miny, Y);
    maxy = std::max(maxy, Y);
  }
  int i0, i1, j0, j1;
  centre_range(t.ox, t.s, t.x0, t.w, minx, maxx + 1e-9, i0, i1);
  centre_range(t.oy, t.s, t.y0, t.h, miny, maxy + 1e-9, j0, j1);
  // Along a row the source point moves linearly: sx = ax * i + bx, sy = ay * i + by. Each row
  // walks only the span where both stay inside the picture, found by solving for i and then
  // checked pixel by pixel at its ends with the very expressions the loop uses.
  const double ax = cs / (xs * t.s), ay = sn / (ys * t.s);
  const double ixs = 1.0 / xs, iys = 1.0 / ys;
  const double iax = ax != 0 ? 1.0 / ax : 0, iay = ay != 0 ? 1.0 / ay : 0;
  const double W = src.w, H = src.h;
  const double dx0 = t.ox + 0.5 / t.s - x;  // dx at i = 0
  const int64_t dfx = llround_inline(ax * 65536.0), dfy = llround_inline(ay * 65536.0);
  for (int j = j0; j < j1; ++j) {
    const double dy = centre(t, j, false) - y;
    const double bx = (dx0 * cs - dy * sn) * ixs + orgx;
    const double by = (dx0 * sn + dy * cs) * iys + orgy;
    auto inside = [&](int i) {
      double sx = ax * i + bx, sy = ay * i + by;
      return sx >= 0 && sx < W && sy >= 0 && sy < H;
    };
    double lo = i0, hi = i1;
    auto clip = [&](double a, double ia, double b, double lim) {  // 0 <= a * i + b < lim
      if (a == 0) {
        if (!(b >= 0 && b < lim)) hi = lo - 1;
        return;
      }
      double e0 = (0 - b) * ia, e1 = (lim - b) * ia;
      if (a < 0) std::swap(e0, e1);
      lo = std::max(lo, e0);
      hi = std::min(hi, e1);
    };
    clip(ax, iax, bx, W);
    clip(ay, iay, by, H);
    if (!(hi > lo - 2)) continue;
    int a0 = std::clamp(ifloor(lo) - 1, i0, i1), a1 = std::clamp(ifloor(hi) + 2, a0, i1);
    while (a0 < a1 && !inside(a0)) ++a0;
    while (a1 > a0 && !inside(a1 - 1)) --a1;
    if (a0 >= a1) continue;
    Rgba* drow = t.at(a0, j);
    // Inside the span the walk runs in 16.16 fixed point; the ends were settled above, the
    // clamps only guard the last bit of rounding.
    int64_t fx = llround_inline((ax * a0 + bx) * 65536.0),
            fy = llround_inline((ay * a0 + by) * 65536.0);
    for (int i = a0; i < a1; ++i, fx += dfx, fy += dfy) {
      int ix = std::clamp(int(fx >> 16), 0, src.w - 1),
          iy = std::clamp(int(fy >> 16), 0, src.h - 1);
      Rgba c = src.px[size_t(iy) * size_t(src.w) + size_t(ix)];
      if (c.a == 0) continue;
      put<M, Cut>(drow[i - a0], c, p);
    }
  }
}

void draw_transformed(const Tgt& t, const Src& src, double x, double y, double xs, double ys,
                      double angle, double orgx, double orgy, const Paint& p) {
  if (!(xs != 0 && ys != 0) || !std::isfinite(xs) || !std::isfinite(ys)) return;
  double sn = 0, cs = 1;
  if (angle != 0) sin_cos_deg(std::isfinite(angle) ? angle : 0, sn, cs);
  if (sn == 0) {  // 0 or 180 degrees: a half turn is a mirror on both axes
    if (cs < 0) {
      xs = -xs;
      ys = -ys;
    }
    draw_axis(t, src, x, y, xs, ys, orgx, orgy, 0, 0, src.w, src.h, p);
    return;
  }
  dispatch(p, [&](auto md, auto ct) {
    blit_rot<decltype(md)::value, decltype(ct)::value>(t, src, x, y, xs, ys, sn, cs, orgx, orgy, p);
  });
}

void fill_room_rect(const Tgt& t, double x0, double y0, double x1, double y1, const Solid& c,
                    bool cut) {
  int i0, i1, j0, j1;
  centre_range(t.ox, t.s, t.x0, t.w, x0, x1, i0, i1);
  centre_range(t.oy, t.s, t.y0, t.h, y0, y1, j0, j1);
  for (int j = j0; j < j1; ++j) fill_span(t.at(i0, j), i1 - i0, c, cut);
}

// Filled triangle by pixel centres. Edges shared by two triangles of a fan belong to exactly
// one of them (a top-left style tie rule), so a translucent fan blends every pixel once.
void fill_triangle(const Tgt& t, PointD a, PointD b, PointD c, const Solid& col, bool cut) {
  double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!(area != 0) || !std::isfinite(area)) return;
  if (area < 0) std::swap(b, c);
  const PointD v[3] = {a, b, c};
  double minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
  double miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
  int i0, i1, j0, j1;
  centre_range(t.ox, t.s, t.x0, t.w, minx, maxx + 1e-9, i0, i1);
  centre_range(t.oy, t.s, t.y0, t.h, miny, maxy + 1e-9, j0, j1);
  bool takes_tie[3];
  for (int e = 0; e < 3; ++e) {
    double dx = v[(e + 1) % 3].x - v[e].x, dy = v[(e + 1) % 3].y - v[e].y;
    takes_tie[e] = dy < 0 || (dy == 0 && dx > 0);
  }
  for (int j = j0; j < j1; ++j) {
    double Y = centre(t, j, false);
    int run0 = -1;
    for (int i = i0; i <= i1; ++i) {
      bool in = false;
      if (i < i1) {
        double X = centre(t, i, true);
        in = true;
        for (int e = 0; e < 3 && in; ++e) {
          const PointD& p0 = v[e];
          const PointD& p1 = v[(e + 1) % 3];
          double E = (p1.x - p0.x) * (Y - p0.y) - (p1.y - p0.y) * (X - p0.x);
          in = E > 0 || (E == 0 && takes_tie[e]);
        }
      }
      if (in && run0 < 0) run0 = i;
      if (!in && run0 >= 0) {
        fill_span(t.at(run0, j), i - run0, col, cut);
        run0 = -1;
      }
    }
  }
}

}  // namespace

// ---- Canvas ----

Canvas::Canvas(const Assets& assets) : assets_(assets) {}

Canvas::~Canvas() {
  for (Layer* l : layers_) delete l;
}

void Canvas::begin_frame(const ViewRect& view, int scale) {
  view_ = view;
  scale_ = std::max(1, scale);
  target_ = 0;
  cut_ = false;
  if (discard_) return;  // nothing will be drawn, so the old pixels may stay
  int w = std::max(0, int(std::lround(view.w * scale_)));
  int h = std::max(0, int(std::lround(view.h * scale_)));
  if (fb_.w != w || fb_.h != h) fb_ = Image(w, h);
  std::fill(fb_.px.begin(), fb_.px.end(), Rgba{0, 0, 0, 255});
}

void Canvas::begin_frame_over(const Image& under, const ViewRect& view, int scale) {
  view_ = view;
  scale_ = std::max(1, scale);
  target_ = 0;
  cut_ = false;
  if (discard_) return;
  // An opaque straight pixel is the same bytes premultiplied, so the frame is taken as it is,
  // made opaque in the same pass (a banner drawn over every frame costs one copy of it).
  fb_.w = under.w;
  fb_.h = under.h;
  fb_.px.resize(under.px.size());
  const uint32_t alpha = word_of(Rgba{0, 0, 0, 255});
  const PixelWord* from = reinterpret_cast<const PixelWord*>(under.px.data());
  PixelWord* to = reinterpret_cast<PixelWord*>(fb_.px.data());
  for (size_t i = 0; i < under.px.size(); ++i) to[i] = from[i] | alpha;
}

bool Canvas::target(Target& t) {
  if (discard_) return false;
  if (target_ == 0) {
    // The framebuffer stays opaque: cutting holes into it has no meaning, so cut mode leaves it.
    if (cut_ || fb_.px.empty()) return false;
    t.px = fb_.px.data();
    t.x0 = t.y0 = 0;
    t.w = fb_.w;
    t.h = fb_.h;
    t.stride = fb_.w;
    t.ox = view_.x;
    t.oy = view_.y;
    t.s = scale_;
    return true;
  }
  // A target that was freed or lost takes no drawing (it must not land on the frame instead).
  if (!layer_exists(target_)) return false;
  Layer* l = layers_[size_t(target_ - 1)];
  follow_view(*l);
  if (l->img.px.empty()) return false;
  if (l->stale) {  // the window moved: it holds nothing yet
    std::fill(l->img.px.begin(), l->img.px.end(), Rgba{});
    l->stale = false;
  }
  t.px = l->img.px.data();
  t.x0 = l->x0;
  t.y0 = l->y0;
  t.w = l->x0 + l->img.w;
  t.h = l->y0 + l->img.h;
  t.stride = l->img.w;
  t.ox = 0;
  t.oy = 0;
  t.s = l->scale;
  return true;
}

void Canvas::sprite(SpriteId s, double frame, double x, double y) {
  sprite_ext(s, frame, x, y, 1, 1, 0, kWhite, 1);
}

namespace {

int wrap_frame(double frame, int count) {
  if (count <= 0) return -1;
  if (!std::isfinite(frame)) return 0;
  double f = std::fmod(std::floor(frame), double(count));
  if (f < 0) f += count;
  return std::clamp(int(f), 0, count - 1);
}

// What a sprite call draws: the picture, its frame's pixels and the opacity as a byte.
struct SpriteFrame {
  const Picture* pic = nullptr;
  Src src;
  int a8 = 0;
};

// The frame (wrapped into the picture's frames) of picture s; false when the picture is
// missing, has no frames, or the opacity shows nothing.
bool sprite_frame(const Assets& assets, SpriteId s, double frame, double alpha, SpriteFrame& out) {
  out.pic = assets.picture(s);
  out.a8 = alpha8(alpha);
  if (!out.pic || out.a8 == 0) return false;
  const int f = wrap_frame(frame, out.pic->frame_count());
  if (f < 0) return false;
  out.src = src_of(*frame_data(*out.pic, f));
  return true;
}

}  // namespace

bool Canvas::opaque(SpriteId s, double frame) const {
  const Picture* pic = assets_.picture(s);
  if (!pic) return false;
  const int f = wrap_frame(frame, pic->frame_count());
  if (f < 0) return false;
  const FrameData& fd = *frame_data(*pic, f);
  if (fd.w <= 0 || fd.h <= 0) return false;
  for (int y = 0; y < fd.h; ++y) {
    const uint32_t b = fd.row_start[size_t(y)], e = fd.row_start[size_t(y) + 1];
    if (e != b + 1 || !fd.runs[b].opaque || fd.runs[b].x0 != 0 || fd.runs[b].x1 != fd.w)
      return false;
  }
  return true;
}

namespace {

// Whether a picture drawn at (x, y) with its origin, scale and turn lies wholly away from the
// target, by more than the few pixels the blits look past a picture's edges: it is passed over
// before any of its mapping is worked out. NaN or infinite values are never passed over here.
bool far_off(const Tgt& t, const Assets& assets, SpriteId s, double frame, double x, double y,
             double xs, double ys, double angle) {
  const Picture* pic = assets.picture(s);
  if (!pic) return false;
  const int f = wrap_frame(frame, pic->frame_count());
  if (f < 0) return false;
  const Image& im = pic->frames[size_t(f)];
  double x0, x1, y0, y1;
  if (angle == 0) {
    const double a = (0 - pic->xorig) * xs, b = (im.w - pic->xorig) * xs;
    const double c = (0 - pic->yorig) * ys, d = (im.h - pic->yorig) * ys;
    x0 = x + std::min(a, b);
    x1 = x + std::max(a, b);
    y0 = y + std::min(c, d);
    y1 = y + std::max(c, d);
  } else {  // any turn stays within the farthest corner's distance from the origin
    const double u = std::max(std::abs(double(pic->xorig)), std::abs(double(im.w - pic->xorig)));
    const double v = std::max(std::abs(double(pic->yorig)), std::abs(double(im.h - pic->yorig)));
    const double r = std::sqrt(u * u + v * v) * std::max(std::abs(xs), std::abs(ys));
    x0 = x - r;
    x1 = x + r;
    y0 = y - r;
    y1 = y + r;
  }
  const double m = 4.0 / t.s + 1;
  return x1 < t.ox + t.x0 / double(t.s) - m || x0 > t.ox + t.w / double(t.s) + m ||
         y1 < t.oy + t.y0 / double(t.s) - m || y0 > t.oy + t.h / double(t.s) + m;
}

}  // namespace

void Canvas::sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                        double angle_deg, Color tint, double alpha) {
  Target t;
  if (!target(t)) return;
  if (far_off(t, assets_, s, frame, x, y, xscale, yscale, angle_deg)) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  draw_transformed(t, sf.src, x, y, xscale, yscale, angle_deg, sf.pic->xorig, sf.pic->yorig,
                   make_paint(tint, sf.a8, false, cut_));
}

void Canvas::sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale,
                               double yscale, double angle_deg, Color color, double alpha) {
  Target t;
  if (!target(t)) return;
  if (far_off(t, assets_, s, frame, x, y, xscale, yscale, angle_deg)) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  draw_transformed(t, sf.src, x, y, xscale, yscale, angle_deg, sf.pic->xorig, sf.pic->yorig,
                   make_paint(color, sf.a8, true, cut_));
}

void Canvas::sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                              Color tint, double alpha) {
  Target t;
  if (!target(t)) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  if (sf.src.w <= 0 || sf.src.h <= 0) return;
  draw_axis(t, sf.src, x, y, w / sf.src.w, h / sf.src.h, 0, 0, 0, 0, sf.src.w, sf.src.h,
            make_paint(tint, sf.a8, false, cut_));
}

void Canvas::sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x,
                         double y, double xscale, double yscale, Color tint, double alpha) {
  Target t;
  if (!target(t)) return;
  if (w <= 0 || h <= 0) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  // The part's far corner, held to where it cannot overflow.
  auto end = [](int a, int n) {
    return int(std::clamp<int64_t>(int64_t(a) + n, -(1 << 30), 1 << 30));
  };
  draw_axis(t, sf.src, x, y, xscale, yscale, left, top, std::max(left, -(1 << 30)),
            std::max(top, -(1 << 30)), end(left, w), end(top, h),
            make_paint(tint, sf.a8, false, cut_));
}

namespace {

void draw_tiled(const Tgt& t, const Src& src, double gx, double gy, double x0, double y0, double x1,
                double y1, const Paint& p) {
  thread_local AxisMap cx, ry;
  thread_local std::vector<Seg> segs;
  if (!tile_map(t.ox, t.s, t.x0, t.w, gx, src.w, x0, x1, cx)) return;
  if (!tile_map(t.oy, t.s, t.y0, t.h, gy, src.h, y0, y1, ry)) return;
  segments(cx, 1, segs);
  dispatch(p, [&](auto md, auto ct) {
    blit_maps<decltype(md)::value, decltype(ct)::value>(t, src, cx, segs, 1, ry, p);
  });
}

}  // namespace

void Canvas::sprite_tiled(SpriteId s, double frame, double x, double y, Color tint, double alpha) {
  Target t;
  if (!target(t)) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  // The whole target: the view on the framebuffer, the whole layer on a layer.
  draw_tiled(t, sf.src, x, y, t.ox + double(t.x0) / t.s, t.oy + double(t.y0) / t.s,
             t.ox + double(t.w) / t.s, t.oy + double(t.h) / t.s,
             make_paint(tint, sf.a8, false, cut_));
}

void Canvas::sprite_tiled_area(SpriteId s, double frame, double gx, double gy, double x1, double y1,
                               double x2, double y2, Color tint, double alpha) {
  Target t;
  if (!target(t)) return;
  SpriteFrame sf;
  if (!sprite_frame(assets_, s, frame, alpha, sf)) return;
  // Both corners are included: the area covers the room units x1 .. x2 and y1 .. y2. An area
  // whose second corner lies before its first covers nothing.
  draw_tiled(t, sf.src, gx, gy, x1, y1, x2 + 1, y2 + 1, make_paint(tint, sf.a8, false, cut_));
}

void Canvas::rect(double x1, double y1, double x2, double y2, Color c, double alpha) {
  Target t;
  if (!target(t)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  fill_room_rect(t, x1, y1, x2 + 1, y2 + 1, solid_of(c, a8), cut_);
}

void Canvas::rect_outline(double x1, double y1, double x2, double y2, Color c, double alpha) {
  Target t;
  if (!target(t)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  Solid col = solid_of(c, a8);
  // Four one-unit edges that never overlap, so a translucent outline is even at the corners.
  fill_room_rect(t, x1, y1, x2 + 1, std::min(y1 + 1, y2 + 1), col, cut_);
  if (y2 >= y1 + 1) fill_room_rect(t, x1, std::max(y2, y1 + 1), x2 + 1, y2 + 1, col, cut_);
  if (y2 > y1 + 1) {
    fill_room_rect(t, x1, y1 + 1, std::min(x1 + 1, x2 + 1), y2, col, cut_);
    if (x2 >= x1 + 1) fill_room_rect(t, std::max(x2, x1 + 1), y1 + 1, x2 + 1, y2, col, cut_);
  }
}

void Canvas::circle(double x, double y, double r, Color c, double alpha) {
  Target t;
  if (!target(t)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0 || !(r > 0) || !std::isfinite(r)) return;
  Solid col = solid_of(c, a8);
  // A pixel is in the disc when its centre lies within r of (x, y).
  int j0, j1;
  centre_range(t.oy, t.s, t.y0, t.h, y - r, y + r + 1e-9, j0, j1);
  const double r2 = r * r;
  for (int j = j0; j < j1; ++j) {
    double dy = centre(t, j, false) - y;
    double rest = r2 - dy * dy;
    if (rest < 0) continue;
    double hw = std::sqrt(rest);
    int i0, i1;
    centre_range(t.ox, t.s, t.x0, t.w, x - hw - 1.0 / t.s, x + hw + 1.0 / t.s, i0, i1);
    auto inside = [&](int i) {
      double dx = centre(t, i, true) - x;
      return dx * dx + dy * dy <= r2;
    };
    while (i0 < i1 && !inside(i0)) ++i0;
    while (i1 > i0 && !inside(i1 - 1)) --i1;
    fill_span(t.at(i0, j), i1 - i0, col, cut_);
  }
}

void Canvas::line(double x1, double y1, double x2, double y2, Color c, double alpha, double width) {
  Target t;
  if (!target(t)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0 || !(width > 0) || !std::isfinite(width)) return;
  Solid col = solid_of(c, a8);
  // Through the centres of the end points' units.
  x1 += 0.5;
  y1 += 0.5;
  x2 += 0.5;
  y2 += 0.5;
  double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
  double hw = width / 2;
  if (!std::isfinite(len)) return;
  if (len == 0) {  // a dot: a square as wide as the line
    fill_room_rect(t, x1 - hw, y1 - hw, x1 + hw, y1 + hw, col, cut_);
    return;
  }
  double ux = dx / len, uy = dy / len;
  double ex = std::abs(uy) * hw, ey = std::abs(ux) * hw;
  int i0, i1, j0, j1;
  centre_range(t.ox, t.s, t.x0, t.w, std::min(x1, x2) - ex, std::max(x1, x2) + ex + 1e-9, i0,
               i1);
  centre_range(t.oy, t.s, t.y0, t.h, std::min(y1, y2) - ey, std::max(y1, y2) + ey + 1e-9, j0,
               j1);
  for (int j = j0; j < j1; ++j) {
    double py = centre(t, j, false) - y1;
    int run0 = -1;
    for (int i = i0; i <= i1; ++i) {
      bool in = false;
      if (i < i1) {
        double px = centre(t, i, true) - x1;
        double along = px * ux + py * uy;
        double across = px * uy - py * ux;  // half-open across, so width 1 is one pixel row
        // The ends are included; the tolerance keeps an end on a pixel centre from being lost
        // to rounding (a diagonal's length is irrational).
        in = along >= -1e-9 && along <= len + 1e-9 && across >= -hw && across < hw;
      }
      if (in && run0 < 0) run0 = i;
      if (!in && run0 >= 0) {
        fill_span(t.at(run0, j), i - run0, col, cut_);
        run0 = -1;
      }
    }
  }
}

void Canvas::triangle_fan(const std::vector<PointD>& points, Color c, double alpha) {
  Target t;
  if (!target(t)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0 || points.size() < 3) return;
  Solid col = solid_of(c, a8);
  for (size_t i = 1; i + 1 < points.size(); ++i)
    fill_triangle(t, points[0], points[i], points[i + 1], col, cut_);
}

void Canvas::pie(double x, double y, double value, double max, Color c, double radius,
                 double alpha) {
  if (discard_) return;
  if (!(value > 0) || !(max > 0)) return;
  double n = value / max * 60;
  if (!(n > 1)) return;
  // Past a full value the fan would wind over itself and darken twice: it stays a full disc.
  int last = int(std::min(std::floor(n), 60.0));
  std::vector<PointD> pts;
  pts.reserve(size_t(last) + 2);
  pts.push_back({x, y});
  for (int i = 0; i <= last; ++i) {
    double sn, cs;
    sin_cos_deg(90 + 6.0 * i, sn, cs);
    pts.push_back({x + radius * cs, y - radius * sn});  // counter-clockwise on a y-down screen
  }
  triangle_fan(pts, c, alpha);
}

// ---- Text ----

int Canvas::text_width(const Font& f, std::string_view s) {
  return text_width(f, s, -1);
}

int Canvas::text_width(const Font& f, std::string_view s, int wrap_width) {
  if (!f.valid()) return 0;
  int w = 0;
  for (const auto& l : text_detail::layout(f, s, wrap_width)) w = std::max(w, l.width);
  return w;
}

int Canvas::text_height(const Font& f, std::string_view s, int wrap_width, int line_sep) {
  if (!f.valid()) return 0;
  int n = int(text_detail::layout(f, s, wrap_width).size());
  int sep = line_sep < 0 ? f.line_height : line_sep;
  return (n - 1) * sep + f.line_height;
}

namespace {

// One axis of a glyph cut by text_detail::stroke_cuts: source line first + j covers the pixels
// [o + cuts[j], o + cuts[j + 1]), kept to the target's pixels [n0, n).
bool cut_map(int o, int first, const std::vector<int>& cuts, int n0, int n, AxisMap& am) {
  am.map.clear();
  for (size_t j = 0; j + 1 < cuts.size(); ++j) {
    const int a = std::max(n0, o + cuts[j]), b = std::min(n, o + cuts[j + 1]);
    for (int i = a; i < b; ++i) {
      if (am.map.empty()) am.i0 = i;
      am.map.push_back(first + int(j));
    }
  }
  return !am.map.empty();
}

// The first pixel of an axis whose centre lies at or after room position p (as plain sampling
// starts a picture), held to where the cuts cannot overflow.
int first_pixel(double o, int s, double p) {
  return -ifloor(-((p - o) * s - 0.5));
}

}  // namespace

void Canvas::text(const Font& f, double x, double y, std::string_view s, const TextStyle& st) {
  if (discard_ || !f.valid()) return;
  const Picture* pic = assets_.picture(f.strip);
  if (!pic) return;
  Target t;
  if (!target(t)) return;
  auto lines = text_detail::layout(f, s, st.wrap_width);
  const int sep = st.line_sep < 0 ? f.line_height : st.line_sep;
  const double total = double((int(lines.size()) - 1) * sep + f.line_height);
  double top = y;
  if (st.valign == VAlign::Middle) top = y - total * st.yscale / 2;
  if (st.valign == VAlign::Bottom) top = y - total * st.yscale;
  // Glyphs are drawn whole pixel by whole pixel: each starts on a pixel and its rows and
  // columns are cut by their strokes (text_detail::stroke_cuts), so a glyph drawn at a size
  // between whole multiples keeps its strokes and looks alike wherever it stands. Mirrored or
  // absurdly large text is sampled as any picture is.
  const double fx = st.xscale * t.s, fy = st.yscale * t.s;
  const bool by_strokes = fx > 0 && fy > 0 && fx < 4096 && fy < 4096;
  thread_local std::vector<int> row_cuts, col_cuts;
  thread_local AxisMap cx, ry;
  thread_local std::vector<Seg> segs;
  thread_local std::vector<std::pair<int, int>> groups;
  // Lines cut evenly: a whole multiple, or a font with no strokes recorded.
  auto even = [](int n, double k, std::vector<int>& cuts) {
    cuts.resize(size_t(n) + 1);
    for (int j = 0; j <= n; ++j) cuts[size_t(j)] = int(std::floor(j * k + 0.5));
  };
  auto whole = [](double k) { return std::abs(k - std::round(k)) < 1e-9; };
  if (by_strokes) {
    if (whole(fy) || f.row_strokes.lines != f.line_height) {
      even(f.line_height, std::round(fy), row_cuts);
    } else {
      groups.assign(1, {f.line_height, int(std::lround(f.line_height * fy))});
      text_detail::stroke_cuts(f.row_strokes, fy, groups, row_cuts);
    }
  }
  const int lap = -f.sep;  // columns a glyph shares with the next one
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto& line = lines[k];
    double left = x;
    if (st.halign == HAlign::Center) left = x - line.width * st.xscale / 2;
    if (st.halign == HAlign::Right) left = x - line.width * st.xscale;
    double ly = top + double(int(k) * sep) * st.yscale;
    if (by_strokes && !cut_map(first_pixel(t.oy, t.s, ly), 0, row_cuts, t.y0, t.h, ry)) continue;
    int pen = 0;
    for (char ch : line.glyphs) {
      unsigned char c = static_cast<unsigned char>(ch);
      int fr = f.frame_of[c];
      if (fr >= 0 && size_t(fr) < f.glyph_width.size()) {
        const int gl = f.glyph_left[size_t(fr)], gw = f.glyph_width[size_t(fr)];
        const double gx = left + pen * st.xscale;
        SpriteFrame sf;
        if (!by_strokes) {
          sprite_part(f.strip, fr, gl, 0, gw, f.line_height, gx, ly, st.xscale, st.yscale,
                      st.color, st.alpha);
        } else if (sprite_frame(assets_, f.strip, fr, st.alpha, sf) && sf.src.w >= gl + gw &&
                   sf.src.h >= f.line_height) {
          const int ox = first_pixel(t.ox, t.s, gx);
          const Font::Strokes* cs =
              size_t(fr) < f.col_strokes.size() ? &f.col_strokes[size_t(fr)] : nullptr;
          if (whole(fx) || !cs || cs->lines != gw) {
            even(gw, fx, col_cuts);
          } else {
            // The columns up to the next glyph take the whole pixels of the advance, which the
            // next glyph's start never falls short of (it starts on the same or the next
            // pixel), and the columns two neighbours share take the same pixels in both: a
            // neighbour's rim covers this glyph's rim and never its strokes, and the glyph is
            // cut the same way wherever it stands.
            // Below a pixel per column there are too few pixels for that: the columns take
            // exactly the pixels to where the next glyph starts, which keeps the most strokes.
            const int adv = fx >= 1 ? int(std::floor((gw + f.sep) * fx + 1e-9))
                                    : first_pixel(t.ox, t.s, gx + (gw + f.sep) * st.xscale) - ox;
            const int rim = std::max(1, int(std::floor(lap * fx + 1e-9)));
            if (lap > 0 && gw > 2 * lap && adv >= rim)
              groups.assign({{lap, rim}, {gw - lap, adv - rim}, {gw, rim}});
            else
              groups.assign(1, {gw, int(std::lround(gw * fx))});
            text_detail::stroke_cuts(*cs, fx, groups, col_cuts);
          }
          if (cut_map(ox, gl, col_cuts, t.x0, t.w, cx)) {
            segments(cx, 1, segs);
            const Paint p = make_paint(st.color, sf.a8, false, cut_);
            dispatch(p, [&](auto md, auto ct) {
              blit_maps<decltype(md)::value, decltype(ct)::value>(t, sf.src, cx, segs, 1, ry, p);
            });
          }
        }
      }
      pen += text_detail::advance_of(f, c) + f.sep;
    }
  }
}

// ---- Layers ----

LayerId Canvas::layer_create(int w, int h, LayerKeep keep) {
  if (w <= 0 || h <= 0) return 0;
  auto* l = new Layer;
  l->scale = scale_;
  l->keep = keep;
  l->w = w;
  l->h = h;
  // A view layer takes its pixels when it is first drawn to or shown.
  if (keep == LayerKeep::Whole) l->img = Image(w * scale_, h * scale_);
  layers_.push_back(l);
  return LayerId(layers_.size());
}

void Canvas::follow_view(Layer& l) const {
  if (l.keep != LayerKeep::View) return;
  if (l.placed && l.scale == scale_ && l.view.x == view_.x && l.view.y == view_.y &&
      l.view.w == view_.w && l.view.h == view_.h)
    return;
  // The whole layer's pixels that the frame's pixels sample when it is drawn at (0, 0): the
  // frame's pixel i shows the layer's pixel floor((view.x + (i + 0.5) / s) * s), one more on
  // each side against rounding, kept within the layer.
  const int s = scale_;
  auto window = [s](double o, int n, int units, int& a, int& b) {
    const double first = std::floor(o * s + 0.5), last = std::floor(o * s + n - 0.5);
    const double whole = double(units) * s;
    a = int(std::clamp(first - 1, 0.0, whole));
    b = int(std::clamp(last + 2, double(a), whole));
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  if (fb_.w > 0 && fb_.h > 0 && std::isfinite(view_.x) && std::isfinite(view_.y)) {
    window(view_.x, fb_.w, l.w, x0, x1);
    window(view_.y, fb_.h, l.h, y0, y1);
  }
  l.placed = true;
  l.scale = s;
  l.view = view_;
  if (x0 == l.x0 && y0 == l.y0 && x1 - x0 == l.img.w && y1 - y0 == l.img.h && !l.img.px.empty())
    return;  // the same window (the view moved less than a pixel)
  l.x0 = x0;
  l.y0 = y0;
  l.x1 = x1;
  l.y1 = y1;
  if (l.img.w != x1 - x0 || l.img.h != y1 - y0) {
    l.img = Image(x1 - x0, y1 - y0);
    l.stale = false;
  } else {
    l.stale = true;
  }
}

bool Canvas::layer_exists(LayerId id) const {
  return id > 0 && size_t(id) <= layers_.size() && layers_[size_t(id - 1)] != nullptr;
}

void Canvas::layer_free(LayerId id) {
  if (!layer_exists(id)) return;
  delete layers_[size_t(id - 1)];
  layers_[size_t(id - 1)] = nullptr;
  if (target_ == id) target_ = 0;
}

void Canvas::lose_layers() {
  for (Layer*& l : layers_) {
    delete l;
    l = nullptr;
  }
  target_ = 0;
}

void Canvas::set_target(LayerId id) {
  target_ = id < 0 ? 0 : id;
}

void Canvas::clear_target(Color c, double alpha) {
  if (discard_) return;
  if (target_ == 0) {
    // The frame stays opaque: a translucent clear is the colour over black.
    Solid s = solid_of(c, alpha8(alpha));
    std::fill(fb_.px.begin(), fb_.px.end(), Rgba{uint8_t(s.r), uint8_t(s.g), uint8_t(s.b), 255});
    return;
  }
  if (!layer_exists(target_)) return;
  Solid s = solid_of(c, alpha8(alpha));
  Layer& l = *layers_[size_t(target_ - 1)];
  follow_view(l);
  l.stale = false;
  std::fill(l.img.px.begin(), l.img.px.end(),
            Rgba{uint8_t(s.r), uint8_t(s.g), uint8_t(s.b), uint8_t(s.a)});
}

void Canvas::draw_layer(LayerId id, double x, double y, Color tint, double alpha) {
  if (id == target_) return;  // a layer cannot be drawn into itself
  Target t;
  if (!target(t) || !layer_exists(id)) return;
  int a8 = alpha8(alpha);
  if (a8 == 0) return;
  Layer& l = *layers_[size_t(id - 1)];
  follow_view(l);
  if (l.stale || l.img.px.empty()) return;  // nothing drawn since the window moved
  const int x0 = l.keep == LayerKeep::View ? l.x0 : 0, y0 = l.keep == LayerKeep::View ? l.y0 : 0;
  Src src{l.img.px.data(), x0 + l.img.w, y0 + l.img.h, nullptr, nullptr, x0, y0, l.img.w};
  double k = 1.0 / l.scale;
  draw_axis(t, src, x, y, k, k, 0, 0, x0, y0, src.w, src.h, make_paint(tint, a8, false, cut_));
}

}  // namespace eng
