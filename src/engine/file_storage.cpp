#include "engine/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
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

bool FileStorage::write_atomic(const std::string& name, const std::string& data) {
  if (!valid_storage_name(name) || fault_ == StorageFault::ReadOnly) return false;
  if (!ensure_folder()) return false;
  const std::string tmp = path(temp_name(name));
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write_all(fd, data) && ::fsync(fd) == 0;
  if (ok && fault_ == StorageFault::AfterWrite) std::_Exit(3);
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), path(name).c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable; a folder that cannot be synced (some file systems, the
  // browser's) still holds the new file, so this is not a failure.
  const int dfd = ::open(folder_.c_str(), O_RDONLY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return true;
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
