// Bomb defusal through the real HUD scene: bombs are trigger volumes the kit's player walks
// (teleports) into; the HUD counts the defuse down in scaled frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "content/GameSounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/bomb.h"
#include "services/minimap/MinimapMarker.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

// Puts bombs into the loaded HUD scene, teleports the player into their volumes and steps frames
// while the HUD counts down. Physics reports the entry, the HUD keeps the current bomb and its
// timer, and tests read back the text, ring, panels, ticks and the shared
// CommonInfo::bombsToDiffuse. Bombs need a step after creation before they are counted, so tests
// step once before sending the player in. The last test leaves the fixture out and shows what a
// bomb does with no HUD.
class BombDefusal : public hudtest::HudFixture {
 protected:
  void SetUp() override { Load(); }

  bomb* Bomb(const std::string& name, glm::vec3 at, float defuse) {
    bk::GameObject* o = rt.CreateObject(name);
    o->transform().localPosition = at;
    auto* volume = o->AddComponent<bk::BoxCollider>(glm::vec3(2.f, 3.f, 2.f));
    // Raising the centre by half the height of 3 puts the box's floor at the bomb's own position,
    // where the player's feet go.
    volume->center = {0, 1.5f, 0};
    volume->isTrigger = true;
    o->AddComponent<services::MinimapMarker>();
    auto* b = o->AddComponent<bomb>();
    // Set before the caller's next step, ahead of any countdown that reads it.
    b->timeToDefuse = defuse;
    return b;
  }
  // The player's feet there; the volume hears it at the next physics step.
  void StandAt(glm::vec3 at) {
    player().Teleport(at);
    rt.Step();
  }
  std::string TimerText() { return hud().bombTimerText->text; }
  float Fill() { return hud().filledImage->FillAmount(); }
  int Ticks() { return rt.Service<bk::Audio>().CountPlayed(content::sounds::kBombTick); }
};

TEST_F(BombDefusal, AFiveSecondCountdownDrainsTheRingAndCountsTheSecondsDown) {
  bomb* b = Bomb("bomb0", {6, 0, -14}, 5);
  rt.Step();
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  StandAt({6, 0, -14});
  EXPECT_TRUE(Active("grenadePanel"));
  std::vector<std::string> shown{TimerText()};
  float lastFill = Fill();
  EXPECT_GT(lastFill, 0.99f);
  while (b->gameObject().activeSelf() && shown.size() < 400) {
    rt.Step();
    // Only changes are recorded, so the many frames showing one second leave a single entry.
    if (TimerText() != shown.back()) shown.push_back(TimerText());
    // The ring may stand still for a frame, but it must not refill.
    EXPECT_LE(Fill(), lastFill);
    lastFill = Fill();
  }
  // The step that takes the countdown to 0 shows 00s; the next one completes the defuse.
  EXPECT_EQ(shown, (std::vector<std::string>{"05s", "04s", "03s", "02s", "01s", "00s"}));
  EXPECT_LT(lastFill, 0.01f);
  EXPECT_FALSE(Active("grenadePanel"));
  EXPECT_TRUE(Active("doneMsgPanel"));
  EXPECT_EQ(b->gameObject().GetComponent<services::MinimapMarker>(), nullptr) << "the marker goes with the defuse";
  EXPECT_EQ(Ticks(), 4) << "a tick a second while it counted down";
  // Its only bomb: the match is won, and the message goes a second later.
  EXPECT_TRUE(hud().matchDecided());
  // One frame more than a second at 60 frames a second.
  Run(61);
  EXPECT_FALSE(Active("doneMsgPanel"));
}

TEST_F(BombDefusal, ABombWithNoDefuseTimeGoesOnTheFirstStepAndNeverTicks) {
  bomb* b = Bomb("bomb0", {6, 0, -14}, 0);
  // A second bomb keeps the count above 0 when the first goes, so the match stays undecided.
  Bomb("bomb1", {-6, 0, -14}, 5);
  rt.Step();
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 2);
  StandAt({6, 0, -14});
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  EXPECT_FALSE(hud().matchDecided()) << "one bomb is left";
  // Three more seconds outside the other bomb's volume, in case a tick comes late.
  Run(180);
  EXPECT_EQ(Ticks(), 0);
}

TEST_F(BombDefusal, InTwoVolumesTheLastEnteredCountsAndLeavingTheOtherDoesNotCancelIt) {
  Bomb("bomb0", {6, 0, -14}, 5);
  // The boxes are 2 wide: the first covers x 5 to 7, this one 6.5 to 8.5. So 6.9 lies in both and
  // 8.3 in this one alone.
  bomb* second = Bomb("bomb1", {7.5f, 0, -14}, 3);
  rt.Step();
  StandAt({6, 0, -14});
  Run(30);
  StandAt({6.9f, 0, -14});  // inside both: the second one takes over
  EXPECT_EQ(hud().currentBomb.Get(), &second->gameObject());
  // The half second already spent on the first bomb does not carry over; the timer starts at this
  // bomb's full 3.
  EXPECT_EQ(TimerText(), "03s");
  StandAt({8.3f, 0, -14});  // out of the first only
  EXPECT_TRUE(Active("grenadePanel"));
  // 200 frames are about 3.3 seconds, enough for the 3-second defuse.
  Run(200);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
}

TEST_F(BombDefusal, OnlyThePlayerStartsOrStopsADefuse) {
  bomb* b = Bomb("bomb0", {6, 0, -14}, 5);
  rt.Step();
  bk::GameObject* crate = rt.CreateObject("crate");
  crate->transform().localPosition = {12, 1, -14};
  crate->AddComponent<bk::BoxCollider>(glm::vec3(0.5f));
  // Kinematic, so the crate stays where the test puts it instead of falling.
  crate->AddComponent<bk::Rigidbody>()->isKinematic = true;
  // The crate first exists outside the volume for a frame, so that moving it in is a real entry.
  rt.Step();
  // With half a side of 0.25 it spans x 5.05 to 5.55 and y 2.35 to 2.85, wholly inside the bomb's
  // box.
  crate->transform().localPosition = {5.3f, 2.6f, -13.3f};  // a corner of the volume, clear of the player
  Run(3);
  EXPECT_FALSE(Active("grenadePanel"));
  StandAt({6.4f, 0, -14.5f});
  Run(30);
  crate->transform().localPosition = {12, 1, -14};
  Run(3);
  EXPECT_TRUE(Active("grenadePanel")) << "a crate leaving does not cancel the player's defuse";
  EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST(BombWithoutHud, IsCountedAndIgnoresThePlayer) {
  bk::test::SharedStateReset sharedState;
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* o = rt.CreateObject("bomb0");
  auto* volume = o->AddComponent<bk::BoxCollider>(glm::vec3(2.f));
  volume->isTrigger = true;
  o->AddComponent<bomb>();
  bk::GameObject* player = rt.CreateObject("Player");
  // A plain box carrying the player's tag takes the place of the kit's player.
  player->tag = "Player";
  player->transform().localPosition = {10, 0, 0};
  player->AddComponent<bk::BoxCollider>(glm::vec3(0.5f));
  player->AddComponent<bk::Rigidbody>()->isKinematic = true;
  rt.Step();
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
  player->transform().localPosition = {0, 0, 0};
  // At 60 frames a second this is over six seconds spent inside the volume.
  for (int i = 0; i < 400; ++i) rt.Step();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 1);
}

}  // namespace
