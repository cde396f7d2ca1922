// The enumerations several subsystems share; values are part of saved and scene data.
#pragma once

#include <cstdint>

// Fixes the numbers behind the shared categories and declares their text conversions. Each type
// has an enumerator at 0, so a zeroed value is valid: Nothing, Pistol, Medkit or FreeForAll.
// Append new enumerators; renumbering changes what stored numbers mean.
enum class RewardCategory : int32_t {
  Nothing = 0,
  Coins = 1,
  Gems = 2,
  Medkits = 3,
  Grenades = 4,
  SkipLevel = 5,
  Revive = 6,
  NameChange = 7,
  Claim = 8,
  SkipForDailyReward = 9,
  WeaponUnlock = 10,
};

enum class WeaponCategory : int32_t {
  Pistol = 0,
  SMG = 1,
  AR = 2,
  HMG = 3,
  Sniper = 4,
};

enum class PickUPCategory : int32_t {
  Medkit = 0,
  Grenade = 1,
  Weapon = 2,
};

enum class TDM : int32_t {
  FreeForAll = 0,
  GunGame = 1,
  TeamDeathMatch = 2,
};

const char* ToString(RewardCategory v);
const char* ToString(WeaponCategory v);
const char* ToString(PickUPCategory v);
const char* ToString(TDM v);
