// The game's player-side kit hooks, on the real player template: look start (facing by mode
// manager, sensitivity from the profile, touch cursor), the health read-out, the death hook,
// the starting weapon, and grenades counted in the profile.
#include <gtest/gtest.h>

#include <memory>

#include "content/PlayerPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/hud/UiManager.h"
#include "game/modes/PlayerHooks.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/modes/TDMManager.h"
#include "kit/KitMath.h"
#include "kit/player/HealthDisplay.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "services/touch_controls/TouchControls.h"
#include "tests/support/TestSupport.h"

namespace {

// A HUD that counts what the hooks call.
class CountingHud : public UiManager {
 public:
  // Keeps each value in order of arrival, so a test can check both what was shown and that nothing
  // was shown twice.
  std::vector<float> healths;
  int gameOvers = 0;
  int grenadeRefreshes = 0;
  void SetHealth(float v) override { healths.push_back(v); }
  void GameOver() override { ++gameOvers; }
  void UpdateHealthAndGrenade() override { ++grenadeRefreshes; }
};

// The yaws in these tests (40 here, -120 for story, 75 for the arena, 15 for the body) all differ,
// so the final facing tells which source was used.
class FixedRotationQuick : public QuickMatchManager {
 public:
  glm::quat GetPlayerRotation() override { return kit::math::FromYawPitch(40.f, 0.f); }
};
class FixedRotationStory : public StoryModeManager {
 public:
  glm::quat GetPlayerRotation() override { return kit::math::FromYawPitch(-120.f, 0.f); }
};

// Builds a small level around the real player template. The scene's builder reads withHud,
// buildExtras and options when the level loads, so a test sets them before Load. Each load makes a
// new player and, if wanted, a new HUD, and points the members at them; pointers taken from an
// earlier load must not be kept.
class PlayerHooksTest : public ::testing::Test {
 protected:
  PlayerHooksTest() {
    rt.log().SetEcho(false);
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    rt.RegisterScene("Level", [this](bk::Runtime& r, bk::Scene&) {
      // The hooks go in before the player is made, so they are in place when the player's
      // components start.
      InstallPlayerHooks(r);
      bk::GameObject* floor = r.CreateObject("floor");
      // The box is 1 high, so a centre at -0.5 puts its top at 0, the height at which the player
      // is spawned.
      floor->transform().localPosition = {0, -0.5f, 0};
      floor->AddComponent<bk::BoxCollider>(glm::vec3(60, 1, 60));
      if (withHud) hud = r.CreateObject("UiManager")->AddComponent<CountingHud>();
      if (buildExtras) buildExtras(r);
      player = content::SpawnPlayer(r, {0, 0, 0}, 15.f, options);
    });
  }
  // Loads the level and runs its first frames.
  void Load(int frames = 2) {
    rt.LoadSceneAsync("Level");
    for (int i = 0; i < frames; ++i) rt.Step();
  }
  void Run(double seconds) { bk::test::RunSeconds(rt, seconds); }
  void PressGrenade() {
    // Sets the flag in the input frame directly, standing in for the button.
    player->input->frame.grenade = true;
    Run(1.5);  // the throw and the way back
  }
  bk::ProfileStore& store() { return *rt.store(); }
  kit::WeaponSwitcher& switcher() { return *player->weaponSwitcher.Get(); }

  // Declared before the runtime and so destroyed after it: the folder still exists when the
  // runtime lets go of the profile store.
  bk::test::TempDir dir;
  bk::Runtime rt;
  int cases = 0;  // profiles made by table cases
  bool withHud = true;
  content::PlayerOptions options;
  std::function<void(bk::Runtime&)> buildExtras;
  CountingHud* hud = nullptr;
  kit::PlayerController* player = nullptr;
};

TEST_F(PlayerHooksTest, SensitivityComesFromTheProfileIntoBothSensitivities) {
  struct Case {
    bool stored;
    float value, expected;
  };
  // A stored value is used as it is, even a low one such as 0.5, and 3 applies only when the key
  // is absent. The 0 in the absent row is never written.
  for (const Case& c : {Case{true, 5.f, 5.f}, Case{false, 0.f, 3.f}, Case{true, 0.5f, 0.5f}}) {
    SCOPED_TRACE(c.stored ? "stored " + std::to_string(c.value) : std::string("absent"));
    // A fresh profile per case, in the fixture's folder so it outlives the runtime's flushes.
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("case" + std::to_string(++cases) + ".db"), &rt.log()));
    if (c.stored) store().SetFloat("sensitivity", c.value);
    // Switched on first, so that finding it off after the load shows the look start did it.
    rt.Service<touch::TouchControls>().pointerCursorVisible = true;
    Load();
    const kit::LookCamera* look = player->look.Get();
    EXPECT_FLOAT_EQ(look->sensitivity, c.expected);
    EXPECT_FLOAT_EQ(look->workingSensitivity, c.expected);
    EXPECT_FALSE(rt.Service<touch::TouchControls>().pointerCursorVisible);
  }
}

TEST_F(PlayerHooksTest, StartFacingFollowsTheRegisteredModeManagerElseTheBody) {
  struct Case {
    const char* managers;
    bool quick, story, tdm;
    float yaw;
  };
  // Each row takes away the manager that won the row before, which walks down the order of
  // precedence: quick match 40, story -120, arena 75, and at last the 15 the player was spawned
  // with.
  for (const Case& c : {Case{"quick match first", true, true, true, 40.f}, Case{"then story", false, true, true, -120.f},
                        Case{"then the arena's start point", false, false, true, 75.f},
                        Case{"none: the body's own yaw", false, false, false, 15.f}}) {
    SCOPED_TRACE(c.managers);
    // Captures the row by reference, which holds because Load runs the builder within the same
    // pass of the loop. The next pass replaces it before loading again.
    buildExtras = [&](bk::Runtime& r) {
      if (c.quick) r.CreateObject("QuickMatchManager")->AddComponent<FixedRotationQuick>();
      if (c.story) r.CreateObject("StoryModeManager")->AddComponent<FixedRotationStory>();
      if (c.tdm) {
        bk::GameObject* start = r.CreateObject("pos");
        start->transform().SetRotation(kit::math::FromYawPitch(75.f, 0.f));
        r.CreateObject("TDMManager")->AddComponent<TDMManager>()->pos = &start->transform();
      }
    };
    Load();
    // Camera and body are both checked, since turning just one would leave the player looking one
    // way and walking another.
    EXPECT_NEAR(player->look->yaw(), c.yaw, 0.01f);
    EXPECT_NEAR(kit::math::YawPitchOf(player->transform().rotation()).x, c.yaw, 0.01f);
  }
}

TEST_F(PlayerHooksTest, TheHealthReadOutPassesTheFirstFrameThenOnlyChanges) {
  // One frame only, so the single entry must come from the very first read-out.
  Load(1);
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->healths, std::vector<float>{100.f});
  Run(1.0);
  EXPECT_EQ(hud->healths.size(), 1u);
  // The values run 100, then 70, then 90. The 80 between the two heals never appears, because the
  // read-out compares once per frame and not at each call.
  player->Damage(30);
  Run(0.5);
  player->Heal(10);
  player->Heal(10);  // two heals in one frame: one change shown
  Run(0.5);
  EXPECT_EQ(hud->healths, (std::vector<float>{100.f, 70.f, 90.f}));
}

TEST_F(PlayerHooksTest, WithoutAHudTheReadOutStillRemembersWhatItShowed) {
  withHud = false;
  Load();
  player->Damage(25);
  Run(0.2);
  auto* display = player->gameObject().GetComponent<kit::HealthDisplay>();
  // 100 - 25 = 75: the value is remembered although there was no HUD to pass it to.
  EXPECT_FLOAT_EQ(display->lastPassedValue, 75.f);
}

TEST_F(PlayerHooksTest, DeathCallsTheLoseSequenceOnce) {
  Load();
  player->Damage(60);
  Run(0.2);
  EXPECT_EQ(hud->gameOvers, 0);
  // The first hit left 40, so this one kills and the next lands on a dead player in the same
  // frame. Neither that hit nor the later Die may start the lose sequence again, and the last
  // health shown is 0, not -20.
  player->Damage(60);
  player->Damage(60);
  Run(1.0);
  player->Die();
  EXPECT_EQ(hud->gameOvers, 1);
  EXPECT_EQ(hud->healths.back(), 0.f);
}

TEST_F(PlayerHooksTest, TheStartingWeaponIsTheStoredSlotWhenHeldElseTheSidearm) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    bool holdAll;
    int expected;
  };
  // With nothing stored the wish is slot 27. A slot that is not held, or is outside the range,
  // falls back to slot 0.
  for (const Case& c : {Case{"absent, held", -1, true, 27}, Case{"absent, not held", -1, false, 0},
                        Case{"stored 5, held", 5, true, 5}, Case{"stored 5, not held", 5, false, 0},
                        Case{"stored outside the slots", 99, true, 0}}) {
    SCOPED_TRACE(c.what);
    // A fresh profile per case, in the fixture's folder so it outlives the runtime's flushes.
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("case" + std::to_string(++cases) + ".db"), &rt.log()));
    if (c.stored >= 0) store().SetInt("currentWeaponIndex", c.stored);
    options.holdAllWeapons = c.holdAll;
    Load();
    Run(1.0);
    // The wish is kept as stored even when it cannot be met: 99 stays 99 here while the slot in
    // hand is 0.
    EXPECT_EQ(switcher().firstWeaponIndex, c.stored >= 0 ? c.stored : 27);
    EXPECT_EQ(switcher().currentSlot, c.expected);
  }
}

TEST_F(PlayerHooksTest, OneStoredGrenadeAllowsOneThrowThenNone) {
  store().SetInt("Grenade", 1);
  Load();
  Run(1.0);
  // Taken after the start has settled, so the checks below count only what the throws add.
  const int refreshes = hud->grenadeRefreshes;  // the HUD's own start refreshes too
  PressGrenade();
  // The odd default tells a stored 0 from a missing key, which would read -100.
  EXPECT_EQ(store().GetInt("Grenade", -100), 0);
  EXPECT_EQ(hud->grenadeRefreshes, refreshes + 1);
  EXPECT_NE(rt.FindObject("grenadeLive"), nullptr);
  Run(3.0);  // it goes off

  // Not PressGrenade, because that runs on for 1.5 seconds; a single step lets the next check look
  // at the very first frame after the press.
  player->input->frame.grenade = true;
  rt.Step();
  EXPECT_FALSE(switcher().isPullingGrenade);
  // As long as the wait after a real throw, so a grenade that came out late would still be seen.
  Run(1.5);
  EXPECT_EQ(rt.FindObject("grenadeLive"), nullptr);
  EXPECT_EQ(store().GetInt("Grenade", -100), 0);
  EXPECT_EQ(hud->grenadeRefreshes, refreshes + 1);
}

TEST_F(PlayerHooksTest, AbsentGrenadesCountAsThreeAndEveryThrowTakesOne) {
  Load();
  Run(1.0);
  PressGrenade();
  // Nothing was stored, so the count starts at 3 and 3 - 1 = 2 is written. The -100 default shows
  // that the throw created the key.
  EXPECT_EQ(store().GetInt("Grenade", -100), 2);
}

}  // namespace
