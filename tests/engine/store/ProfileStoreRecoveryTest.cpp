// The store meets bad files and bad disks: it must keep the player's old bytes, say what it did,
// and keep the game running.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"

namespace bk {
namespace {

using storetest::ErrorCount;
using storetest::MovedAside;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;
namespace fs = std::filesystem;

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// Runs SQL on a raw connection, for files the store did not write itself.
void RawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// A real store big enough to span many pages, closed cleanly.
void WriteRealStore(const std::string& path) {
  ProfileStore store(path);
  for (int n = 0; n < 300; ++n) store.SetString("key " + std::to_string(n), std::string(200, 'a' + n % 26));
}

struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool withWal = false;  // garbage -wal and -shm files sit beside it
};

TEST(ProfileStoreRecovery, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  const std::vector<BadFile> cases = {
      {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(3 * 4096, 1)); }},
      {"random bytes with wal and shm", [](const std::string& p) { WriteBytes(p, RandomBytes(4096, 2)); }, true},
      {"text file", [](const std::string& p) { WriteBytes(p, "Coins=100\nSensitivity=0.5\n"); }},
      {"store with its header overwritten",
       [](const std::string& p) {
         WriteRealStore(p);
         std::string bytes = ReadBytes(p);
         bytes.replace(0, 32, std::string(32, 'X'));
         WriteBytes(p, bytes);
       }},
      {"truncated store",
       [](const std::string& p) {
         WriteRealStore(p);
         const std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       }},
      {"another program's database",
       [](const std::string& p) { RawExec(p, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me');"); }},
      {"someone else's kv table",
       [](const std::string& p) {
         RawExec(p, "CREATE TABLE kv(name TEXT, value TEXT); INSERT INTO kv VALUES('a', 'b');");
       }},
      // Our table with something of someone else's: a trigger that eats the keys we write, or a
      // column every save would have to fill.
      {"our kv table with a trigger",
       [](const std::string& p) {
         WriteRealStore(p);
         RawExec(p, "CREATE TRIGGER eat AFTER INSERT ON kv BEGIN DELETE FROM kv WHERE key <> new.key; END;");
       }},
      {"our kv table with an extra NOT NULL column",
       [](const std::string& p) {
         RawExec(p,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval, "
                 "sval TEXT, owner TEXT NOT NULL) WITHOUT ROWID;"
                 "INSERT INTO kv VALUES('Coins', 0, 7, NULL, NULL, 'me');");
       }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("profile.db");
    c.make(path);
    if (c.withWal) {
      WriteBytes(path + "-wal", RandomBytes(5000, 3));
      WriteBytes(path + "-shm", RandomBytes(32768, 4));
    }
    const std::string original = ReadBytes(path);
    const std::string originalWal = c.withWal ? ReadBytes(path + "-wal") : "";
    ASSERT_FALSE(original.empty());

    Log log;
    log.SetEcho(false);
    {
      ProfileStore store(path, &log);
      EXPECT_EQ(store.GetInt("Coins", -1), -1);
      EXPECT_TRUE(store.Keys().empty());
      store.SetInt("Coins", 5);
    }

    // The file itself, and beside it only its own WAL companions (SQLite may have made empty
    // ones while reading a file whose header asks for WAL).
    const std::vector<std::string> moved = MovedAside(dir);
    ASSERT_GE(moved.size(), c.withWal ? 3u : 1u);
    ASSERT_LE(moved.size(), 3u);
    const std::string aside = dir.File(moved[0]);
    EXPECT_EQ(moved[0].rfind("profile.db.corrupt-", 0), 0u) << moved[0];
    for (size_t n = 1; n < moved.size(); ++n) {
      EXPECT_TRUE(moved[n] == moved[0] + "-shm" || moved[n] == moved[0] + "-wal") << moved[n];
    }
    EXPECT_TRUE(ReadBytes(aside) == original) << "moved-aside file differs from the original bytes";
    if (c.withWal) {
      EXPECT_TRUE(ReadBytes(aside + "-wal") == originalWal);
    }
    bool logged = false;
    for (const LogLine& line : log.Lines())
      logged |= line.level == LogLevel::Error && line.text.find(path + " ") != std::string::npos &&
                line.text.find(aside) != std::string::npos;
    EXPECT_TRUE(logged) << "no error naming " << path << " and " << aside;

    Log again;
    again.SetEcho(false);
    ProfileStore reopened(path, &again);
    EXPECT_EQ(reopened.GetInt("Coins", -1), 5);
    EXPECT_EQ(ErrorCount(again), 0);
    EXPECT_EQ(MovedAside(dir).size(), moved.size());
  }
}

// An empty file or an empty database is a store yet to be written, not moved aside.
TEST(ProfileStoreRecovery, EmptyFilesBecomeTheStore) {
  const std::vector<BadFile> cases = {
      {"empty file", [](const std::string& p) { WriteBytes(p, ""); }},
      {"database with nothing in it", [](const std::string& p) { RawExec(p, "PRAGMA user_version = 3;"); }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("profile.db");
    c.make(path);
    Log log;
    log.SetEcho(false);
    {
      ProfileStore store(path, &log);
      store.SetString("Name", "Rook");
    }
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(ErrorCount(log), 0);
    ProfileStore reopened(path, &log);
    EXPECT_EQ(reopened.GetString("Name"), "Rook");
  }
}

TEST(ProfileStoreRecovery, UnusableLocationKeepsWorkingInMemory) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> path;
  };
  const std::vector<Case> cases = {
      {"parent is a file",
       [](const TempDir& d) {
         WriteBytes(d.File("blocker"), "not a directory");
         return d.File("blocker") + "/profile.db";
       }},
      {"path is a directory",
       [](const TempDir& d) {
         fs::create_directory(d.File("profile.db"));
         return d.File("profile.db");
       }},
      {"no path at all", [](const TempDir&) { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = c.path(dir);
    Log log;
    log.SetEcho(false);
    {
      ProfileStore store(path, &log);
      EXPECT_TRUE(log.Contains(path));
      EXPECT_GE(ErrorCount(log), 1);
      EXPECT_FALSE(store.Persistent());
      store.SetInt("Coins", 9);
      store.SetString("Name", "Rook");
      store.Flush();
      EXPECT_EQ(store.GetInt("Coins"), 9);
      EXPECT_EQ(store.GetString("Name"), "Rook");
      EXPECT_EQ(store.Keys().size(), 2u);
    }
    EXPECT_TRUE(MovedAside(dir).empty());
    std::error_code ec;
    EXPECT_FALSE(fs::is_regular_file(path, ec));  // nothing was created or moved over it
  }
}

// A profile that can be read but not written is played on in memory: its values are all there,
// nothing is saved, the file keeps its bytes, and the log says so once.
void ExpectReadButNotWritten(const std::string& path, const std::function<void()>& block) {
  {
    ProfileStore seed(path);
    seed.SetInt("Coins", 1234);
    seed.SetString("PlayerName", "Rook");
  }
  block();
  const std::string before = ReadBytes(path);
  Log log;
  log.SetEcho(false);
  {
    ProfileStore store(path, &log);
    EXPECT_EQ(store.GetInt("Coins"), 1234);
    EXPECT_EQ(store.GetString("PlayerName"), "Rook");
    store.SetInt("Coins", 99);
    store.Flush();
    store.Flush();
    EXPECT_EQ(store.GetInt("Coins"), 99);
  }
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_TRUE(ReadBytes(path) == before) << "the unwritable profile was changed";
}

TEST(ProfileStoreRecovery, LockedProfileIsReadAndPlayedInMemory) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  sqlite3* locker = nullptr;
  ExpectReadButNotWritten(path, [&] {
    // Another copy of the game (or a tool) holds the file exclusively for as long as it runs.
    ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  });
  sqlite3_close(locker);
}

// File permissions do not stop root, so these run in a child process that gives root up first.
TEST(ProfileStoreRecovery, ReadOnlyFileOrFolderIsReadAndPlayedInMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    EXPECT_EXIT(
        {
          TempDir dir;
          const std::string path = dir.File("profile.db");
          if (geteuid() == 0) {
            if (chown(dir.Dir().c_str(), 65534, 65534) != 0) std::_Exit(3);
            if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(4);
          }
          ExpectReadButNotWritten(path, [&] {
            fs::permissions(folder ? dir.Dir() : fs::path(path),
                            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::others_read,
                            fs::perm_options::replace);
          });
          fs::permissions(dir.Dir(), fs::perms::owner_all, fs::perm_options::replace);
          std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Readers never check for a store: the runtime starts with a memory-only one and falls back
// to one when handed none; the player's file replaces it.
TEST(RuntimeStore, IsAlwaysThereMemoryOnlyUntilAFileIsInstalled) {
  Runtime rt;
  rt.log().SetEcho(false);
  ASSERT_NE(rt.store(), nullptr);
  EXPECT_FALSE(rt.store()->Persistent());
  rt.store()->SetInt("Coins", 3);
  rt.Step();
  EXPECT_EQ(rt.store()->GetInt("Coins"), 3);

  rt.SetStore(nullptr);
  ASSERT_NE(rt.store(), nullptr);
  EXPECT_TRUE(rt.log().Contains("kept in memory only"));
  EXPECT_EQ(rt.store()->GetInt("Coins", -1), -1) << "a fresh memory store";

  TempDir dir;
  rt.SetStore(std::make_unique<ProfileStore>(dir.File("profile.db"), &rt.log()));
  EXPECT_TRUE(rt.store()->Persistent());
  rt.store()->SetInt("Gems", 4);
  rt.Step();
  EXPECT_EQ(ProfileStore(dir.File("profile.db")).GetInt("Gems"), 4);
}

// A flush that cannot commit (here: another process holds the write lock) keeps everything
// staged, says so once, and the next flush after the obstacle clears saves it all.
TEST(ProfileStoreRecovery, FailedFlushKeepsWritesAndRetries) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  Log log;
  log.SetEcho(false);
  ProfileStore store(path, &log);
  store.SetInt("Coins", 1);
  store.Flush();

  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store.SetInt("Coins", 2);
  store.Flush();
  store.SetString("Name", "Rook");
  store.Flush();
  store.Flush();
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_EQ(store.GetInt("Coins"), 2);
  EXPECT_EQ(store.GetString("Name"), "Rook");

  ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(locker);
  store.Flush();

  ProfileStore other(path, &log);
  EXPECT_EQ(other.GetInt("Coins"), 2);
  EXPECT_EQ(other.GetString("Name"), "Rook");
  EXPECT_EQ(ErrorCount(log), 1);
}

}  // namespace
}  // namespace bk
