#include "game/farm/food.h"

#include <algorithm>
#include <cmath>

#include "engine/datetime.h"
#include "engine/round.h"
#include "game/core/camera.h"
#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/farm/basket.h"
#include "game/farm/crop_kinds.h"
#include "game/farm/soil.h"
#include "game/save/records.h"
#include "game/ui/tutorial.h"
#include "game/shop/sellplant.h"

namespace game {

// ---------------------------------------------------------------- tables and geometry

Production production_for(int level) {
  static const Production kTable[11] = {{0, 0},    {600, 1},  {480, 3},  {420, 5},
                                        {360, 8},  {300, 12}, {240, 16}, {180, 20},
                                        {120, 25}, {60, 30},  {30, 40}};
  return kTable[std::clamp(level, 0, 10)];
}

int plant_frame_for(int level) {
  return level <= 6 ? 1 + std::max(level, 0) : 8;
}

double crop_cost(CropId c) {
  if (!valid_crop(c)) return 0;
  return 3.0 * c * std::ceil(c / 1.5);
}

double plant_price(CropId c, double level) { return crop_cost(c) * level; }

double snap32(double v) {
  return eng::round_away(v / 32.0) * 32.0;
}

namespace {

double lo(double v) { return cell_lo(v); }
double hi(double v) { return cell_hi(v); }

}  // namespace

oFood* plant_on_cell(const eng::World& w, double x, double y, const eng::Entity* except) {
  for (auto& p : w.all<oFood>())
    if (&p != except && cells_overlap(p.x, p.y, x, y)) return &p;
  return nullptr;
}

oFood* plant_in_rect(const eng::World& w, double x1, double y1, double x2, double y2) {
  for (auto& p : w.all<oFood>())
    if (lo(p.x) <= x2 && x1 <= hi(p.x) && lo(p.y) <= y2 && y1 <= hi(p.y)) return &p;
  return nullptr;
}

oFood* plant_at_point(const eng::World& w, double px, double py) {
  for (auto& p : w.all<oFood>())
    if (point_in_cell(p.x, p.y, px, py)) return &p;
  return nullptr;
}

oFood* create_plant(eng::World& w, CropId c, double x, double y) {
  const eng::KindInfo* k = crop_kind(c);
  if (!k) return nullptr;
  return static_cast<oFood*>(w.create(*k, x, y));
}

// ---------------------------------------------------------------- the plant

bool oFood::moving() const {
  auto& t = world().tweens();
  return t.running(tween) || t.running(tween_y_);
}

bool oFood::popping() const {
  return world().tweens().running(tween2);
}

void oFood::snap() {
  x = snap32(x);
  y = snap32(y);
}

void oFood::cancel_pop() {
  auto& t = world().tweens();
  t.cancel_field(&drawx);
  t.cancel_field(&drawy);
  t.cancel_field(&drawscale);
  tween2 = 0;
}

void oFood::slide_to(double tx, double ty) {
  auto& t = world().tweens();
  t.cancel_field(&x);
  t.cancel_field(&y);
  tween = this->eng::Entity::tween(x, x, tx, 20, eng::Ease::OutExpo);
  tween_y_ = this->eng::Entity::tween(y, y, ty, 20, eng::Ease::OutExpo);
}

void oFood::on_create() {
  // The first plant on an empty field starts the credit clock afresh: it is not credited for
  // the time the field stood empty. (Loading sets the clock after creating its plants.)
  bool alone = true;
  for (auto& p : world().all<oFood>())
    if (&p != this) {
      alone = false;
      break;
    }
  if (alone) gs().timesaved = world().now();
  snap();
  i = crop_of_kind(kind());
  sprite = pics().crop(CropId(i));
  image_speed = 0;
  xpre = x;
  ypre = y;
  drawx = x;
  drawy = y;
  image_index = plant_frame_for(int(level));
  depth = -y - 100;
  set_timer(0, int(growtime));
  set_timer(3, std::max(1, int(world().rng().real(40))));
  set_timer(4, 1);
}

void oFood::on_timer(int n) {
  auto& w = world();
  switch (n) {
    case 0:  // growth
      if (level == 0) {
        level = upgrade == 1 ? 2 : 1;
        if (!moving()) {
          world().tweens().cancel_field(&y);
          tween = this->eng::Entity::tween(y, y, y - 3, 6, eng::Ease::InOutQuad,
                                           eng::TweenMode::ThereAndBack);
        }
      }
      set_timer(1, 1);
      break;
    case 1:  // production
      if (foodinside < foodlimit) foodinside += foodcreateammount;
      set_timer(1, int(foodcreatetime));
      break;
    case 2:  // releasing flying icons after a harvest
      if (foodbox > 0) {
        if (!moving()) {
          w.tweens().cancel_field(&y);
          tween = this->eng::Entity::tween(y, y, y - 3, 4, eng::Ease::InOutQuad,
                                           eng::TweenMode::ThereAndBack);
        }
        const double b1 = w.rng().range(4, 12), r1 = w.rng().real(b1);
        const double b2 = w.rng().range(4, 12), r2 = w.rng().real(b2);
        auto& icon = w.create<oFoodcollected>(x - r1, y - r2);
        icon.sprite = sprite;
        icon.image_index = 0;
        foodbox -= 1;
      }
      set_timer(2, 3);
      break;
    case 3:  // sparkle hint
      if (foodinside > foodlimit / 2 && level >= 1 && allowed(w, Action::ShowSparkle))
        w.create<oSparkle>(x + 16, y + 16);
      set_timer(3, 40 + int(w.rng().real(40)));
      break;
    case 4:  // arrival
      if (creation == 1) {
        play_sound(w, sfx().plantplant);
        play_sound(w, sfx().box1);
        creation = 0;
        w.create<oCreateparticle>(x + 16, y + 16);
        w.tweens().cancel_field(&y);
        tween = this->eng::Entity::tween(y, y - 13, y, 30, eng::Ease::OutBounce);
      }
      break;
    default:
      break;
  }
}

void oFood::on_step() {
  auto& w = world();
  GameState& g = gs();

  depth = -y - 100;

  if (drag == 1) {
    // Held near a screen edge the plant pushes the view along (not during the tutorial), as far
    // as the room's edges, the camera's own bounds. Pushed further, the view would leave the
    // field for bands of sky and fence, and stay there after the drop until the next pan.
    if (allowed(w, Action::PushView)) {
      eng::ViewRect& v = w.view();
      const double max_x = oCamera::max_view_x(w);
      if (x < v.x && v.x > 0) v.x = std::max(0.0, v.x - 2);
      if (x > v.x + v.w - 32 && v.x < max_x) v.x = std::min(max_x, v.x + 2);
    }
    depth = -501;
    x = w.mouse_x() - 16;
    y = w.mouse_y() - 20;
  } else if (!moving()) {
    snap();
  }

  image_index = plant_frame_for(int(level));

  if (level >= 1) foodcreatetime = production_for(int(level)).createtime;
  foodlimit = production_for(int(level)).limit;

  // One unit over the limit is tolerated; more is cut back to the limit itself.
  if (foodinside > foodlimit + 1) foodinside = foodlimit;

  if (g.dragsprite != 0) {
    if (double(sprite) == g.dragsprite && level == g.draglevel) {
      shade = 0;
      if (drag != 1) {
        depth = -y - 200;
        xpre = x;
        ypre = y;
        if (popping()) cancel_pop();
      }
    } else {
      shade = 1;
    }
  } else {
    shade = 0;
  }

  if (g.landbuying == kModeSellPlants) {
    image_alpha = g.sellplantselected == 0 || g.sellplantselected == id() ? 1 : 0.3;
  } else if (g.landbuying == kModeBuyLand) {
    image_alpha = 0.5;
  } else {
    image_alpha = 1;
  }

  price = plant_price(CropId(i), level);

  // Time away: the interval, counted in frames during play, is read as seconds here. A stored
  // moment later than now (the clock was set back) counts as no time at all.
  double s = std::round(eng::seconds_between(g.timesaved, w.now()));
  if (s < 0) s = 0;
  g.secondsoffline = s;
  if (foodcreatetime > 0) foodinside += std::floor(s / foodcreatetime);
  // A credit past any number (an interval set near zero) is a full plant, never infinity.
  if (!std::isfinite(foodinside)) foodinside = foodlimit;
}

void oFood::on_end_step() {
  // Every plant has taken its credit in its update; all of them were credited against the
  // same moment, which only now moves on.
  gs().timesaved = world().now();
  harvest();
}

void oFood::harvest() {
  auto& w = world();
  if (!(level >= 1 && foodinside > 0 && w.mouse_down())) return;
  bool touched = false;
  for (auto& b : w.all<oBasket>())
    if (b.carried() && b.touches(x, y)) touched = true;
  if (!touched) return;
  for (int k = 0; k < 5; ++k) w.create<oLeafparticle>(x + 16, y + 16);
  if (double* st = gs().stock(CropId(i))) *st += gs().goldbasket == 1 ? 2 * foodinside : foodinside;
  if (foodbox == 0) {
    foodbox = std::min(foodinside, 10.0);
    set_timer(2, 1);
  }
  set_timer(1, int(foodcreatetime));
  foodinside = 0;
}

void oFood::on_press() {
  auto& w = world();
  GameState& g = gs();
  if (g.landbuying == kModeSellPlants) g.sellplantselected = id();
  if (level <= 0 || !allowed(w, Action::PickUpPlant)) return;
  // Plants overlapping under the finger (one still sliding): only the first is picked up.
  for (auto& p : w.all<oFood>())
    if (p.drag == 1) return;
  g.dragsprite = sprite;
  g.draglevel = level;
  play_sound(w, sfx().pickup);
  // The finger takes over from any slide or hop.
  w.tweens().cancel_field(&x);
  w.tweens().cancel_field(&y);
  xpre = x;
  ypre = y;
  drag = 1;
}

void oFood::on_global_press() {
  auto& w = world();
  GameState& g = gs();
  if (g.landbuying != kModeSellPlants) return;
  const double mx = w.mouse_x(), my = w.mouse_y();
  if (w.at<oFood>(mx, my)) return;
  for (auto& b : w.all<oSellButton>())
    if (b.hit(mx, my)) return;
  g.sellplantselected = 0;
}

void oFood::on_global_release() {
  if (drag == 1) {
    drop();
    return;
  }
  // Every release settles the field; a running slide or hop carries on.
  if (!moving()) snap();
}

void oFood::drop() {
  auto& w = world();
  GameState& g = gs();
  g.dragsprite = 0;
  g.draglevel = 0;
  snap();
  drag = 0;
  request_save(w);

  const bool tutorial = gate_tutorial(w);
  bool removed = false;
  if (oFood* t = plant_on_cell(w, x, y, this)) {
    if (t->sprite == sprite && t->level == level && t->level <= levelmax) {
      auto& tw = w.tweens();
      tw.cancel_field(&t->x);
      tw.cancel_field(&t->y);
      t->x = t->xpre;
      t->y = t->ypre;
      w.create<o_merge_particle>(t->x + 16, t->y + 12);
      t->level += 1;
      t->foodinside += foodinside + 1;
      t->cancel_pop();
      t->drawx = t->xpre;
      t->drawy = t->ypre;
      t->drawscale = 1;
      t->eng::Entity::tween(t->drawx, t->xpre, t->xpre - 8, 8, eng::Ease::OutQuad,
                            eng::TweenMode::ThereAndBack);
      t->eng::Entity::tween(t->drawy, t->ypre, t->ypre - 12, 8, eng::Ease::OutQuad,
                            eng::TweenMode::ThereAndBack);
      t->tween2 = t->eng::Entity::tween(t->drawscale, 1, 1.5, 8, eng::Ease::OutQuad,
                                        eng::TweenMode::ThereAndBack);
      // The interval of the level before the merge; the new one applies from the next
      // production on.
      t->set_timer(1, int(t->foodcreatetime));
      w.create<oCreateparticle>(t->x + 16, t->y + 16);
      play_sound(w, sfx().merge3);
      destroy();
      removed = true;
    } else if (!tutorial) {
      x = t->x;
      y = t->y;
      t->slide_to(xpre, ypre);
    }
    // During the tutorial a plant that does not merge only goes back home (below); the target
    // stays, so two plants never end up on one cell.
  }
  play_sound(w, sfx().plantplant);
  if (removed) return;
  if (!plot_on_cell(w, x, y)) {
    slide_to(xpre, ypre);
  } else if (tutorial) {
    x = xpre;
    y = ypre;
  }
}

void oFood::on_right_press() {
  auto& w = world();
  if (!hit(w.mouse_x(), w.mouse_y())) return;
  raise_level();
}

void oFood::raise_level() {
  level = std::min(level + 1, 10.0);
  set_timer(1, int(foodcreatetime));
}

void oFood::on_draw() {
  auto& c = world().canvas();
  const eng::SpriteId planter = pics().sPlanter;
  if (drag == 1) {
    const double dx = x - 3, dy = y - 7;
    if (level >= 7) c.sprite_ext(planter, level - 7, dx, dy, 1.3, 1.3, 0, eng::kWhite, 1);
    c.sprite_ext(sprite, image_index, dx, dy, 1.3, 1.3, 0, eng::kWhite, image_alpha);
    return;
  }
  const bool pop = popping();
  const double dx = pop ? drawx : x, dy = pop ? drawy : y, s = pop ? drawscale : 1;
  if (level >= 7) c.sprite_ext(planter, level - 7, dx, dy, s, s, 0, eng::kWhite, image_alpha);
  c.sprite_ext(sprite, image_index, dx, dy, s, s, 0, eng::kWhite, image_alpha);
  if (shade == 1 && image_alpha - 0.7 > 0)
    c.sprite_silhouette(sprite, image_index, dx, dy, s, s, 0, eng::kBlack, image_alpha - 0.7);
}

void oFood::describe(eng::FieldVisitor& v) {
  eng::Entity::describe(v);  // the cell part of the plant's record among them
  for (const RecordMember<oFood>& m : kPlantRecord) v(m.key, this->*m.member);
  v("upgrade", upgrade);
  v("drag", drag);
  v("xpre", xpre);
  v("ypre", ypre);
  v("shade", shade);
  v("drawx", drawx);
  v("drawy", drawy);
  v("drawscale", drawscale);
  v("foodbox", foodbox);
  v("price", price);
  v("i", i);
  v("tween", tween);
  v("tween2", tween2);
}

}  // namespace game
