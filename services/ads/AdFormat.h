// What the ad network stand-ins share: requests, rewards, the state and counts of one format
// (read by the developer overlay and by scripts), and the simulated network's conditions.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace ads {

// An ad request. The game sends them empty: no keywords, no targeting, no extras.
struct AdRequest {
  std::vector<std::string> keywords;
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

// What a network says a rewarded ad pays; the game ignores it and pays by its own category.
struct Reward {
  std::string type;
  double amount = 0;
};

enum class FormatState { Idle, Loading, Loaded, Showing, Failed };
const char* StateName(FormatState state);  // "idle", "loading", ...

// One ad format of a network (a banner, the interstitial, a placement...). Written on both the
// main thread and the network's thread, hence the atomics.
struct FormatSlot {
  FormatSlot(std::string formatName, std::string unit, bool isTest)
      : format(std::move(formatName)), unitId(std::move(unit)), test(isTest) {}
  const std::string format;  // "interstitial", "rewarded", "banner", a placement id...
  const std::string unitId;  // ad-unit id or placement id
  const bool test;           // a published test unit: answered with test ads, always filled
  std::atomic<FormatState> state{FormatState::Idle};
  std::atomic<int> loads{0};
  std::atomic<int> failures{0};
  std::atomic<uint64_t> loadSerial{0};  // the load in flight; older completions are dropped
  std::atomic<int> headline{0};         // which creative the loaded ad shows

  std::string StatusLine() const;  // "interstitial  loaded  loads 2  failures 1"
};

// The simulated network's conditions. Network time is seconds of the game's unscaled clock.
struct NetworkConditions {
  std::atomic<bool> online{true};
  std::atomic<double> fillRate{0.9};  // share of production requests that get an ad
};

// Made-up advertisers for the stand-ins' creatives.
const std::string& Headline(int index, bool test);

}  // namespace ads
