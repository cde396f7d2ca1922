// The one owner of the engine's time scale (rt.Service<bk::TimeScaleOwner>()). Nobody sets the
// scale itself: whoever wants time slowed or stopped makes a named request ("pause",
// "full-screen ad", "slow motion", "loot box", "revive", "result panel", ...) and withdraws it
// when done. The rule, applied in the frame's TimeScale phase and at once whenever a request
// changes (so the scale reads right for the rest of that frame):
//
//   the smallest scale requested — any hold (0) stops time, else the slowest effect —
//   or 1 when nobody asks.
//
// So a pause over a revive offer keeps time stopped until both are gone, and an ad that closes
// during slow motion gives the game back the slow motion if it is still running, else 1.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bk {

class Runtime;

class TimeScaleOwner {
 public:
  explicit TimeScaleOwner(Runtime& rt);

  // Asks for `scale` (finite, 0 or more) under `name`, replacing that name's earlier request.
  void Request(std::string_view name, float scale);
  void Hold(std::string_view name) { Request(name, 0.f); }
  // Withdraws the request of that name (nothing happens when it has none).
  void Release(std::string_view name);
  std::optional<float> RequestOf(std::string_view name) const;
  // The scale the rule gives for the requests now standing.
  float Resolved() const;

 private:
  void Apply();

  Runtime& rt_;
  std::map<std::string, float, std::less<>> requests_;
};

}  // namespace bk
