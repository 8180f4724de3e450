#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/text_layout.h"

namespace eng {
namespace {

// What a pixel reads as: nothing, dark ink (outlines, shadows) or a light fill.
int tone(const Rgba& c) {
  if (c.a == 0) return 0;
  return 299 * c.r + 587 * c.g + 114 * c.b < 128 * 1000 ? 1 : 2;
}

// A glyph's pixels by tone, and whether each lies on the glyph's rim (next to nothing): the
// inside of a glyph (its fill and counters within an outline) carries its shape, a rim that
// only frames it matters less.
struct Tones {
  int w = 0, h = 0;
  std::vector<int> t;
  std::vector<bool> rim;
  int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : t[size_t(y * w + x)]; }
};

Tones tones_of(const Image& im, int left, int w) {
  Tones tn;
  tn.w = w;
  tn.h = im.h;
  tn.t.resize(size_t(w * im.h));
  tn.rim.resize(size_t(w * im.h));
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < w; ++x) tn.t[size_t(y * w + x)] = tone(im.at(left + x, y));
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < w; ++x) {
      bool rim = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) rim = rim || tn.at(x + dx, y + dy) == 0;
      tn.rim[size_t(y * w + x)] = tn.at(x, y) != 0 && rim;
    }
  return tn;
}

// Weights of a run: a run inside the glyph counts kInside times a run on its rim.
constexpr int kRim = 1, kInside = 16;

// Adds the runs of one line of pixels (i < n; tone(i), rim(i)) to `count`: every run of one
// tone, and the transparent runs between two inked ones (a frame's margins are no stroke).
template <class Tone, class Rim>
void add_runs(int n, Tone tone_at, Rim rim_at, std::map<std::pair<int, int>, int>& count) {
  int i = 0;
  while (i < n) {
    const int t = tone_at(i);
    int e = i + 1;
    bool inside = t != 0 && !rim_at(i);
    while (e < n && tone_at(e) == t) inside = inside || (t != 0 && !rim_at(e)), ++e;
    if (t != 0 || (i > 0 && e < n)) count[{i, e}] += inside ? kInside : kRim;
    i = e;
  }
}

Font::Strokes strokes_of(int lines, const std::map<std::pair<int, int>, int>& count,
                         std::vector<int> inside) {
  Font::Strokes st;
  st.lines = lines;
  st.inside = std::move(inside);
  for (const auto& [span, n] : count) st.runs.push_back({span.first, span.second, n});
  return st;
}

}  // namespace

Font make_font(const Assets& assets, SpriteId strip, std::string_view glyphs, int sep) {
  Font f;
  f.frame_of.fill(-1);
  const Picture* p = assets.picture(strip);
  if (!p) return f;  // no picture: an invalid font that draws nothing
  f.strip = strip;
  f.glyphs = std::string(glyphs);
  f.sep = sep;
  f.line_height = p->h;
  // A glyph with no visible pixel (the space) is a third of the line high wide: wide enough to
  // read as a gap between words in every strip, narrow enough not to look like a tab.
  f.space_width = std::max(1, p->h / 3);
  const int frames = p->frame_count();
  for (size_t i = 0; i < glyphs.size() && int(i) < frames; ++i) {
    int& slot = f.frame_of[static_cast<unsigned char>(glyphs[i])];
    if (slot < 0) slot = int(i);  // a repeated character keeps its first frame
  }
  f.glyph_left.assign(size_t(frames), 0);
  f.glyph_width.assign(size_t(frames), f.space_width);
  for (int i = 0; i < frames; ++i) {
    const Image& im = p->frames[size_t(i)];
    int l = im.w, r = -1;
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x)
        if (im.at(x, y).a > 0) {
          l = std::min(l, x);
          r = std::max(r, x);
        }
    if (r >= 0) {
      f.glyph_left[size_t(i)] = l;
      f.glyph_width[size_t(i)] = r - l + 1;
    }
  }
  // The strokes, for drawing at sizes between whole multiples.
  std::map<std::pair<int, int>, int> rows;
  std::vector<int> row_inside(size_t(p->h), 0);
  f.col_strokes.resize(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    const Image& im = p->frames[size_t(i)];
    const int l = f.glyph_left[size_t(i)], w = f.glyph_width[size_t(i)];
    if (im.w < l + w || im.h != p->h) continue;  // only well-formed strips are sampled by strokes
    std::map<std::pair<int, int>, int> cols;
    const Tones tn = tones_of(im, l, w);
    std::vector<int> col_inside(size_t(w), 0);
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < w; ++x)
        if (tn.at(x, y) != 0 && !tn.rim[size_t(y * w + x)]) ++row_inside[size_t(y)], ++col_inside[size_t(x)];
    for (int x = 0; x < w; ++x)
      add_runs(
          im.h, [&](int y) { return tn.at(x, y); }, [&](int y) { return tn.rim[size_t(y * w + x)]; },
          rows);
    for (int y = 0; y < im.h; ++y)
      add_runs(
          w, [&](int x) { return tn.at(x, y); }, [&](int x) { return tn.rim[size_t(y * w + x)]; },
          cols);
    f.col_strokes[size_t(i)] = strokes_of(w, cols, std::move(col_inside));
  }
  f.row_strokes = strokes_of(p->h, rows, std::move(row_inside));
  return f;
}

namespace text_detail {

void stroke_cuts(const Font::Strokes& st, double f, const std::vector<std::pair<int, int>>& groups,
                 std::vector<int>& cuts) {
  const int n = groups.empty() ? 0 : groups.back().first;
  std::vector<int> totals;
  for (const auto& g : groups) totals.push_back(g.second);
  for (const auto& c : st.cache)
    if (c.f == f && c.totals == totals && int(c.cuts.size()) == n + 1) {
      cuts = c.cuts;
      return;
    }
  // One pixel at a time, to the line that needs it most: first to lines that save a stroke
  // from vanishing (only below one pixel per line), then every line up to floor(f), then the
  // pixels left over to the lines that carry the most of the glyphs' insides, up to ceil(f):
  // so the strokes and counters come out even, as at the next whole size where the pixels
  // allow, and the rims and the seldom used lines (descenders) give way. A faint pull towards
  // the even spread (cumulative position j f) decides between equals.
  const int lo = int(std::floor(f + 1e-9)), hi = int(std::ceil(f - 1e-9));
  constexpr double kEven = 1e-3;
  std::vector<int> width(size_t(n), 0), group_of(size_t(n), 0), left(groups.size(), 0);
  for (size_t g = 0, j = 0; g < groups.size(); ++g) {
    left[g] = std::max(0, groups[g].second);
    for (; int(j) < groups[g].first && int(j) < n; ++j) group_of[j] = int(g);
  }
  const bool known = st.lines == n;
  std::vector<int> got(st.runs.size(), 0);
  std::vector<std::vector<int>> runs_at{size_t(n)};
  if (known)
    for (size_t r = 0; r < st.runs.size(); ++r)
      for (int j = st.runs[r].s; j < st.runs[r].e; ++j) runs_at[size_t(j)].push_back(int(r));
  std::vector<double> drift(size_t(n) + 1);  // position - j f at the start of line j
  for (int j = 0; j <= n; ++j) drift[size_t(j)] = -j * f;
  while (true) {
    int best = -1;
    double best_score = 0;
    for (int j = 0; j < n; ++j) {
      if (left[size_t(group_of[size_t(j)])] == 0) continue;
      const int w = width[size_t(j)];
      double score = 0;
      if (w == 0) {
        double saved = 0;
        for (int r : runs_at[size_t(j)])
          if (got[size_t(r)] == 0) saved += st.runs[size_t(r)].weight;
        score = 1e9 + saved * 1e4 + (known ? st.inside[size_t(j)] : 0);
      } else if (w < lo) {
        score = 1e8;
      } else if (w < hi) {
        score = 1e6 + (known ? st.inside[size_t(j)] : 0);
      }
      for (int m = j + 1; m <= n; ++m) score -= kEven * (2 * drift[size_t(m)] + 1);
      if (best < 0 || score > best_score + 1e-9) {
        best = j;
        best_score = score;
      }
    }
    if (best < 0) break;
    ++width[size_t(best)];
    --left[size_t(group_of[size_t(best)])];
    for (int r : runs_at[size_t(best)]) ++got[size_t(r)];
    for (int m = best + 1; m <= n; ++m) drift[size_t(m)] += 1;
  }
  cuts.assign(size_t(n) + 1, 0);
  for (int j = 0; j < n; ++j) cuts[size_t(j) + 1] = cuts[size_t(j)] + width[size_t(j)];
  if (st.cache.size() >= 16) st.cache.erase(st.cache.begin());
  st.cache.push_back({f, totals, cuts});
}

int advance_of(const Font& f, unsigned char c) {
  int fr = f.frame_of[c];
  if (fr >= 0 && size_t(fr) < f.glyph_width.size()) return f.glyph_width[size_t(fr)];
  return c == ' ' ? f.space_width : 0;
}

int measure(const Font& f, std::string_view glyphs) {
  if (glyphs.empty()) return 0;
  int w = 0;
  for (char c : glyphs) w += advance_of(f, static_cast<unsigned char>(c));
  return w + f.sep * int(glyphs.size() - 1);
}

namespace {

bool drawable(const Font& f, unsigned char c) {
  return c == ' ' || f.frame_of[c] >= 0;
}

void wrap_paragraph(const Font& f, const std::string& para, int wrap, std::vector<Line>& out) {
  if (wrap < 0) {
    out.push_back({para, measure(f, para)});
    return;
  }
  std::string line;
  bool have = false;
  size_t pos = 0;
  while (true) {
    size_t sp = para.find(' ', pos);
    std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
    if (!have) {
      line = word;
      have = true;
    } else {
      std::string cand = line + ' ' + word;
      if (measure(f, cand) <= wrap) {
        line = std::move(cand);
      } else {  // the space at the break is dropped
        out.push_back({line, measure(f, line)});
        line = word;
      }
    }
    if (sp == std::string::npos) break;
    pos = sp + 1;
  }
  out.push_back({line, measure(f, line)});
}

}  // namespace

std::vector<Line> layout(const Font& f, std::string_view s, int wrap_width) {
  std::vector<Line> out;
  std::string para;
  for (size_t i = 0; i <= s.size(); ++i) {
    bool end = i == s.size();
    if (end || s[i] == '\n' || (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) {
      wrap_paragraph(f, para, wrap_width, out);
      para.clear();
      if (!end && s[i] == '\r') ++i;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (drawable(f, c)) para.push_back(char(c));
  }
  return out;
}

}  // namespace text_detail
}  // namespace eng
