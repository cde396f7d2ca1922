// The one place the match-setting texts are compared.
#include "game/state/MatchRequest.h"

#include "game/state/CommonInfo.h"

// Takes a snapshot of the CommonInfo statics, turning three texts into enums and copying the
// numbers and team unchanged; later menu writes do not reach a request already built.
MatchRequest MatchRequest::FromCommonInfo() {
  MatchRequest r;
  r.level = CommonInfo::levelToLoad;
  const std::string& players = CommonInfo::singleOrMultiMode;
  if (players == CommonInfo::SINGLE_PLAYER) r.players = Players::Single;
  if (players == CommonInfo::MULTI_PLAYER) r.players = Players::Multi;
  const std::string& scenario = CommonInfo::normalOrZombieMode;
  if (scenario == CommonInfo::QUICK_MODE) r.scenario = Scenario::Soldiers;
  if (scenario == CommonInfo::ZOMBIE_MODE) r.scenario = Scenario::Zombies;
  const std::string& rules = CommonInfo::mode;
  // An empty or unfamiliar text matches no branch and keeps the initial Unknown, while "bomb" ends
  // as Rules::Bomb.
  if (rules == CommonInfo::NORMAL_MODE) r.rules = Rules::Normal;
  if (rules == CommonInfo::TIMER_MODE) r.rules = Rules::Timer;
  if (rules == CommonInfo::BOMB_MODE) r.rules = Rules::Bomb;
  r.team = CommonInfo::tDM;
  r.killTarget = CommonInfo::numberOfEnemiesToKillTDM;
  return r;
}
