// The HUD's start, read-outs, medkit, auto-shoot, pause and revive offer, in the HUD scene
// with the kit's player and the real store.
#include <cctype>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/game/hud/HudTestSupport.h"
#include "game/state/TimeHolds.h"

namespace {

using hudtest::HudFixture;

// Drives the HUD through taps, damage and level restarts, then checks its labels, colours and
// panels along with the stored counts, the time scale and the recorded ad calls. Values that the
// HUD must read as it starts go into the store before Load(). A test that needs an ad service adds
// it after the load and then calls Restart() and Step(), so that the HUD starts again with the
// service present. The Medkit and ReviveOffer suites each run one body over a table of cases, and
// CaseName turns a case's description into its test name.
std::string TextOf(const bk::Handle<bk::Text>& t) { return t ? t->text : "<none>"; }

// The band colour sits on the Image of the slider's fill rect, not on the slider itself. Nothing
// is checked for null here, so the HUD must be loaded first.
bk::Image* FillOf(UiManager& hud) { return hud.healthBar->fillRect->gameObject().GetComponent<bk::Image>(); }

TEST_F(HudFixture, StartRegistersUnfreezesTimeAndShowsTheStoredCounts) {
  // All three values differ from a new profile's 3, 3 and off, so the read-outs cannot pass by
  // showing defaults.
  store().SetInt(CommonInfo::MEDKITS_COUNT, 5);
  store().SetInt(CommonInfo::GRENADE_COUNT, 0);
  store().SetInt(CommonInfo::AUTO_SHOOT, 1);
  TimeHolds::Hold(rt, TimeHolds::RESULT_PANEL);  // a panel froze the level we came from
  Load();
  UiManager& h = hud();
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_EQ(TextOf(h.healthCount), "5");
  EXPECT_EQ(TextOf(h.grenadeCount), "0");
  EXPECT_EQ(h.autoShootButton->color, UiManager::GREEN);
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_TRUE(h.canEnemyAttack);
  EXPECT_TRUE(h.canActiveRevivePanel);
  EXPECT_EQ(h.headShots + h.enemyDown + h.frindlyDown, 0);
  EXPECT_EQ(h.healthBar->value, 100.f) << "the kit's first read-out reached the bar";
  for (const char* panel : {"gameWinPanel", "gameLosePanel", "pausePanel", "revivePanel", "loadingPanel",
                            "headShotImage", "timerPanel", "TDMPanel"})
    EXPECT_FALSE(Active(panel)) << panel;
}

TEST_F(HudFixture, NewProfileShowsThreeMedkitsThreeGrenadesAndAutoShootOff) {
  Load();
  EXPECT_EQ(TextOf(hud().healthCount), "3");
  EXPECT_EQ(TextOf(hud().grenadeCount), "3");
  EXPECT_EQ(hud().autoShootButton->color, UiManager::RED);
  EXPECT_FALSE(CommonInfo::autoShoot);
}

TEST_F(HudFixture, StartHidesThePanelBannerOfAnAdServiceThatIsThere) {
  Load();
  AddAds();
  hud().Restart();
  // Cleared after Restart() but before the step, so the list compared below holds just what the
  // new level's start calls.
  ads->calls.clear();  // the loading panel's own banner swap
  rt.Step();
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HidePanelBanner"}));
}

TEST_F(HudFixture, AutoShootButtonFlipsTheStoredFlagAndItsColour) {
  Load();
  Tap("autoShootButton");
  // The fallback of -1 is neither on nor off, so a key that was never written fails the check
  // instead of passing for 0.
  EXPECT_EQ(store().GetInt(CommonInfo::AUTO_SHOOT, -1), 1);
  EXPECT_EQ(hud().autoShootButton->color, UiManager::GREEN);
  EXPECT_TRUE(CommonInfo::autoShoot);
  Tap("autoShootButton");
  EXPECT_EQ(store().GetInt(CommonInfo::AUTO_SHOOT, -1), 0);
  EXPECT_EQ(hud().autoShootButton->color, UiManager::RED);
  EXPECT_FALSE(CommonInfo::autoShoot);
  // Any stored value other than 1 counts as off and flips to on.
  store().SetInt(CommonInfo::AUTO_SHOOT, 7);
  Tap("autoShootButton");
  EXPECT_EQ(store().GetInt(CommonInfo::AUTO_SHOOT, -1), 1);
}

TEST_F(HudFixture, HealthBarColourBands) {
  Load();
  struct Case {
    float health;
    glm::vec4 colour;
  };
  // Green is above 50, yellow runs from 30 to 50 with both ends included, and red is below 30. The
  // cases sit on and beside each edge, so changing a > to a >= shows up here.
  const Case cases[] = {{100, UiManager::GREEN}, {50.5f, UiManager::GREEN}, {50, UiManager::YELLOW},
                        {49.5f, UiManager::YELLOW}, {30, UiManager::YELLOW}, {29.9f, UiManager::RED},
                        {0, UiManager::RED}};
  for (const Case& c : cases) {
    hud().SetHealth(c.health);
    EXPECT_EQ(hud().healthBar->value, c.health);
    EXPECT_EQ(FillOf(hud())->color, c.colour) << c.health;
  }
}

TEST_F(HudFixture, PlayerDamageReachesTheBarThroughTheKit) {
  Load();
  // The hit goes to the player, not to SetHealth(), so this covers the link between them: 100 - 60
  // = 40, which falls in the yellow band.
  Hurt(60);
  EXPECT_EQ(hud().healthBar->value, 40.f);
  EXPECT_EQ(FillOf(hud())->color, UiManager::YELLOW);
  EXPECT_EQ(Under("healthValue")->GetComponent<bk::Text>()->text, "+ 40") << "the kit writes the HUD's label";
}

struct MedkitCase {
  const char* what;
  int stored;  // -1: never written (the HUD reads 3)
  float damage;
  float healthAfter;
  int storedAfter;  // -1: still never written
};

class Medkit : public HudFixture, public ::testing::WithParamInterface<MedkitCase> {};

TEST_P(Medkit, HealsTwentyFiveOnlyBelowFullAndWithStock) {
  const MedkitCase& c = GetParam();
  // A stored 0 must be written, since it means an empty stock, while -1 leaves the key absent so
  // that the default of 3 applies.
  if (c.stored >= 0) store().SetInt(CommonInfo::MEDKITS_COUNT, c.stored);
  Load();
  if (c.damage > 0) Hurt(c.damage);
  Tap("HealPlayer");
  rt.Step();
  EXPECT_EQ(player().health, c.healthAfter);
  if (c.storedAfter < 0) {
    // A tap refused at full health must not write the default back: the key stays absent although
    // the label shows 3.
    EXPECT_FALSE(store().Find(CommonInfo::MEDKITS_COUNT));
    EXPECT_EQ(TextOf(hud().healthCount), "3");
  } else {
    EXPECT_EQ(store().GetInt(CommonInfo::MEDKITS_COUNT, -1), c.storedAfter);
    EXPECT_EQ(TextOf(hud().healthCount), std::to_string(c.storedAfter));
  }
}

// Test names may hold only letters, digits and underscores, so "10.5 is not" becomes
// "10_5_is_not". Descriptions within a suite must still differ after this. The cast is needed
// because isalnum is undefined for negative char values.
std::string CaseName(const char* what) {
  std::string n = what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// Using a medkit adds 25 and takes one from the stock. Unwritten stock: 100 - 50 + 25 = 75, and 3
// - 1 = 2 gets stored. At the maximum: 100 - 10 + 25 would be 115, so health stops at 100, yet the
// medkit is still spent and 4 becomes 3.
INSTANTIATE_TEST_SUITE_P(Stock, Medkit,
                         ::testing::Values(MedkitCase{"full health spends nothing", -1, 0, 100, -1},
                                           MedkitCase{"no medkits heal nothing", 0, 50, 50, 0},
                                           MedkitCase{"an unwritten stock counts as 3", -1, 50, 75, 2},
                                           MedkitCase{"healing stops at the maximum", 4, 10, 100, 3}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(HudFixture, PauseFreezesAndHidesTheControlsResumeUndoesIt) {
  Load();
  AddAds();
  hud().Restart();
  rt.Step();
  // Drops the calls made while the level started, so the final list shows one banner call for the
  // pause and one for the resume, in that order.
  ads->calls.clear();
  Tap("PauseButtonClick");
  EXPECT_TRUE(Active("pausePanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
  for (const auto& o : hud().objectsToHideWhenWinOrLose) EXPECT_FALSE(o->activeSelf()) << o->name;
  rt.Step();
  const float frozen = rt.time.time;
  Run(30);
  EXPECT_EQ(rt.time.time, frozen);
  Tap(Under("ResumeButtonClick", Under("pausePanel")));
  EXPECT_FALSE(Active("pausePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
  for (const auto& o : hud().objectsToHideWhenWinOrLose) EXPECT_TRUE(o->activeSelf()) << o->name;
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowPanelBanner", "HidePanelBanner"}));
}

TEST_F(HudFixture, PauseWorksWithoutAnAdService) {
  Load();
  Tap("PauseButtonClick");
  EXPECT_EQ(rt.time.timeScale, 0.f);
  Tap(Under("ResumeButtonClick"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
}

// --- the revive offer ---

struct ReviveCase {
  const char* what;
  bool adService;
  bool ready;
  float health;  // after the hit
  bool offered;
};

class ReviveOffer : public HudFixture, public ::testing::WithParamInterface<ReviveCase> {};

// The offer needs an ad service, a ready video and health above 0 but no higher than 10. Time must
// freeze exactly when the panel opens, so both are checked against the same flag.
TEST_P(ReviveOffer, AtTenOrBelowWithAReadyVideo) {
  const ReviveCase& c = GetParam();
  Load();
  if (c.adService) {
    AddAds()->rewardReady = c.ready;
    hud().Restart();
    rt.Step();
  }
  Hurt(100.f - c.health);
  // Guards the edge being tested: 100 - 89.5 must leave exactly 10.5. Exact comparison works
  // because the table's health values have exact float forms.
  ASSERT_EQ(player().health, c.health);
  EXPECT_EQ(Active("revivePanel"), c.offered);
  EXPECT_EQ(rt.time.timeScale, c.offered ? 0.f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Health, ReviveOffer,
    ::testing::Values(ReviveCase{"exactly 10 is offered", true, true, 10.f, true},
                      ReviveCase{"10.5 is not", true, true, 10.5f, false},
                      ReviveCase{"below 10 is offered", true, true, 3.f, true},
                      ReviveCase{"no video ready", true, false, 10.f, false},
                      ReviveCase{"a lethal hit is not: the player is dead", true, true, 0.f, false},
                      ReviveCase{"no ad service", false, true, 10.f, false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(HudFixture, ReviveHealsNinetyAndIsOfferedAgainOnTheNextFall) {
  Load();
  AddAds();
  hud().Restart();
  rt.Step();
  // Leaves 10, the highest health that still gets the offer, so the reward's 90 brings the player
  // to exactly 100.
  Hurt(90);
  ASSERT_TRUE(Active("revivePanel"));
  ads->calls.clear();
  Tap("ReviveButtonClick");
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Revive);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowRewardedAD"}));
  EXPECT_TRUE(Active("revivePanel")) << "the offer stays until the reward comes back";
  EXPECT_EQ(rt.time.timeScale, 0.f);

  hud().RewardHealPlayer();  // the reward dispatch, once the video was watched
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_FALSE(Active("revivePanel"));
  EXPECT_EQ(player().health, 100.f);
  rt.Step();

  // From 100 down to 5. Accepting a revive, unlike declining one, leaves later offers open.
  Hurt(95);
  EXPECT_TRUE(Active("revivePanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
}

TEST_F(HudFixture, DecliningTheReviveEndsTheOffersForThisLevelOnly) {
  Load();
  AddAds();
  hud().Restart();
  rt.Step();
  Hurt(91);
  ASSERT_TRUE(Active("revivePanel"));
  Tap("CloseRevivePanel");
  EXPECT_FALSE(hud().canActiveRevivePanel);
  EXPECT_FALSE(Active("revivePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
  // Health goes from 9 to 5, so the player is alive, within the offer's range and has a ready
  // service. Only the earlier refusal keeps the panel shut.
  Hurt(4);
  EXPECT_FALSE(Active("revivePanel"));
  EXPECT_EQ(rt.time.timeScale, 1.f);

  hud().Restart();
  rt.Step();
  // This leaves 5 only because the restart brought health back to 100; taken from the old 5 it
  // would kill, and a dead player gets no offer.
  Hurt(95);
  EXPECT_TRUE(Active("revivePanel")) << "the next level offers it again";
}

// Calls the handler directly, because the panel holding the button does not open without an ad
// service.
TEST_F(HudFixture, ReviveButtonWithoutAdServiceStillSetsTheCategory) {
  Load();
  hud().ReviveButtonClick();
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Revive);
}

}  // namespace
