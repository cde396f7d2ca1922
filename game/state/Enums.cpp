// Names of the shared enumerations, for logs and scripted checks.
#include "game/state/Enums.h"

// Turns the shared enum values into fixed texts, one overload per type, each a plain switch over
// the enumerators. The returned pointers refer to string literals, so callers may keep them and
// must not free them.
const char* ToString(RewardCategory v) {
  switch (v) {
    case RewardCategory::Nothing: return "Nothing";
    case RewardCategory::Coins: return "Coins";
    case RewardCategory::Gems: return "Gems";
    case RewardCategory::Medkits: return "Medkits";
    case RewardCategory::Grenades: return "Grenades";
    case RewardCategory::SkipLevel: return "SkipLevel";
    case RewardCategory::Revive: return "Revive";
    case RewardCategory::NameChange: return "NameChange";
    case RewardCategory::Claim: return "Claim";
    case RewardCategory::SkipForDailyReward: return "SkipForDailyReward";
    case RewardCategory::WeaponUnlock: return "WeaponUnlock";
  }
  // Reached only by a number with no enumerator, such as 11 cast from data. The switch has no
  // default case, so compilers can warn when a new enumerator lacks its name.
  return "?";
}

const char* ToString(WeaponCategory v) {
  switch (v) {
    case WeaponCategory::Pistol: return "Pistol";
    case WeaponCategory::SMG: return "SMG";
    case WeaponCategory::AR: return "AR";
    case WeaponCategory::HMG: return "HMG";
    case WeaponCategory::Sniper: return "Sniper";
  }
  return "?";
}

// These names are singular, unlike the reward names "Medkits" and "Grenades", so the two sets of
// texts don't compare equal.
const char* ToString(PickUPCategory v) {
  switch (v) {
    case PickUPCategory::Medkit: return "Medkit";
    case PickUPCategory::Grenade: return "Grenade";
    case PickUPCategory::Weapon: return "Weapon";
  }
  return "?";
}

const char* ToString(TDM v) {
  switch (v) {
    case TDM::FreeForAll: return "FreeForAll";
    case TDM::GunGame: return "GunGame";
    case TDM::TeamDeathMatch: return "TeamDeathMatch";
  }
  return "?";
}
