#include "game/ui/menus.h"

#include "engine/render/canvas.h"
#include "game/core/gates.h"
#include "game/core/util.h"
#include "game/market/customer.h"
#include "game/shop/tray.h"
#include "game/ui/storage.h"
#include "game/ui/tutorial.h"

namespace game {

namespace {

// What the three panels do differently: where they rest, where their title and close mark go,
// and the picture each wears unless its own kind gives it another.
struct PanelLook {
  double open_dy;        // open height: the view's middle + this
  bool from_above;       // closed above the view (else below it)
  double closed_margin;  // beyond the view's edge, past half the picture's height
  double title_dy;       // title's top from the top edge (negative: above it)
  double close_dx;       // close mark in from the right edge
  bool close_on_top;     // close mark on the top edge (else close_dy from the centre)
  double close_dy;
  eng::SpriteId (*picture)();
};

eng::SpriteId options_picture() {
  return pics().sMenuOptions;
}
eng::SpriteId storage_picture() {
  return pics().sMenuStorage;
}
eng::SpriteId shop_picture() {
  return pics().sMenuShop;
}

constexpr PanelLook kOptionsLook{0, true, 0, -10, 17, true, 0, options_picture};
constexpr PanelLook kStorageLook{-20, false, 8, 39, 19, false, -123, storage_picture};
constexpr PanelLook kShopLook{64, false, 10, -8, 21, true, 0, shop_picture};

const PanelLook& look_of(const oMenuparent& p) {
  if (p.kind().is_a(oMenuOptions::static_kind())) return kOptionsLook;
  if (p.kind().is_a(oMenuStorage::static_kind())) return kStorageLook;
  return kShopLook;
}

const oButtonsTray2* button_tray(const eng::World& w) {
  return w.first<oButtonsTray2>();
}

void play_open_sounds(eng::World& w) {
  // One of the two menu-opening sounds, started twice at once (each is made at half loudness
  // for it), and the pop every button makes.
  const eng::SoundId s = w.rng().choose({sfx().landbuyopen, sfx().plantsellopen});
  play_sound(w, s);
  play_sound(w, s);
  play_sound(w, sfx().clickpop1);
}

}  // namespace

// ---------------------------------------------------------------- buttons

void oButton::on_create() {
  sprite = picture_of();
  image_speed = 0;
  depth = kDepth;
  place();
}

void oButton::on_step() {
  auto& w = world();
  const oTutorial* t = w.first<oTutorial>();
  visible = !(t && t->stage < 6) && gs().landbuying == kModeNormal;
  image_index = open == 1 ? 1 : 0;
  image_xscale = image_yscale = scale;
}

// The panel learns of its button's wish here, at the end of the frame: so the press that opens
// a panel is never taken by that panel as a press outside it. The button takes its place here
// too, from the view as it is drawn.
void oButton::on_end_step() {
  place();
  const eng::KindInfo* k = panel_kind();
  if (!k) return;
  for (auto& e : world().all_of(*k)) static_cast<oMenuparent&>(e).open = open;
}

void oButton::on_timer(int n) {
  if (n == 0) opentut = 1;
}

// The order of one press that lands on a menu button while another panel is open: the engine
// hands a press to the entities under the pointer (on_press, here) before it hands it to every
// entity (on_global_press, the open panel's press-outside rule). So the button still sees
// `shade` at 1 and refuses, and the press only closes the open panel; opening another panel
// takes a second tap. We keep this order on purpose: with a panel open the whole farm, its
// buttons included, lies dimmed behind it, and a tap on the dimmed farm is how a player puts
// the panel away. A tap meant to dismiss the storage panel that lands on the shop button beside
// the storage button would otherwise open the shop.
void oButton::on_press() {
  try_open();
}

bool oButton::try_open() {
  auto& w = world();
  if (!allowed(w, Action::OpenPanel) || open != 0 || !panel_kind()) return false;
  const oTutorial* t = w.first<oTutorial>();
  // During the tutorial a button opens only at the stage that shows it.
  if (t && (tutorial_stage() == 0 || t->stage != tutorial_stage())) return false;
  play_open_sounds(w);
  open = 1;
  dim_farm(w, true);
  // The shop opened at its tutorial stage: the tutorial moves on a moment later (opentut).
  if (t && kind().is_a(oShop::static_kind())) set_timer(0, kOpentutFrames);
  return true;
}

void oButton::on_draw() {
  if (!sprite) return;
  auto& c = world().canvas();
  c.sprite_silhouette(sprite, image_index, x, y + 2, scale, scale, 0, eng::kBlack,
                      0.4 * image_alpha);
  c.sprite_ext(sprite, image_index, x, y, scale, scale, 0, eng::kWhite, image_alpha);
}

void oButton::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("opentut", opentut);
  v("scale", scale);
}

const eng::KindInfo* oOptions::panel_kind() const {
  return &oMenuOptions::static_kind();
}
const eng::KindInfo* oShop::panel_kind() const {
  return &oMenuShop::static_kind();
}
const eng::KindInfo* oStorage::panel_kind() const {
  return &oMenuStorage::static_kind();
}

eng::SpriteId oOptions::picture_of() const {
  return pics().sButtonOptions;
}
eng::SpriteId oShop::picture_of() const {
  return pics().sButtonShop;
}
eng::SpriteId oStorage::picture_of() const {
  return pics().sButtonStorage;
}

// The top-right corner, 20 in from the right edge and 32 below the top. On a narrow view the
// customer row reaches the corner (the last customer's order would lie under the button); the
// button then rises just clear of the orders, into the strip above them, where the row never
// comes. The places of the desktop's view are kept wherever the row leaves room.
void oOptions::place() {
  const eng::ViewRect& v = world().view();
  x = v.x + v.w - 20;
  y = v.y + 32;
  if (meets_customer_row(*this)) y += customer_row_box(v).top - 1 - bbox().bottom;
}

void oShop::place() {
  if (const oButtonsTray2* t = button_tray(world())) {
    x = t->x - 38;
    y = t->y - 14;
  }
}

void oStorage::place() {
  if (const oButtonsTray2* t = button_tray(world())) {
    x = t->x - 16;
    y = t->y - 16;
  }
}

void oStorage::on_press() {
  oButton::on_press();
  // Whatever the press did: at the storage stage each press starts the tutorial's wait again,
  // after which it closes the panel itself.
  if (oTutorial* t = world().first<oTutorial>(); t && t->stage == 7) t->start_storage_wait();
}

// ---------------------------------------------------------------- panels

double oMenuparent::half_height() const {
  const eng::Picture* p = picture();
  return p ? p->h / 2.0 : 0;
}

double oMenuparent::top_edge() const {
  const eng::Picture* p = picture();
  return p ? y - p->yorig * image_yscale : y;
}

double oMenuparent::right_edge() const {
  const eng::Picture* p = picture();
  return p ? x + (p->w - p->xorig) * image_xscale : x;
}

void oMenuparent::set_resting_heights() {
  const PanelLook& k = look_of(*this);
  const eng::ViewRect& v = world().view();
  openy = v.y + v.h / 2 + k.open_dy;
  closey = k.from_above ? v.y - half_height() : v.y + v.h + half_height() + k.closed_margin;
}

double oMenuparent::middle_x(eng::World& w) {
  return w.view().x + w.view().w / 2;
}

void oMenuparent::on_create() {
  auto& w = world();
  if (!sprite) sprite = look_of(*this).picture();
  image_speed = 0;
  depth = kDepth;
  set_resting_heights();
  x = middle_x(w);
  y = closey;
  open = 0;
  auto& mark = w.create<oClose>(x, y);
  mark.depth = kDepth - 1.5;
  close_mark = mark.id();
}

void oMenuparent::on_step() {
  // The closed height follows the picture the panel wears (a kind may dress its panel after
  // this rule's creation); a closed panel keeps resting there.
  const bool at_closed = y == closey;
  set_resting_heights();
  if (at_closed) y = closey;

  // A slide starts only from a resting height, so a panel in motion finishes its slide before
  // it answers a change of `open`.
  if (open == 1 && y == closey)
    tween(y, closey, openy, kSlideFrames, eng::Ease::OutExpo);
  else if (open == 0 && y == openy)
    tween(y, openy, closey, kSlideFrames, eng::Ease::OutExpo);
}

void oMenuparent::on_end_step() {
  // Across, the panel keeps to the view's middle as the view is drawn; the close mark follows.
  x = middle_x(world());
  auto* mark = world().get<oClose>(close_mark);
  if (!mark) return;
  const PanelLook& k = look_of(*this);
  mark->x = right_edge() - k.close_dx;
  mark->y = k.close_on_top ? top_edge() : y + k.close_dy;
  mark->image_alpha = image_alpha;
}

void oMenuparent::on_draw() {
  // The title belongs to the picture: a panel without one (its kind has not dressed it) shows
  // nothing, rather than a title with nothing under it.
  if (!sprite) return;
  draw_self();
  const eng::Font& f = gs().fontbig;
  if (!f.valid()) return;
  // The title hangs from its height: so a closed shop panel, resting 10 below the view, keeps
  // its title (8 above its top edge) out of sight too.
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.alpha = image_alpha;
  world().canvas().text(f, x, top_edge() + look_of(*this).title_dy, menu_name, st);
}

void oMenuparent::on_global_press() {
  auto& w = world();
  if (open != 1) return;
  const double mx = w.mouse_x(), my = w.mouse_y();
  // The close mark hides the corner of the picture it sits on: a press on it is a press outside
  // the panel, so the mark closes the panel wherever on it the finger lands.
  const auto* mark = w.get<oClose>(close_mark);
  if (hit(mx, my) && !(mark && mark->visible && mark->hit(mx, my))) return;
  oTutorial* t = w.first<oTutorial>();
  // While the tutorial runs only the storage panel, which it shows, closes this way.
  const bool storage = kind().is_a(oMenuStorage::static_kind());
  if (t && !storage) return;
  open = 0;
  close_menus(w);
  dim_farm(w, false);
  play_sound(w, sfx().menuclose1);
  play_sound(w, sfx().clickpop1);
  if (t) t->stage = 8;
}

void oMenuparent::on_destroy() {
  if (auto* mark = world().get<oClose>(close_mark)) mark->destroy();
}

void oMenuparent::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("open", open);
  v("menu_name", menu_name);
  v("openy", openy);
  v("closey", closey);
  v("close", close_mark);
}

void oMenuShop::describe(eng::FieldVisitor& v) {
  oMenuparent::describe(v);
  v("spiral", spiral);
  v("rot", rot);
}

void oMenuStorage::on_create() {
  oMenuparent::on_create();
  create_storage_cells(world());
}

void oMenuStorage::on_destroy() {
  oMenuparent::on_destroy();
  for (auto& c : world().all<oStorageFood>()) c.destroy();
}

// ---------------------------------------------------------------- the close mark

void oClose::on_create() {
  sprite = pics().sClose;
  image_speed = 0;
}

void oClose::on_draw() {
  if (!sprite) return;
  auto& c = world().canvas();
  if (image_alpha - 0.6 > 0)
    c.sprite_silhouette(sprite, image_index, x, y + 4, image_xscale, image_yscale, 0, eng::kBlack,
                        image_alpha - 0.6);
  draw_self();
}

}  // namespace game
