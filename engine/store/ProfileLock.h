// One game per profile: an exclusive OS lock on a file beside the profile, held for as long as
// the process keeps the profile open.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace bk {

// flock on path + ".lock" belongs to the open file, so it goes when the process goes, however it
// ends: a killed game never leaves a lock that blocks the next start. Stores of one process
// share its lock (tools and tests open one profile twice).
class ProfileLock {
 public:
  enum class Result { Held, Busy, None };  // None: no lock file could be made; nothing to guard
  using Id = std::pair<dev_t, ino_t>;

  // Busy: another process holds it. Held: `id` names it for Release.
  static Result Acquire(const std::string& profilePath, Id* id);
  static void Release(const Id& id);
};

}  // namespace bk
