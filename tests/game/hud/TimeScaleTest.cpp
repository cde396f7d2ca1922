// The time scale has one owner: the HUD's holds, the full-screen ad and the kit's slow motion
// each ask for theirs, and whatever order they come and go in, play returns to the right scale.
#include "engine/scene/TimeScaleOwner.h"
#include "game/hud/LootBox.h"
#include "game/state/TimeHolds.h"
#include "kit/combat/SlowMotion.h"
#include "services/ads/AdScreen.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

class TimeScaleFixture : public HudFixture {
 protected:
  kit::SlowMotion& slow() { return rt.Service<kit::SlowMotion>(); }
  float Scale() const { return rt.time.timeScale; }
};

TEST_F(TimeScaleFixture, AnAdThatClosesDuringSlowMotionGivesBackWhatIsLeftOfIt) {
  Load();
  ads::AdScreen& screen = rt.Service<ads::AdScreen>();
  ads::FullScreenAd ad;
  ad.kind = "interstitial";
  ad.closeAfter = 0;
  for (bool effectOutlastsTheAd : {true, false}) {
    SCOPED_TRACE(effectOutlastsTheAd ? "closed while the effect runs" : "closed after it ended");
    slow().Start(0.3f, 1.f);
    ASSERT_TRUE(screen.Present(ad));
    EXPECT_EQ(Scale(), 0.f);
    Run(effectOutlastsTheAd ? 30 : 90);  // real time: the effect's second runs on under the ad
    EXPECT_EQ(Scale(), 0.f);
    screen.Close();
    EXPECT_FLOAT_EQ(Scale(), effectOutlastsTheAd ? 0.3f : 1.f);
    Run(60);
    EXPECT_EQ(Scale(), 1.f) << "nothing is left behind";
  }
}

TEST_F(TimeScaleFixture, APauseOverARevivePlaysOnlyOnceBothAreGone) {
  Load();
  AddAds()->rewardReady = true;
  hud().Restart();
  rt.Step();
  hud().SetHealth(8);
  ASSERT_TRUE(Active("revivePanel"));
  EXPECT_EQ(Scale(), 0.f);
  hud().PauseButtonClick();
  hud().ResumeButtonClick();
  EXPECT_EQ(Scale(), 0.f) << "the revive offer still waits for an answer";
  hud().PauseButtonClick();
  hud().RewardHealPlayer();
  EXPECT_EQ(Scale(), 0.f) << "the pause panel is still up";
  hud().ResumeButtonClick();
  EXPECT_EQ(Scale(), 1.f);
  Run(10);
  EXPECT_EQ(Scale(), 1.f);
}

TEST_F(TimeScaleFixture, ALootBoxOpenedDuringSlowMotionReturnsToItOrToOne) {
  Load();
  LootBox* box = rt.CreateObject("LootBox")->AddComponent<LootBox>();
  for (bool effectOutlastsTheBox : {true, false}) {
    SCOPED_TRACE(effectOutlastsTheBox ? "closed while the effect runs" : "closed after it ended");
    slow().Start(0.3f, 1.f);
    hud().OpenLootBox(*box);
    EXPECT_EQ(Scale(), 0.f);
    Run(effectOutlastsTheBox ? 20 : 90);
    hud().CloseLootBox();
    EXPECT_FLOAT_EQ(Scale(), effectOutlastsTheBox ? 0.3f : 1.f);
    Run(90);
    EXPECT_EQ(Scale(), 1.f);
  }
  // Other holds stand on their own.
  hud().OpenLootBox(*box);
  TimeHolds::Hold(rt, TimeHolds::PAUSE);
  hud().CloseLootBox();
  EXPECT_EQ(Scale(), 0.f) << "a pause asked meanwhile keeps time stopped";
  hud().ResumeTime();
  EXPECT_EQ(Scale(), 1.f);
}

}  // namespace
