#pragma once
// The save files and the loading of the farm: plants in "objects.sav", plots in "objects2.sav"
// (JSON with one trailing zero byte) and the game-wide values in "variables.ini".
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/ini.h"
#include "engine/json.h"
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

inline constexpr const char* kPlantsFile = "objects.sav";
inline constexpr const char* kPlotsFile = "objects2.sav";
inline constexpr const char* kSettingsFile = "variables.ini";
inline constexpr const char* kSettingsSection = "savegame";

// The keys of the settings file, in the order they are written (the saved rows of the record).
std::span<const char* const> settings_keys();

// The documents as they are written.
eng::Json plants_document(const eng::World& w);
eng::Json plots_document(const eng::World& w);
eng::Ini settings_document(double now);

// A file that cannot be used is renamed to "<name>.bad-<n>" (the first n from 1 that takes it,
// so an earlier kept copy is never replaced and a name taken by a folder is passed over). Returns the new name, or nothing when the storage
// refused.
std::optional<std::string> keep_aside(eng::Storage& storage, const std::string& name);
// The same for a file that is loaded in part: a copy of its text goes aside, and the file stays
// until the next save.
std::optional<std::string> keep_copy_aside(eng::Storage& storage, const std::string& name,
                                           const std::string& data);

class oSaveLoad : public eng::Entity {
  ENG_KIND(oSaveLoad, eng::Entity)
 public:
  static constexpr int kAutosave = 600;
  // How many frames the autosave waits at most for sliding plants to come to rest.
  static constexpr int kSettleWait = 60;

  double savefailed = 0;  // 1 while the last write of a save file failed

  void on_create() override;  // loads the farm
  void on_step() override;
  void on_timer(int n) override;
  void describe(eng::FieldVisitor& v) override;
  // Writes the three save files at once (nothing while the tutorial runs).
  void save_all();

 private:
  void load();
  std::pair<std::string, std::string> plants_file() const;
  std::pair<std::string, std::string> plots_file() const;
  std::pair<std::string, std::string> settings_file() const;
  bool write(const std::vector<std::pair<std::string, std::string>>& files);
  void note(bool ok);
  bool reported_ = false;
  int settle_wait_ = 0;
};

}  // namespace game
