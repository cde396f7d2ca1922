// The menus' texts become one typed request: exact texts only, anything else reads as unknown.
#include <gtest/gtest.h>

#include "game/state/CommonInfo.h"
#include "game/state/MatchRequest.h"

namespace {

using R = MatchRequest;

// The first two rows cover known texts. The third mixes a known mode with empty texts, showing
// that each field is judged alone. The last differs only in letter case or by a trailing space,
// and nothing is trimmed or folded.
TEST(MatchRequest, TheSettingTextsReadExactlyAndAnythingElseIsUnknown) {
  struct Case {
    const char* mode;
    const char* players;
    const char* scenario;
    R::Rules rules;
    R::Players who;
    R::Scenario enemies;
  };
  const Case cases[] = {
      {"normal", "singlePlayer", "quickMode", R::Rules::Normal, R::Players::Single, R::Scenario::Soldiers},
      {"timerMode", "multiPlayer", "zombieMode", R::Rules::Timer, R::Players::Multi, R::Scenario::Zombies},
      {"bomb", "", "", R::Rules::Bomb, R::Players::Unknown, R::Scenario::Unknown},
      {"Bomb", "singleplayer", "zombiemode ", R::Rules::Unknown, R::Players::Unknown, R::Scenario::Unknown},
  };
  for (const Case& c : cases) {
    // Clears what the previous row left in the shared fields, so each row stands alone.
    CommonInfo::ResetToProcessDefaults();
    CommonInfo::mode = c.mode;
    CommonInfo::singleOrMultiMode = c.players;
    CommonInfo::normalOrZombieMode = c.scenario;
    // Level 6 and GunGame differ from the reset values, 0 and FreeForAll, so a field that was not
    // copied would show.
    CommonInfo::levelToLoad = 6;
    CommonInfo::tDM = TDM::GunGame;
    CommonInfo::numberOfEnemiesToKillTDM = 15;
    const MatchRequest r = MatchRequest::FromCommonInfo();
    EXPECT_EQ(r.rules, c.rules) << c.mode;
    EXPECT_EQ(r.players, c.who) << c.players;
    EXPECT_EQ(r.scenario, c.enemies) << c.scenario;
    EXPECT_EQ(r.level, 6);
    EXPECT_EQ(r.team, TDM::GunGame);
    EXPECT_EQ(r.killTarget, 15);
    EXPECT_EQ(CommonInfo::mode, c.mode) << "reading leaves the shared fields as the menus wrote them";
  }
  // Leaves the statics at their defaults for whichever test runs next.
  CommonInfo::ResetToProcessDefaults();
}

}  // namespace
