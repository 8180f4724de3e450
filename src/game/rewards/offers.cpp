/*
 * Runs rewarded-video offers from the press that asks for a video to the reward it earns. A panel
 * slides up, keeps its close mark and button in place each step, and destroys itself once the
 * closing slide reaches its end height. A watched video only arms timer 3, and that timer calls
 * the derived panel's grant if the panel is still chosen. Derived panels run the base handlers
 * first, since those create the button and the slide the derived code then adjusts.
 */
#include "game/rewards/offers.h"

#include "engine/render/canvas.h"
#include "game/core/media.h"
#include "game/core/util.h"
#include "game/rewards/boosters.h"
#include "game/ui/menus.h"

namespace game {

// ---------------------------------------------------------------- the protocol

VideoEvent video_event(const eng::AsyncEvent& e) {
  const auto id = e.find("id");
  const auto type = e.find("type");
  // An event carrying only one of the two keys counts as None, as does one with a foreign id.
  if (id == e.end() || type == e.end() || id->second != kAdEventId) return VideoEvent::None;
  if (type->second == "rewardedvideo_watched") return VideoEvent::Watched;
  if (type->second == "rewardedvideo_adclosed") return VideoEvent::Closed;
  return VideoEvent::None;
}

void clear_offer_choices(eng::World& w) {
  for (auto& o : w.all<oWatchAdAsk>()) o.selected = 0;
  for (auto& b : w.all<oDoublePlant>()) b.selected = 0;
  for (auto& b : w.all<oGoldBasket>()) b.selected = 0;
}

bool ask_for_video(eng::World& w, double& selected) {
  eng::AdService* ads = w.platform().ads;
  // Returning here leaves all choices untouched, so a refused press does not cancel an offer
  // chosen earlier.
  if (!ads || ads->reward_status() != "Ready") return false;
  // Only the offer that asks is chosen: an earlier offer whose video was closed early would
  // otherwise be granted this video too.
  clear_offer_choices(w);
  // Set after the clearing, which may reach this same variable through the asking panel and would
  // put it back to 0.
  selected = 1;
  ads->reward_show();
  return true;
}

// ---------------------------------------------------------------- the offer panel

double oWatchAdAsk::picture_h() const {
  const eng::Picture* p = picture();
  return p ? p->h : 0;
}

double oWatchAdAsk::middle_y() const {
  const eng::ViewRect& v = world().view();
  return v.y + v.h / 2;
}

double oWatchAdAsk::gone_y() const {
  const eng::ViewRect& v = world().view();
  // With a view 400 high at y 0 and a picture 200 high this is 635, 3 below the 632 where the rise
  // starts, so the two heights stay distinct for the removal test in on_step.
  return v.y + v.h + picture_h() + kSlideTo;
}

bool oWatchAdAsk::sliding() const {
  return world().tweens().running(tween);
}

bool oWatchAdAsk::pointer_on(eng::EntityId button) const {
  const eng::World& w = world();
  const eng::Entity* b = w.get(button);
  return b && b->hit(w.mouse_x(), w.mouse_y());
}

void oWatchAdAsk::on_create() {
  auto& w = world();
  // A derived panel may dress itself before this rule runs; the rise follows its picture.
  if (!sprite) sprite = pics().sWatchAdAsk;
  image_speed = 0;
  depth = kDepth;
  const eng::ViewRect& v = w.view();
  x = v.x + v.w / 2;
  tween = eng::Entity::tween(y, v.y + v.h + picture_h() + kRiseFrom, middle_y(), kSlideFrames,
                             eng::Ease::OutExpo);
  auto& mark = w.create<oClose>(x, y);
  mark.depth = kCloseDepth;
  close_mark = mark.id();
  auto& button = w.create<oPlayAddButton>(x, y + kButtonBelow);
  button.depth = kButtonDepth;
  PlayButton = button.id();
  // The matching false call comes as the closing slide starts, not in on_destroy, so a panel that
  // closes by another path must lift the dimming itself, as oRefreshCustomerAd does.
  dim_farm(w, true);
  message.clear();
}

void oWatchAdAsk::on_step() {
  auto& w = world();
  const eng::ViewRect& v = w.view();
  x = v.x + v.w / 2;
  const eng::Picture* p = picture();
  if (auto* mark = w.get<oClose>(close_mark)) {
    // A picture 300 wide with its origin at 150, unscaled and at x 200, puts the mark at 200 + 150
    // - 20 = 330.
    mark->x = p ? x + (p->w - p->xorig) * image_xscale - kCloseInset : x;
    mark->y = p ? y - p->yorig * image_yscale : y;
  }
  if (auto* b = w.get<oPlayAddButton>(PlayButton)) {
    b->x = x;
    b->y = y + kButtonBelow;
  }
  // The closing slide lands exactly on its end; the tolerance only spares a panel whose view
  // moved a hair meanwhile.
  if (eng::reached(y, gone_y())) destroy();
}

void oWatchAdAsk::on_timer(int n) {
  if (n != 3) return;
  if (selected == 1) grant();
  // Cleared after grant, so the reward code still sees the choice, and a later timer 3 pays
  // nothing unless a new video was asked for.
  selected = 0;
}

void oWatchAdAsk::on_global_press() {
  auto& w = world();
  // Also stops a second press from restarting the closing slide.
  if (sliding()) return;
  const double mx = w.mouse_x(), my = w.mouse_y();
  // As on the menu panels, the close mark's corner counts as off the panel.
  const auto* mark = w.get<oClose>(close_mark);
  if (hit(mx, my) && !(mark && mark->hit(mx, my))) return;
  slide_away();
}

void oWatchAdAsk::slide_away() {
  auto& w = world();
  play_sound(w, sfx().menuclose1);
  play_sound(w, sfx().clickpop1);
  dim_farm(w, false);
  // Starts from the resting height rather than the current y, so it should be called only when no
  // slide runs, as on_global_press ensures.
  tween = eng::Entity::tween(y, middle_y(), gone_y(), kSlideFrames, eng::Ease::OutBack);
}

void oWatchAdAsk::on_destroy() {
  auto& w = world();
  if (auto* mark = w.get(close_mark)) mark->destroy();
  if (auto* b = w.get(PlayButton)) b->destroy();
}

void oWatchAdAsk::on_async(const eng::AsyncEvent& e) {
  switch (video_event(e)) {
    case VideoEvent::Watched:
      set_timer(3, 1);
      break;
    case VideoEvent::Closed:
      // Leaves timer 3 and the choice alone, so a reward already armed by the watched event is
      // still granted.
      request_rewarded_video(world());
      break;
    case VideoEvent::None:
      break;
  }
}

void oWatchAdAsk::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("close", close_mark);
  v("PlayButton", PlayButton);
  v("message", message);
  v("message2", message2);
  v("selected", selected);
  v("tween", tween);
}

// ---------------------------------------------------------------- the offer button

void oPlayAddButton::on_create() {
  if (!sprite) sprite = pics().sPlayAd;
  image_speed = 0;
  depth = oWatchAdAsk::kButtonDepth;
  tween = eng::Entity::tween(image_xscale, 1, 1.1, kPulseFrames, eng::Ease::InOutSine,
                             eng::TweenMode::Forever);
  image_yscale = image_xscale;
}

void oPlayAddButton::on_step() {
  auto& w = world();
  // The pulse drives only the horizontal scale; copying it each step keeps the button in
  // proportion.
  image_yscale = image_xscale;
  if (pressed == 1) {
    image_alpha = 0.75;
    image_xscale = image_yscale = 0.75;
    // Without this the endless pulse would keep writing its own scale over the 0.75.
    w.tweens().cancel(tween);
  }
  // The zero test keeps a button without a sprite from matching a gem picture that is itself 0.
  if (sprite != 0 && sprite == pics().sSpendGem) {
    if (gs().gems >= 1 && pressed == 0) {
      image_alpha = 1;
    } else {
      // The pulse is not cancelled here, so an unused gem button comes back to life once a gem is
      // earned. A used one ends at opacity 0.5, replacing the 0.75 set above.
      image_xscale = image_yscale = 0.75;
      image_alpha = 0.5;
    }
  }
}

void oPlayAddButton::on_draw() {
  if (!sprite) return;
  eng::Canvas& c = world().canvas();
  const double sx = image_xscale, sy = image_yscale;
  if (pressed == 0) c.sprite_silhouette(sprite, image_index, x, y + 3, sx, sy, 0, eng::kBlack, 0.3);
  c.sprite_ext(sprite, image_index, x, y, sx, sy, 0, eng::kWhite, image_alpha);
  // Drawn over the sprite to darken it, whereas the unused button's silhouette lies beneath, 3
  // lower, as a shadow.
  if (pressed == 1) c.sprite_silhouette(sprite, image_index, x, y, sx, sy, 0, eng::kBlack, 0.3);
}

void oPlayAddButton::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("pressed", pressed);
  v("tween", tween);
}

}  // namespace game
