// The profile lock: one flock per lock file and process, counted over the stores that use it.
#include "engine/store/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace bk {
namespace {

// One open lock file of this process: `fd` carries the flock, `refs` counts the Acquire calls not
// yet released.
struct Entry {
  int fd = -1;
  int refs = 0;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

// Keyed by device and inode, so two spellings of one path find the same entry. Use it only with
// Mutex() held.
std::map<ProfileLock::Id, Entry>& Held() {
  static std::map<ProfileLock::Id, Entry> held;
  return held;
}

}  // namespace

ProfileLock::Result ProfileLock::Acquire(const std::string& profilePath, Id* id) {
  const std::string lockPath = profilePath + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
  if (fd < 0) return Result::None;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return Result::None;
  }
  *id = {st.st_dev, st.st_ino};
  std::lock_guard<std::mutex> guard(Mutex());
  auto& held = Held();
  // A second flock through a new descriptor would conflict even within this process and report
  // Busy, so a file already held is only counted. Closing the new descriptor leaves the first
  // one's lock alone.
  if (auto it = held.find(*id); it != held.end()) {
    ++it->second.refs;
    ::close(fd);
    return Result::Held;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::Busy : Result::None;
  }
  held[*id] = {fd, 1};
  return Result::Held;
}

void ProfileLock::Release(const Id& id) {
  std::lock_guard<std::mutex> guard(Mutex());
  auto& held = Held();
  auto it = held.find(id);
  // After two Acquires, the first Release leaves refs at 1 and returns; the second reaches 0 and
  // unlocks.
  if (it == held.end() || --it->second.refs > 0) return;
  ::close(it->second.fd);  // closing drops the flock
  held.erase(it);
}

}  // namespace bk
