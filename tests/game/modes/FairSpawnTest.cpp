// Coming into a team match fairly, in the real arena over several seeds: the player starts
// where no enemy spawn site sees it, so no enemy bot comes in seeing it, and it cannot be hurt
// for its first two seconds; bots of both sides come in out of the other side's sight; and a
// friend standing in the camera is not drawn.
#include <gtest/gtest.h>

#include <set>

#include "content/Content.h"
#include "content/HudRange.h"
#include "content/TDMModeScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/FriendlyFade.h"
#include "game/modes/FairSpawn.h"
#include "game/modes/TDMSpawner.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

bool ClearLine(bk::Runtime& rt, const glm::vec3& eye, const glm::vec3& to) {
  const float d = glm::distance(eye, to);
  return !rt.Service<bk::PhysicsWorld>().Raycast(eye, (to - eye) / d, d - 0.3f, kit::npclayers::kSightMask);
}

// The team deathmatch arena, loaded as a player starts it, to `kills`.
kit::PlayerController* LoadArena(bk::Runtime& rt, uint64_t seed, int kills) {
  rt.log().SetEcho(false);
  rt.random().Seed(seed);
  CommonInfo::ResetToProcessDefaults();
  CommonInfo::tDM = TDM::TeamDeathMatch;
  CommonInfo::numberOfEnemiesToKillTDM = kills;
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kTDMScene);
  rt.Step();
  return rt.FindObject("Player")->GetComponent<kit::PlayerController>();
}

TEST(FairSpawnTest, NobodyComesIntoATeamMatchUnderFire) {
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    bk::Runtime rt;
    auto* player = LoadArena(rt, seed, 40);
    std::set<const kit::NpcAi*> seen;
    bool hurt = false;
    for (int frame = 0; frame < 110; ++frame) {
      rt.Step();
      const glm::vec3 chest = player->FeetPosition() + glm::vec3(0, 1.2f, 0);
      hurt = hurt || player->health < player->maxHealth;
      for (const auto& h : rt.Service<kit::NpcRegistry>().Npcs()) {
        const kit::NpcAi* npc = h.Get();
        if (!npc || !npc->IsAlive() || !seen.insert(npc).second) continue;
        // Just in: an enemy bot does not see the player.
        if (npc->faction >= kit::kFactionHostile) {
          EXPECT_FALSE(ClearLine(rt, npc->EyePosition(), chest)) << npc->gameObject().name << " came in seeing the player";
        }
      }
    }
    EXPECT_FALSE(hurt) << "hurt within the spawn protection";
    CommonInfo::ResetToProcessDefaults();
  }
}

// Bots come in out of the other side's sight too. The player stands a few steps out from each
// enemy spawn site in turn (the sites line one edge of the arena) while the enemy side is
// killed off and refilled: every enemy bot comes in where neither the player nor a friendly bot
// has a clear line to it, unless every enemy site is in their sight.
TEST(FairSpawnTest, NoBotComesInUnderTheOtherSidesGuns) {
  int arrivals = 0;
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    bk::Runtime rt;
    auto* player = LoadArena(rt, seed, 1000);
    std::vector<TDMSpawner*> spawners;
    std::vector<glm::vec3> sites;
    for (int i = 0; bk::GameObject* o = rt.FindObject("enemySpawner")->Find("TDMSpawner" + std::to_string(i)); ++i) {
      spawners.push_back(o->GetComponent<TDMSpawner>());
      spawners.back()->spawnDelay = 0.2f;
      for (const auto& site : spawners.back()->spawnPoints) sites.push_back(site->position());
    }
    ASSERT_GE(sites.size(), 2u);
    bk::test::RunSeconds(rt, 1.0);  // the match is under way: the player placed, the first bots in
    std::vector<size_t> made;
    for (const TDMSpawner* sp : spawners) made.push_back(sp->Npcs.size());
    kit::DamageInfo kill;
    kill.amount = 10000.f;
    for (const glm::vec3& site : sites) {
      player->Teleport(site + glm::vec3(-8.f, 0.f, 0.f));  // out in the arena, facing the site
      for (int frame = 0; frame < 3 * 60; ++frame) {
        if (frame % 60 == 30)  // the enemy side falls and comes back
          for (const auto& h : rt.Service<kit::NpcRegistry>().Npcs())
            if (kit::NpcAi* npc = h.Get(); npc && npc->IsAlive() && npc->faction >= kit::kFactionHostile)
              npc->gameObject().GetComponent<kit::NpcDamage>()->ApplyDamage(kill);
        rt.Step();
        player->health = player->maxHealth;  // it only watches
        const auto eyes = fairspawn::HostileEyes(rt, kit::kFactionHostile);  // the player's and its friends'
        auto seen = [&](const glm::vec3& feet) {
          for (const glm::vec3& eye : eyes)
            if (ClearLine(rt, eye, feet + glm::vec3(0, 1.2f, 0))) return true;
          return false;
        };
        for (size_t s = 0; s < spawners.size(); ++s)
          for (; made[s] < spawners[s]->Npcs.size(); ++made[s]) {
            const kit::NpcAi* npc = spawners[s]->Npcs[made[s]].Get();
            ASSERT_NE(npc, nullptr);
            ++arrivals;
            if (!seen(npc->FootPosition())) continue;
            bool hiddenSite = false;
            for (const glm::vec3& other : sites) hiddenSite = hiddenSite || !seen(other);
            EXPECT_FALSE(hiddenSite) << npc->gameObject().name << " came in in its foes' sight while a site was hidden";
          }
      }
    }
    CommonInfo::ResetToProcessDefaults();
  }
  EXPECT_GT(arrivals, 20) << "bots kept coming in";
}

// A friendly bot in the camera's place is not drawn, and shows again once apart.
TEST(FairSpawnTest, AFriendStandingInTheCameraIsNotDrawn) {
  bk::Runtime rt;
  auto* player = LoadArena(rt, 1, 40);
  auto* fade = rt.FindObject("objectives")->GetComponent<FriendlyFade>();
  ASSERT_NE(fade, nullptr);
  kit::NpcAi* friendBot = nullptr;
  for (int i = 0; i < 60 && !friendBot; ++i) {
    rt.Step();
    for (const auto& h : rt.Service<kit::NpcRegistry>().Npcs())
      if (h.Get() && h.Get()->faction == kit::kFactionPlayer) friendBot = h.Get();
  }
  ASSERT_NE(friendBot, nullptr);
  auto* body = friendBot->gameObject().GetComponentInChildren<bk::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(fade->hiddenCount(), 0);
  player->Teleport(friendBot->FootPosition());
  rt.Step();
  EXPECT_GT(fade->hiddenCount(), 0);
  EXPECT_FALSE(body->enabled());
  player->Teleport(friendBot->FootPosition() + glm::vec3(4.f, 0.f, 0.f));
  rt.Step();
  EXPECT_TRUE(body->enabled());
  CommonInfo::ResetToProcessDefaults();
}

// The pick itself: the preferred place while no hostile sees it, else a hidden one, else the
// farthest from its nearest hostile.
TEST(FairSpawnTest, PicksTheChosenPlaceUnlessSeenThenAHiddenOne) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  CommonInfo::ResetToProcessDefaults();
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kHudRangeScene);
  rt.Step();
  // The range: a crate at (5, 0, 0), 2 across and 1.4 high; open floor elsewhere.
  const glm::vec3 hidden{7.5f, 0.f, 0.f}, open{0.f, 0.f, -10.f}, far{-15.f, 0.f, -15.f};
  const std::vector<glm::vec3> eye{{2.f, 1.f, 0.f}};
  EXPECT_EQ(fairspawn::Pick(rt, {open, hidden, far}, {}, 0), 0u) << "nobody to hide from";
  EXPECT_EQ(fairspawn::Pick(rt, {hidden, open}, eye, 0), 0u);
  EXPECT_EQ(fairspawn::Pick(rt, {open, far, hidden}, eye, 0), 2u);
  EXPECT_EQ(fairspawn::Pick(rt, {open, far}, eye, 0), 1u) << "all seen: the farthest";
  CommonInfo::ResetToProcessDefaults();
}

}  // namespace
