// The daily-reward calendar: a row of days, each with a reward (a unit naming a profile key,
// an amount and a picture), one of which may be claimed per local calendar day (rules in
// DailyCalendar.h). The calendar shows each day as claimed, claimable or locked, and on a
// claim hands the day's reward to whoever installed `onClaim` (the game pays it), then
// records the claim in its own profile keys:
//   "LastReward"      integer  the day last claimed, 1-based
//   "LastRewardTime"  text     when, ISO 8601 local time with offset, full precision
//   "DebugTime"       integer  seconds the calendar's clock stood from the system clock then
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/daily_rewards/DailyCalendar.h"

namespace services {

struct DailyReward {
  std::string unit;     // profile key the amount goes to: "Coins", "Gems", "Medkits", "Grenade"
  int32_t amount = 0;
  bk::SpriteId picture = 0;
  std::string label;    // how the tile names the unit ("coins")
};

class DailyRewards : public bk::Behaviour {
 public:
  static constexpr const char* LAST_REWARD = "LastReward";
  static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
  static constexpr const char* DEBUG_TIME = "DebugTime";

  // --- scene data ---
  std::vector<DailyReward> rewards;        // day 1 first
  // A day tile: an Image, with children "dayText", "picture" (Image), "amountText",
  // "claimedMark", "lock" and "highlight" (shown for claimed, locked and claimable days).
  bk::Prefab dayButton;
  bk::Handle<bk::Transform> dayParent;     // tiles are built here, named by index ("0" = day 1)
  bk::Handle<bk::Button> claimButton;      // claims today's day; its child "Text" says what it does
  bk::Handle<bk::Text> statusText;
  glm::vec4 claimedColor{0.20f, 0.42f, 0.26f, 1.f};
  glm::vec4 claimableColor{0.94f, 0.45f, 0.13f, 1.f};
  glm::vec4 lockedColor{0.22f, 0.24f, 0.28f, 1.f};
  // The game's part of a claim: pays `reward` (day `day`, 1-based). Runs before the claim is
  // recorded.
  std::function<void(const DailyReward& reward, int day)> onClaim;

  // The tiles, day 1 first (built when the calendar is created).
  std::vector<bk::Handle<bk::GameObject>> dayButtons;

  // What may be claimed now, from the stored keys and the clock.
  CalendarState State() const;
  // Claims today's day if one is claimable: pays it through onClaim and records it. False
  // (and nothing paid) when no day is claimable.
  bool Claim();
  // Redraws the tiles, the status line and the claim button from State().
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  // Re-reads the state each frame while open, so midnight (or a moved clock) shows at once.
  void LateUpdate() override;

 private:
  void BuildDays();
  void Show(const CalendarState& state);
  std::string StatusFor(const CalendarState& state) const;

  CalendarState shown_{-1, -1, CalendarState::Reason::FirstClaim};
};

}  // namespace services
