// The target-aware crosshair in the HUD's test yard: a real player, real NPCs from the game's
// templates, the real ray cast; auto-shoot through the shared flag the HUD's button sets.
#include <gtest/gtest.h>

#include "content/NpcTemplates.h"
#include "game/hud/ColorCrosshairByTarget.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/Crosshair.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

class CrosshairTest : public hudtest::HudFixture {
 protected:
  void SetUp() override {
    Load();
    Run(90);  // the chapter weapon is raised
    ASSERT_NE(player().CurrentWeapon(), nullptr);
  }
  // An NPC of `templ` standing `distance` units straight ahead of the player.
  bk::GameObject* Ahead(const char* templ, float distance, int faction) {
    bk::GameObject* npc = rt.Instantiate(content::NpcTemplate(templ));
    npc->transform().SetPosition(player().transform().position() + glm::vec3(0, 0, distance));
    npc->GetComponent<kit::NpcAi>()->faction = faction;
    npc->GetComponent<kit::NpcAi>()->SetEnabled(false);  // stands still, does not shoot back
    Run(2);
    return npc;
  }
  glm::vec4 Colour() { return player().crosshair->color(); }
  ColorCrosshairByTarget& look() { return *player().gameObject().GetComponent<ColorCrosshairByTarget>(); }
  int Shots() { return player().CurrentWeapon()->shotsFired; }
};

TEST_F(CrosshairTest, EmptySpaceOrAWallShowsWhiteAndNeverFires) {
  CommonInfo::autoShoot = true;
  const int before = Shots();
  Run(10);
  EXPECT_EQ(Colour(), look().factionColor[0]);
  EXPECT_EQ(Shots(), before);
}

TEST_F(CrosshairTest, ColourAndAutoFireByFactionLifeAndSetting) {
  struct Case {
    const char* what;
    int faction;
    bool autoShoot;
    bool kill;
    glm::vec4 colour;
    bool fires;
  } cases[] = {
      {"friendly, auto on", 1, true, false, {0, 1, 0, 1}, false},
      {"friendly, auto off", 1, false, false, {0, 1, 0, 1}, false},
      {"hostile, auto on", 2, true, false, {1, 0, 0, 1}, true},
      {"hostile, auto off", 2, false, false, {1, 0, 0, 1}, false},
      {"dead hostile, auto on", 2, true, true, {1, 0, 0, 1}, false},
      {"faction 3, auto on", 3, true, false, {1, 0, 1, 1}, true},
      {"faction 5, auto on", 5, true, false, {1, 0.55f, 0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bk::GameObject* npc = Ahead(content::kSoldier, 8.f, c.faction);
    auto* damage = npc->GetComponent<kit::NpcDamage>();
    damage->hitPoints = 1e6f;  // survives the shots this case fires
    if (c.kill) {
      damage->isAlive = false;
    }
    CommonInfo::autoShoot = c.autoShoot;
    player().CurrentWeapon()->Refill();
    const int before = Shots();
    Run(30);  // half a second
    EXPECT_EQ(Colour(), c.colour);
    const int shots = Shots() - before;
    if (c.fires) {
      // Every frame it asks; the weapon's own rate decides (the AK: 10 a second).
      const float rate = player().CurrentWeapon()->stats.fireRate;
      EXPECT_NEAR(shots, rate * 0.5f, 1.5f);
    } else {
      EXPECT_EQ(shots, 0);
    }
    rt.Destroy(npc);
    Run(1);
  }
}

TEST_F(CrosshairTest, AnNpcBeyondTheWeaponsRangeIsNotSeen) {
  CommonInfo::autoShoot = true;
  player().CurrentWeapon()->stats.range = 6.f;
  bk::GameObject* npc = Ahead(content::kSoldier, 10.f, 2);
  const int before = Shots();
  Run(10);
  EXPECT_EQ(Colour(), look().factionColor[0]);
  EXPECT_EQ(Shots(), before);
  player().CurrentWeapon()->stats.range = 12.f;  // the ray starts in front of the camera
  Run(2);
  EXPECT_EQ(Colour(), look().factionColor[2]);
  rt.Destroy(npc);
}

TEST_F(CrosshairTest, TheHudsAutoButtonTurnsAutoFireOn) {
  bk::GameObject* npc = Ahead(content::kSoldier, 8.f, 2);
  npc->GetComponent<kit::NpcDamage>()->hitPoints = 1e6f;
  int before = Shots();
  Run(20);
  EXPECT_EQ(Shots(), before) << "auto-shoot starts off";
  Tap("autoShootButton");
  before = Shots();
  Run(20);
  EXPECT_GT(Shots(), before);
}

}  // namespace
