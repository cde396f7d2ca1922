// Coming into a team match fairly, in the real arena over several seeds: the player starts
// where no enemy spawn site sees it, so no enemy bot comes in seeing it, and it cannot be hurt
// for its first two seconds; and a friend standing in the camera is not drawn.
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
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/player/PlayerController.h"
#include "tests/support/TestSupport.h"

namespace {

bool ClearLine(bk::Runtime& rt, const glm::vec3& eye, const glm::vec3& to) {
  const float d = glm::distance(eye, to);
  return !rt.Service<bk::PhysicsWorld>().Raycast(eye, (to - eye) / d, d - 0.3f, kit::npclayers::kSightMask);
}

TEST(FairSpawnTest, NobodyComesIntoATeamMatchUnderFire) {
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    bk::Runtime rt;
    rt.log().SetEcho(false);
    rt.random().Seed(seed);
    CommonInfo::ResetToProcessDefaults();
    CommonInfo::tDM = TDM::TeamDeathMatch;
    CommonInfo::numberOfEnemiesToKillTDM = 40;
    content::RegisterScenes(rt);
    rt.LoadSceneAsync(content::kTDMScene);
    rt.Step();
    auto* player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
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

// A friendly bot in the camera's place is not drawn, and shows again once apart.
TEST(FairSpawnTest, AFriendStandingInTheCameraIsNotDrawn) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  CommonInfo::ResetToProcessDefaults();
  CommonInfo::tDM = TDM::TeamDeathMatch;
  CommonInfo::numberOfEnemiesToKillTDM = 40;
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kTDMScene);
  rt.Step();
  auto* player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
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
