#pragma once
// What the game needs of the machine it runs on. Each platform (desktop, browser, headless)
// implements these; the game reaches them only through `Platform`.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Local date-time as days since 30 December 1899, the time of day as the fraction.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;
};

// The game's private folder. Names are plain file names (no folders).
class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Writes to a temporary name in the same folder, flushes, then renames over `name`, so a
  // crash leaves the old file or the new one. False when anything failed (nothing replaced).
  virtual bool write_atomic(const std::string& name, const std::string& data) = 0;
  virtual bool exists(const std::string& name) = 0;
  virtual bool remove(const std::string& name) = 0;
  virtual bool rename(const std::string& from, const std::string& to) = 0;

  // The file's first `limit` + 1 bytes at most (a file longer than `limit` shows as longer, and
  // no more of it is read); nullopt when it is missing or cannot be read.
  virtual std::optional<std::string> read_at_most(const std::string& name, size_t limit) {
    std::optional<std::string> data = read(name);
    if (data && data->size() > limit) data->resize(limit + 1);
    return data;
  }
  // Several files replaced together: all of them are written and flushed first, then put in
  // place one right after another, so a crash can only mix old and new files between two of
  // those renames. False when anything failed (a file already put in place stays).
  virtual bool write_atomic_all(const std::vector<std::pair<std::string, std::string>>& files) {
    bool ok = true;
    for (const auto& [name, data] : files) ok = write_atomic(name, data) && ok;
    return ok;
  }
  // Removes what an interrupted write left behind (the temporary files).
  virtual void remove_leftovers() {}
};

// An asynchronous answer of the platform: string keys to values ("id", "type", "status").
using AsyncEvent = std::map<std::string, std::string>;

// The advertising service as the game sees it: the operations the game calls. Statuses are
// "Ready" or "Not Ready"; sizes and places are display pixels. A shown rewarded video's outcome
// comes back through the world's async queue as events with "id" and "type".
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialise(const std::string& interstitial_id, const std::string& app_id) = 0;
  virtual void interstitial_load() = 0;
  virtual std::string interstitial_status() = 0;
  virtual void interstitial_show() = 0;
  virtual void reward_load(const std::string& unit_id) = 0;
  virtual std::string reward_status() = 0;
  virtual void reward_show() = 0;
  // Adds the banner (replacing one already there) at the bottom centre; `size` is the service's
  // size code.
  virtual void banner_add(const std::string& unit_id, int size) = 0;
  virtual int banner_width() = 0;
  virtual int banner_height() = 0;  // 0 while none is added
  virtual void banner_move(int left, int top) = 0;
  virtual void banner_remove() = 0;
  virtual void banner_hide() = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void message(const std::string& text) = 0;
  // Asks a yes/no question; the answer arrives later as an async event with "id" (the value
  // returned here) and "status" ("1" yes, "0" no).
  virtual int ask(const std::string& text) = 0;
};

enum class PlatformType { Desktop, Web, Phone, Headless };

struct DisplayInfo {
  int width = 2048, height = 2732;  // the screen in pixels
  PlatformType type = PlatformType::Desktop;
};

// Everything the platform offers; pointers stay valid while the game runs.
struct Platform {
  Clock* clock = nullptr;
  Storage* storage = nullptr;
  AdService* ads = nullptr;
  Dialogs* dialogs = nullptr;
  DisplayInfo display;
  bool network_connected = true;
};

}  // namespace eng
