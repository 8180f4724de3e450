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

// No farm holds more than the room's cells (43 x 14), so no save file has more records; a file
// over its size bound is damage, and no more of it is read. The settings file the game writes
// is under a kilobyte.
constexpr size_t kMostRecords = 43 * 14;
constexpr size_t kMostRecordsFileBytes = 4 << 20;
constexpr size_t kMostSettingsFileBytes = 16 << 10;
// The records file's nesting: the document, "ROOT", a record.
constexpr int kRecordsFileDepth = 3;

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

// Whether the JSON text nests deeper than `most` arrays and objects (strings skipped): checked
// before parsing, so a file of brackets costs one pass and no memory.
bool nests_deeper(const std::string& text, int most) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A file's text when it is there, within its bound; nothing for a missing file. `bad` says the
// file is there but cannot be used.
std::optional<std::string> read_bounded(eng::Storage& s, const char* name, size_t bound, bool& bad) {
  bad = false;
  if (!s.exists(name)) return std::nullopt;
  std::optional<std::string> data = s.read_at_most(name, bound);
  bad = !data || data->size() > bound;
  if (bad) return std::nullopt;
  return data;
}

// The records of a JSON save file and its text, or nothing when it is missing or cannot be used
// (it does not parse, is too large or too deep, or holds more records than a farm can); an
// unusable one is kept aside first, so the next save does not destroy what it held.
struct RecordsFile {
  eng::Json records;
  std::string text;
};
std::optional<RecordsFile> load_records(eng::Storage& s, const char* name) {
  bool bad = false;
  std::optional<std::string> text = read_bounded(s, name, kMostRecordsFileBytes, bad);
  if (text) {
    std::string json = *text;
    const size_t zero = json.find('\0');
    if (zero != std::string::npos) json.resize(zero);
    if (!nests_deeper(json, kRecordsFileDepth)) {
      eng::Json doc = eng::Json::parse(json, nullptr, /*allow_exceptions=*/false);
      if (doc.is_object()) {
        auto it = doc.find("ROOT");
        if (it != doc.end() && it->is_array() && it->size() <= kMostRecords)
          return RecordsFile{std::move(*it), std::move(*text)};
      }
    }
    bad = true;
  }
  if (bad) keep_aside(s, name);
  return std::nullopt;
}

// The loading below creates a plant or a plot at the cell part's first two numbers.
static_assert(kCellRecord[0].member == &eng::Entity::x && kCellRecord[1].member == &eng::Entity::y);

// The numbers of one part of a record, each clamped into its range; nothing when one is missing
// or is not a finite number.
template <class K, size_t N>
std::optional<std::array<double, N>> read_part(const eng::Json& rec,
                                               const std::array<RecordMember<K>, N>& part) {
  std::array<double, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const std::optional<double> v = eng::json_real(rec, part[i].key);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    out[i] = part[i].range.clamp(*v);
  }
  return out;
}

template <class K, size_t N>
void assign(K& e, const std::array<RecordMember<K>, N>& part, const std::array<double, N>& values) {
  for (size_t i = 0; i < N; ++i) e.*part[i].member = values[i];
}

// A value that is not finite would be written as null and lose the record: it is written as the
// member's value on a new entity instead.
template <class K, size_t N, class Value>
void write_part(eng::Json& r, const std::array<RecordMember<K>, N>& part, Value&& value) {
  for (const RecordMember<K>& m : part) {
    const double v = value(m);
    r[m.key] = number(std::isfinite(v) ? v : m.fallback);
  }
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
    // A plant in the finger is saved where it was picked up from.
    write_part(r, kCellRecord, [&p](const RecordMember<eng::Entity>& m) {
      if (p.drag == 1 && m.member == &eng::Entity::x) return p.xpre;
      if (p.drag == 1 && m.member == &eng::Entity::y) return p.ypre;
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
    // The moment of writing, not the field: the next load counts the time away from it. A value
    // that is not finite is written as its load default.
    const double v = m == &GameState::timesaved ? now : g.*m;
    ini.set_real(kSettingsSection, r.name, std::isfinite(v) ? v : r.load.at(now));
  }
  return ini;
}

namespace {

// The first "<name>.bad-<n>" that takes the file: a name already used (a file, a folder, anything
// that refuses it) is passed over, so no earlier copy is replaced and none is given up on.
template <class Put>
std::optional<std::string> next_free_aside(eng::Storage& storage, const std::string& name, Put&& put) {
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = name + ".bad-" + std::to_string(n);
    if (storage.exists(aside)) continue;
    if (put(aside)) return aside;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> keep_aside(eng::Storage& storage, const std::string& name) {
  if (!storage.exists(name)) return std::nullopt;
  return next_free_aside(storage, name, [&](const std::string& aside) { return storage.rename(name, aside); });
}

std::optional<std::string> keep_copy_aside(eng::Storage& storage, const std::string& name,
                                           const std::string& data) {
  // The same file loaded again before a save (the game closed at once) is kept once.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = name + ".bad-" + std::to_string(n);
    if (!storage.exists(aside)) break;
    if (storage.read_at_most(aside, data.size()) == data) return aside;
  }
  return next_free_aside(storage, name,
                         [&](const std::string& aside) { return storage.write_atomic(aside, data); });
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

  // What an interrupted save left behind.
  if (storage) storage->remove_leftovers();

  // 1. Plants: their creation rules run first, then the record's values go over them. A file
  // with any record that cannot be used is kept aside first, whole, before the next save writes
  // the farm without it.
  if (storage) {
    if (std::optional<RecordsFile> f = load_records(*storage, kPlantsFile)) {
      bool skipped = false;
      for (const eng::Json& rec : f->records) {
        const eng::KindInfo* k = plant_kind(rec);
        const auto cell = k ? read_part(rec, kCellRecord) : std::nullopt;
        const auto own = cell ? read_part(rec, kPlantRecord) : std::nullopt;
        auto* p = own ? static_cast<oFood*>(w.create(*k, (*cell)[0], (*cell)[1])) : nullptr;
        if (!p) {
          skipped = true;
          continue;
        }
        assign<eng::Entity>(*p, kCellRecord, *cell);
        assign(*p, kPlantRecord, *own);
      }
      if (skipped) keep_copy_aside(*storage, kPlantsFile, f->text);
    }
  }

  // 2. Plots: a usable plots file replaces the starting plots, even when it holds none; one whose
  // records are all unusable is an unusable file, and the starting plots stay.
  if (storage) {
    if (std::optional<RecordsFile> f = load_records(*storage, kPlotsFile)) {
      struct Plot {
        const eng::KindInfo* kind;
        std::array<double, kCellRecord.size()> cell;
      };
      std::vector<Plot> plots;
      plots.reserve(f->records.size());
      for (const eng::Json& rec : f->records) {
        const eng::KindInfo* k = plot_kind(rec);
        const auto cell = k ? read_part(rec, kCellRecord) : std::nullopt;
        if (cell) plots.push_back({k, *cell});
      }
      if (plots.empty() && !f->records.empty()) {
        keep_aside(*storage, kPlotsFile);
      } else {
        for (oSoil* p : w.all<oSoil>().to_vector()) p->destroy();
        size_t made = 0;
        for (const Plot& pl : plots) {
          eng::Entity* p = w.create(*pl.kind, pl.cell[0], pl.cell[1]);
          if (!p) continue;
          assign(*p, kCellRecord, pl.cell);
          ++made;
        }
        if (made < f->records.size()) keep_copy_aside(*storage, kPlotsFile, f->text);
      }
    }
  }

  // The settings file; one that holds no "savegame" section is no settings file of ours.
  // A file over its size bound is no settings file of ours either.
  std::optional<eng::Ini> ini;
  if (storage) {
    bool bad = false;
    if (std::optional<std::string> text = read_bounded(*storage, kSettingsFile, kMostSettingsFileBytes, bad))
      ini = eng::Ini::parse(*text);
    if (ini && !ini->has_section(kSettingsSection)) {
      bad = true;
      ini.reset();
    }
    if (bad) keep_aside(*storage, kSettingsFile);
  }
  // A value that is there and finite is clamped into its field's range; anything else takes the
  // load default.
  auto read = [&](const StateRow& r) {
    const double fallback = r.load.at(now);
    if (!ini) return fallback;
    const std::optional<double> v = ini->get_real(kSettingsSection, r.name);
    return v && std::isfinite(*v) ? r.range.clamp(*v) : fallback;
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
  // The chest's moment likewise: one later than now would withhold the chest for as long as the
  // clock was set back, so it counts as now.
  g.lastchest = std::min(g.lastchest, now);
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

// The files' texts as they are written: JSON with one zero byte after it, and the settings.
std::pair<std::string, std::string> oSaveLoad::plants_file() const {
  return {kPlantsFile, eng::json_text(plants_document(world())) + std::string(1, '\0')};
}

std::pair<std::string, std::string> oSaveLoad::plots_file() const {
  return {kPlotsFile, eng::json_text(plots_document(world())) + std::string(1, '\0')};
}

std::pair<std::string, std::string> oSaveLoad::settings_file() const {
  return {kSettingsFile, settings_document(world().now()).write()};
}

// The files of one save are written together: all of them flushed first, then put in place one
// right after another, so a crash can hardly leave files from two saves.
bool oSaveLoad::write(const std::vector<std::pair<std::string, std::string>>& files) {
  eng::Storage* s = world().platform().storage;
  return s && s->write_atomic_all(files);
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
      note(write({plants_file(), settings_file()}));
    }
    set_timer(0, kAutosave);
  } else if (n == 1) {
    if (!gate_tutorial(w)) note(write({plots_file()}));
  }
}

void oSaveLoad::on_step() {
  // The platform's notice that the game goes to the background holds for one frame.
  if (world().os_paused()) save_all();
}

void oSaveLoad::save_all() {
  if (gate_tutorial(world())) return;
  note(write({plants_file(), plots_file(), settings_file()}));
}

}  // namespace game
