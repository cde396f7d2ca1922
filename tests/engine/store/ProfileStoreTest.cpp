// What the game relies on from the profile store: typed reads with defaults, exact keys,
// one value per key, and values that survive a restart.
#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"

namespace bk {
namespace {

using storetest::TempDir;
using Kind = StoreValue::Kind;

// Checks ProfileStore by writing through one instance and reading back through another opened on
// the same file. The small builders make a StoreValue of each kind, Put routes it to the setter
// for that kind, and ExpectHolds reads it back through Find and the three typed getters. Fixture
// tests each get their own temp directory and database path, so they share no state on disk.
// Writes reach a second instance only after the first has been flushed or destroyed, which is why
// scopes and Flush calls are placed with care. The default path test works on environment
// variables instead.
StoreValue Int(int32_t i) {
  StoreValue v;
  v.kind = Kind::Int;
  v.i = i;
  return v;
}
StoreValue Float(float f) {
  StoreValue v;
  v.kind = Kind::Float;
  v.f = f;
  return v;
}
StoreValue Text(std::string s) {
  StoreValue v;
  v.kind = Kind::Text;
  v.s = std::move(s);
  return v;
}

void Put(ProfileStore& store, const std::string& key, const StoreValue& v) {
  switch (v.kind) {
    case Kind::Int: store.SetInt(key, v.i); break;
    case Kind::Float: store.SetFloat(key, v.f); break;
    case Kind::Text: store.SetString(key, v.s); break;
  }
}

// Plain == fails at two points: NaN differs from itself, and -0.f equals 0.f. Here NaN matches any
// NaN, and otherwise the sign bits must agree too, so a stored -0.f read back as 0.f is a
// mismatch.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

// Checks `key` through every typed reader: its own kind gives the value, the others their default.
void ExpectHolds(const ProfileStore& store, const std::string& key, const StoreValue& want) {
  SCOPED_TRACE("key \"" + key + "\"");
  const std::optional<StoreValue> found = store.Find(key);
  // The assertion guards the dereference below. It returns from this helper only, so a caller's
  // loop still goes on to its next key.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->kind, want.kind);
  // The defaults -77, -7.5f and "fallback" match no value stored in these tests. A getter that
  // converted between kinds would therefore show: GetFloat on Int(1) must give -7.5f, not 1.
  EXPECT_EQ(store.GetInt(key, -77), want.kind == Kind::Int ? want.i : -77);
  const float gotFloat = store.GetFloat(key, -7.5f);
  EXPECT_TRUE(SameFloat(gotFloat, want.kind == Kind::Float ? want.f : -7.5f)) << gotFloat;
  EXPECT_EQ(store.GetString(key, "fallback"), want.kind == Kind::Text ? want.s : "fallback");
}

class ProfileStoreTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Must stay below dir_: members are initialised in declaration order, and File needs the
  // directory path to be set.
  const std::string path_ = dir_.File("profile.db");
};

TEST_F(ProfileStoreTest, AbsentKeysReadAsTheReadersDefault) {
  ProfileStore store(path_);
  EXPECT_EQ(store.GetInt("Coins"), 0);
  EXPECT_EQ(store.GetInt("Coins", 250), 250);
  EXPECT_EQ(store.GetFloat("Sensitivity"), 0.f);
  EXPECT_EQ(store.GetFloat("Sensitivity", 1.25f), 1.25f);
  EXPECT_EQ(store.GetString("Name"), "");
  EXPECT_EQ(store.GetString("Name", "Recruit"), "Recruit");
  // The reads above passed defaults for this key, and none of them may have created an entry.
  EXPECT_FALSE(store.Find("Coins").has_value());
  EXPECT_TRUE(store.Keys().empty());
}

// Keys that differ only in case, spacing or a suffix are distinct; keys and text are opaque bytes.
TEST_F(ProfileStoreTest, ValuesRoundTripExactlyLiveAndAfterReopen) {
  const std::string nul("a\0b", 3);
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"Dual Pistol", Int(1)},
      {"Dual PistolwatchAdToUnlockWeapon", Int(3)},
      {"dual pistol", Int(-2)},
      {"Dual Pistol ", Int(4)},
      {" ", Int(5)},
      {"", Text("empty key")},
      {"Ærø 火 🎯", Text("värde ✓")},
      {nul, Text(std::string("x\0y\0", 4))},
      {"\xff\xfe not utf-8", Text("\xc3\x28\xa0\xa1")},
      {"'; DROP TABLE kv; --", Text("\"); DELETE FROM kv; --")},
      {"min", Int(std::numeric_limits<int32_t>::min())},
      {"max", Int(std::numeric_limits<int32_t>::max())},
      {"tenth", Float(0.1f)},
      {"negzero", Float(-0.f)},
      {"tiny", Float(std::numeric_limits<float>::denorm_min())},
      {"huge", Float(-std::numeric_limits<float>::max())},
      {"empty text", Text("")},
      {"long text", Text(std::string(200000, 'q') + "end")},
  };
  std::vector<std::string> sortedKeys;
  for (const auto& [key, v] : cases) sortedKeys.push_back(key);
  std::sort(sortedKeys.begin(), sortedKeys.end());

  {
    ProfileStore store(path_);
    for (const auto& [key, v] : cases) Put(store, key, v);
    for (const auto& [key, v] : cases) ExpectHolds(store, key, v);
    store.Flush();
  }
  ProfileStore reopened(path_);
  for (const auto& [key, v] : cases) ExpectHolds(reopened, key, v);
  EXPECT_EQ(reopened.Keys(), sortedKeys);
}

// Values that drive play must be numbers: the store refuses to write a non-finite float (the key
// keeps what it held), and the ranged reader treats what an edited or older file holds as absent
// when not finite and clamps it otherwise, warning once per key.
TEST_F(ProfileStoreTest, NonFiniteFloatsAreNeverWrittenAndReadAsAbsent) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  {
    Log log;
    log.SetEcho(false);
    ProfileStore store(path_, &log);
    store.SetFloat("Sensitivity", 2.5f);
    for (float bad : {inf, -inf, nan}) store.SetFloat("Sensitivity", bad);
    store.SetFloat("Fresh", nan);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 2.5f);
    EXPECT_FALSE(store.Find("Fresh").has_value());
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const LogLine& l) { return l.level == LogLevel::Error; }),
              4);
  }
  // What a hand-edited or older file may hold: NULL (reads as NaN), an overflowing REAL, junk range.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO kv VALUES('Sensitivity', 1, NULL, NULL, NULL);"
                           "INSERT OR REPLACE INTO kv VALUES('Volume', 1, NULL, 1e300, NULL);"
                           "INSERT OR REPLACE INTO kv VALUES('Size', 1, NULL, 40.0, NULL);"
                           "INSERT OR REPLACE INTO kv VALUES('Alpha', 1, NULL, -3.0, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Log log;
  log.SetEcho(false);
  ProfileStore store(path_, &log);
  struct Case {
    const char* key;
    float def, lo, hi, want;
  };
  for (const Case& c : std::vector<Case>{{"Sensitivity", 3.f, 0.1f, 10.f, 3.f},
                                        {"Volume", 1.f, 0.f, 1.f, 1.f},
                                        {"Size", 1.f, 0.25f, 3.f, 3.f},
                                        {"Alpha", 1.f, 0.f, 1.f, 0.f},
                                        {"Absent", 0.5f, 0.f, 1.f, 0.5f}}) {
    SCOPED_TRACE(c.key);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(store.GetFloat(c.key, c.def, c.lo, c.hi), c.want);
  }
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const LogLine& l) { return l.level == LogLevel::Warning; }),
            4);
}

// Reading a key with another kind's reader gives the default, as written, and says so once.
TEST_F(ProfileStoreTest, KindMismatchWarnsOncePerKey) {
  Log log;
  log.SetEcho(false);
  ProfileStore store(path_, &log);
  store.SetString("Coins", "lots");
  for (int read = 0; read < 5; ++read) EXPECT_EQ(store.GetInt("Coins", 7), 7);
  int warnings = 0;
  for (const LogLine& l : log.Lines())
    warnings += l.level == LogLevel::Warning && l.text.find("'Coins'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// A write of another kind replaces the value and its kind, whether or not it shares a frame
// with the first write.
TEST_F(ProfileStoreTest, WriteOfAnotherKindReplacesValueAndKind) {
  const std::vector<StoreValue> kinds = {Int(42), Float(2.5f), Text("forty-two")};
  // Two timings of three by three kinds make 18 rounds, including rewrites within one kind.
  for (bool sameFrame : {false, true}) {
    for (const StoreValue& first : kinds) {
      for (const StoreValue& second : kinds) {
        SCOPED_TRACE(testing::Message() << "sameFrame " << sameFrame << ", kind " << static_cast<int>(first.kind)
                                        << " -> " << static_cast<int>(second.kind));
        // Each round needs an empty database, or the key count below could include what an earlier
        // round left.
        TempDir dir;
        const std::string path = dir.File("profile.db");
        {
          ProfileStore store(path);
          Put(store, "Weapon", first);
          if (!sameFrame) store.Flush();
          Put(store, "Weapon", second);
          ExpectHolds(store, "Weapon", second);
        }
        // No Flush followed the second write, so finding it here depends on the destructor's
        // commit.
        ProfileStore reopened(path);
        ExpectHolds(reopened, "Weapon", second);
        EXPECT_EQ(reopened.Keys().size(), 1u);
      }
    }
  }
}

TEST_F(ProfileStoreTest, LastWriteOfAFrameWins) {
  {
    ProfileStore store(path_);
    store.SetInt("Coins", 10);
    // Puts 10 on disk first, so the unflushed writes that follow run over a committed value: 11 up
    // to 20, back to 10, then 25.
    store.Flush();
    for (int32_t coins = 11; coins <= 20; ++coins) store.SetInt("Coins", coins);
    store.SetString("Level", "Docks");
    store.SetString("Level", "Foundry");
    store.SetInt("Coins", 10);  // back to the committed value within the same frame
    store.SetInt("Coins", 25);
    store.Flush();
  }
  ProfileStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("Coins"), 25);
  EXPECT_EQ(reopened.GetString("Level"), "Foundry");
}

// Flush is what makes writes durable; another connection opened afterwards is the proof, since
// a flush that only updated memory would show nothing there.
TEST_F(ProfileStoreTest, FlushCommitsAndDestructorCommitsTheRest) {
  // Held by pointer so that the test can choose the moment of destruction.
  auto store = std::make_unique<ProfileStore>(path_);
  store->SetInt("Flushed", 1);
  store->Flush();
  store->SetInt("Pending", 2);
  {
    // Opened while the first store is still alive with one write pending, so Pending must read as
    // absent here.
    ProfileStore other(path_);
    EXPECT_EQ(other.GetInt("Flushed", -1), 1);
    EXPECT_EQ(other.GetInt("Pending", -1), -1);
  }
  store.reset();
  ProfileStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("Flushed", -1), 1);
  EXPECT_EQ(reopened.GetInt("Pending", -1), 2);
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before the variable changes, since the pointer from getenv may not
    // survive setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null means unset for this scope, which is a different case from an empty value.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional records that the variable did not exist, so it is removed again and not
    // left as an empty string.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProfileStoreDefaultPath, FollowsXdgDataHomeThenHome) {
  TempDir dir;
  const std::string xdg = dir.File("xdg");
  const std::string home = dir.File("home");
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"xdg set", xdg, xdg + "/brakkenfall/profile.db"},
      {"xdg unset", std::nullopt, home + "/.local/share/brakkenfall/profile.db"},
      {"xdg empty", std::string(), home + "/.local/share/brakkenfall/profile.db"},
      {"xdg relative is ignored", std::string("relative/data"), home + "/.local/share/brakkenfall/profile.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    const std::string path = ProfileStore::DefaultPath();
    EXPECT_EQ(path, c.want);
    // File() only joins names, so neither the xdg nor the home directory exists at the start.
    // DefaultPath has to create the missing levels itself.
    EXPECT_TRUE(storetest::fs::is_directory(storetest::fs::path(path).parent_path()));
  }
}

}  // namespace
}  // namespace bk
