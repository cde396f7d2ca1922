// Process-wide match settings and shared counters that travel between scenes. Exactly one
// value per field for the whole run, defaults at process start, never saved; scene loads
// keep it. Also the text constants used as profile keys and match-setting values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/Enums.h"
#include "game/state/Records.h"

class CommonInfo {
 public:
  // --- state, in declared order ("none" is an empty text / a null list) ---
  static inline std::string levelUnlockString;  // level-reached key of the chosen level's list
  static inline int32_t enemiesAlive = 0;
  static inline int32_t spawnedNPCEnemy = 0;
  static inline int32_t spawnedNPCFrindly = 0;
  static inline RewardCategory rewardCategory = RewardCategory::Nothing;
  static inline TDM tDM = TDM::FreeForAll;
  static inline int32_t numberOfEnemiesToKillTDM = 0;
  static inline int32_t bombsToDiffuse = 0;
  static inline std::string mode;                // "normal", "timerMode" or "bomb"
  static inline std::string singleOrMultiMode;   // "singlePlayer" or "multiPlayer"
  static inline std::string normalOrZombieMode;  // "quickMode" or "zombieMode"
  static inline int32_t levelToLoad = 0;
  static inline int32_t levelToUnlock = 0;
  static inline bool autoShoot = false;
  // The shop's own catalogue list (shared, so it outlives the menu scene); null until the shop
  // has been created once. Readers treat null like an empty catalogue.
  static inline std::shared_ptr<std::vector<WeaponInfo>> weapons;

  // --- constants ---
  static constexpr const char* COINS = "Coins";
  static constexpr const char* GEMS = "Gems";
  static constexpr const char* VOL = "vol";
  static constexpr const char* SENSITIVITY = "sensitivity";
  static constexpr const char* AUTO_SHOOT = "autoShoot";
  static constexpr const char* MEDKITS_COUNT = "Medkits";
  static constexpr const char* GRENADE_COUNT = "Grenade";
  static constexpr const char* CURRENT_PLAYER_AVATAR = "playerAvatar";
  static constexpr const char* CURRENT_PLAYER_NAME = "playerName";
  static constexpr const char* WATCH_AD_TO_UNLOCK = "watchAdToUnlockWeapon";
  static constexpr const char* CURRENT_WEAPON_INDEX = "currentWeaponIndex";
  static constexpr const char* TIMES_NAME_CHANGED = "timesNameChanged";
  static constexpr const char* CURRENT_SELECTED_WEAPONS = "currentSelectedWeapon";
  static constexpr const char* ZOMBIE_MODE = "zombieMode";
  static constexpr const char* QUICK_MODE = "quickMode";
  static constexpr const char* SINGLE_PLAYER = "singlePlayer";
  static constexpr const char* MULTI_PLAYER = "multiPlayer";
  static constexpr const char* NORMAL_MODE = "normal";
  static constexpr const char* TIMER_MODE = "timerMode";
  static constexpr const char* BOMB_MODE = "bomb";
  static constexpr const char* STORY_LEVEL_REACED = "SModeSlevelReached";
  static constexpr const char* QUICK_LEVEL_REACED = "QmodelevelReached";

  // The field's current value as text, by field name (enums by their names, `weapons` as
  // "none" or its entry count); empty when no field has that name. For scripts and tools.
  static std::optional<std::string> FieldText(std::string_view field);
  static std::vector<std::string> FieldNames();
  // Restores the process-start defaults. Only tests that simulate several launches in one
  // process call this; the game never does.
  static void ResetToProcessDefaults();
};
