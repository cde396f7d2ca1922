// One profile, one game: a second game on the same file writes nothing, a killed game's lock
// never blocks, and a disk that fails for a moment costs the session nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"

namespace bk {
namespace {

using storetest::ErrorCount;
using storetest::FaultyVfs;
using storetest::MovedAside;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;
namespace fs = std::filesystem;

constexpr ProfileStore::Retry kQuick{0.2, 0.0};  // short patience; attach at every flush

void Seed(const std::string& path) {
  ProfileStore seed(path);
  seed.SetInt("Coins", 3331);
  seed.SetInt("Gems", 1000);
  seed.SetString("playerName", "Rook");
}

// A second process: opens the profile, adds 154 gems, tells the parent, and holds the profile
// until the parent writes to `go` (or kills it).
pid_t StartFirstGame(const std::string& path, int ready[2], int go[2]) {
  const pid_t child = fork();
  if (child != 0) return child;
  Log log;
  log.SetEcho(false);
  ProfileStore store(path, &log);
  store.SetInt("Gems", store.GetInt("Gems") + 154);
  store.Flush();
  const char ok = store.Persistent() && !store.HeldByAnotherGame() ? 'y' : 'n';
  if (write(ready[1], &ok, 1) != 1) _exit(3);
  char c = 0;
  if (read(go[0], &c, 1) != 1) _exit(4);
  _exit(0);
}

// A seeded profile with the first game started on it and holding it once `said` is true (`ok`:
// it saved and is not held by another); the pipes close with it.
struct FirstGame {
  explicit FirstGame(const std::string& path) {
    Seed(path);
    if (pipe(ready) != 0 || pipe(go) != 0) return;
    pid = StartFirstGame(path, ready, go);
    said = pid >= 0 && read(ready[0], &ok, 1) == 1;
  }
  ~FirstGame() {
    for (int fd : {ready[0], ready[1], go[0], go[1]})
      if (fd >= 0) close(fd);
  }
  FirstGame(const FirstGame&) = delete;
  FirstGame& operator=(const FirstGame&) = delete;
  int ready[2] = {-1, -1}, go[2] = {-1, -1};
  pid_t pid = -1;
  bool said = false;
  char ok = 0;
};

TEST(ProfileStoreSharing, SecondGameOnOneProfileWritesNothing) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  FirstGame first(path);
  ASSERT_TRUE(first.said);
  EXPECT_EQ(first.ok, 'y');

  Log log;
  log.SetEcho(false);
  {
    ProfileStore second(path, &log, kQuick);
    EXPECT_TRUE(second.HeldByAnotherGame());
    EXPECT_TRUE(second.Unsaved());
    EXPECT_FALSE(second.Persistent());
    EXPECT_EQ(second.GetInt("Gems"), 1154) << "the second game still reads the profile";
    second.SetInt("Gems", second.GetInt("Gems") + 155);
    second.Flush();
    EXPECT_EQ(second.GetInt("Gems"), 1309);
  }
  EXPECT_TRUE(log.Contains("already running on this profile"));

  ASSERT_EQ(write(first.go[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(first.pid, &status, 0), first.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ProfileStore after(path, &log);
  EXPECT_FALSE(after.HeldByAnotherGame());
  EXPECT_EQ(after.GetInt("Gems"), 1154) << "only the first game's earnings, and the second wrote nothing";
  EXPECT_EQ(after.GetInt("Coins"), 3331);
}

TEST(ProfileStoreSharing, KilledGamesLockNeverBlocks) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  FirstGame first(path);
  ASSERT_TRUE(first.said);
  kill(first.pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(first.pid, &status, 0), first.pid);

  Log log;
  log.SetEcho(false);
  // No patience at all, so the check needs no stopwatch: a lock the dead game still held would
  // read as another game's at once.
  ProfileStore next(path, &log, ProfileStore::Retry{0.0, 2.0});
  EXPECT_FALSE(next.HeldByAnotherGame()) << "the dead game's lock still blocks";
  EXPECT_TRUE(next.Persistent());
  EXPECT_EQ(ErrorCount(log), 0);
  EXPECT_EQ(next.GetInt("Gems"), 1154);
}

// The file fails for a moment while the store opens: it tries again and the session saves.
TEST(ProfileStoreSharing, TransientFailuresAtOpenAreRetried) {
  struct Case {
    const char* name;
    int opens, writes, locks;
    bool fresh;  // a new profile: opening it writes (the WAL switch)
  };
  for (const Case& c : std::vector<Case>{{"open fails", 3, 0, 0, false},
                                         {"first writes fail", 0, 2, 0, true},
                                         {"lock held for a moment", 0, 0, 6, false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("profile.db");
    if (!c.fresh) Seed(path);
    Log log;
    log.SetEcho(false);
    {
      FaultyVfs vfs;
      vfs.faults.opens = c.opens;
      vfs.faults.writes = c.writes;
      vfs.faults.locks = c.locks;
      ProfileStore store(path, &log);
      EXPECT_TRUE(store.Persistent());
      EXPECT_FALSE(store.Unsaved());
      store.SetInt("Coins", store.GetInt("Coins") + 2336);
      store.Flush();
    }
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(ProfileStore(path).GetInt("Coins"), c.fresh ? 2336 : 5667);
    EXPECT_TRUE(MovedAside(dir).empty());
  }
}

// The file stays unusable past the start: the session plays in memory, says so, and once the
// file works it writes everything the session changed, keeping what it did not touch.
TEST(ProfileStoreSharing, SessionInMemoryAttachesLaterAndSavesItsChanges) {
  for (const bool readable : {true, false}) {
    SCOPED_TRACE(readable ? "locked: read at start" : "cannot open: nothing read at start");
    TempDir dir;
    const std::string path = dir.File("profile.db");
    Seed(path);
    Log log;
    log.SetEcho(false);
    FaultyVfs vfs;
    (readable ? vfs.faults.locks : vfs.faults.opens) = -1;
    ProfileStore store(path, &log, kQuick);
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(store.Unsaved());
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(store.GetInt("Coins"), readable ? 3331 : 0);
    store.SetInt("Coins", 5667);
    store.SetInt("Medkits", 4);
    store.Flush();
    store.Flush();
    EXPECT_TRUE(store.Unsaved());

    vfs.faults.locks = 0;
    vfs.faults.opens = 0;
    store.SetInt("Medkits", 5);
    store.Flush();
    EXPECT_TRUE(store.Persistent());
    EXPECT_FALSE(store.Unsaved());
    EXPECT_EQ(store.GetString("playerName"), "Rook") << "the file's keys join the session";
    EXPECT_EQ(ErrorCount(log), 1);

    ProfileStore disk(path);
    EXPECT_EQ(disk.GetInt("Coins"), 5667);
    EXPECT_EQ(disk.GetInt("Medkits"), 5);
    EXPECT_EQ(disk.GetInt("Gems"), 1000);
    EXPECT_EQ(disk.GetString("playerName"), "Rook");
  }
}

// A session in memory that ends before its next try to attach tries once more on the way out:
// what the player did is saved if the file works by then (and the file is left alone if not).
TEST(ProfileStoreSharing, SessionInMemoryTriesTheFileOnceMoreAtTheEnd) {
  for (const bool works : {true, false}) {
    SCOPED_TRACE(works ? "the file works by the end" : "the file still fails at the end");
    TempDir dir;
    const std::string path = dir.File("profile.db");
    Seed(path);
    Log log;
    log.SetEcho(false);
    {
      FaultyVfs vfs;
      vfs.faults.opens = -1;
      ProfileStore store(path, &log, ProfileStore::Retry{0.0, 3600.0});  // next try in an hour
      ASSERT_FALSE(store.Persistent());
      store.SetInt("Coins", 5667);
      store.Flush();
      if (works) vfs.faults.opens = 0;
    }
    EXPECT_EQ(ProfileStore(path).GetInt("Coins"), works ? 5667 : 3331);
    EXPECT_EQ(ErrorCount(log), 1) << "the start said the session is not saved; nothing more";
  }
}

TEST(ProfileStoreSharing, FullDiskIsUnsavedUntilSavingWorks) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  Log log;
  log.SetEcho(false);
  FaultyVfs vfs;
  ProfileStore store(path, &log);
  EXPECT_FALSE(store.Unsaved());
  vfs.faults.writeError = SQLITE_FULL;
  vfs.faults.writes = -1;
  store.SetInt("Coins", 10);
  store.Flush();
  EXPECT_TRUE(store.Unsaved());
  EXPECT_TRUE(log.Contains("full"));
  vfs.faults.writes = 0;
  store.Flush();
  EXPECT_FALSE(store.Unsaved());
  EXPECT_EQ(ProfileStore(path).GetInt("Coins"), 10);
  EXPECT_FALSE(ProfileStore::MemoryOnly()->Unsaved()) << "a store without a file has nothing to save";
}

// A WAL beside the profile that belongs to another database: it goes, the profile stays.
TEST(ProfileStoreSharing, StrayWalIsMovedAsideAloneAndTheProfileKept) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  Seed(path);
  const std::string profileBytes = ReadBytes(path);

  // A live WAL of some other database, copied while that database was open.
  const std::string other = dir.File("other.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(9000));"
                         "CREATE TABLE u(y); INSERT INTO u VALUES(1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string wal = ReadBytes(other + "-wal");
  ASSERT_FALSE(wal.empty());
  sqlite3_close(db);
  WriteBytes(path + "-wal", wal);

  Log log;
  log.SetEcho(false);
  {
    ProfileStore store(path, &log);
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("Coins"), 3331);
    EXPECT_EQ(store.GetString("playerName"), "Rook");
  }
  const std::vector<std::string> moved = MovedAside(dir);
  ASSERT_FALSE(moved.empty());
  for (const std::string& name : moved)  // its companions only, never the database
    EXPECT_TRUE(name.ends_with("-wal") || name.ends_with("-shm")) << name;
  bool walKept = false;
  for (const std::string& name : moved) walKept |= ReadBytes(dir.File(name)) == wal;
  EXPECT_TRUE(walKept) << "the stray WAL was not kept byte for byte";
  EXPECT_TRUE(log.Contains("journal beside " + path));
  EXPECT_EQ(ProfileStore(path).GetInt("Coins"), 3331);
  EXPECT_FALSE(profileBytes.empty());
}

}  // namespace
}  // namespace bk
