#include "game/save/saveload.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "engine/datetime.h"
#include "game/core/gates.h"
#include "game/farm/crop_kinds.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/market/customer.h"
#include "game/save/records.h"

namespace game {

namespace {

// Values beyond this size are taken for damage, not for a farm.
constexpr double kLargest = 1e9;

bool usable(std::optional<double> v) { return v && std::isfinite(*v) && std::fabs(*v) <= kLargest; }

// Whole numbers are written as JSON integers, so the files read as plainly as the farm is.
eng::Json number(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return eng::Json(int64_t(v));
  return eng::Json(v);
}

// A saved value's row, found by its member.
const StateRow& saved_row(double GameState::*m) {
  for (const StateRow& r : state_record())
    if (r.saved && r.number() == m) return r;
  std::abort();  // every saved member has a row
}

// A JSON save file, or nothing when it is missing or cannot be used; an unusable one is kept
// aside first, so the next save does not destroy what it held.
std::optional<eng::Json> load_records(eng::Storage& s, const char* name) {
  if (!s.exists(name)) return std::nullopt;
  std::optional<eng::Json> doc = eng::load_json_from_file(s, name);
  if (doc && doc->is_object()) {
    auto it = doc->find("ROOT");
    if (it != doc->end() && it->is_array()) return std::move(*it);
  }
  keep_aside(s, name);
  return std::nullopt;
}

// The loading below creates a plant or a plot at the cell part's first two numbers.
static_assert(kCellRecord[0].member == &eng::Entity::x && kCellRecord[1].member == &eng::Entity::y);

// The numbers of one part of a record; nothing when one is missing or unusable.
template <class K, size_t N>
std::optional<std::array<double, N>> read_part(const eng::Json& rec,
                                               const std::array<RecordMember<K>, N>& part) {
  std::array<double, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const std::optional<double> v = eng::json_real(rec, part[i].key);
    if (!usable(v)) return std::nullopt;
    out[i] = *v;
  }
  return out;
}

template <class K, size_t N>
void assign(K& e, const std::array<RecordMember<K>, N>& part, const std::array<double, N>& values) {
  for (size_t i = 0; i < N; ++i) e.*part[i].member = values[i];
}

template <class K, size_t N, class Value>
void write_part(eng::Json& r, const std::array<RecordMember<K>, N>& part, Value&& value) {
  for (const RecordMember<K>& m : part) r[m.key] = number(value(m));
}

// A record begins with its kind's name.
eng::Json record(const eng::Entity& e) {
  eng::Json r = eng::Json::object();
  r["obj"] = e.kind().name;
  return r;
}

eng::Json document(eng::Json root) {
  eng::Json doc = eng::Json::object();
  doc["ROOT"] = std::move(root);
  return doc;
}

// Plants come back only as one of the crop kinds.
const eng::KindInfo* plant_kind(const eng::Json& rec) {
  const std::optional<std::string> obj = eng::json_string(rec, "obj");
  if (!obj) return nullptr;
  const std::optional<CropId> c = crop_by_kind(*obj);
  return c ? crop_kind(*c) : nullptr;
}

const eng::KindInfo* plot_kind(const eng::Json& rec) {
  const std::optional<std::string> obj = eng::json_string(rec, "obj");
  if (!obj) return nullptr;
  for (const eng::KindInfo* k : {&oSoil::static_kind(), &oSoilempty::static_kind()})
    if (*obj == k->name) return k;
  return nullptr;
}

}  // namespace

std::span<const char* const> settings_keys() {
  static const std::vector<const char*> keys = [] {
    std::vector<const char*> k;
    for (const StateRow& r : state_record())
      if (r.saved) k.push_back(r.name);
    return k;
  }();
  return keys;
}

eng::Json plants_document(const eng::World& w) {
  eng::Json root = eng::Json::array();
  for (auto& p : w.all<oFood>()) {
    // A bare oFood names no crop and could not come back.
    if (!crop_by_kind(p.kind().name)) continue;
    eng::Json r = record(p);
    // A plant in the finger is saved where it was picked up from. Either place is written as
    // the cell the plant settles on when still (it may be in a hop, a bounce or a slide), so
    // the file never holds a plant between cells.
    write_part(r, kCellRecord, [&p](const RecordMember<eng::Entity>& m) {
      if (m.member == &eng::Entity::x) return snap32(p.drag == 1 ? p.xpre : p.x);
      if (m.member == &eng::Entity::y) return snap32(p.drag == 1 ? p.ypre : p.y);
      return p.*m.member;
    });
    write_part(r, kPlantRecord, [&p](const RecordMember<oFood>& m) { return p.*m.member; });
    root.push_back(std::move(r));
  }
  return document(std::move(root));
}

eng::Json plots_document(const eng::World& w) {
  eng::Json root = eng::Json::array();
  for (auto& p : w.all<oSoil>()) {
    eng::Json r = record(p);
    write_part(r, kCellRecord, [&p](const RecordMember<eng::Entity>& m) { return p.*m.member; });
    root.push_back(std::move(r));
  }
  return document(std::move(root));
}

eng::Ini settings_document(double now) {
  GameState& g = gs();
  eng::Ini ini;
  for (const StateRow& r : state_record()) {
    if (!r.saved) continue;
    const double GameState::*m = r.number();
    // The moment of writing, not the field: the next load counts the time away from it.
    ini.set_real(kSettingsSection, r.name, m == &GameState::timesaved ? now : g.*m);
  }
  return ini;
}

std::optional<std::string> keep_aside(eng::Storage& storage, const std::string& name) {
  for (int n = 1; n < 100000; ++n) {
    const std::string aside = name + ".bad-" + std::to_string(n);
    if (storage.exists(aside)) continue;
    if (storage.rename(name, aside)) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- the controller

void oSaveLoad::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("savefailed", savefailed);
}

void oSaveLoad::on_create() {
  set_timer(0, 1);
  load();
}

void oSaveLoad::load() {
  eng::World& w = world();
  eng::Storage* storage = w.platform().storage;
  GameState& g = gs();
  const double now = w.now();

  // 1. Plants: their creation rules run first, then the record's values go over them.
  if (storage) {
    if (std::optional<eng::Json> recs = load_records(*storage, kPlantsFile)) {
      for (const eng::Json& rec : *recs) {
        const eng::KindInfo* k = plant_kind(rec);
        const auto cell = k ? read_part(rec, kCellRecord) : std::nullopt;
        const auto own = cell ? read_part(rec, kPlantRecord) : std::nullopt;
        if (!own) continue;
        auto* p = static_cast<oFood*>(w.create(*k, (*cell)[0], (*cell)[1]));
        if (!p) continue;
        assign<eng::Entity>(*p, kCellRecord, *cell);
        assign(*p, kPlantRecord, *own);
      }
    }
  }

  // 2. Plots: a usable plots file replaces the starting plots, even when it holds none.
  if (storage) {
    if (std::optional<eng::Json> recs = load_records(*storage, kPlotsFile)) {
      for (oSoil* p : w.all<oSoil>().to_vector()) p->destroy();
      for (const eng::Json& rec : *recs) {
        const eng::KindInfo* k = plot_kind(rec);
        const auto cell = k ? read_part(rec, kCellRecord) : std::nullopt;
        if (!cell) continue;
        eng::Entity* p = w.create(*k, (*cell)[0], (*cell)[1]);
        if (p) assign(*p, kCellRecord, *cell);
      }
    }
  }

  // The settings file; one that holds no "savegame" section is no settings file of ours.
  std::optional<eng::Ini> ini;
  if (storage && storage->exists(kSettingsFile)) {
    ini = eng::load_ini_from_file(*storage, kSettingsFile);
    if (ini && !ini->has_section(kSettingsSection)) {
      keep_aside(*storage, kSettingsFile);
      ini.reset();
    }
  }
  auto read = [&](const StateRow& r) {
    const double fallback = r.load.at(now);
    if (!ini) return fallback;
    const std::optional<double> v = ini->get_real(kSettingsSection, r.name);
    return usable(v) ? *v : fallback;
  };
  auto slot = [](const StateRow& r) {
    for (int n = 1; n <= 5; ++n)
      if (slot_crop(n) == &(gs().*r.number())) return true;
    return false;
  };

  // 3. The slots' crops, then 4. the five customers (their orders follow two frames later).
  for (const StateRow& r : state_record())
    if (r.saved && slot(r)) g.*r.number() = read(r);
  for (int i = 0; i < 5; ++i) w.create<oCustomer>(w.view().x + 44 + 32 * i, -64);

  // 5. Time away. A stored moment later than now (the clock was set back) is no time away.
  g.timesaved = std::min(read(saved_row(&GameState::timesaved)), now);
  g.secondsoffline = std::max(0.0, std::round(eng::seconds_between(g.timesaved, now)));

  // 6. Everything else.
  for (const StateRow& r : state_record())
    if (r.saved && !slot(r) && r.number() != &GameState::timesaved) g.*r.number() = read(r);
  // Crops are unlocked 1 to 26, and 27 after the last boss; anything else would send every
  // customer away as soon as it arrived.
  g.foodunlocked = std::clamp(std::floor(g.foodunlocked), 1.0, double(kCrops + 1));
}

void oSaveLoad::note(bool ok) {
  if (ok) {
    savefailed = 0;
    reported_ = false;
    return;
  }
  savefailed = 1;
  if (reported_) return;
  reported_ = true;
  // One line while the failures last; every later save tries again.
  std::cerr << "Pocket Acres: the farm could not be saved (the save folder cannot be written); "
               "it will be tried again at the next save\n";
}

bool oSaveLoad::write_plants() {
  eng::Storage* s = world().platform().storage;
  return s && eng::save_string_to_file(*s, kPlantsFile, eng::json_text(plants_document(world())));
}

bool oSaveLoad::write_plots() {
  eng::Storage* s = world().platform().storage;
  return s && eng::save_string_to_file(*s, kPlotsFile, eng::json_text(plots_document(world())));
}

bool oSaveLoad::write_settings() {
  eng::Storage* s = world().platform().storage;
  return s && eng::save_ini_to_file(*s, kSettingsFile, settings_document(world().now()));
}

void oSaveLoad::on_timer(int n) {
  eng::World& w = world();
  if (n == 0) {
    if (!gate_tutorial(w)) {
      // A plant that is still sliding home (after a swap or a drop beside the field) is not where
      // it will rest: the plants wait for it a few frames, so the file never puts two on a cell.
      bool sliding = false;
      for (auto& p : w.all<oFood>())
        if (p.drag != 1 && p.moving()) sliding = true;
      if (sliding && settle_wait_ < kSettleWait) {
        ++settle_wait_;
        set_timer(0, 1);
        return;
      }
      settle_wait_ = 0;
      const bool plants = write_plants();
      const bool settings = write_settings();
      note(plants && settings);
    }
    set_timer(0, kAutosave);
  } else if (n == 1) {
    if (!gate_tutorial(w)) note(write_plots());
  }
}

void oSaveLoad::on_step() {
  // The platform's notice that the game goes to the background holds for one frame.
  if (world().os_paused()) save_all();
}

void oSaveLoad::save_all() {
  if (gate_tutorial(world())) return;
  const bool plants = write_plants();
  const bool plots = write_plots();
  const bool settings = write_settings();
  note(plants && plots && settings);
}

}  // namespace game
