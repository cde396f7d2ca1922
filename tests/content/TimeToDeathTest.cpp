// How long a player standing in the open lives against one soldier of each template at 15
// units, facing it: long enough to see where the shots come from and answer them. The table
// is the one in docs/levels.md; the worst of several seeds must meet it, counted from the
// soldier's first hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/Content.h"
#include "content/HudRange.h"
#include "content/NpcTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcSpawner.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

struct Duel {
  double untilDeath = 0;      // seconds from the soldier's first frame to the player's death
  double fromFirstHit = 0;    // seconds from the first hit to the death
  float lostInFirstSeconds = 0;  // hit points lost in the 3 s from the first hit
};

// One stand-off in the HUD range: the player at its south end facing north, the soldier 15
// units north facing the player; the player never moves or fires.
Duel Stand(const std::string& templ, uint64_t seed, int soldiers = 1) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.random().Seed(seed);
  CommonInfo::ResetToProcessDefaults();
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kHudRangeScene);
  rt.Step();
  rt.Step();
  auto* player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
  auto* spawner = rt.FindObject("NpcTestSpawner")->GetComponent<kit::NpcSpawner>();
  const glm::vec3 feet = player->FeetPosition();
  Duel d;
  for (int i = 0; i < soldiers; ++i) {
    // Side by side, 15 units out; yaw 180: facing south, at the player.
    const glm::vec3 at = feet + glm::vec3(2.5f * static_cast<float>(i - soldiers / 2), 0.f, 15.f);
    kit::NpcAi* npc = spawner->Spawn(content::NpcTemplate(templ), at, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_NE(npc, nullptr) << templ;
    if (!npc) return d;
    npc->huntPlayer = false;
  }
  double firstHit = -1;
  const int limit = 60 * 40;
  int frame = 0;
  for (; frame < limit && !player->isDead(); ++frame) {
    rt.Step();
    if (firstHit < 0 && player->health < player->maxHealth) firstHit = frame / 60.0;
    if (firstHit >= 0 && frame / 60.0 <= firstHit + 3.0) d.lostInFirstSeconds = player->maxHealth - player->health;
  }
  CommonInfo::ResetToProcessDefaults();
  d.untilDeath = frame / 60.0;
  d.fromFirstHit = firstHit < 0 ? d.untilDeath : d.untilDeath - firstHit;
  return d;
}

TEST(TimeToDeathTest, AStandingPlayerLivesLongEnoughToAnswerEachSoldier) {
  struct Row {
    const char* templ;
    double atLeast;  // seconds
  };
  for (const Row& row : {Row{content::kSoldierEasy, 6.0}, Row{content::kSoldier, 4.0}, Row{content::kSoldierHard, 3.0}}) {
    SCOPED_TRACE(row.templ);
    double worst = 1e9, worstFromHit = 1e9, best = 0;
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
      const Duel d = Stand(row.templ, seed);
      worst = std::min(worst, d.untilDeath);
      worstFromHit = std::min(worstFromHit, d.fromFirstHit);
      best = std::max(best, d.untilDeath);
    }
    std::printf("%-12s dies after %.2f..%.2f s, %.2f s from the first hit at the quickest\n", row.templ, worst, best,
                worstFromHit);
    EXPECT_GE(worstFromHit, row.atLeast);
    if (row.atLeast <= 3.0) {
      EXPECT_LT(best, 30.0) << "the hard soldier still kills a player who stands in the open";
    }
  }
}

// Three regulars at once: for the first seconds of the contact they take turns at the player,
// so a squad that has just seen it leaves the time to duck back out of its view.
TEST(TimeToDeathTest, ASquadThatHasJustSeenThePlayerTakesTurns) {
  float most = 0;
  for (uint64_t seed : {1, 2, 3}) most = std::max(most, Stand(content::kSoldier, seed, 3).lostInFirstSeconds);
  std::printf("three soldiers: at most %.0f hit points lost in the 3 s from the first hit\n", most);
  EXPECT_LE(most, 30.f) << "all three firing at once take about 35 in that time";
}

}  // namespace
