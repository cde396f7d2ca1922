// Opening the profile: the lock, retries with backoff, vetting the file and its journals, moving
// what is not ours aside byte for byte, reading it in, and attaching later to a file that could
// not be used at the start.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/ProfileStore.h"
#include "engine/store/ProfileStoreImpl.h"

namespace bk {
namespace profilestore {

const std::string& OurTableSql() {
  static const std::string sql = [] {
    std::string text;
    sqlite3* mem = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(":memory:", &mem) == SQLITE_OK && sqlite3_exec(mem, kCreateSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(mem, "SELECT sql FROM sqlite_schema WHERE name = 'kv'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      text = ColumnText(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(mem);
    return text;
  }();
  return sql;
}

}  // namespace profilestore

std::string ProfileStore::DefaultPath() {
  fs::path base;
  // XDG says relative values are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = ".";
  const fs::path dir = base / "brakkenfall";
  std::error_code ec;
  fs::create_directories(dir, ec);  // a failure surfaces when the store opens
  return (dir / "profile.db").string();
}

Outcome ProfileStore::Impl::Fail(int rc, const std::string& what, std::string* why) {
  *why = what + ": " + DbError();
  return Classify(rc);
}

Outcome ProfileStore::Impl::TryOpen(std::string* why, Access access, Map* out) {
  const bool writable = access == Access::Write;
  int rc = access == Access::Write
               ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr)
           : access == Access::Read
               ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
               : sqlite3_open_v2(ImmutableUri().c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "open", why);
  if (writable && sqlite3_db_readonly(db, "main") == 1) {
    *why = "the file is read-only";
    return Outcome::Unavailable;
  }
  // Another process reading the profile (a second game, which plays on a copy) may hold the
  // WAL's write lock for a moment while it rebuilds the shared index it found half-written: a
  // frame's save waits that moment out instead of failing and retrying a frame later.
  if (writable) sqlite3_busy_timeout(db, 50);
  // Until the file has proven to be ours, closing must not checkpoint: that would write a
  // stray WAL into a file we are about to move aside and so change the bytes we keep.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checked before switching to WAL, because the switch itself writes the header.
  std::string check;
  rc = Exec("PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return Fail(rc, "integrity check", why);
  if (check != "ok") {
    *why = "integrity check: " + check;
    return Outcome::Unreadable;
  }

  std::string tables, others, tableSql;
  rc = Exec("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", &tables);
  if (rc == SQLITE_OK) rc = Exec("SELECT count(*) FROM sqlite_schema WHERE name <> 'kv'", &others);
  if (rc == SQLITE_OK) rc = Exec("SELECT sql FROM sqlite_schema WHERE name = 'kv'", &tableSql);
  if (rc != SQLITE_OK) return Fail(rc, "read schema", why);
  const bool fresh = tables == "0";
  // A database that holds other things and not our table belongs to someone else: adding our
  // table to it (and switching it to WAL) would change a file that is not ours.
  if (fresh && others != "0") {
    *why = "it is a database of something else (no profile table)";
    return Outcome::Unreadable;
  }
  // Only our table exactly, and nothing beside it: a trigger could delete keys as we write
  // them, an extra NOT NULL column would make every save fail.
  if (!fresh && (others != "0" || tableSql != OurTableSql())) {
    *why = others != "0" ? "its profile table comes with triggers, indexes or tables of something else"
                         : "unexpected kv table: " + tableSql;
    return Outcome::Unreadable;
  }

  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> select(nullptr, &sqlite3_finalize);
  auto prepareOurs = [&]() {
    sqlite3_stmt* raw = nullptr;
    int prc = sqlite3_prepare_v2(db, kSelectSql, -1, &raw, nullptr);
    select.reset(raw);
    if (prc == SQLITE_OK && writable)
      prc = sqlite3_prepare_v3(db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (prc == SQLITE_OK) return Outcome::Ok;
    // A kv table we did not make: someone else's file, or a layout we cannot read.
    *why = "unexpected kv table: " + DbError();
    return (prc & 0xff) == SQLITE_ERROR ? Outcome::Unreadable : Classify(prc);
  };
  // An existing table is vetted before the first write (the WAL switch), so a foreign file is
  // moved aside byte for byte as we found it.
  if (!fresh) {
    if (const Outcome vetted = prepareOurs(); vetted != Outcome::Ok) return vetted;
  } else if (!writable) {
    out->clear();
    return Outcome::Ok;  // nothing to read, nothing we may create
  }

  Map loaded;
  int skipped = 0;
  // Everything is read before the first write (the WAL switch rewrites the header), so a file
  // that fails halfway through is moved aside exactly as it was found.
  while (select && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) continue;
    StoreValue v;
    switch (sqlite3_column_int(select.get(), 1)) {
      case kKindInt: {
        v.kind = StoreValue::Kind::Int;
        const int64_t raw = sqlite3_column_int64(select.get(), 2);
        v.i = static_cast<int32_t>(std::clamp<int64_t>(raw, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
        break;
      }
      case kKindFloat:
        v.kind = StoreValue::Kind::Float;
        // SQLite turns a NaN into NULL on the way in, and NaN is the only thing we ever write
        // as a NULL float, so NULL reads back as a quiet NaN. Infinities are stored as such.
        v.f = sqlite3_column_type(select.get(), 3) == SQLITE_NULL
                  ? std::numeric_limits<float>::quiet_NaN()
                  : static_cast<float>(sqlite3_column_double(select.get(), 3));
        break;
      case kKindText:
        v.kind = StoreValue::Kind::Text;
        v.s = ColumnText(select.get(), 4);
        break;
      default:
        ++skipped;  // from a newer build, perhaps; rewritten if the game sets that key again
        continue;
    }
    loaded[ColumnText(select.get(), 0)].value = std::move(v);
  }
  if (select && rc != SQLITE_DONE) return Fail(rc, "load", why);
  select.reset();
  if (skipped > 0)
    Warning("profile store: ignored " + std::to_string(skipped) + " entries of unknown kind in " + path);
  if (writable) {
    std::string mode;
    if ((rc = Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail(rc, "journal mode", why);
    if (mode != "wal") Warning("profile store: " + path + " runs without WAL (" + mode + "); a crash may cost more");
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc, "synchronous", why);
    if (fresh) {
      if ((rc = Exec(kCreateSql)) != SQLITE_OK) return Fail(rc, "create table", why);
      if (const Outcome prepared = prepareOurs(); prepared != Outcome::Ok) return prepared;
      select.reset();
    }
  } else {
    *out = std::move(loaded);
    return Outcome::Ok;
  }

  // IMMEDIATE takes the write lock up front, so a locked file fails at BEGIN, not halfway.
  rc = sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, "prepare", why);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  *out = std::move(loaded);
  return Outcome::Ok;
}

std::string ProfileStore::Impl::ImmutableUri() const {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

const std::string& ProfileStore::Impl::AsideBase() {
  if (asideBase.empty()) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    asideBase = base;
    std::error_code ec;
    for (int n = 1; fs::exists(asideBase, ec) || fs::exists(asideBase + "-wal", ec) ||
                    fs::exists(asideBase + "-journal", ec);
         ++n)
      asideBase = base + "-" + std::to_string(n);
  }
  return asideBase;
}

std::string ProfileStore::Impl::MoveAside() {
  const std::string target = AsideBase();
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return "";
  MoveJournalsAside();
  return target;
}

std::vector<std::string> ProfileStore::Impl::MoveJournalsAside() {
  std::vector<std::string> moved;
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string target = AsideBase() + suffix;
    // A companion moved first stays; what sits there now SQLite made while we looked.
    if (!fs::exists(path + suffix, ec) || fs::exists(target, ec)) continue;
    fs::rename(path + suffix, target, ec);
    if (!ec) moved.push_back(target);
  }
  return moved;
}

bool ProfileStore::Impl::HasJournal() const {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-journal"})
    if (fs::is_regular_file(path + suffix, ec) && fs::file_size(path + suffix, ec) > 0 && !ec) return true;
  return false;
}

bool ProfileStore::Impl::WorthRetrying() const {
  const int err = db ? sqlite3_system_errno(db) : 0;
  if (err == EACCES || err == EPERM || err == EROFS) return false;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  if ((fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) ||
      (fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) != 0))
    return false;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return false;
  if (!parent.empty() && fs::exists(parent, ec) && !fs::is_directory(parent, ec)) return false;
  return true;
}

bool ProfileStore::Impl::ReadOnlyInto(Map* out, std::string* why) {
  Outcome read = TryOpen(why, Access::Read, out);
  if (read != Outcome::Ok) {
    CloseDb();
    read = TryOpen(why, Access::ReadImmutable, out);
  }
  CloseDb();
  return read == Outcome::Ok;
}

void ProfileStore::Impl::Open() {
  if (path.empty()) {
    // SQLite would quietly make a temporary file of its own; say plainly what happens.
    Error("profile store: no file given; this session's changes will not be saved");
    return;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  // A lock held for a moment, a busy disk, a file another game is just closing: worth a few
  // seconds of patience before the player's session goes without saving.
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(retry.openSeconds));
  std::chrono::milliseconds backoff(20);
  auto waitMore = [&]() {
    if (Clock::now() + backoff > deadline) return false;
    std::this_thread::sleep_for(backoff);
    backoff = std::min(backoff * 2, std::chrono::milliseconds(500));
    return true;
  };

  ProfileLock::Result lock;
  while ((lock = ProfileLock::Acquire(path, &lockId)) == ProfileLock::Result::Busy && waitMore()) {
  }
  if (lock == ProfileLock::Result::Busy) {
    heldElsewhere = true;
    std::string why;
    if (!ReadOnlyInto(&map, &why)) map.clear();
    Error("profile store: the game is already running on this profile (" + path +
          "); this one plays on a copy in memory and saves nothing");
    return;
  }
  locked = lock == ProfileLock::Result::Held;

  std::string why;
  Outcome outcome = Outcome::Unavailable;
  Map loaded;
  bool journalTried = !HasJournal(), dbMoved = false;
  for (;;) {
    outcome = TryOpen(&why, Access::Write, &loaded);
    if (outcome == Outcome::Unreadable && !dbMoved) {
      CloseDb();
      // A journal that does not belong to the database (or cannot be applied to it) goes on its
      // own; the database goes only when it fails by itself too.
      if (!journalTried) {
        journalTried = true;
        std::string names;
        for (const std::string& moved : MoveJournalsAside()) names += (names.empty() ? "" : ", ") + moved;
        if (!names.empty()) {
          Error("profile store: the journal beside " + path + " does not fit it (" + why + "); moved it to " +
                names);
          continue;
        }
      }
      dbMoved = true;
      const std::string moved = MoveAside();
      if (moved.empty()) {
        Error("profile store: " + path + " is not a readable store (" + why +
              ") and could not be moved aside; this session's changes will not be saved");
        return;
      }
      Error("profile store: " + path + " is not a readable store (" + why + "); moved it to " + moved +
            " and started a fresh one");
      continue;
    }
    if (outcome != Outcome::Unavailable || !WorthRetrying() || !waitMore()) break;
    CloseDb();
  }
  if (outcome == Outcome::Ok) {
    map = std::move(loaded);
    Info("profile store: " + path + " (" + std::to_string(map.size()) + " keys)");
    return;
  }
  CloseDb();
  // From here the session plays in memory; the store keeps trying to attach (Flush).
  attachable = outcome == Outcome::Unavailable;
  nextAttach = Clock::now() + AttachInterval();
  if (outcome == Outcome::Unavailable && fs::exists(path, ec)) {
    // Present but not writable (read-only file or folder, another program holding the lock):
    // play on what it holds, in memory, and leave the file alone.
    std::string readWhy;
    if (ReadOnlyInto(&map, &readWhy)) {
      Error("profile store: cannot write " + path + " (" + why + "); playing on its " +
            std::to_string(map.size()) + " keys in memory, this session's changes are not saved until it can");
      return;
    }
    why += "; reading it failed too: " + readWhy;
  }
  map.clear();
  Error("profile store: cannot use " + path + " (" + why + "); this session's changes are not saved until it can");
}

Clock::duration ProfileStore::Impl::AttachInterval() const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(retry.attachEverySeconds));
}

void ProfileStore::Impl::TryAttach() {
  if (Clock::now() < nextAttach) return;
  nextAttach = Clock::now() + AttachInterval();
  if (!locked) {
    const ProfileLock::Result lock = ProfileLock::Acquire(path, &lockId);
    if (lock == ProfileLock::Result::Busy) return;  // another game started meanwhile: its file now
    locked = lock == ProfileLock::Result::Held;
  }
  std::string why;
  Map loaded;
  if (TryOpen(&why, Access::Write, &loaded) != Outcome::Ok) {
    CloseDb();
    return;
  }
  for (auto& [key, entry] : loaded) {
    auto [it, inserted] = map.try_emplace(key, std::move(entry));
    if (!inserted && !it->second.staged) it->second.value = std::move(entry.value);
  }
  attachable = false;
  Info("profile store: " + path + " can be used again; saving this session's " + std::to_string(staged.size()) +
       " changes");
}

}  // namespace bk
