#include "game/rewards/boosters.h"

#include "game/core/media.h"

namespace game {

void BoosterBase::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("timer", timer);
  v("minutes", minutes);
  v("seconds", seconds);
  v("time_string", time_string);
  v("selected", selected);
}

// ---- the placeholder look: plate, icon and name, on the shop panel

BoosterBase::Look oDoublePlant::look() const {
  return {kShopDoublePlant, 1, "LVL2 SEEDS"};
}
BoosterBase::Look oGoldBasket::look() const {
  return {kShopGoldBasket, 2, "2X BASKET"};
}

void BoosterBase::on_create() {
  sprite = pics().sShopIcons;  // its icon, on the plate sShopIcons1
  image_index = look().icon;
  image_speed = 0;
  follow_shop_panel(*this, look().at);
}

void BoosterBase::on_end_step() {
  follow_shop_panel(*this, look().at);
}

void BoosterBase::on_draw() {
  eng::Canvas& c = world().canvas();
  if (c.discarding()) return;
  const GameState& g = gs();
  c.sprite_silhouette(sprite, image_index, x, y + 6, 1, 1, 0, eng::kBlack, 0.3);
  c.sprite(pics().sShopIcons1, 0, x, y);
  c.sprite(sprite, image_index, x, y);
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.xscale = st.yscale = 0.6;
  st.color = eng::kBlack;
  st.alpha = 0.3;
  c.text(g.fontbig2, x, y + 16 + 3, look().label, st);
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(g.fontbig2, x, y + 16, look().label, st);
}

}  // namespace game
