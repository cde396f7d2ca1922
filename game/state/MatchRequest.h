// The match the front end asked for, as one typed value. The menus write CommonInfo's text
// fields as they always have; a level's mode manager reads them once, here, when it wakes, and
// from then on nothing compares the texts. A text the game does not know reads as Unknown, and
// leaves the scene's own setting as it was.
#pragma once

#include <cstdint>

#include "game/state/Enums.h"

struct MatchRequest {
  enum class Players { Unknown, Single, Multi };  // "singlePlayer", "multiPlayer"
  enum class Scenario { Unknown, Soldiers, Zombies };  // "quickMode", "zombieMode"
  enum class Rules { Unknown, Normal, Timer, Bomb };  // "normal", "timerMode", "bomb"

  int32_t level = 0;  // levelToLoad
  Players players = Players::Unknown;
  Scenario scenario = Scenario::Unknown;
  Rules rules = Rules::Unknown;
  TDM team = TDM::FreeForAll;
  int32_t killTarget = 0;  // numberOfEnemiesToKillTDM

  // The settings CommonInfo holds now.
  static MatchRequest FromCommonInfo();
};
