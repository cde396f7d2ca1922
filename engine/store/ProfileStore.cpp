// The profile store: an in-memory map that serves every read, mirrored to one SQLite table.
// Writes land in the map at once and are staged; Flush() commits the staged keys in a single
// transaction. WAL with synchronous=NORMAL means a killed process loses at most the writes since
// the last flush and never leaves a damaged file (only power loss can cost the last commits).
#include "engine/store/ProfileStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Kind codes as written to the kind column. Saved profiles depend on them: never renumber.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

int KindCode(StoreValue::Kind kind) {
  switch (kind) {
    case StoreValue::Kind::Int: return kKindInt;
    case StoreValue::Kind::Float: return kKindFloat;
    case StoreValue::Kind::Text: return kKindText;
  }
  return kKindInt;
}

// fval has no declared type on purpose: REAL affinity stores integral doubles as integers, which
// turns -0.0 into 0. Untyped, a float goes in as an 8-byte double and comes back bit-exact.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval, sval TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT key, kind, ival, fval, sval FROM kv";
// ON CONFLICT(key) only prepares when key is really the primary key, so preparing this also
// tells a foreign kv table from ours.
constexpr const char* kUpsertSql =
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

Outcome Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT
             ? Outcome::Unreadable
             : Outcome::Unavailable;
}

bool SameValue(const StoreValue& a, const StoreValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case StoreValue::Kind::Int: return a.i == b.i;
    // Bitwise, so a NaN rewritten as the same NaN is a no-op while 0 vs -0 still counts.
    case StoreValue::Kind::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
    case StoreValue::Kind::Text: return a.s == b.s;
  }
  return false;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  // Length from column_bytes, not strlen: keys and values are opaque bytes and may hold NULs.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

int BindText(sqlite3_stmt* stmt, int col, const std::string& text) {
  return sqlite3_bind_text(stmt, col, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}


// The text SQLite keeps for our table, as it keeps it (it normalises what it stores): a kv
// table whose text differs (another column, another key, a NOCASE key) is not ours.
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

// One game per profile. flock on a file beside the profile belongs to the open file, so it goes
// when the process goes, however it ends: a killed game never leaves a lock that blocks the next
// start. Stores of one process share its lock (tools and tests open one profile twice).
class ProfileLock {
 public:
  enum class Result { Held, Busy, None };  // None: no lock file could be made; nothing to guard
  using Id = std::pair<dev_t, ino_t>;

  static Result Acquire(const std::string& profilePath, Id* id) {
    const std::string lockPath = profilePath + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::None;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      return Result::None;
    }
    *id = {st.st_dev, st.st_ino};
    std::lock_guard<std::mutex> guard(Mutex());
    auto& held = Held();
    if (auto it = held.find(*id); it != held.end()) {
      ++it->second.refs;
      ::close(fd);
      return Result::Held;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      return err == EWOULDBLOCK ? Result::Busy : Result::None;
    }
    held[*id] = {fd, 1};
    return Result::Held;
  }

  static void Release(const Id& id) {
    std::lock_guard<std::mutex> guard(Mutex());
    auto& held = Held();
    auto it = held.find(id);
    if (it == held.end() || --it->second.refs > 0) return;
    ::close(it->second.fd);  // closing drops the flock
    held.erase(it);
  }

 private:
  struct Entry {
    int fd = -1;
    int refs = 0;
  };
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::map<Id, Entry>& Held() {
    static std::map<Id, Entry> held;
    return held;
  }
};

using Clock = std::chrono::steady_clock;

}  // namespace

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

  Outcome Fail(int rc, const std::string& what, std::string* why) {
    *why = what + ": " + DbError();
    return Classify(rc);
  }

  // How TryOpen opens the file: ours to keep in WAL and write each frame; read-only into memory
  // (a file we may not change); or, where even that needs a -shm we cannot make, as immutable.
  enum class Access { Write, Read, ReadImmutable };

  Outcome TryOpen(std::string* why, Access access, Map* out) {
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

  // file: URI of the path with every reserved character escaped, read as immutable.
  std::string ImmutableUri() const {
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

  // One name per run for what is moved aside, so a journal moved first and its database moved
  // after still sit side by side as one database.
  const std::string& AsideBase() {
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

  // Renames the file and its companions out of the way; returns the new name, or "" when the
  // rename failed (then the file stays where it is and we must not start over it).
  std::string MoveAside() {
    const std::string target = AsideBase();
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "";
    MoveJournalsAside();
    return target;
  }

  // Same suffixes as SQLite's own, so the moved-aside set still opens as one database. Returns
  // the names moved.
  std::vector<std::string> MoveJournalsAside() {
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

  // A journal with something in it (SQLite makes empty ones itself while it reads).
  bool HasJournal() const {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"})
      if (fs::is_regular_file(path + suffix, ec) && fs::file_size(path + suffix, ec) > 0 && !ec) return true;
    return false;
  }

  // Whether waiting could help: not for a file or folder we may not write, nor for a path that
  // cannot be a file at all.
  bool WorthRetrying() const {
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

  // Reads whatever the file holds into `out` without writing it. False when even that fails.
  bool ReadOnlyInto(Map* out, std::string* why) {
    Outcome read = TryOpen(why, Access::Read, out);
    if (read != Outcome::Ok) {
      CloseDb();
      read = TryOpen(why, Access::ReadImmutable, out);
    }
    CloseDb();
    return read == Outcome::Ok;
  }

  void Open() {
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

  Clock::duration AttachInterval() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(retry.attachEverySeconds));
  }

  // While in memory after a failed open: open the file now if we can, take in what it holds
  // that this session has not changed, and leave the session's changes staged for the flush.
  void TryAttach() {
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

  const StoreValue* Lookup(const std::string& key, StoreValue::Kind kind) const {
    const auto it = map.find(key);
    if (it == map.end()) return nullptr;
    if (it->second.value.kind != kind) {
      // The reader's default stands, but an edited file must not lose a value without a word.
      WarnOnce(key, "profile store: key '" + key + "' holds " + KindName(it->second.value.kind) + ", read as " +
                        KindName(kind) + "; using the default");
      return nullptr;
    }
    return &it->second.value;
  }

  static const char* KindName(StoreValue::Kind kind) {
    switch (kind) {
      case StoreValue::Kind::Int: return "an int";
      case StoreValue::Kind::Float: return "a float";
      case StoreValue::Kind::Text: return "a text";
    }
    return "?";
  }

  // One warning per key and run, however often the game reads it.
  void WarnOnce(const std::string& key, const std::string& text) const {
    if (warned.insert(key).second) Warning(text);
  }
  mutable std::unordered_set<std::string> warned;

  void Set(const std::string& key, StoreValue&& value) {
    auto [it, inserted] = map.try_emplace(key);
    Entry& entry = it->second;
    // The game rewrites unchanged settings freely; only real changes cost a commit.
    if (!inserted && SameValue(entry.value, value)) return;
    entry.value = std::move(value);
    if (!entry.staged) {
      entry.staged = true;
      staged.push_back(&*it);
    }
  }

  int Write(const std::string& key, const StoreValue& v) {
    sqlite3_reset(upsert);
    int rc = BindText(upsert, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, KindCode(v.kind));
    if (rc == SQLITE_OK)
      rc = v.kind == StoreValue::Kind::Int ? sqlite3_bind_int(upsert, 3, v.i) : sqlite3_bind_null(upsert, 3);
    if (rc == SQLITE_OK)
      rc = v.kind == StoreValue::Kind::Float ? sqlite3_bind_double(upsert, 4, v.f) : sqlite3_bind_null(upsert, 4);
    if (rc == SQLITE_OK)
      rc = v.kind == StoreValue::Kind::Text ? BindText(upsert, 5, v.s) : sqlite3_bind_null(upsert, 5);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
    sqlite3_clear_bindings(upsert);  // the bound text belongs to the map, do not keep it
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  static int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void Flush() {
    if (!db && attachable) TryAttach();
    if (staged.empty()) return;
    if (!db && attachable) return;  // kept staged until the file can be used
    if (db) {
      int rc = Run(begin);
      for (size_t n = 0; rc == SQLITE_OK && n < staged.size(); ++n)
        rc = Write(staged[n]->first, staged[n]->second.value);
      if (rc == SQLITE_OK) rc = Run(commit);
      if (rc != SQLITE_OK) {
        const std::string why = DbError();
        if (!sqlite3_get_autocommit(db)) Run(rollback);
        // Everything stays staged, so the next frame's flush tries again.
        if (!flushFailing)
          Error("profile store: saving to " + path + " failed (" + why + "); will keep retrying");
        flushFailing = true;
        return;
      }
      if (flushFailing) Info("profile store: saving to " + path + " works again");
      flushFailing = false;
    }
    for (Map::value_type* kv : staged) kv->second.staged = false;
    staged.clear();
  }
};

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

ProfileStore::ProfileStore(const std::string& path, Log* log) : ProfileStore(path, log, Retry{}) {}

ProfileStore::ProfileStore(const std::string& path, Log* log, Retry retry) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->log = log;
  impl_->retry = retry;
  impl_->meantToSave = true;
  impl_->Open();
}

ProfileStore::ProfileStore(Log* log, std::nullptr_t) : impl_(std::make_unique<Impl>()) { impl_->log = log; }

std::unique_ptr<ProfileStore> ProfileStore::MemoryOnly(Log* log) {
  return std::unique_ptr<ProfileStore>(new ProfileStore(log, nullptr));
}

ProfileStore::~ProfileStore() {
  impl_->Flush();
  if (!impl_->staged.empty() && !impl_->attachable)  // played in memory: said so at the start
    impl_->Error("profile store: " + std::to_string(impl_->staged.size()) + " changes could not be saved to " +
                 impl_->path);
  impl_->CloseDb();
  if (impl_->locked) ProfileLock::Release(impl_->lockId);
}

int32_t ProfileStore::GetInt(const std::string& key, int32_t def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Int);
  return v ? v->i : def;
}

int32_t ProfileStore::GetCount(const std::string& key, int32_t def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Int);
  const int32_t value = v ? v->i : def;
  if (value >= 0) return value;
  impl_->WarnOnce(key, "profile store: key '" + key + "' holds " + std::to_string(value) +
                           ", which cannot be a count; reading it as 0");
  return 0;
}

float ProfileStore::GetFloat(const std::string& key, float def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Float);
  return v ? v->f : def;
}

float ProfileStore::GetFloat(const std::string& key, float def, float lo, float hi) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Float);
  if (!v) return def;
  if (!std::isfinite(v->f)) {
    impl_->WarnOnce(key, "profile store: key '" + key + "' holds a value that is not a number; using " +
                             std::to_string(def));
    return def;
  }
  if (v->f < lo || v->f > hi) {
    const float clamped = std::clamp(v->f, lo, hi);
    impl_->WarnOnce(key, "profile store: key '" + key + "' holds " + std::to_string(v->f) + ", outside " +
                             std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
    return clamped;
  }
  return v->f;
}

std::string ProfileStore::GetString(const std::string& key, const std::string& def) const {
  const StoreValue* v = impl_->Lookup(key, StoreValue::Kind::Text);
  return v ? v->s : def;
}

void ProfileStore::SetInt(const std::string& key, int32_t value) {
  StoreValue v;
  v.kind = StoreValue::Kind::Int;
  v.i = value;
  impl_->Set(key, std::move(v));
}

void ProfileStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // Would read back as garbage (NaN goes to disk as NULL); keep the last good value.
    impl_->Error("profile store: refused to store " + std::to_string(value) + " under '" + key + "'");
    return;
  }
  StoreValue v;
  v.kind = StoreValue::Kind::Float;
  v.f = value;
  impl_->Set(key, std::move(v));
}

void ProfileStore::SetString(const std::string& key, const std::string& value) {
  StoreValue v;
  v.kind = StoreValue::Kind::Text;
  v.s = value;
  impl_->Set(key, std::move(v));
}

std::optional<StoreValue> ProfileStore::Find(const std::string& key) const {
  const auto it = impl_->map.find(key);
  if (it == impl_->map.end()) return std::nullopt;
  return it->second.value;
}

std::vector<std::string> ProfileStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->map.size());
  for (const auto& [key, entry] : impl_->map) keys.push_back(key);
  std::sort(keys.begin(), keys.end());  // char_traits<char> orders as unsigned bytes: UTF-8 order
  return keys;
}

void ProfileStore::Flush() { impl_->Flush(); }

const std::string& ProfileStore::Path() const { return impl_->path; }

bool ProfileStore::Persistent() const { return impl_->db != nullptr; }

bool ProfileStore::Unsaved() const { return impl_->meantToSave && (!impl_->db || impl_->flushFailing); }

bool ProfileStore::HeldByAnotherGame() const { return impl_->heldElsewhere; }

}  // namespace bk
