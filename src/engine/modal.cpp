/*
 * Queues messages and questions as cards, and lays the front one out afresh for each draw and hit
 * test. No layout is stored, so both must be given the same view size to agree. A press remembers
 * the button it began on; a release on that same button removes the card and then posts a
 * question's answer. Only drawing needs attach to have been called, input works without it.
 */
#include "engine/modal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

constexpr Color kInk{0x3b, 0x24, 0x1a};  // the text: dark walnut on the cream
constexpr double kDim = 0.45;            // the game behind the card
constexpr double kShadow = 0.35;
constexpr int kShadowDrop = 3;
constexpr int kLip = 3;  // a button's raised edge below its face; pressed, it sinks by 2
constexpr int kSink = 2;
constexpr double kLabelScale = 2;

// Spaces before a line break only push a centred line off its middle.
std::string shown_text(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // A run of spaces is judged by what follows it: dropped before a line break or the end of the
    // text, kept before anything else.
    if (s[i] == ' ') {
      size_t j = i;
      while (j < s.size() && s[j] == ' ') ++j;
      if (j == s.size() || s[j] == '\r' || s[j] == '\n') {
        i = j - 1;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

}  // namespace

void draw_nine(Canvas& c, const Assets& a, SpriteId s, int frame, double x, double y, double w,
               double h, Color tint, double alpha) {
  const Picture* p = a.picture(s);
  if (!p) return;
  // At least two pixels of middle remain, so the divisions by src_w and src_h below never meet
  // zero: a picture 10 wide gives k = 4 and a middle of 2. Below 4 pixels on a side nothing is
  // drawn.
  const int k = std::min({CardArt::kCorner, p->w / 2 - 1, p->h / 2 - 1});
  if (k <= 0) return;
  const int mw = p->w - 2 * k, mh = p->h - 2 * k;  // the stretched middle of the picture
  const double sw[3] = {double(k), w - 2 * k, double(k)};
  const double sh[3] = {double(k), h - 2 * k, double(k)};
  const int src_x[3] = {0, k, p->w - k}, src_w[3] = {k, mw, k};
  const int src_y[3] = {0, k, p->h - k}, src_h[3] = {k, mh, k};
  double dy = y;
  for (int j = 0; j < 3; ++j) {
    double dx = x;
    for (int i = 0; i < 3; ++i) {
      // Narrower than two corners, the middle is negative: it is skipped but still added to dx.
      // With w = 12 and k = 8 the columns start at 0, 8 and 4, so the right corner still ends at
      // 12.
      if (sw[i] > 0 && sh[j] > 0)
        c.sprite_part(s, frame, src_x[i], src_y[j], src_w[i], src_h[j], dx, dy, sw[i] / src_w[i],
                      sh[j] / src_h[j], tint, alpha);
      dx += sw[i];
    }
    dy += sh[j];
  }
}

// ---------------------------------------------------------------- Dialogs

void Modal::message(const std::string& text) {
  messages_.push_back(text);
  if (mode_ == Mode::Cards) {
    // Only a card that goes straight to the front restarts the entrance; one joining the queue
    // must not disturb the card showing.
    if (cards_.empty()) age_ = 0;
    cards_.push_back({false, 0, text});
  }
}

int Modal::ask(const std::string& text) {
  const int id = next_id_++;
  // Questions queue in both modes; in Recorded mode the queue holds nothing else, and up() stays
  // false.
  if (cards_.empty()) age_ = 0;
  cards_.push_back({true, id, text});
  return id;
}

std::vector<Modal::Question> Modal::waiting() const {
  std::vector<Question> q;
  for (const Card& c : cards_)
    if (c.question) q.push_back({c.id, c.text});
  return q;
}

std::string Modal::card_text() const {
  return up() ? cards_.front().text : std::string();
}

bool Modal::answer_oldest(bool yes) {
  for (auto it = cards_.begin(); it != cards_.end(); ++it) {
    if (!it->question) continue;
    const Card c = *it;
    // Age and press state belong to the front card, so removing one further back leaves a press in
    // progress alone.
    if (it == cards_.begin()) {
      next_card();
    } else {
      cards_.erase(it);
    }
    answer(c, yes);
    return true;
  }
  return false;
}

void Modal::answer(const Card& c, bool yes) {
  if (post_) post_({{"id", std::to_string(c.id)}, {"status", yes ? "1" : "0"}});
}

void Modal::next_card() {
  if (!cards_.empty()) cards_.pop_front();
  age_ = 0;
  // A press that began on the card that went does not carry over to the next one.
  pressing_ = false;
  press_button_ = -1;
}

// ---------------------------------------------------------------- the host's side

void Modal::attach(const Assets& assets) {
  card_ = assets.sprite(CardArt::kCard);
  button_ = assets.sprite(CardArt::kButton);
  font_ = make_font(assets, assets.sprite(CardArt::kFont), CardArt::kGlyphs, CardArt::kFontSep);
  // Only the address is kept, so the assets must stay alive as long as cards are drawn.
  assets_ = &assets;
}

void Modal::tick() {
  if (up() && age_ < kPopFrames) ++age_;
}

std::optional<CardLayout> Modal::layout(double vw, double vh) const {
  if (!up()) return std::nullopt;
  const Card& c = cards_.front();
  CardLayout l;
  // A view 188 wide gives a card of 168, 140 inside; one of 400 stops at 240. The minimum of 100
  // keeps the button widths positive on tiny views.
  const double w = std::max(100.0, std::min<double>(kMaxWidth, std::floor(vw) - 2 * kMargin));
  const double inner = w - 2 * kPad;
  l.wrap = int(inner);
  const std::string text = shown_text(c.text);
  const int text_h = font_.valid() ? Canvas::text_height(font_, text, l.wrap, kLineSep) : kLineSep;
  const double h = kPad + text_h + kPad + kButtonH + kPad;
  l.card = {std::floor((vw - w) / 2), std::max(0.0, std::floor((vh - h) / 2)), w, h};
  l.text_top = l.card.y + kPad;
  const double by = l.card.y + h - kPad - kButtonH;
  if (c.question) {
    // With w = 168 each button is 64 wide and the pair starts 14 in from the card's edge.
    const double bw = std::min<double>(kButtonMaxW, std::floor((inner - kButtonGap) / 2));
    const double x0 = l.card.x + std::floor((w - 2 * bw - kButtonGap) / 2);
    l.buttons.push_back({{x0, by, bw, double(kButtonH)}, CardLayout::Answer::Yes, "YES"});
    l.buttons.push_back(
        {{x0 + bw + kButtonGap, by, bw, double(kButtonH)}, CardLayout::Answer::No, "NO"});
  } else {
    const double bw = std::min<double>(kButtonMaxW, inner);
    l.buttons.push_back({{l.card.x + std::floor((w - bw) / 2), by, bw, double(kButtonH)},
                         CardLayout::Answer::Ok,
                         "OK"});
  }
  return l;
}

int Modal::pressed_button(double vw, double vh) const {
  const std::optional<CardLayout> l = layout(vw, vh);
  if (!l) return -1;
  for (size_t i = 0; i < l->buttons.size(); ++i)
    if (l->buttons[i].box.holds(px_, py_)) return int(i);
  return -1;
}

void Modal::press(double x, double y, double vw, double vh) {
  if (!up()) return;
  pressing_ = true;
  px_ = x;
  py_ = y;
  // A press off the buttons still counts, with -1, so sliding onto a button afterwards answers
  // nothing.
  press_button_ = pressed_button(vw, vh);
}

void Modal::move(double x, double y) {
  if (!pressing_) return;
  px_ = x;
  py_ = y;
}

void Modal::release(double vw, double vh) {
  if (!pressing_) return;
  pressing_ = false;
  const int b = press_button_;
  press_button_ = -1;
  if (b < 0 || pressed_button(vw, vh) != b) return;  // let go off the button it began on
  const std::optional<CardLayout> l = layout(vw, vh);
  const Card c = cards_.front();
  const CardLayout::Answer a = l->buttons[size_t(b)].answer;
  // The card goes first, so a question asked from within the post callback sees the queue without
  // it; c is a copy for that reason.
  next_card();
  if (c.question) answer(c, a == CardLayout::Answer::Yes);
}

void Modal::draw(Canvas& c, double vw, double vh) const {
  const std::optional<CardLayout> l = layout(vw, vh);
  if (!l || !assets_) return;
  const Assets& a = *assets_;
  // The way in: the card rises a little and fades in, the game dims behind it.
  const double t = std::min(1.0, double(age_) / kPopFrames);
  // Fast at first, then settling: at age 5, t = 0.5 gives e = 0.875, an opacity of about 0.91 and
  // 1 unit still to rise. Hit tests ignore dy and use the resting place.
  const double e = 1 - (1 - t) * (1 - t) * (1 - t);
  const double alpha = 0.25 + 0.75 * e;
  const double dy = std::round((1 - e) * 10);
  c.rect(0, 0, vw, vh, kBlack, kDim * e);
  const CardLayout::Box& k = l->card;
  draw_nine(c, a, card_, 0, k.x, k.y + dy + kShadowDrop, k.w, k.h, kBlack, kShadow * alpha);
  draw_nine(c, a, card_, 0, k.x, k.y + dy, k.w, k.h, kWhite, alpha);
  if (font_.valid()) {
    TextStyle st;
    st.halign = HAlign::Center;
    st.color = kInk;
    st.alpha = alpha;
    st.wrap_width = l->wrap;
    st.line_sep = kLineSep;
    c.text(font_, k.x + k.w / 2, l->text_top + dy, shown_text(cards_.front().text), st);
  }
  for (size_t i = 0; i < l->buttons.size(); ++i) {
    const CardLayout::Button& b = l->buttons[i];
    // Pressed while the finger is still on it: the face sinks onto its edge.
    const bool down = pressing_ && press_button_ == int(i) && b.box.holds(px_, py_);
    const int frame =
        (b.answer == CardLayout::Answer::No ? CardArt::kButtonStop : CardArt::kButtonGo) +
        (down ? 1 : 0);
    const double by = b.box.y + dy + (down ? kSink : 0);
    const double bh = b.box.h - (down ? kSink : 0);
    draw_nine(c, a, button_, frame, b.box.x, by, b.box.w, bh, kWhite, alpha);
    if (!font_.valid()) continue;
    TextStyle st;
    st.halign = HAlign::Center;
    st.xscale = st.yscale = kLabelScale;
    st.alpha = alpha;
    // Capitals are kCapRows high: centred on the face above the edge.
    const double face = bh - (down ? kLip - kSink : kLip);
    const double cx = b.box.x + b.box.w / 2;
    // The face is 25 high either way (28 - 3, or 26 - 1), so a pressed label moves down with it by
    // kSink.
    const double top = std::round(by + (face - CardArt::kCapRows * kLabelScale) / 2);
    st.color = kInk;
    // The dark copy, one font pixel lower, goes first because the white one must lie on top.
    c.text(font_, cx, top + kLabelScale, b.label, st);
    st.color = kWhite;
    c.text(font_, cx, top, b.label, st);
  }
}

}  // namespace eng
