// Field access by name for CommonInfo.
#include "game/state/CommonInfo.h"

namespace {
// Gives scripts and tools a text view of the process-wide match settings and puts them back to
// their start values. FieldNames supplies the names that FieldText accepts, one by one, and
// ResetToProcessDefaults repeats the initial values written in the class. A new field therefore
// has to be added in all three places to be readable, listed and reset.
std::string WeaponsText() {
  return CommonInfo::weapons ? std::to_string(CommonInfo::weapons->size()) : std::string("none");
}
}  // namespace

// An unknown name gives nullopt, while a known text field that is empty gives an engaged optional
// holding an empty string, so callers can tell the two apart. Names match exactly, including case.
std::optional<std::string> CommonInfo::FieldText(std::string_view f) {
  if (f == "levelUnlockString") return levelUnlockString;
  if (f == "enemiesAlive") return std::to_string(enemiesAlive);
  if (f == "spawnedNPCEnemy") return std::to_string(spawnedNPCEnemy);
  if (f == "spawnedNPCFrindly") return std::to_string(spawnedNPCFrindly);
  if (f == "rewardCategory") return std::string(ToString(rewardCategory));
  if (f == "tDM") return std::string(ToString(tDM));
  if (f == "numberOfEnemiesToKillTDM") return std::to_string(numberOfEnemiesToKillTDM);
  if (f == "bombsToDiffuse") return std::to_string(bombsToDiffuse);
  if (f == "mode") return mode;
  if (f == "singleOrMultiMode") return singleOrMultiMode;
  if (f == "normalOrZombieMode") return normalOrZombieMode;
  if (f == "levelToLoad") return std::to_string(levelToLoad);
  if (f == "levelToUnlock") return std::to_string(levelToUnlock);
  if (f == "autoShoot") return std::string(autoShoot ? "true" : "false");
  // A null list reads "none" and an existing but empty one reads "0".
  if (f == "weapons") return WeaponsText();
  return std::nullopt;
}

std::vector<std::string> CommonInfo::FieldNames() {
  return {"levelUnlockString", "enemiesAlive", "spawnedNPCEnemy", "spawnedNPCFrindly", "rewardCategory",
          "tDM", "numberOfEnemiesToKillTDM", "bombsToDiffuse", "mode", "singleOrMultiMode",
          "normalOrZombieMode", "levelToLoad", "levelToUnlock", "autoShoot", "weapons"};
}

void CommonInfo::ResetToProcessDefaults() {
  levelUnlockString.clear();
  enemiesAlive = 0;
  spawnedNPCEnemy = 0;
  spawnedNPCFrindly = 0;
  rewardCategory = RewardCategory::Nothing;
  tDM = TDM::FreeForAll;
  numberOfEnemiesToKillTDM = 0;
  bombsToDiffuse = 0;
  mode.clear();
  singleOrMultiMode.clear();
  normalOrZombieMode.clear();
  levelToLoad = 0;
  levelToUnlock = 0;
  autoShoot = false;
  // Drops only this reference; the list itself lives on while another owner shares it.
  weapons.reset();
}
