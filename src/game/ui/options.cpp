#include "game/ui/options.h"

#include "game/core/media.h"
#include "game/core/util.h"
#include "game/save/saveload.h"
#include "game/ui/menus.h"
#include "game/ui/tutorial.h"

namespace game {
namespace {

// Icon frames of sOptionIcons.
enum Icon { kSaveIcon = 0, kSavedIcon, kSoundOn, kSoundOff, kMusicOn, kMusicOff, kResetIcon };

// The rows' places from the panel's centre.
constexpr double kRowX = -37, kResetX = -35;
constexpr double kSaveY = -60, kSoundY = -15, kMusicY = 31, kResetY = 75;
// The label starts this far right of the icon's centre.
constexpr double kLabelGap = 16;
constexpr eng::Color kResetRed{255, 64, 52};

// A row's picture, still (the frame says its state), with the row's press area over the icon
// and its label.
void dress(eng::Entity& row, int frame) {
  row.sprite = pics().sOptionIcons;
  row.mask = pics().sOptionRowMask;
  row.image_speed = 0;
  row.image_index = frame;
}

// Keeps the row beside the options panel's centre, just in front of the panel: at the end of the
// frame, from the view as drawn (the reset row comes before the panel in the frame's order, so
// it goes by the panel's place across rather than by its x).
void follow(eng::Entity& row, double dx, double dy) {
  const oMenuOptions* p = row.world().first<oMenuOptions>();
  if (!p) return;
  row.x = oMenuparent::middle_x(row.world()) + dx;
  row.y = p->y + dy;
  row.depth = p->depth - 1;
}

void draw_row(eng::Entity& row, const std::string& label, double scale, eng::Color color) {
  row.draw_self();
  eng::TextStyle st;
  st.valign = eng::VAlign::Middle;
  st.xscale = st.yscale = scale;
  st.color = color;
  st.alpha = row.image_alpha;
  row.world().canvas().text(gs().fontbig2, row.x + kLabelGap, row.y, label, st);
}

const char* switch_word(double on) {
  return on == 1 ? "ON" : "OFF";
}

}  // namespace

const std::vector<SoundLevel>& sound_levels() {
  static const std::vector<SoundLevel> levels = {
      {"pickup", 0.3},       {"plantplant", 0.5},   {"merge2", 0.5},      {"merge3", 0.5},
      {"sale", 0.5},         {"menuclose1", 0.5},   {"boss_sold", 0.5},   {"foodunlock", 0.5},
      {"transition1", 0.75}, {"transition3", 0.75}, {"ambience", 1},      {"scoin1", 1},
      {"scoin2", 1},         {"scoin3", 1},         {"scoin4", 1},        {"box1", 1},
      {"box2", 1},           {"buyland1", 1},       {"buyland2", 1},      {"errorbuy", 1},
      {"purchase2", 1},      {"purchase3", 1},      {"clickpop1", 1},     {"bosssound2", 1},
      {"Poof", 1},           {"landbuyopen", 1},    {"plantsellopen", 1}, {"chestsound", 1},
      {"chestunlock", 1},    {"chestopen", 1},      {"SpinTick", 1},      {"prize1", 1},
      {"prize2", 1},         {"SpinStart", 1},
  };
  return levels;
}

// The options panel makes its rows when it is created (the reset row comes with the farm
// controller).
void oMenuOptions::on_create() {
  oMenuparent::on_create();
  eng::World& w = world();
  w.create<oSave>(x + kRowX, y + kSaveY);
  w.create<oSound>(x + kRowX, y + kSoundY);
  w.create<oMusic>(x + kRowX, y + kMusicY);
}

// ---------------------------------------------------------------- SAVE GAME

void oSave::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("saved", saved);
}

void oSave::on_create() {
  dress(*this, kSaveIcon);
}

void oSave::on_end_step() {
  follow(*this, kRowX, kSaveY);
}

void oSave::on_step() {
  image_index = saved == 1 ? kSavedIcon : kSaveIcon;
}

void oSave::on_press() {
  if (saved != 0) return;
  request_save(world());
  saved = 1;
  set_timer(1, kConfirm);
}

void oSave::on_timer(int n) {
  if (n == 1) saved = 0;
}

void oSave::on_draw() {
  draw_row(*this, saved == 1 ? "SAVED!" : "SAVE GAME", 0.7, eng::kWhite);
}

// ---------------------------------------------------------------- SOUND

void oSound::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("word", word);
}

void oSound::on_create() {
  dress(*this, kSoundOn);
  // The table's sounds by handle, found once.
  const eng::Assets& a = world().assets();
  for (const SoundLevel& l : sound_levels()) levels_.emplace_back(a.sound(l.name), l.volume);
}

void oSound::on_end_step() {
  follow(*this, kRowX, kSoundY);
}

void oSound::on_step() {
  const bool on = gs().sound == 1;
  eng::Mixer& m = world().audio();
  for (const auto& [s, volume] : levels_)
    if (s) m.set_volume(s, on ? volume : 0);
  word = switch_word(gs().sound);
  image_index = on ? kSoundOn : kSoundOff;
}

void oSound::on_press() {
  gs().sound = gs().sound == 1 ? 0 : 1;
}

void oSound::on_draw() {
  draw_row(*this, "SOUND: " + word, 0.7, eng::kWhite);
}

// ---------------------------------------------------------------- MUSIC

void oMusic::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("word", word);
}

void oMusic::on_create() {
  dress(*this, kMusicOn);
}

void oMusic::on_end_step() {
  follow(*this, kRowX, kMusicY);
}

void oMusic::on_step() {
  const bool on = gs().music == 1;
  eng::Mixer& m = world().audio();
  // The tracks play on at volume 0, so switching back resumes the one that runs.
  for (eng::SoundId s : {sfx().music1, sfx().music2, sfx().bgm})
    if (s) m.set_volume(s, on ? kVolume : 0);
  word = switch_word(gs().music);
  image_index = on ? kMusicOn : kMusicOff;
}

void oMusic::on_press() {
  gs().music = gs().music == 1 ? 0 : 1;
}

void oMusic::on_draw() {
  draw_row(*this, "MUSIC: " + word, 0.7, eng::kWhite);
}

// ---------------------------------------------------------------- RESET GAME

void oReset::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("msg", msg);
}

void oReset::on_create() {
  dress(*this, kResetIcon);
}

void oReset::on_end_step() {
  follow(*this, kResetX, kResetY);
}

void oReset::on_press() {
  eng::Dialogs* d = world().platform().dialogs;
  if (d) msg = d->ask(kQuestion);
}

void oReset::on_async(const eng::AsyncEvent& e) {
  const auto id = e.find("id"), status = e.find("status");
  if (id == e.end() || status == e.end() || msg < 0) return;
  if (id->second != std::to_string(msg)) return;
  if (status->second != "1" && status->second != "true") return;
  reset_game();
}

void oReset::reset_game() {
  eng::World& w = world();
  if (eng::Storage* s = w.platform().storage)
    for (const char* f : {kPlantsFile, kPlotsFile, kSettingsFile}) s->remove(f);
  // Nothing may write the farm back before the restart: an autosave due later in this frame, or
  // the save of a suspend notice, would bring the deleted farm back.
  for (auto& sl : w.all<oSaveLoad>()) sl.destroy();
  if (oTutorial* t = w.first<oTutorial>()) {
    eng::Canvas& c = w.canvas();
    if (c.layer_exists(t->surf)) {
      c.set_target(t->surf);
      c.clear_target(eng::kBlack, 0);
      c.set_target(0);
      c.layer_free(t->surf);
    }
    t->surf = 0;
    t->destroy();
  }
  if (eng::AdService* ads = w.platform().ads) ads->banner_hide();
  w.restart();
}

void oReset::on_draw() {
  draw_row(*this, "RESET GAME", 0.6, kResetRed);
}

}  // namespace game
