// Inside the profile store, shared by its two halves: ProfileStore.cpp (values, staging, the
// per-frame flush) and ProfileStoreOpen.cpp (finding, vetting, locking and attaching the file).
// Nothing outside engine/store includes this.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/ProfileLock.h"
#include "engine/store/ProfileStore.h"

namespace bk {
namespace profilestore {

namespace fs = std::filesystem;


// Kind codes as written to the kind column. Saved profiles depend on them: never renumber.
inline constexpr int kKindInt = 0;
inline constexpr int kKindFloat = 1;
inline constexpr int kKindText = 2;

inline int KindCode(StoreValue::Kind kind) {
  switch (kind) {
    case StoreValue::Kind::Int: return kKindInt;
    case StoreValue::Kind::Float: return kKindFloat;
    case StoreValue::Kind::Text: return kKindText;
  }
  return kKindInt;
}

// fval has no declared type on purpose: REAL affinity stores integral doubles as integers, which
// turns -0.0 into 0. Untyped, a float goes in as an 8-byte double and comes back bit-exact.
inline constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval, sval TEXT"
    ") WITHOUT ROWID";
inline constexpr const char* kSelectSql = "SELECT key, kind, ival, fval, sval FROM kv";
// ON CONFLICT(key) only prepares when key is really the primary key, so preparing this also
// tells a foreign kv table from ours.
inline constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, "
    "fval = excluded.fval, sval = excluded.sval";

struct Entry {
  StoreValue value;
  bool staged = false;  // written since the last successful flush
};
using Map = std::unordered_map<std::string, Entry>;

// How an attempt to open the file went. Unreadable means the file itself is bad and gets moved
// aside; Unavailable means something around it stops us (locked, read-only, no such directory),
// so the file may be perfectly good and is left alone.
enum class Outcome { Ok, Unreadable, Unavailable };

inline Outcome Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT
             ? Outcome::Unreadable
             : Outcome::Unavailable;
}

inline bool SameValue(const StoreValue& a, const StoreValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case StoreValue::Kind::Int: return a.i == b.i;
    // Bitwise, so a NaN rewritten as the same NaN is a no-op while 0 vs -0 still counts.
    case StoreValue::Kind::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
    case StoreValue::Kind::Text: return a.s == b.s;
  }
  return false;
}

inline std::string ColumnText(sqlite3_stmt* stmt, int col) {
  // Length from column_bytes, not strlen: keys and values are opaque bytes and may hold NULs.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

inline int BindText(sqlite3_stmt* stmt, int col, const std::string& text) {
  return sqlite3_bind_text(stmt, col, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}


// The text SQLite keeps for our table, as it keeps it (it normalises what it stores): a kv
// table whose text differs (another column, another key, a NOCASE key) is not ours.
const std::string& OurTableSql();

using Clock = std::chrono::steady_clock;

}  // namespace profilestore

using namespace profilestore;  // NOLINT: this header is private to engine/store

struct ProfileStore::Impl {
  std::string path;
  Log* log = nullptr;
  Map map;
  // Entries written since the last flush, each once however often it was written. Pointers into
  // the map stay valid: nothing is ever erased and rehashing does not move nodes.
  std::vector<Map::value_type*> staged;

  sqlite3* db = nullptr;  // null: memory only, nothing persists this session
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  bool flushFailing = false;  // so a failing disk logs once, not once per frame

  ProfileStore::Retry retry;
  bool meantToSave = false;     // made for a file (not MemoryOnly)
  bool heldElsewhere = false;   // another game holds the profile: never write, never attach
  bool attachable = false;      // played in memory after a failed open: keep trying to attach
  Clock::time_point nextAttach{};
  bool locked = false;
  ProfileLock::Id lockId{};
  std::string asideBase;  // where files are moved aside this run, chosen on first use

  void Error(const std::string& text) const {
    if (log)
      log->Error(text);
    else
      std::fprintf(stderr, "error: %s\n", text.c_str());
  }
  void Warning(const std::string& text) const {
    if (log) log->Warning(text);
  }
  void Info(const std::string& text) const {
    if (log) log->Info(text);
  }

  std::string DbError() const { return sqlite3_errmsg(db); }  // copes with a null db

  void CloseDb() {
    for (sqlite3_stmt** stmt : {&upsert, &begin, &commit, &rollback}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
  }

  // Runs a statement that returns at most one row of interest; `first` receives its first column.
  int Exec(const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW && first) *first = ColumnText(stmt, 0);
      while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
  }

  // --- opening (ProfileStoreOpen.cpp) ---
  Outcome Fail(int rc, const std::string& what, std::string* why);
  // How TryOpen opens the file: ours to keep in WAL and write each frame; read-only into memory
  // (a file we may not change); or, where even that needs a -shm we cannot make, as immutable.
  enum class Access { Write, Read, ReadImmutable };

  Outcome TryOpen(std::string* why, Access access, Map* out);

  // file: URI of the path with every reserved character escaped, read as immutable.
  std::string ImmutableUri() const;

  // One name per run for what is moved aside, so a journal moved first and its database moved
  // after still sit side by side as one database.
  const std::string& AsideBase();

  // Renames the file and its companions out of the way; returns the new name, or "" when the
  // rename failed (then the file stays where it is and we must not start over it).
  std::string MoveAside();

  // Same suffixes as SQLite's own, so the moved-aside set still opens as one database. Returns
  // the names moved.
  std::vector<std::string> MoveJournalsAside();

  // A journal with something in it (SQLite makes empty ones itself while it reads).
  bool HasJournal() const;

  // Whether waiting could help: not for a file or folder we may not write, nor for a path that
  // cannot be a file at all.
  bool WorthRetrying() const;

  // Reads whatever the file holds into `out` without writing it. False when even that fails.
  bool ReadOnlyInto(Map* out, std::string* why);

  void Open();
  Clock::duration AttachInterval() const;

  // While in memory after a failed open: open the file now if we can, take in what it holds
  // that this session has not changed, and leave the session's changes staged for the flush.
  void TryAttach();

  // --- values and saving (ProfileStore.cpp) ---
  const StoreValue* Lookup(const std::string& key, StoreValue::Kind kind) const;
  static const char* KindName(StoreValue::Kind kind);

  // One warning per key and run, however often the game reads it.
  void WarnOnce(const std::string& key, const std::string& text) const;
  mutable std::unordered_set<std::string> warned;

  void Set(const std::string& key, StoreValue&& value);
  int Write(const std::string& key, const StoreValue& v);
  static int Run(sqlite3_stmt* stmt);
  void Flush();
};

}  // namespace bk
