// The player's profile: every value the game keeps between runs (settings, unlocks, progress),
// as a flat map of text keys to int, float or text. Backed by SQLite on disk; reads come from
// memory, writes are staged and committed once a frame by Flush().
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bk {

class Log;  // engine/core/Log.h

struct StoreValue {
  enum class Kind { Int, Float, Text };
  Kind kind = Kind::Int;
  int32_t i = 0;
  float f = 0.f;
  std::string s;
};

class ProfileStore {
 public:
  // Per-user data path: $XDG_DATA_HOME/brakkenfall/profile.db, else $HOME/.local/share/brakkenfall/profile.db (create dirs).
  static std::string DefaultPath();
  // Opens (creating if needed) the store at `path`. A file that is not a readable store (or is
  // some other program's database) is moved aside (renamed to path + ".corrupt-<unix time>" — plus its -wal/-shm), an error is logged naming
  // both paths, and a fresh store is created.
  // A store that can be read but not written (read-only file or folder, a lock held for a
  // moment, a failing disk) is tried again with backoff for `retry.openSeconds`, then played on
  // in memory, logged once; while in memory the store keeps trying to attach (every
  // `retry.attachEverySeconds`) and, once it can, writes the session's changes.
  // The profile belongs to one process at a time (an OS lock on path + ".lock", released when
  // the process ends however it ends): a store whose profile another game holds reads what it
  // holds, writes nothing, ever, and says so through HeldByAnotherGame(). `log` may be null.
  struct Retry {
    double openSeconds = 3.0;         // wall-clock seconds of retries before memory-only play
    double attachEverySeconds = 2.0;  // between attempts to attach while in memory
  };
  explicit ProfileStore(const std::string& path, Log* log = nullptr);
  ProfileStore(const std::string& path, Log* log, Retry retry);
  // A store that keeps its values for this run only (no file): the runtime's until the app
  // installs the player's profile, and the fallback when no file can be used.
  static std::unique_ptr<ProfileStore> MemoryOnly(Log* log = nullptr);
  ~ProfileStore();  // flushes
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  // For counts, balances and levels reached: a stored negative value reads as 0, with one
  // warning per key and run (an edited profile cannot lock chapter 1 or show "-1 coins").
  int32_t GetCount(const std::string& key, int32_t def) const;
  void SetInt(const std::string& key, int32_t value);
  float GetFloat(const std::string& key, float def = 0.f) const;
  // For values that drive play: a stored value that is not finite counts as absent (`def`), one
  // outside [lo, hi] is clamped into it; either logs one warning per key and run.
  float GetFloat(const std::string& key, float def, float lo, float hi) const;
  // A non-finite value is refused (logged) and the key keeps what it held.
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetString(const std::string& key, const std::string& value);

  // Tooling (playscript driver, developer overlay); the game itself never uses these.
  std::optional<StoreValue> Find(const std::string& key) const;
  std::vector<std::string> Keys() const;  // sorted

  // Commits the writes made since the last flush in one transaction. The engine calls this at the
  // end of every frame, so a crash loses at most the current frame's writes.
  void Flush();
  const std::string& Path() const;  // empty for a memory-only store
  // False when nothing reaches a file: a memory-only store, or a file that could not be used.
  bool Persistent() const;
  // True while the player's progress is not reaching the file: played in memory after a failed
  // open, or saving fails (a full disk). False for a store that never had a file to save to.
  bool Unsaved() const;
  // Another running game holds this profile: this one must not write it.
  bool HeldByAnotherGame() const;

 private:
  ProfileStore(Log* log, std::nullptr_t);  // memory only
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bk
