#include "game/shop/sellplant.h"

#include <string>

#include "game/core/effects.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/farm/food.h"
#include "game/market/coins.h"
#include "game/market/counters.h"
#include "game/shop/land.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// The farm never sells its last plant.
constexpr int kFewestPlants = 2;

}  // namespace

// ---------------------------------------------------------------- SELL PLANTS

eng::SpriteId oSellPlant_button::picture_id() const { return pics().sSellPlantButton; }

void oSellPlant_button::on_press() {
  eng::World& w = world();
  if (!allowed(w, Action::SellPlants) || w.count<oFood>() < kFewestPlants) return;
  const Sounds& s = sfx();
  play_sound(w, s.transition3);
  play_sound(w, s.clickpop1);
  play_sound(w, s.landbuyopen);
  play_sound(w, s.landbuyopen);
  gs().landbuying = kModeSellPlants;
  leave_shop_for_mode(w);
}

void oSellPlant_button::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  c.sprite_silhouette(sprite, image_index, x, y + 6, image_xscale, image_yscale, 0, eng::kBlack,
                      0.3);
  c.text(g.fontbig2, x, y + 19, "SELL PLANTS", centred_text(0.6, eng::kBlack, 0.3));
  c.sprite_ext(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
  // The poof plays over the plant, frame by frame with the button.
  c.sprite_ext(pics().sPoof, image_index, x, y, image_xscale - 0.2, image_yscale - 0.2, 0,
               eng::kWhite, image_alpha);
  if (w.count<oFood>() == 1)
    c.sprite_silhouette(sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kBlack, 0.4);
  c.text(g.fontbig2, x, y + 16, "SELL PLANTS", centred_text(0.6, eng::kWhite, image_alpha));
}

// ---------------------------------------------------------------- the sell panel

void oSellPlantCont::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("top_y", top_y);
  v("bottom_y", bottom_y);
  v("close", close_mark);
  v("sellbutton", sell_button);
}

void oSellPlantCont::on_create() {
  eng::World& w = world();
  close_mark = start_mode_panel(*this, top_y, bottom_y);
  eng::Entity& button = w.create<oSellButton>(w.view().x + w.view().w / 2, bottom_y - kButtonUp);
  button.depth = depth - 1;
  sell_button = button.id();
  place_close_mark(w, close_mark, top_y, image_alpha, true);
}

void oSellPlantCont::on_step() {
  eng::World& w = world();
  GameState& g = gs();
  // 1. Too few plants left to choose from.
  const int plants = w.count<oFood>();
  if (plants >= 1 && plants < kFewestPlants && g.landbuying == kModeSellPlants)
    g.landbuying = kModeNormal;
  // 2. The panel and its sell button, which rides with the bottom banner, take their places at
  // the end of the frame.
  // 3.
  image_alpha = g.landbuying == kModeSellPlants ? 1 : 0;
  // 4.
  if (pressed_on(w, close_mark)) {
    const Sounds& s = sfx();
    play_sound(w, s.menuclose1);
    play_sound(w, s.clickpop1);
    play_sound(w, s.transition3);
    if (g.landbuying == kModeSellPlants) g.landbuying = kModeNormal;
  }
  // 5.
  slide_banners(*this, top_y, bottom_y, g.landbuying == kModeSellPlants);
}

// The panel, its sell button and its close mark stand where the view is drawn: they come before
// the camera in the frame's order, and the view pans in this mode.
void oSellPlantCont::on_end_step() {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  x = v.x;
  y = v.y;
  if (eng::Entity* b = w.get(sell_button)) {
    b->x = v.x + v.w / 2;
    b->y = bottom_y - kButtonUp;
  }
  place_close_mark(w, close_mark, top_y, image_alpha, true);
}

void oSellPlantCont::on_global_press() {
  eng::World& w = world();
  const GameState& g = gs();
  // Only while plants are on sale: a button still sliding out after the mode ended sells
  // nothing.
  if (g.landbuying != kModeSellPlants || g.sellplantselected == 0) return;
  const eng::Entity* b = w.get(sell_button);
  if (b && b->hit(w.mouse_x(), w.mouse_y())) sell(w);
}

void oSellPlantCont::sell(eng::World& w) {
  GameState& g = gs();
  oFood* p = w.get<oFood>(g.sellplantselected);
  if (!p) return;
  eng::Random& rng = w.rng();
  for (int k = 0; k < 6; ++k) {
    const double cx = p->x + 11 + rng.real(10);
    const double cy = p->y + 10 + rng.real(10);
    w.create<oGoldSprayup>(cx, cy);
  }
  const Sounds& s = sfx();
  play_sound(w, s.Poof);
  play_sound(w, s.purchase2);
  play_sound(w, s.sale);
  w.create<oPoof>(p->x + 16, p->y + 20);
  g.gold += p->price;
  p->destroy();
  g.sellplantselected = 0;
}

void oSellPlantCont::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  const eng::ViewRect& v = w.view();
  const double cx = v.x + v.w / 2;
  draw_banners(w, top_y, bottom_y);
  c.text(g.fontbig, cx, top_y + 64, "SELL\r\nPLANTS", centred_text(1, eng::kWhite, 1));
  if (g.sellplantselected == 0) return;
  if (const eng::Entity* b = w.get(sell_button)) c.sprite(pics().sLongButton, 0, b->x, b->y);
  c.text(g.fontbig2, cx, bottom_y - 60, "SELL FOR", centred_text(1, eng::kWhite, 1));
  if (const oFood* p = w.get<oFood>(g.sellplantselected))
    c.text(g.font1, cx, bottom_y - 43, gold_price(p->price), centred_text(1, eng::kWhite, 1));
}

void oSellPlantCont::on_destroy() {
  eng::World& w = world();
  for (eng::EntityId id : {close_mark, sell_button})
    if (eng::Entity* e = w.get(id)) e->destroy();
}

// ---------------------------------------------------------------- the sell button

void oSellButton::on_create() {
  sprite = pics().sLongButton;
  image_speed = 0;
}

}  // namespace game
