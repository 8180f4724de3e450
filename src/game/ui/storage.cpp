#include "game/ui/storage.h"

#include <string>

#include "engine/render/canvas.h"
#include "game/core/media.h"
#include "game/market/counters.h"
#include "game/ui/menus.h"

namespace game {

namespace {

// Rows, from the panel's centre: six rows of four, 40 apart, and the last two cells below.
constexpr double kRows[7] = {-90, -50, -10, 30, 70, 110, 150};

}  // namespace

double oStorageFood::column_of(int number) {
  if (number > 24) return kColumns[number == 25 ? 1 : 2];
  return kColumns[(number - 1) % 4];
}

double oStorageFood::row_of(int number) {
  return kRows[(number - 1) / 4];
}

void create_storage_cells(eng::World& w) {
  const eng::ViewRect& v = w.view();
  for (int n = 1; n <= kCrops; ++n) {
    auto& c = w.create<oStorageFood>(v.x, v.y);
    c.number = n;
    c.xx = v.w / 2 + oStorageFood::column_of(n);
    c.image_index = crop_frame(n);
  }
}

void oStorageFood::on_create() {
  sprite = pics().sStorageFood;
  image_speed = 0;
  image_xscale = image_yscale = kScale;
}

void oStorageFood::on_step() {
  const double* s = gs().stock(CropId(number));
  plant = s ? *s : 0;
}

// The cell rides on the panel, placed from the view as it is drawn.
void oStorageFood::on_end_step() {
  auto& w = world();
  x = w.view().x + xx;
  const CropId c = CropId(number);
  if (const oMenuStorage* panel = w.first<oMenuStorage>()) {
    y = panel->y + row_of(c);
    // In front of the panel; a lower row in front of the one above it.
    depth = panel->depth - 1 - (row_of(c) + 100) / 1000;
  }
}

void oStorageFood::on_draw() {
  if (!sprite) return;
  auto& w = world();
  auto& c = w.canvas();
  const double a = image_alpha;
  if (number > gs().foodunlocked) {
    c.sprite_silhouette(sprite, image_index, x, y, 1.3, 1.3, 0, eng::kBlack, 0.3 * a);
    return;
  }
  c.sprite_silhouette(sprite, image_index, x, y + 5, 2.2, 2.2, 0, eng::kBlack, 0.3 * a);
  c.sprite_ext(sprite, image_index, x, y, kScale, kScale, 0, eng::kWhite, a);
  const eng::Font& f = gs().font1;
  if (!f.valid()) return;
  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.color = eng::kBlack;
  st.alpha = 0.3 * a;
  const std::string n = counter_text(plant);
  c.text(f, x, y + 13, n, st);
  st.color = eng::kWhite;
  st.alpha = a;
  c.text(f, x, y + 10, n, st);
}

void oStorageFood::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("number", number);
  v("xx", xx);
  v("plant", plant);
}

}  // namespace game
