// The commands that look closer: colours and opacity as the renderer composes them (the
// widget's state tint, the canvas groups above), fill amounts, the camera, the pointer,
// components, an NPC's destination, scene settings changed for a test and the reward report.
// Each is tried both ways, and its bad lines are refused before anything runs.
#include <gtest/gtest.h>

#include "app/CombatCommands.h"
#include "app/GameCommands.h"
#include "app/InspectCommands.h"
#include "content/NpcTemplates.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/ads/AdManager.h"
#include "game/frontend/WeaponRotater.h"
#include "game/props/MovingThings.h"
#include "kit/npc/NpcAi.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/SharedStateReset.h"

namespace {

// One scene with a sample of everything the checks look at: a faded group, a disabled button, a
// partly filled image, a camera, a collider that is present but off, and a turner that changes the
// camera's field of view while frames run. Tests that need an NPC, a moving crate or an ad manager
// add their own.
struct InspectCommandsTest : bk::test::DriverFixture {
  void SetUp() override {
    LoadTestScene([](bk::Runtime& r, bk::Scene&) {
      bk::GameObject* canvas = bk::MakeCanvas(r, "Canvas");
      bk::GameObject* group = r.CreateObject("Group", canvas);
      bk::MakeFullRect(r, "GroupRect", group);
      // Multiplies into whatever is drawn below the group: the icon's own alpha of 0.8 comes out
      // as 0.4.
      group->AddComponent<bk::CanvasGroup>()->alpha = 0.5f;
      bk::MakeImage(r, "Icon", group, {0, 0}, {50, 50}, glm::vec4(1.f, 0.5f, 0.25f, 0.8f));
      bk::Button* locked = bk::MakeButton(r, "Locked", canvas, {200, 0}, {100, 50}, "locked");
      locked->interactable = false;  // drawn with the disabled tint: 0.78 grey at half alpha
      // White, so that the colour drawn is the disabled tint itself and the expected 0.78 needs no
      // further factor.
      locked->gameObject().GetComponent<bk::Image>()->color = glm::vec4(1.f);
      bk::Image* fill = bk::MakeImage(r, "Fill", canvas, {0, 200}, {100, 20});
      // The amount matters for a filled image; an image of the simple type is reported as full,
      // which the icon is used to show.
      fill->type = bk::ImageType::Filled;
      fill->SetFillAmount(0.3f);
      bk::GameObject* cam = r.CreateObject("Cam");
      cam->tag = "MainCamera";
      cam->AddComponent<bk::Camera>()->fieldOfView = 50.f;
      bk::GameObject* box = r.CreateObject("Box");
      // Disabled but still attached, so the tests can tell "disabled" from "absent".
      box->AddComponent<bk::BoxCollider>()->SetEnabled(false);
      r.CreateObject("Turner")->AddComponent<WeaponRotater>();
    });
    bk::RegisterInspectCommands(driver);
    bk::RegisterCombatCommands(driver);  // expect-position
    bk::RegisterGameCommands(driver);    // expect-health
  }
};

TEST_F(InspectCommandsTest, BadLinesAreRefusedBeforeAnythingRuns) {
  // Several paths here, such as //M and //S-like placeholders for objects that are not in the
  // scene, still give a message about the argument: names and values are checked while the script
  // is read, before any object is looked up. Arguments are checked from left to right, so
  // "isTesting 1 later" complains about the 1 and not about "later".
  const std::pair<const char*, const char*> cases[] = {
      {"expect-color //Icon 1 0.5\n", "wrong number of arguments"},
      {"expect-color //Icon 255 0 0\n", "'255' is not a colour channel from 0 to 1"},
      {"expect-fill //Fill half\n", "'half' is not a number"},
      {"expect-fill //Fill < 0.5 0.1\n", "'<' takes one value after it"},
      {"expect-alpha //Icon 0.5 -1\n", "'-1' is not a tolerance"},
      {"expect-fov wide\n", "'wide' is not a number"},
      {"expect-pointer hidden\n", "'hidden' is not locked or free"},
      {"expect-component //Box BoxCollider asleep\n", "'asleep' is not enabled, disabled or absent"},
      {"expect-destination //Box 1 2\n", "give X Y Z, a path or none"},
      {"set-field //Turner WeaponRotater spin 3\n", "no settable field WeaponRotater.spin (WeaponRotater has rotattionSpeed)"},
      {"set-field //Turner WeaponRotater rotattionSpeed fast\n", "'fast' is not a number"},
      {"set-field //M TDMManager tDM Chess\n", "'Chess' is not FreeForAll, GunGame or TeamDeathMatch"},
      {"set-field //M TDMManager isTesting 1 later\n", "'1' is not true or false"},
      {"set-field //M TDMManager isTesting true later\n", "'later' is not on-load"},
      {"ad-earned third\n", "'third' is not first or second"},
      {"expect-text //Icon == x\n", "'==' is not !="},
      {"expect-health >= 3\n", "'>=' is not < or >"},
      {"expect-health < lots\n", "'lots' is not a number"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    // The frame count is compared around the run, because a refused script must not have advanced
    // the game at all.
    const int64_t frames = rt.time.frameCount;
    EXPECT_EQ(Run(script), 2);
    EXPECT_TRUE(Printed(message)) << out.str();
    EXPECT_EQ(rt.time.frameCount, frames);
  }
}

TEST_F(InspectCommandsTest, ColourAndAlphaAreWhatTheRendererDraws) {
  // The icon: its own colour, its alpha 0.8 times the group's 0.5. The locked button: white
  // times the disabled tint.
  EXPECT_EQ(Run("expect-color //Icon 1 0.5 0.25\nexpect-alpha //Icon 0.4\nexpect-alpha //Group 0.5\n"
                "expect-color //Locked 0.78 0.78 0.78\nexpect-alpha //Locked 0.5\nexpect-alpha //Fill > 0.99\n"),
            0)
      << out.str();
  // The message gives the drawn colour and alpha separately: the colour is not darkened by the
  // alpha, so the icon reads 1 0.5 0.25 even at 0.4.
  EXPECT_EQ(Run("expect-color //Icon 1 1 1\n"), 1);
  EXPECT_TRUE(Printed("expected colour 1 1 1 (within 0.02), drawn 1 0.5 0.25 (alpha 0.4)")) << out.str();
  // 0.8 is the icon's own alpha. The check fails because it measures what is drawn after the group
  // has halved it, and the default tolerance is a narrow 0.005.
  EXPECT_EQ(Run("expect-alpha //Icon 0.8\n"), 1);
  EXPECT_TRUE(Printed("expected alpha of //Icon 0.8 (within 0.005), found 0.4")) << out.str();
  // An inactive object draws nothing: no colour, alpha 0.
  rt.FindObject("Group")->SetActive(false);
  // Hiding the group hides the icon with it. The alpha check passes at 0, but there is no colour
  // to compare, so the second line is the one that fails.
  EXPECT_EQ(Run("expect-alpha //Icon 0\nexpect-color //Icon 1 0.5 0.25\n"), 1);
  EXPECT_TRUE(Printed("'Icon' is not drawn (inactive)")) << out.str();
}

TEST_F(InspectCommandsTest, FillCameraAndPointer) {
  // The camera starts at 50; the preview's turner has eased it one frame towards 60 (a sixth
  // of the way a frame) when the test begins.
  EXPECT_EQ(Run("expect-fill //Fill 0.3\nexpect-fill //Fill < 0.31\nexpect-fov 51.6667\nexpect-pointer free\n"), 0)
      << out.str();
  EXPECT_EQ(Run("expect-fill //Fill > 0.5\n"), 1);
  EXPECT_TRUE(Printed("expected fill amount > 0.5, found 0.3")) << out.str();
  EXPECT_EQ(Run("expect-fill //Icon 1\n"), 0) << "a simple image counts as full";
  EXPECT_EQ(Run("expect-fill //Cam 1\n"), 1);
  EXPECT_TRUE(Printed("'Cam' has no image")) << out.str();
  // Set directly on Input, since the script only reads the state here. The run below passes its
  // first line and fails on the second, so both answers are covered at once.
  rt.Service<bk::Input>().SetPointerLocked(true);
  EXPECT_EQ(Run("expect-pointer locked\nexpect-pointer free\n"), 1);
  EXPECT_TRUE(Printed("expected the pointer free, found it locked")) << out.str();
  // Checks take no frames, so the view is still at 51.6667 here. One frame closes a sixth of the
  // remaining 8.3333 and gives 53.0556; after 60 more the gap is about 0.0001, hence the limit of
  // 59.99. Adding a frame anywhere earlier in this test would shift the first number.
  EXPECT_EQ(Run("frames 1\nexpect-fov 53.0556\nframes 60\nexpect-fov > 59.99\n"), 0) << out.str();
  EXPECT_EQ(Run("expect-fov < 40\n"), 1);
  // The expected text stops at 59.9 because the value approaches 60 without the test fixing its
  // last digits.
  EXPECT_TRUE(Printed("expected field of view < 40, found 59.9")) << out.str();
}

TEST_F(InspectCommandsTest, ComponentsByClassNameAndTheirSwitch) {
  // Without a state word the check asks only whether the component is there, so the disabled
  // collider passes the first line as well as the second.
  EXPECT_EQ(Run("expect-component //Box BoxCollider\nexpect-component //Box BoxCollider disabled\n"
                "expect-component //Box Camera absent\nexpect-component //Cam Camera enabled\n"),
            0)
      << out.str();
  EXPECT_EQ(Run("expect-component //Box BoxCollider enabled\n"), 1);
  EXPECT_TRUE(Printed("expected BoxCollider on 'Box' enabled, found it disabled")) << out.str();
  // The failure lists what the object does have, which helps when a class name in a script is
  // misspelt.
  EXPECT_EQ(Run("expect-component //Box Rigidbody\n"), 1);
  EXPECT_TRUE(Printed("'Box' has no Rigidbody (it has Transform, BoxCollider)")) << out.str();
}

TEST_F(InspectCommandsTest, DestinationOfAnNpcSentSomewhere) {
  bk::GameObject* npc = rt.Instantiate(content::NpcTemplate("soldier"));
  // Renamed so that the paths below do not depend on the name the template gives its objects.
  npc->name = "walker";
  // The new NPC gets a frame to start up before it is asked for a destination; at this point it
  // has none.
  rt.Step();
  EXPECT_EQ(Run("expect-destination //walker none\n"), 0) << out.str();
  npc->GetComponent<kit::NpcAi>()->GoToPosition({4, 0, 9}, true);
  // The optional fourth number is the tolerance: 4.3 is 0.3 away from 4 and passes within 0.5.
  // Left out, it is 0.5 as well, as the failure message below shows.
  EXPECT_EQ(Run("expect-destination //walker 4 0 9\nexpect-destination //walker 4.3 0 9 0.5\n"), 0) << out.str();
  EXPECT_EQ(Run("expect-destination //walker 0 0 0\n"), 1);
  EXPECT_TRUE(Printed("expected destination 0 0 0 (within 0.5), found 4 0 9")) << out.str();
  EXPECT_EQ(Run("expect-destination //walker none\n"), 1);
  // A target named by path is where that object stands.
  rt.FindObject("Box")->transform().localPosition = {4, 0, 9.2f};
  // The box stands 0.2 from the destination, inside the default tolerance. Its position is read
  // when the check runs, so moving it back to the origin makes the same line fail.
  EXPECT_EQ(Run("expect-destination //walker //Box\n"), 0) << out.str();
  rt.FindObject("Box")->transform().localPosition = {0, 0, 0};
  EXPECT_EQ(Run("expect-destination //walker //Box\n"), 1);
  EXPECT_TRUE(Printed("expected destination //Box (0 0 0) (within 0.5), found 4 0 9")) << out.str();
  // With a path that exists but is no NPC, the check fails while running; the line itself is well
  // formed.
  EXPECT_EQ(Run("expect-destination //Box 0 0 0\n"), 1);
  EXPECT_TRUE(Printed("'Box' is not an NPC")) << out.str();
}

TEST_F(InspectCommandsTest, SetFieldNowOrForTheNextLoadAndOnlyWhereAllowed) {
  auto* turner = rt.FindObject("Turner")->GetComponent<WeaponRotater>();
  EXPECT_EQ(Run("set-field //Turner WeaponRotater rotattionSpeed 200\n"), 0) << out.str();
  EXPECT_FLOAT_EQ(turner->rotattionSpeed, 200.f);
  // Scene data read when objects are created is set as the next scene is built, before any
  // of its objects wakes.
  float seenAtAwake = 0;
  // Copies out the speed its neighbour has when Start runs. The pointer has to be set straight
  // after AddComponent, because Start writes through it without a check, and it points at a local
  // variable, so the scene must be loaded within this test.
  struct Probe : bk::Behaviour {
    float* seen = nullptr;
    void Start() override { *seen = gameObject().GetComponent<WeaponRotater>()->rotattionSpeed; }
  };
  rt.RegisterScene("Next", [&seenAtAwake](bk::Runtime& r, bk::Scene&) {
    // Named Turner like the object in the first scene, so that the path given to set-field also
    // matches in the next one.
    bk::GameObject* o = r.CreateObject("Turner");
    o->AddComponent<WeaponRotater>();
    o->AddComponent<Probe>()->seen = &seenAtAwake;
  });
  // The on-load line only notes the value; it is applied when "load Next" builds the scene, so it
  // must come first in the script. The two frames give the probe time to run its Start.
  EXPECT_EQ(Run("set-field //Turner WeaponRotater rotattionSpeed 250 on-load\nload Next\nframes 2\n"), 0) << out.str();
  EXPECT_FLOAT_EQ(seenAtAwake, 250.f);
  // A practice-scene setting is refused in the game's scenes; a path without the component fails.
  EXPECT_EQ(Run("set-field //Turner MovingThings canrotate true\n"), 1);
  EXPECT_TRUE(Printed("MovingThings.canrotate may change only in a practice scene")) << out.str();
  EXPECT_EQ(Run("set-field //Turner Splash waitTime 0\n"), 1);
  EXPECT_TRUE(Printed("//Turner has no Splash")) << out.str();
  // The line is well formed, but this scene has no AdManager to receive the report, so it fails
  // with 1.
  EXPECT_EQ(Run("ad-earned first\n"), 1);
  EXPECT_TRUE(Printed("no ad service")) << out.str();
}

TEST_F(InspectCommandsTest, InvokeRunsAWiredOperationOnTheOneObject) {
  bk::GameObject* crate = rt.CreateObject("Crate");
  auto* mover = crate->AddComponent<MovingThings>();
  mover->dir = {0, 0, 1};
  mover->speed = 6;
  // The half-second delay sets the times in the script below: after 0.45 s the crate must not have
  // moved, and after 0.95 s it has moved for about 0.45 s at speed 6, or 2.7 units, just past the
  // 2.5 asked for.
  mover->wait = 0.5f;
  EXPECT_EQ(Run("invoke //Crate MovingThings MoveObject\nwait 0.45\nexpect-position //Crate z < 0.01\n"
                "wait 0.5\nexpect-position //Crate z > 2.5\ninvoke //Crate MovingThings Stop\n"),
            0)
      << out.str();
  // Read from the component itself, as proof that the invoked Stop reached it and not just that
  // the line was accepted.
  EXPECT_FALSE(mover->canMove);
  EXPECT_EQ(Run("invoke //Box MovingThings Stop\n"), 1);
  EXPECT_TRUE(Printed("'Box' has no MovingThings")) << out.str();
  // These are refused with 2 before running, unlike the missing component above. The operation's
  // name and its arguments are checked on reading, so //S need not exist for LoadLevel to report
  // its missing text.
  const std::pair<const char*, const char*> bad[] = {
      {"invoke //Crate MovingThings Fly\n", "no operation MovingThings.Fly to invoke (there are MovingThings.MoveObject"},
      {"invoke //Crate MovingThings Stop now\n", "MovingThings.Stop takes nothing"},
      {"invoke //S StoryModeLevels LoadLevel\n", "StoryModeLevels.LoadLevel takes a text"},
  };
  for (auto [script, message] : bad) {
    EXPECT_EQ(Run(script), 2) << script;
    EXPECT_TRUE(Printed(message)) << out.str();
  }
}

// Each network's report pays what is pending, once: the second report finds nothing to pay.
TEST_F(InspectCommandsTest, AdEarnedIsANetworksReportOnItsOwn) {
  // rewardCategory is static and would otherwise carry over into other tests, so this object stays
  // alive for the whole body.
  bk::test::SharedStateReset shared;
  rt.CreateObject("AdManager")->AddComponent<AdManager>();
  // Sets the reward that is waiting. The first report pays 1000 coins and sets the category back
  // to Nothing; the second then finds nothing, so the coins stay at 1000 and do not become 2000.
  CommonInfo::rewardCategory = RewardCategory::Coins;
  EXPECT_EQ(Run("ad-earned first\nexpect-profile Coins 1000\nexpect-state rewardCategory Nothing\n"
                "ad-earned second\nexpect-profile Coins 1000\n"),
            0)
      << out.str();
  // The order is turned round this time, to show that the second network can pay too and does not
  // depend on the first having reported.
  CommonInfo::rewardCategory = RewardCategory::Gems;
  EXPECT_EQ(Run("ad-earned second\nexpect-profile Gems 150\n"), 0) << out.str();
  // The 150 gems were paid already, so a further report adds nothing and the check for 300 has to
  // fail.
  EXPECT_EQ(Run("ad-earned first\nexpect-profile Gems 300\n"), 1) << "nothing was pending";
}

TEST_F(InspectCommandsTest, StarsInPathsAndComparisonForms) {
  // Canvas has three direct children: Group, Locked and Fill. At any depth GroupRect, Icon and the
  // button's Text join them, which makes six. A star can also stand for part of a name, so *ock*
  // finds Locked. Adding an object to the fixture's canvas changes these counts.
  EXPECT_EQ(Run("expect-count //Canvas/* 3\nexpect-count //Canvas//* 6\nexpect-count //*ock* 1\n"
                "expect-count //Locked/Text 1\nexpect-text //Locked/Text != unlocked\n"),
            0)
      << out.str();
  EXPECT_EQ(Run("expect-text //Locked/Text != locked\n"), 1);
  EXPECT_TRUE(Printed("expected a text other than \"locked\", found it")) << out.str();
  // A comparison with no player to measure is a failure, not a pass, even though no health value
  // contradicts it.
  EXPECT_EQ(Run("expect-health > 10\n"), 1) << "no player here, so no health to compare";
  EXPECT_TRUE(Printed("no player in the loaded scenes")) << out.str();
  EXPECT_EQ(Run("expect-count //Canvas/* 2\n"), 1);
  EXPECT_TRUE(Printed("expected 2 objects matching //Canvas/*, found 3")) << out.str();
}

}  // namespace
