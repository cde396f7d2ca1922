// Names and read-outs shared by the ad network stand-ins.
#include "services/ads/AdFormat.h"

#include <array>

namespace ads {

// Supplies the display text for ad slots: state names, a status line that uses them, and sample
// headlines.
const char* StateName(FormatState state) {
  switch (state) {
    case FormatState::Idle: return "idle";
    case FormatState::Loading: return "loading";
    case FormatState::Loaded: return "loaded";
    case FormatState::Showing: return "showing";
    case FormatState::Failed: return "failed";
  }
  return "?";
}

// Each value is loaded separately, so a change in between can show a new state beside an old
// count.
std::string FormatSlot::StatusLine() const {
  return format + "  " + StateName(state.load()) + "  loads " + std::to_string(loads.load()) + "  failures " +
         std::to_string(failures.load());
}

const std::string& Headline(int index, bool test) {
  static const std::string kTest = "This is a test ad";
  static const std::array<std::string, 5> kAds = {"Harbour Lights: a puzzle voyage", "Ironclad Farms",
                                                  "Skyline Rally 2", "Moss & Stone: build a village",
                                                  "Deep Blue Fishing League"};
  if (test) return kTest;
  // Indices wrap in both directions: -7 becomes 7, and 7 % 5 picks entry 2. The static array keeps
  // the returned reference valid.
  return kAds[static_cast<size_t>(index < 0 ? -index : index) % kAds.size()];
}

}  // namespace ads
