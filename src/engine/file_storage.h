#pragma once
// Storage over a real folder (desktop, headless) and in memory (unit tests).
#include <map>
#include <optional>
#include <string>

#include "engine/platform.h"

namespace eng {

// Failures made on purpose, for the crash and failure tests.
enum class StorageFault {
  None,
  AfterWrite,  // the process dies (exit code 3) after the temporary file is written and flushed,
               // before it is renamed over the old file
  ReadOnly,    // every write, remove and rename fails
};

// "none", "after-write", "readonly" (the spellings of `farmsim --storage-fault`).
std::optional<StorageFault> parse_storage_fault(const std::string& text);

// A name is a plain file name: not empty, no '/', '\\', "..", or zero byte, and not ".", so no
// name can reach outside the folder. Every operation on another name fails.
bool valid_storage_name(const std::string& name);

class FileStorage : public Storage {
 public:
  // The folder (with its parents) is created at the first write.
  explicit FileStorage(std::string folder, StorageFault fault = StorageFault::None);
  void set_fault(StorageFault f) { fault_ = f; }
  StorageFault fault() const { return fault_; }
  const std::string& folder() const { return folder_; }

  std::optional<std::string> read(const std::string& name) override;
  bool write_atomic(const std::string& name, const std::string& data) override;
  bool exists(const std::string& name) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::optional<std::string> read_at_most(const std::string& name, size_t limit) override;
  bool write_atomic_all(const std::vector<std::pair<std::string, std::string>>& files) override;
  // Removes every temporary file an interrupted write left in the folder (links as links).
  void remove_leftovers() override;

  // How the temporary files `write_atomic` writes before renaming begin (hidden, same folder):
  // each write adds "-<process>-<count>" and creates that name exclusively.
  static std::string temp_name(const std::string& name) { return "." + name + ".tmp"; }

 private:
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  bool ensure_folder();
  int create_temporary(const std::string& name, std::string& tmp);
  void sync_folder();
  std::optional<std::string> read_bounded(const std::string& name, size_t limit);
  std::string folder_;
  StorageFault fault_;
  unsigned long temps_ = 0;
};

// Files in a map. Takes the same names as FileStorage; ReadOnly is honoured, AfterWrite acts as
// None (there is no temporary file to leave behind).
class MemoryStorage : public Storage {
 public:
  void set_fault(StorageFault f) { fault_ = f; }
  std::optional<std::string> read(const std::string& name) override;
  bool write_atomic(const std::string& name, const std::string& data) override;
  bool exists(const std::string& name) override;
  bool remove(const std::string& name) override;
  bool rename(const std::string& from, const std::string& to) override;
  const std::map<std::string, std::string>& files() const { return files_; }
  int writes() const { return writes_; }  // successful writes so far

 private:
  std::map<std::string, std::string> files_;
  StorageFault fault_ = StorageFault::None;
  int writes_ = 0;
};

}  // namespace eng
