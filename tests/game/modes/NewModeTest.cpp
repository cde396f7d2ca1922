// A mode the game does not have, plugged in with its manager and its scene alone: the shipped
// HUD shows its match without knowing it. And the HUD only reacts: whatever it is told, the
// mode's decision stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HudPrefab.h"
#include "content/NpcTemplates.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
#include "game/modes/NpcHooks.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSpawner.h"
#include "tests/support/TestSupport.h"

namespace {

// "Cull": every zombie down within the clock wins, the clock running out loses. Its rules live
// here and nowhere else.
class CullManager : public bk::Behaviour, public MatchMode {
 public:
  int32_t toKill = 3;
  int32_t killed = 0;
  double seconds = 20;  // of scaled game time

  std::optional<glm::quat> StartRotation() override { return std::nullopt; }
  void NpcDied(kit::NpcDamage&) override {
    killed += 1;
    Publish({.kind = MatchEvent::Kind::Progress});
    if (killed >= toKill) Win();
  }
  std::vector<MatchObjective> Objectives() const override {
    return {{MatchObjective::Kind::KillCount, "Kill", killed, toKill, {}}};
  }

 protected:
  void Awake() override { MatchMode::Register(runtime(), *this, *this); }
  void Start() override {
    Publish({.kind = MatchEvent::Kind::Started});
    Invoke(seconds, [this] { Lose(); });
  }
};

// The mode's scene: a floor, the game's own HUD, the manager and three zombies.
void BuildCull(bk::Runtime& rt, bk::Scene&) {
  bk::GameObject* level = rt.CreateObject("level0");
  bk::GameObject* floor = rt.CreateObject("floor", level);
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<bk::BoxCollider>(glm::vec3(60, 1, 60));
  rt.Service<bk::NavMesh>().BakeFromColliders(*level);
  content::BuildHud(rt, nullptr);
  rt.CreateObject("CullManager")->AddComponent<CullManager>();
  for (int i = 0; i < 3; ++i) {
    bk::GameObject* z = kit::InstantiateAt(rt, content::NpcTemplate(content::kZombie), level,
                                           glm::vec3(6.f * i - 6.f, 0, 20), glm::quat(1, 0, 0, 0));
    z->name = "zombie" + std::to_string(i);
  }
}

struct NewModeTest : ::testing::Test {
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    InstallNpcHooks(rt);
    rt.RegisterScene("Cull", BuildCull);
    rt.LoadSceneAsync("Cull");
    rt.Step();
    rt.Step();
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }
  CullManager& mode() { return *rt.FindObject("CullManager")->GetComponent<CullManager>(); }
  UiManager& hud() { return *UiManager::instance.Get(); }
  bool Active(const char* name) { return rt.FindObject(name)->activeInHierarchy(); }
  void KillZombie(int i) {
    kit::DamageInfo hit;
    hit.amount = 1e6f;
    rt.FindObject("zombie" + std::to_string(i))->GetComponent<kit::NpcDamage>()->ApplyDamage(hit);
  }
  bk::Runtime rt;
};

TEST_F(NewModeTest, TheShippedHudShowsTheNewModesWinAndItsNpcsStopFiring) {
  ASSERT_EQ(MatchMode::Current(rt), &mode());
  KillZombie(0);
  KillZombie(1);
  EXPECT_FALSE(hud().matchDecided());
  EXPECT_EQ(mode().Objectives()[0].current, 2);
  KillZombie(2);
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Won);
  EXPECT_TRUE(hud().matchDecided()) << "the HUD heard the win";
  EXPECT_FALSE(mode().NpcsMayAttack());
  bk::test::RunSeconds(rt, 2.1);
  EXPECT_TRUE(Active("gameWinPanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
}

TEST_F(NewModeTest, TheNewModesClockLosesAndALaterKillCannotTurnItIntoAWin) {
  bk::test::RunSeconds(rt, 20.1);
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Lost);
  EXPECT_TRUE(hud().matchDecided());
  for (int i = 0; i < 3; ++i) KillZombie(i);
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Lost);
  bk::test::RunSeconds(rt, 1.1);
  EXPECT_TRUE(Active("gameLosePanel"));
  EXPECT_FALSE(Active("gameWinPanel"));
}

TEST_F(NewModeTest, TheHudDecidesNothingItOnlyShows) {
  // Told to show a win by someone else, the HUD shows it; the match is still the mode's, and
  // still on.
  hud().GameWin();
  EXPECT_TRUE(hud().matchDecided());
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Playing);
  EXPECT_TRUE(mode().NpcsMayAttack());
  // Reading the HUD's counters changes nothing either: the mode's own count wins the match.
  hud().enemyDown = 99;
  hud().EnemyKill();
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Playing);
  for (int i = 0; i < 3; ++i) KillZombie(i);
  EXPECT_EQ(mode().outcome(), MatchMode::Outcome::Won);
}

}  // namespace
