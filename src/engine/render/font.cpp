#include "engine/render/font.h"

#include <algorithm>

#include "engine/render/text_layout.h"

namespace eng {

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
  return f;
}

namespace text_detail {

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
