// Key lists for the profile.
#include "game/state/ProfileKeys.h"

#include <cstdio>

namespace ProfileKeys {

// Spells out the profile's keys so they can be walked as lists. The level keys go through the same
// builders that compose a single key, and the fixed keys are paired with a kind and the text of
// their default. The level lists are built anew on each call, whereas the fixed table is shared.
std::vector<std::string> AllStoryLevelKeys() {
  return {StoryLevelReached(CommonInfo::SINGLE_PLAYER), StoryLevelReached(CommonInfo::MULTI_PLAYER)};
}

// Crosses 2 player modes, 2 scenarios and 3 rule sets into 12 keys, with the rule set changing
// fastest: "QmodelevelReachedsinglePlayerquickModenormal" comes first and the same key ending in
// "timerMode" second.
std::vector<std::string> AllQuickLevelKeys() {
  std::vector<std::string> keys;
  for (const char* player : {CommonInfo::SINGLE_PLAYER, CommonInfo::MULTI_PLAYER})
    for (const char* scenario : {CommonInfo::QUICK_MODE, CommonInfo::ZOMBIE_MODE})
      for (const char* rules : {CommonInfo::NORMAL_MODE, CommonInfo::TIMER_MODE, CommonInfo::BOMB_MODE})
        keys.push_back(QuickLevelReached(player, scenario, rules));
  return keys;
}

namespace {
std::string Text(int32_t v) { return std::to_string(v); }
std::string Text(float v) {
  char buffer[32];
  // With %g, 3.f becomes "3", where std::to_string would give "3.000000".
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
}  // namespace

// Built from the named defaults above, so the table cannot drift from what readers pass.
const std::vector<FixedKey>& FixedKeys() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Medkits and grenades are listed with 3, not with the 0 that their grants use.
  static const std::vector<FixedKey> keys = {
      {CommonInfo::COINS, Kind::Int, Text(COINS_DEFAULT)},
      {CommonInfo::GEMS, Kind::Int, Text(GEMS_DEFAULT)},
      {CommonInfo::MEDKITS_COUNT, Kind::Int, Text(MEDKITS_DEFAULT)},
      {CommonInfo::GRENADE_COUNT, Kind::Int, Text(GRENADE_DEFAULT)},
      {CommonInfo::VOL, Kind::Float, Text(VOL_DEFAULT)},
      {CommonInfo::SENSITIVITY, Kind::Float, Text(SENSITIVITY_DEFAULT)},
      {CommonInfo::AUTO_SHOOT, Kind::Int, Text(AUTO_SHOOT_DEFAULT)},
      {CommonInfo::CURRENT_PLAYER_AVATAR, Kind::Int, Text(PLAYER_AVATAR_DEFAULT)},
      {CommonInfo::CURRENT_PLAYER_NAME, Kind::Text, PLAYER_NAME_DEFAULT},
      {CommonInfo::TIMES_NAME_CHANGED, Kind::Int, Text(TIMES_NAME_CHANGED_DEFAULT)},
      {CommonInfo::CURRENT_SELECTED_WEAPONS, Kind::Int, Text(CURRENT_SELECTED_WEAPON_DEFAULT)},
      {CommonInfo::CURRENT_WEAPON_INDEX, Kind::Int, Text(CURRENT_WEAPON_INDEX_DEFAULT)},
  };
  return keys;
}

}  // namespace ProfileKeys
