/*
 * Checks a running farm against the bounds it must keep and reports each breach as a line of text,
 * so an empty list means none was found. To load a farm, save texts are put into a simulator's
 * memory storage and the simulator is run to the farm room, its clock set back by the time that
 * takes. The round trip joins these parts: it saves a world, loads the texts into a fresh
 * simulator, checks the result and compares a second save with the first. The game-wide state is
 * shared by all simulators, so the order of saving, loading and restoring it matters.
 */
#include "fuzz/farm_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "engine/file_storage.h"
#include "engine/ini.h"
#include "engine/json.h"
#include "game/farm/food.h"
#include "game/farm/soil.h"
#include "game/market/customer.h"
#include "game/save/records.h"
#include "game/save/saveload.h"
#include "game/ui/tutorial.h"

namespace farmcheck {

namespace {

// A file that cannot be opened gives an empty string, which load_game takes to mean that there is
// no such file.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// 17 significant digits tell any two doubles apart, so a value just past a bound is not printed as
// the bound itself.
std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// Collects the numbers of a describe listing that are not finite.
class FiniteVisitor : public eng::FieldVisitor {
 public:
  // Keeps a reference to the list, which must outlive the visitor.
  FiniteVisitor(Problems& out, std::string owner) : out_(out), owner_(std::move(owner)) {}
  void operator()(std::string_view name, double& v) override {
    if (!std::isfinite(v)) out_.push_back(owner_ + "." + std::string(name) + " = " + num(v));
  }
  void operator()(std::string_view, int&) override {}
  void operator()(std::string_view, bool&) override {}
  void operator()(std::string_view, std::string&) override {}
  void operator()(std::string_view, uint32_t&) override {}
  void operator()(std::string_view, uint64_t&) override {}

 private:
  Problems& out_;
  std::string owner_;
};

// The ranges are the record tables' own: what loading clamps a value into.
void check(Problems& out, const std::string& what, double v, const game::Range& r) {
  // Written as a negated "inside" test so that NaN, for which every comparison is false, is
  // reported too. A whole-number range also rejects values such as 2.5 that lie between its ends.
  if (!(v >= r.lo && v <= r.hi) || (r.whole && v != std::floor(v)))
    out.push_back(what + " = " + num(v) + " outside " + num(r.lo) + " .. " + num(r.hi));
}

// A plant or a plot's cell; a plant in the finger or on its way to a cell may be anywhere.
void check_cell(Problems& out, const std::string& what, eng::Entity& e, bool resting) {
  // When the entity is not resting, only image_index is checked and the record's other members are
  // passed over.
  for (const auto& m : game::kCellRecord)
    if (resting || m.member == &eng::Entity::image_index) check(out, what + "." + m.key, e.*m.member, m.range);
}

// The cast is unchecked, so it holds only while the simulator's platform keeps its files in a
// MemoryStorage.
eng::MemoryStorage& memory(sim::Simulator& s) { return static_cast<eng::MemoryStorage&>(s.platform().storage()); }

// Frames from a fresh start until the farm room has begun, the splash skipped.
int frames_to_farm() {
  // Measured once by running a whole simulator with no save files, then reused for the life of the
  // process.
  static const int n = [] {
    sim::SimOptions o;
    o.platform.now = 46000;
    sim::Simulator s(o);
    const uint64_t before = s.world().frame_count();
    to_farm(s);
    return int(s.world().frame_count() - before);
  }();
  return n;
}

}  // namespace

const SaveFiles& golden_farm() {
  static const SaveFiles f = [] {
    const std::string dir = std::string(PA_SOURCE_DIR) + "/tests/golden/farm_save/";
    return SaveFiles{slurp(dir + game::kPlantsFile), slurp(dir + game::kPlotsFile),
                     slurp(dir + game::kSettingsFile)};
  }();
  return f;
}

// Gives up quietly after 400 rounds, so a game that never reaches the farm cannot hang the caller.
// A caller that depends on the room has to check its name.
void to_farm(sim::Simulator& s) {
  eng::World& w = s.world();
  for (int i = 0; i < 400 && w.room_name() != "rFarm"; ++i) {
    // The splash only shows pictures: its room is left at once.
    if (w.room_name() == "rSplash") w.goto_next_room();
    s.frames(1);
  }
}

std::unique_ptr<sim::Simulator> load_game(const SaveFiles& files, double load_now, uint64_t seed) {
  sim::SimOptions o;
  o.seed = seed;
  // The clock counts days, so frames become seconds and then days: 120 frames at 60 a second would
  // set it back 2 / 86400. The farm then begins at about load_now. The first call also runs the
  // measuring simulator here, before the one below takes over the game-wide state.
  o.platform.now = load_now - frames_to_farm() / double(eng::World::kFps) / 86400.0;
  auto s = std::make_unique<sim::Simulator>(o);
  eng::MemoryStorage& m = memory(*s);
  // An empty text writes no file at all, so the game sees a missing save and not an empty one.
  if (!files.plants.empty()) m.write_atomic(game::kPlantsFile, files.plants);
  if (!files.plots.empty()) m.write_atomic(game::kPlotsFile, files.plots);
  if (!files.settings.empty()) m.write_atomic(game::kSettingsFile, files.settings);
  to_farm(*s);
  return s;
}

SaveFiles save_files(eng::World& w, double timesaved) {
  eng::MemoryStorage m;
  eng::save_string_to_file(m, game::kPlantsFile, eng::json_text(game::plants_document(w)));
  eng::save_string_to_file(m, game::kPlotsFile, eng::json_text(game::plots_document(w)));
  // The settings come from the game-wide state and not from w, so this must be called while that
  // state still belongs to w.
  eng::save_ini_to_file(m, game::kSettingsFile, game::settings_document(timesaved));
  return SaveFiles{m.read(game::kPlantsFile).value_or(""), m.read(game::kPlotsFile).value_or(""),
                   m.read(game::kSettingsFile).value_or("")};
}

Problems non_finite(eng::World& w) {
  Problems out;
  FiniteVisitor state(out, "state");
  game::gs().describe(state);
  for (const auto& e : w.entities()) {
    // The list can hold empty slots and entities already removed.
    if (!e || !e->alive()) continue;
    FiniteVisitor v(out, std::string(e->kind().name) + "#" + std::to_string(e->id()));
    e->describe(v);
  }
  return out;
}

// A food counts only when it is more than 1 over its limit: with a limit of 10, 11 does not count
// and 11.5 does. out_of_range uses the same test.
bool credit_pending(eng::World& w) {
  for (auto& p : w.all<game::oFood>())
    if (p.foodinside > p.foodlimit + 1) return true;
  return false;
}

Problems out_of_range(eng::World& w, bool playing) {
  Problems out;
  game::GameState& g = game::gs();
  // The tutorial's land stage makes BUY LAND free (landcost 0) until its plots are bought; it
  // saves nothing before its end, where the price is 150 again.
  const bool tutorial = w.exists<game::oTutorial>();
  for (const game::StateRow& r : game::state_record()) {
    if (!r.saved) continue;
    if (tutorial && std::string_view(r.name) == "landcost" && g.landcost == 0) continue;
    check(out, r.name, g.*r.number(), r.range);
  }
  for (auto& p : w.all<game::oFood>()) {
    const std::string what = std::string(p.kind().name) + "#" + std::to_string(p.id());
    for (const auto& m : game::kPlantRecord) {
      game::Range r = m.range;
      // During play such a surplus is allowed, but the upper bound is raised and not dropped, so
      // infinity or a runaway value is still reported.
      if (playing && m.member == &game::oFood::foodinside && p.foodinside > p.foodlimit + 1) r.hi = 1e15;
      check(out, what + "." + m.key, p.*m.member, r);
    }
    check_cell(out, what, p, p.drag != 1 && !p.moving());
  }
  for (auto& p : w.all<game::oSoil>()) check_cell(out, std::string(p.kind().name) + "#" + std::to_string(p.id()), p, true);
  return out;
}

Problems live_bounds(eng::World& w) {
  // Far above any farm: 602 cells of plants and plots and what flies between them.
  constexpr size_t kEntities = 5000, kTweens = 10000, kTimers = 20000;
  Problems out;
  // Six places let slots 1 to 5 be used as indexes directly; place 0 stays unused.
  std::array<int, 6> per_slot{};
  for (auto& c : w.all<game::oCustomer>()) {
    // NaN passes the first two comparisons but differs from its own floor, so it is caught here,
    // before the number is turned into an index.
    if (c.number < 1 || c.number > 5 || c.number != std::floor(c.number)) {
      out.push_back("customer #" + std::to_string(c.id()) + " in slot " + num(c.number));
      continue;
    }
    // Customers on their way out are not counted, so a newcomer may share a slot with one who is
    // leaving.
    if (c.leaving == 0 && ++per_slot[size_t(c.number)] > 1)
      out.push_back("two customers in slot " + num(c.number));
  }
  size_t timers = 0;
  for (const auto& e : w.entities())
    if (e && e->alive())
      for (int t : e->timers) timers += t > 0;
  if (w.entity_count() > kEntities) out.push_back(std::to_string(w.entity_count()) + " entities");
  if (w.tweens().size() > kTweens) out.push_back(std::to_string(w.tweens().size()) + " tweens");
  if (timers > kTimers) out.push_back(std::to_string(timers) + " armed timers");
  return out;
}

std::string first_difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Starts up to 60 bytes before the difference, and the test keeps the unsigned subtraction from
  // wrapping. A difference at byte 100 shows bytes 40 to 179 of each text.
  const size_t from = i > 60 ? i - 60 : 0;
  auto cut = [&](const std::string& s) {
    std::string t = s.substr(std::min(from, s.size()), 140);
    for (char& c : t)
      if (c == '\0') c = '0';
    return t;
  };
  return "at byte " + std::to_string(i) + ": \"" + cut(a) + "\" vs \"" + cut(b) + "\"";
}

// round_trip_of accepts a changed number of plants or plots only when such a file exists.
bool kept_aside(sim::Simulator& s) {
  for (const auto& [name, data] : memory(s).files())
    if (name.find(".bad-") != std::string::npos) return true;
  return false;
}

namespace {

Problems round_trip_of(eng::World& w, bool exact) {
  Problems out;
  // Written a second after anything the farm holds, so the new game counts no time away and
  // finds no moment in its future.
  const double t = std::max(w.now(), game::gs().lastchest) + 1.0 / 86400.0;
  const int plants = w.count<game::oFood>(), plots = w.count<game::oSoil>();
  // Has to come before load_game, whose simulator takes over the game-wide state that the settings
  // are read from.
  const SaveFiles first = save_files(w, t);
  for (const std::string* f : {&first.plants, &first.plots, &first.settings})
    if (f->find("null") != std::string::npos) out.push_back("a save file holds null: " + f->substr(0, 200));
  std::unique_ptr<sim::Simulator> again = load_game(first, t);
  eng::World& w2 = again->world();
  for (std::string& p : out_of_range(w2)) out.push_back("loaded: " + p);
  for (std::string& p : non_finite(w2)) out.push_back("loaded: " + p);
  if ((w2.count<game::oFood>() != plants || w2.count<game::oSoil>() != plots) && !kept_aside(*again))
    out.push_back("saved " + std::to_string(plants) + " plants and " + std::to_string(plots) +
                  " plots, loaded " + std::to_string(w2.count<game::oFood>()) + " and " +
                  std::to_string(w2.count<game::oSoil>()) + " with nothing kept aside");
  // A first load may change values, by clamping them for instance, so the texts are not compared
  // here. The loaded game is put through the exact check instead, which goes no deeper because it
  // passes true.
  if (!exact) {
    for (std::string& p : round_trip_of(w2, true)) out.push_back("again: " + p);
    return out;
  }
  // Uses the same t as the first save, so the time saved cannot make the texts differ.
  const SaveFiles second = save_files(w2, t);
  if (second.plants != first.plants) out.push_back("plants differ " + first_difference(first.plants, second.plants));
  if (second.plots != first.plots) out.push_back("plots differ " + first_difference(first.plots, second.plots));
  if (second.settings != first.settings)
    out.push_back("settings differ " + first_difference(first.settings, second.settings));
  return out;
}

}  // namespace

Problems round_trip(eng::World& w, bool exact) {
  // The game-wide record is one per process: the fresh games take it over, and this game gets
  // it back afterwards.
  const game::GameState kept = game::gs();
  Problems out = round_trip_of(w, exact);
  // Done after round_trip_of has returned and its simulators are gone, so none of them can write
  // over the restored state.
  game::gs() = kept;
  return out;
}

}  // namespace farmcheck
