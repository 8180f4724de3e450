/*
 * Simulates an advertising service with a small load state per unit and one card slot that
 * interstitials and videos share. A load starts a frame count, tick() runs it down to ready or
 * idle, and a show call uses up the ready unit and fills the slot. While the slot is taken, age_
 * counts frames until the countdown, a release on the close control or the script empties it; a
 * video then posts its events. Drawing needs set_screen() for the banner and attach() for the
 * card. Layout is worked out anew from the view size on each query, so drawing and hit testing
 * agree.
 */
#include "engine/ad_standin.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/modal.h"

namespace eng {

namespace {

constexpr Color kInk{0x3b, 0x24, 0x1a};     // text on the cream, as on the message card
constexpr Color kMuted{0x7a, 0x5c, 0x44};   // the smaller print
constexpr Color kSample{0xcc, 0x47, 0x3c};  // the "sample" marks, the NO button's red
constexpr Color kBarBack{0xd9, 0xc6, 0x9c};
constexpr Color kBarFill{0x5a, 0xa8, 0x3a};  // the YES button's green
constexpr Color kStrip{0xf8, 0xec, 0xd0};    // the banner's face, the card's cream
constexpr Color kWood{0x97, 0x64, 0x36};
constexpr Color kWoodLit{0xe0, 0xb0, 0x70};
constexpr double kDim = 0.8;  // the game behind a full-screen card
constexpr int kMargin = 8, kPad = 12, kLineSep = 12;
constexpr double kCloseSize = 28;  // a fingertip, on the narrowest phone view too
// The card's fade-in time; draw() divides by it, so it has to stay above zero.
constexpr int kPopFrames = 10;

// The first draw fills the upper 32 bits and the second the lower, so the XOR simply joins them.
uint64_t entropy_seed() {
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}

}  // namespace

// opt_ is declared before rng_ in the class, so it is already filled when its seed is read here.
// Reordering those members would break this.
AdStandin::AdStandin(Options o)
    : opt_(std::move(o)), rng_(opt_.seed ? opt_.seed : entropy_seed()) {}

// ---------------------------------------------------------------- the service

void AdStandin::initialise(const std::string& interstitial_id, const std::string& app_id) {
  interstitial_id_ = interstitial_id;
  app_id_ = app_id;
}

void AdStandin::reward_load(const std::string& unit_id) {
  reward_id_ = unit_id;
  load(reward_);
}

void AdStandin::load(Unit& u) {
  // A request while loading or ready changes nothing, so repeated requests never delay it.
  if (scripted() || u.state != Unit::Idle) return;
  u.state = Unit::Loading;
  // The bounds are forced into order: a minimum of 30 with a maximum of 10 becomes 30 to 30, and
  // negative values become 0.
  const int lo = std::max(0, opt_.min_load), hi = std::max(lo, opt_.max_load);
  u.left = int(rng_.irange(lo, hi));
  // The outcome is settled when the load starts, so a network change midway alters nothing.
  // Offline, the second random draw is skipped.
  u.fails = !online_ || (opt_.fail_one_in > 0 && rng_.irange(1, opt_.fail_one_in) == 1);
  // A zero delay settles within this call instead of waiting for the next tick.
  if (u.left == 0) u.state = u.fails ? Unit::Idle : Unit::Ready;
}

void AdStandin::interstitial_show() {
  // While either kind of card is up the request is dropped before use_up(), so the unit stays
  // ready for a later try.
  if (card_ != Card::None || !ready(interstitial_)) return;
  use_up(interstitial_);
  ++interstitials_shown_;
  show(Card::Interstitial);
}

void AdStandin::reward_show() {
  if (card_ != Card::None || !ready(reward_)) return;
  use_up(reward_);
  ++rewards_shown_;
  show(Card::Rewarded);
}

void AdStandin::show(Card c) {
  card_ = c;
  age_ = 0;
  // Forgetting the press keeps a finger held since an earlier card from closing this one.
  pressing_ = false;
}

void AdStandin::end_card() {
  card_ = Card::None;
  age_ = 0;
  pressing_ = false;
}

void AdStandin::end_video(bool watched) {
  if (card_ != Card::Rewarded) return;
  // The card goes before the events do, so a receiver that queries the state or shows another
  // advert during the call finds the slot free.
  end_card();
  if (watched) post("rewardedvideo_watched");
  post("rewardedvideo_adclosed");
}

// Looks at card_ and not card_up(), so it also works while `shown` is off.
bool AdStandin::close_card() {
  if (card_ == Card::Rewarded) {
    end_video(false);
    return true;
  }
  if (card_ == Card::Interstitial) {
    end_card();
    return true;
  }
  return false;
}

int AdStandin::frames_left() const {
  const int length = card_ == Card::Rewarded       ? opt_.rewarded_frames
                     : card_ == Card::Interstitial ? opt_.interstitial_frames
                                                   : 0;
  // A scripted video keeps ageing past its length, so the difference is held at 0: at age 420 of
  // 300 it would be -120.
  return std::max(0, length - age_);
}

void AdStandin::post(const std::string& type) {
  if (post_) post_({{"id", opt_.event_id}, {"type", type}});
}

// ---------------------------------------------------------------- the banner

void AdStandin::banner_add(const std::string& unit_id, int /*size*/) {
  // Must be set before the measuring below, as both sizes are 0 without it. The place is worked
  // out once, here; set_screen() does not move it.
  banner_.added = true;
  banner_.hidden = false;
  banner_.unit = unit_id;
  banner_.left = (display_w_ - banner_width()) / 2;
  banner_.top = display_h_ - banner_height();
}

int AdStandin::banner_width() {
  // A hidden or offline banner still reports its full width.
  return banner_.added && opt_.shown ? display_w_ : 0;
}

int AdStandin::banner_height() {
  if (!banner_.added || !opt_.shown || view_h_ <= 0) return 0;
  // View units to display pixels: 50 units on a screen 1280 pixels high showing 640 units give 100
  // pixels.
  return int(std::lround(opt_.banner_units * display_h_ / view_h_));
}

void AdStandin::banner_move(int left, int top) {
  banner_.left = left;
  banner_.top = top;
}

bool AdStandin::banner_showing() const {
  return opt_.shown && banner_.added && !banner_.hidden && online_ && display_w_ > 0 &&
         display_h_ > 0 && view_h_ > 0;
}

std::optional<AdStandin::Box> AdStandin::banner_box(double vw, double vh) const {
  if (!banner_showing()) return std::nullopt;
  const double sx = vw / display_w_, sy = vh / display_h_;
  // Rounded in pixels first, to match banner_height(). On a 720 x 1280 screen with a 360 x 640
  // view, a banner 100 pixels high at top 1180 lands at y 590 with height 50.
  const double h = std::lround(opt_.banner_units * display_h_ / view_h_);
  return Box{banner_.left * sx, banner_.top * sy, display_w_ * sx, h * sy};
}

// ---------------------------------------------------------------- the host's side

void AdStandin::attach(const Assets& assets) {
  // Only the address is kept, so the assets must outlive their use in layout and drawing.
  assets_ = &assets;
  card_pic_ = assets.sprite(CardArt::kCard);
  button_ = assets.sprite(CardArt::kButton);
  poster_ = assets.sprite(AdArt::kPoster);
  icon_ = assets.sprite(AdArt::kIcon);
  font_ = make_font(assets, assets.sprite(CardArt::kFont), CardArt::kGlyphs, CardArt::kFontSep);
}

void AdStandin::set_screen(int display_w, int display_h, double view_w, double view_h) {
  display_w_ = display_w;
  display_h_ = display_h;
  view_w_ = view_w;
  view_h_ = view_h;
}

void AdStandin::tick() {
  // Loads run on even under a card. One drawn as 30 frames settles on the 30th tick.
  for (Unit* u : {&interstitial_, &reward_})
    if (u->state == Unit::Loading && --u->left <= 0) u->state = u->fails ? Unit::Idle : Unit::Ready;
  if (card_ == Card::None) return;
  ++age_;
  if (frames_left() > 0) return;
  // The countdown's end: an interstitial goes by itself; a timed video has been watched (a
  // scripted one waits for the script).
  if (card_ == Card::Interstitial)
    end_card();
  else if (!scripted())
    end_video(true);
}

bool AdStandin::on_close(double vw, double vh) const {
  const std::optional<CardLayout> l = card_layout(vw, vh);
  return l && l->close.holds(px_, py_);
}

void AdStandin::press(double x, double y, double vw, double vh) {
  if (!card_up()) return;
  pressing_ = true;
  px_ = x;
  py_ = y;
  // Comes after px_ and py_ are stored, because on_close() tests that position.
  press_on_close_ = on_close(vw, vh);
}

void AdStandin::move(double x, double y) {
  if (!pressing_) return;
  px_ = x;
  py_ = y;
}

// No position arrives with the release, so the last one from press() or move() is tested.
void AdStandin::release(double vw, double vh) {
  if (!pressing_) return;
  pressing_ = false;
  // The close control answers a press that began and ended on it; the script alone closes a
  // scripted card.
  if (!press_on_close_ || !on_close(vw, vh) || scripted()) return;
  close_card();
}

std::optional<AdStandin::CardLayout> AdStandin::card_layout(double vw, double vh) const {
  if (!card_up()) return std::nullopt;
  CardLayout l;
  l.kind = card_;
  // A 360 x 640 view gives a card of 344 x 624 at (8, 8), the close control at (312, 20) and the
  // title at y 52.
  const double w = std::floor(vw) - 2 * kMargin, h = std::floor(vh) - 2 * kMargin;
  l.card = {double(kMargin), double(kMargin), w, h};
  l.close = {l.card.x + w - kPad - kCloseSize, l.card.y + kPad, kCloseSize, kCloseSize};
  // The title under the close control's row, so a narrow view keeps them apart.
  l.title_y = l.close.y + l.close.h + 4;
  l.wrap = int(w - 2 * kPad);
  // The poster in the middle, as large as its picture and no larger than the card allows.
  double pw = 160, ph = 120;
  if (assets_)
    if (const Picture* p = assets_->picture(poster_)) {
      pw = p->w;
      ph = p->h;
    }
  pw = std::min(pw, w - 2 * kPad);
  // The poster's centre sits at 42% of the card's height, leaving more room for the text below. In
  // the 360 x 640 view a 160 x 120 poster lands at (100, 210).
  l.poster = {std::floor(l.card.x + (w - pw) / 2), std::floor(l.card.y + h * 0.42 - ph / 2), pw,
              ph};
  l.text_y = l.poster.y + ph + 14;
  // Measured up from the card's bottom edge, so the bar and the count stay put whatever the
  // poster's height.
  l.bar = {l.card.x + 2 * kPad, l.card.y + h - kPad - 34, w - 4 * kPad, 8};
  l.count_y = l.bar.y + 14;
  return l;
}

// ---------------------------------------------------------------- drawing

void AdStandin::draw(Canvas& c, double vw, double vh) const {
  if (!opt_.shown) return;
  TextStyle st;
  st.halign = HAlign::Center;
  st.line_sep = kLineSep;
  if (const std::optional<Box> b = banner_box(vw, vh)) {
    // A cream strip with a wooden edge along its top, its sign at the left, and its text
    // saying plainly what it is.
    c.rect(b->x, b->y, b->x + b->w - 1, b->y + b->h - 1, kStrip, 1);
    c.rect(b->x, b->y, b->x + b->w - 1, b->y + 2, kWood, 1);
    c.rect(b->x, b->y, b->x + b->w - 1, b->y, kWoodLit, 1);
    double tx = b->x + b->w / 2;
    if (assets_)
      if (const Picture* p = assets_->picture(icon_)) {
        // The wooden edge takes the top 3 units, so the sign is centred in what remains below it.
        const double iy = std::round(b->y + 3 + (b->h - 3 - p->h) / 2);
        c.sprite(icon_, 0, std::round(b->x + 6 + p->xorig), iy + p->yorig);
        // Half the room the sign takes, to centre the text in the rest: a sign 24 wide shifts it
        // by 15.
        tx += (6 + p->w) / 2.0;
      }
    if (font_.valid()) {
      const double mid = b->y + 3 + (b->h - 3) / 2;
      st.color = kSample;
      c.text(font_, tx, std::round(mid - 12), "SAMPLE ADVERT", st);
      st.color = kMuted;
      c.text(font_, tx, std::round(mid + 2), "a stand-in: no real advert", st);
    }
  }
  const std::optional<CardLayout> l = card_layout(vw, vh);
  if (!l || !assets_) return;
  const Assets& a = *assets_;
  const double t = std::min(1.0, double(age_) / kPopFrames);
  // Eases out: quick at first, then slowing. At age 5, t is 0.5, e is 0.875 and alpha about 0.91.
  const double e = 1 - (1 - t) * (1 - t) * (1 - t);
  const double alpha = 0.25 + 0.75 * e;
  c.rect(0, 0, vw, vh, kBlack, kDim * e);
  const Box& k = l->card;
  // The same shape in black, 3 units lower and drawn first, serves as the card's shadow.
  draw_nine(c, a, card_pic_, 0, k.x, k.y + 3, k.w, k.h, kBlack, 0.35 * alpha);
  draw_nine(c, a, card_pic_, 0, k.x, k.y, k.w, k.h, kWhite, alpha);
  // The close control: the NO button's red with a white cross, always there.
  const bool down = pressing_ && press_on_close_ && l->close.holds(px_, py_);
  const Box& x = l->close;
  // Pressed, the top drops by 2 and the height shrinks by 2, so the bottom edge stays in place.
  draw_nine(c, a, button_, CardArt::kButtonStop + (down ? 1 : 0), x.x, x.y + (down ? 2 : 0), x.w,
            x.h - (down ? 2 : 0), kWhite, alpha);
  const double cx = x.x + x.w / 2, cy = x.y + (x.h - 3) / 2 + (down ? 1 : 0);
  c.line(cx - 5, cy - 5, cx + 5, cy + 5, kWhite, alpha, 3);
  c.line(cx - 5, cy + 5, cx + 5, cy - 5, kWhite, alpha, 3);
  // The poster, or a plain panel where the art has none.
  const Box& p = l->poster;
  if (const Picture* pic = a.picture(poster_))
    c.sprite_ext(poster_, 0, p.x + pic->xorig, p.y + pic->yorig, 1, 1, 0, kWhite, alpha);
  else
    c.rect(p.x, p.y, p.x + p.w - 1, p.y + p.h - 1, kBarBack, alpha);
  // The countdown's bar fills as the advert plays.
  const int length = l->kind == Card::Rewarded ? opt_.rewarded_frames : opt_.interstitial_frames;
  // A length of 0 counts as done, which avoids dividing by it. Age 45 of 180 fills a quarter.
  const double done = length > 0 ? std::min(1.0, double(age_) / length) : 1;
  const Box& b = l->bar;
  c.rect(b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, kBarBack, alpha);
  if (done > 0) c.rect(b.x, b.y, b.x + std::round(b.w * done) - 1, b.y + b.h - 1, kBarFill, alpha);
  if (!font_.valid()) return;
  st.alpha = alpha;
  st.wrap_width = l->wrap;
  const double mid = k.x + k.w / 2;
  st.color = kSample;
  st.xscale = st.yscale = 2;
  c.text(font_, mid, l->title_y, "SAMPLE", st);
  st.xscale = st.yscale = 1;
  st.color = kMuted;
  c.text(font_, mid, l->title_y + 20,
         l->kind == Card::Rewarded ? "rewarded video" : "advert between stages", st);
  st.color = kInk;
  c.text(font_, mid, l->text_y,
         l->kind == Card::Rewarded
             ? "A real video would play here.\r\nWatch it to the end\r\nfor the reward.\r\nClosing "
               "early gives none."
             : "A real advert would be here.\r\nNo advertising service\r\nis contacted.",
         st);
  // Rounds up to whole seconds at 60 frames each: 241 frames left show 5, 240 show 4, and 0
  // appears only when none are left.
  const int secs = (frames_left() + 59) / 60;
  const std::string count = l->kind == Card::Rewarded ? "Reward in " + std::to_string(secs)
                                                      : "Closes in " + std::to_string(secs);
  c.text(font_, mid, l->count_y, count, st);
}

}  // namespace eng
