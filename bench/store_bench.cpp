// Profile store costs as the game sees them: reads served from memory, and a frame's writes
// committed by the end-of-frame flush. Goals: a read under 100 ns, a write under 10 us amortised.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/ProfileStore.h"

namespace {

namespace fs = std::filesystem;

// A store file in its own temp directory, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "bk-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~TempStore() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string Path() const { return (dir_ / "profile.db").string(); }

 private:
  fs::path dir_;
};

// A profile about the size of a real one: unlock flags, settings, a few names.
void FillProfile(bk::ProfileStore& store) {
  for (int n = 0; n < 200; ++n) store.SetInt("Weapon " + std::to_string(n) + "watchAdToUnlockWeapon", n);
  for (int n = 0; n < 50; ++n) store.SetFloat("Setting " + std::to_string(n), 0.5f * static_cast<float>(n));
  for (int n = 0; n < 20; ++n) store.SetString("Loadout " + std::to_string(n), "Dual Pistol");
  store.Flush();
}

void BM_StoreGetInt(benchmark::State& state) {
  TempStore temp;
  bk::ProfileStore store(temp.Path());
  FillProfile(store);
  const std::string key = "Weapon 117watchAdToUnlockWeapon";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, -1));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
  TempStore temp;
  bk::ProfileStore store(temp.Path());
  FillProfile(store);
  const std::string key = "Loadout 7";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString(key));
}
BENCHMARK(BM_StoreGetString);

// The engine flushes every frame, almost always with nothing written.
void BM_StoreFlushIdle(benchmark::State& state) {
  TempStore temp;
  bk::ProfileStore store(temp.Path());
  FillProfile(store);
  for (auto _ : state) store.Flush();
}
BENCHMARK(BM_StoreFlushIdle);

// One frame: range(0) writes to distinct keys, then the end-of-frame flush. Time per write is
// reported as the "per_write" counter.
void BM_StoreSetFlush(benchmark::State& state) {
  TempStore temp;
  bk::ProfileStore store(temp.Path());
  FillProfile(store);
  const auto writes = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int n = 0; n < writes; ++n) keys.push_back("Weapon " + std::to_string(n) + "watchAdToUnlockWeapon");
  int32_t value = 0;
  for (auto _ : state) {
    ++value;  // a new value each frame, or the store would skip the unchanged writes
    for (const std::string& key : keys) store.SetInt(key, value);
    store.Flush();
  }
  const auto items = static_cast<double>(state.iterations()) * writes;
  state.SetItemsProcessed(static_cast<int64_t>(items));
  state.counters["per_write"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time: the commit waits on the kernel, and that wait is what a frame pays.
BENCHMARK(BM_StoreSetFlush)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

}  // namespace
