// Every profile key the game uses: composite key builders (plain concatenation, no
// separator) and the value each reader takes for an absent key. Readers differ for some keys
// (a medkit grant reads an absent stock as 0, the HUD as 3), so defaults are named per reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/CommonInfo.h"

namespace ProfileKeys {

// Per weapon: the bare name is the owned flag (1 = owned), name + "watchAdToUnlockWeapon" the
// number of rewarded videos still needed.
inline std::string WeaponOwned(const std::string& weaponName) { return weaponName; }
inline std::string WeaponWatchAd(const std::string& weaponName) {
  return weaponName + CommonInfo::WATCH_AD_TO_UNLOCK;
}
// "SModeSlevelReached" + player mode.
inline std::string StoryLevelReached(const std::string& playerMode) {
  return std::string(CommonInfo::STORY_LEVEL_REACED) + playerMode;
}
// "QmodelevelReached" + player mode + scenario + rule set.
inline std::string QuickLevelReached(const std::string& playerMode, const std::string& scenario,
                                     const std::string& ruleSet) {
  return std::string(CommonInfo::QUICK_LEVEL_REACED) + playerMode + scenario + ruleSet;
}
// Layout of an on-screen control: its object name + "Size", "Trans", "x" or "y".
inline constexpr const char* LAYOUT_SIZE = "Size";
inline constexpr const char* LAYOUT_TRANS = "Trans";
inline constexpr const char* LAYOUT_X = "x";
inline constexpr const char* LAYOUT_Y = "y";
inline std::string Layout(const std::string& controlName, const char* suffix) { return controlName + suffix; }

// Daily-reward calendar keys (the calendar's own use).
inline constexpr const char* LAST_REWARD = "LastReward";
inline constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
inline constexpr const char* DEBUG_TIME = "DebugTime";

// All story keys (2) and quick-match keys (12).
std::vector<std::string> AllStoryLevelKeys();
std::vector<std::string> AllQuickLevelKeys();

// Reader defaults for absent keys.
inline constexpr int32_t COINS_DEFAULT = 0;
inline constexpr int32_t GEMS_DEFAULT = 0;
inline constexpr int32_t MEDKITS_DEFAULT = 3;        // HUD read-out, medkit button, pickups
inline constexpr int32_t MEDKITS_GRANT_DEFAULT = 0;  // rewarded-video grant
inline constexpr int32_t GRENADE_DEFAULT = 3;        // HUD read-out, pickups, the throw
inline constexpr int32_t GRENADE_GRANT_DEFAULT = 0;  // rewarded-video grant
inline constexpr float VOL_DEFAULT = 1.f;
inline constexpr float SENSITIVITY_DEFAULT = 3.f;
// Sane ranges of the stored floats that drive play; readers clamp an edited value into them.
inline constexpr float VOL_MIN = 0.f, VOL_MAX = 1.f;
inline constexpr float SENSITIVITY_MIN = 0.1f, SENSITIVITY_MAX = 20.f;
inline constexpr float LAYOUT_SIZE_MIN = 0.1f, LAYOUT_SIZE_MAX = 5.f;  // factor of the control's own size
inline constexpr float LAYOUT_TRANS_MIN = 0.f, LAYOUT_TRANS_MAX = 1.f;
inline constexpr float LAYOUT_POS_LIMIT = 10000.f;  // canvas units either side of the anchor
inline constexpr int32_t AUTO_SHOOT_DEFAULT = 0;
inline constexpr int32_t PLAYER_AVATAR_DEFAULT = 0;
inline constexpr const char* PLAYER_NAME_DEFAULT = "no name";
inline constexpr int32_t TIMES_NAME_CHANGED_DEFAULT = 0;
inline constexpr int32_t CURRENT_SELECTED_WEAPON_DEFAULT = 0;
inline constexpr int32_t CURRENT_WEAPON_INDEX_DEFAULT = 27;
inline constexpr int32_t WEAPON_OWNED_DEFAULT = 0;
inline constexpr int32_t LEVEL_REACHED_DEFAULT = 0;

enum class Kind { Int, Float, Text };
struct FixedKey {
  const char* key;
  Kind kind;
  // The first reader default listed for the key, as text ("3", "1", "no name").
  std::string absentReadsAs;
};
// The fixed (non-composite) keys the game reads and writes.
const std::vector<FixedKey>& FixedKeys();

}  // namespace ProfileKeys
