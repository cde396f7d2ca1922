// Key lists for the profile.
#include "game/state/ProfileKeys.h"

namespace ProfileKeys {

std::vector<std::string> AllStoryLevelKeys() {
  return {StoryLevelReached(CommonInfo::SINGLE_PLAYER), StoryLevelReached(CommonInfo::MULTI_PLAYER)};
}

std::vector<std::string> AllQuickLevelKeys() {
  std::vector<std::string> keys;
  for (const char* player : {CommonInfo::SINGLE_PLAYER, CommonInfo::MULTI_PLAYER})
    for (const char* scenario : {CommonInfo::QUICK_MODE, CommonInfo::ZOMBIE_MODE})
      for (const char* rules : {CommonInfo::NORMAL_MODE, CommonInfo::TIMER_MODE, CommonInfo::BOMB_MODE})
        keys.push_back(QuickLevelReached(player, scenario, rules));
  return keys;
}

const std::vector<FixedKey>& FixedKeys() {
  static const std::vector<FixedKey> keys = {
      {CommonInfo::COINS, Kind::Int, "0"},
      {CommonInfo::GEMS, Kind::Int, "0"},
      {CommonInfo::MEDKITS_COUNT, Kind::Int, "3"},
      {CommonInfo::GRENADE_COUNT, Kind::Int, "3"},
      {CommonInfo::VOL, Kind::Float, "1"},
      {CommonInfo::SENSITIVITY, Kind::Float, "3"},
      {CommonInfo::AUTO_SHOOT, Kind::Int, "0"},
      {CommonInfo::CURRENT_PLAYER_AVATAR, Kind::Int, "0"},
      {CommonInfo::CURRENT_PLAYER_NAME, Kind::Text, "no name"},
      {CommonInfo::TIMES_NAME_CHANGED, Kind::Int, "0"},
      {CommonInfo::CURRENT_SELECTED_WEAPONS, Kind::Int, "0"},
      {CommonInfo::CURRENT_WEAPON_INDEX, Kind::Int, "27"},
  };
  return keys;
}

}  // namespace ProfileKeys
