#include "engine/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace eng {

std::optional<StorageFault> parse_storage_fault(const std::string& text) {
  if (text == "none") return StorageFault::None;
  if (text == "after-write") return StorageFault::AfterWrite;
  if (text == "readonly" || text == "read-only") return StorageFault::ReadOnly;
  return std::nullopt;
}

bool valid_storage_name(const std::string& name) {
  if (name.empty() || name == ".") return false;
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

FileStorage::FileStorage(std::string folder, StorageFault fault)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), fault_(fault) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool FileStorage::ensure_folder() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  return std::filesystem::is_directory(folder_, ec);
}

std::optional<std::string> FileStorage::read(const std::string& name) {
  return read_bounded(name, std::string::npos - 1);
}

std::optional<std::string> FileStorage::read_bounded(const std::string& name, size_t limit) {
  if (!valid_storage_name(name)) return std::nullopt;
  const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  char buf[65536];
  // No more than one byte past the limit is read: enough to tell the file is longer.
  while (data.size() <= limit) {
    const size_t want = std::min(sizeof buf, limit + 1 - data.size());
    const ssize_t n = ::read(fd, buf, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    data.append(buf, size_t(n));
  }
  ::close(fd);
  return data;
}

namespace {

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace

// Creates a fresh temporary file beside `name`: a new name each time, created exclusively and never
// through a link, so the write can only land in a file of its own. -1 when none could be made.
int FileStorage::create_temporary(const std::string& name, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = path(temp_name(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++temps_));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void FileStorage::sync_folder() {
  // Make the renames themselves durable; a folder that cannot be synced (some file systems, the
  // browser's) still holds the new files, so this is not a failure.
  const int dfd = ::open(folder_.c_str(), O_RDONLY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
}

bool FileStorage::write_atomic(const std::string& name, const std::string& data) {
  return write_atomic_all({{name, data}});
}

bool FileStorage::write_atomic_all(const std::vector<std::pair<std::string, std::string>>& files) {
  if (fault_ == StorageFault::ReadOnly) return false;
  for (const auto& f : files)
    if (!valid_storage_name(f.first)) return false;
  if (!ensure_folder()) return false;
  // Every file is written and flushed before the first is put in place.
  std::vector<std::string> temps;
  bool ok = true;
  for (const auto& [name, data] : files) {
    std::string tmp;
    const int fd = create_temporary(name, tmp);
    if (fd < 0) {
      ok = false;
      break;
    }
    temps.push_back(tmp);
    ok = write_all(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) break;
  }
  if (ok && fault_ == StorageFault::AfterWrite) std::_Exit(3);
  size_t placed = 0;
  while (ok && placed < temps.size()) {
    ok = std::rename(temps[placed].c_str(), path(files[placed].first).c_str()) == 0;
    if (ok) ++placed;
  }
  if (!ok) {
    for (size_t i = placed; i < temps.size(); ++i) ::unlink(temps[i].c_str());
  }
  if (placed > 0) sync_folder();
  return ok;
}

void FileStorage::remove_leftovers() {
  if (fault_ == StorageFault::ReadOnly) return;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string n = e.path().filename().string();
    // ".<name>.tmp" (an older game's) and ".<name>.tmp-<pid>-<n>"; a link is removed, not followed.
    const size_t at = n.rfind(".tmp");
    if (n.size() < 6 || n[0] != '.' || at == std::string::npos || at == 0) continue;
    if (at + 4 != n.size() && n[at + 4] != '-') continue;
    if (e.is_directory(ec) && !e.is_symlink(ec)) continue;
    ::unlink(path(n).c_str());
  }
}

std::optional<std::string> FileStorage::read_at_most(const std::string& name, size_t limit) {
  return read_bounded(name, limit);
}

bool FileStorage::exists(const std::string& name) {
  if (!valid_storage_name(name)) return false;
  struct stat st {};
  return ::stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileStorage::remove(const std::string& name) {
  if (!valid_storage_name(name) || fault_ == StorageFault::ReadOnly) return false;
  return ::unlink(path(name).c_str()) == 0;
}

bool FileStorage::rename(const std::string& from, const std::string& to) {
  if (!valid_storage_name(from) || !valid_storage_name(to) || fault_ == StorageFault::ReadOnly)
    return false;
  if (!exists(from)) return false;
  return std::rename(path(from).c_str(), path(to).c_str()) == 0;
}

std::optional<std::string> MemoryStorage::read(const std::string& name) {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStorage::write_atomic(const std::string& name, const std::string& data) {
  if (!valid_storage_name(name) || fault_ == StorageFault::ReadOnly) return false;
  files_[name] = data;
  ++writes_;
  return true;
}

bool MemoryStorage::exists(const std::string& name) {
  return files_.count(name) != 0;
}

bool MemoryStorage::remove(const std::string& name) {
  if (fault_ == StorageFault::ReadOnly) return false;
  return files_.erase(name) != 0;
}

bool MemoryStorage::rename(const std::string& from, const std::string& to) {
  if (fault_ == StorageFault::ReadOnly || !valid_storage_name(to)) return false;
  auto it = files_.find(from);
  if (it == files_.end()) return false;
  std::string data = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(data);
  return true;
}

}  // namespace eng
