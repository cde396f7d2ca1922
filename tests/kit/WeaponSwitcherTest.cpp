// The weapon switcher: the starting weapon, change-weapon by gameplay index, the timed select
// routine, and the off-hand grenade throw (its start conditions, its end, and the grenade).
#include <gtest/gtest.h>

#include "kit/Hooks.h"
#include "kit/weapons/Grenade.h"
#include "tests/kit/KitRig.h"
#include "engine/scene/TimeScaleOwner.h"

namespace kit {
namespace {

// Checks how the switcher picks, lowers and raises weapons, and how the off-hand grenade
// interrupts that and hands back. Spawn runs a full second so the first weapon is raised before a
// test acts; selections and grenade presses then play out over stepped frames, and the tests look
// at the slot, readiness and active objects part way and at the end. Tests that vary the game's
// hooks per case build a local runtime instead of using the shared one, with the hook in place
// before the player is made.
class SwitcherTest : public ::testing::Test {
 protected:
  SwitcherTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
  }
  void Spawn(test::RigOptions opt = {}) {
    rig = test::MakePlayer(rt, {0, 0, 0}, opt);
    test::Seconds(rt, 1.0);
  }
  // Feeds the press for a single frame and steps the world once, so the switcher has already
  // reacted when this returns.
  void PressGrenade() { test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.grenade = true; }); }
  bk::Runtime rt;
  test::Rig rig;
};

TEST_F(SwitcherTest, StartsWithTheHookSlotWhenHeldElseTheSidearm) {
  struct Case {
    int hookSlot;
    bool holdAll;
    int expected;
  };
  // The rig has four slots, so 27 and -4 are out of range. With nothing marked as held, slot 0 is
  // still the fallback.
  for (const Case& c : {Case{3, true, 3}, Case{3, false, 0}, Case{27, true, 0}, Case{-4, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "slot " << c.hookSlot << (c.holdAll ? " held" : " not held"));
    bk::Runtime local;
    local.log().SetEcho(false);
    test::Floor(local);
    // Must be set before MakePlayer, because the player wakes when that function's build scope
    // closes.
    local.Service<Hooks>().startingWeapon = [&](WeaponSwitcher&) { return c.hookSlot; };
    test::RigOptions opt;
    opt.holdAll = c.holdAll;
    test::Rig r = test::MakePlayer(local, {0, 0, 0}, opt);
    test::Seconds(local, 1.0);
    // The hook's answer is kept as given, even 27 or -4; only currentSlot shows the resolved
    // choice.
    EXPECT_EQ(r.switcher->firstWeaponIndex, c.hookSlot);
    EXPECT_EQ(r.switcher->currentSlot, c.expected);
    EXPECT_TRUE(r.switcher->CurrentWeapon()->isReady());
    EXPECT_TRUE(r.switcher->CurrentWeapon()->gameObject().activeSelf());
  }
}

TEST_F(SwitcherTest, ChangeWeaponGivesTheWeaponThenLowersSwitchesAndRaises) {
  test::RigOptions opt;
  opt.holdAll = false;
  Spawn(opt);
  ASSERT_EQ(rig.switcher->currentSlot, 0);
  ASSERT_FALSE(rig.switcher->HoldsWeapon(1));
  Weapon* pistol = rig.weapons[0];
  Weapon* rifle = rig.weapons[1];

  // The weapon is given at once, before a frame is stepped, while the switch itself takes time.
  rig.switcher->ChangeWeapon(1);
  EXPECT_TRUE(rig.switcher->HoldsWeapon(1));
  EXPECT_FALSE(pistol->isReady()) << "lowering";
  // Stops 0.05 s before the pistol is down, then steps 0.1 s to land 0.05 s after it. The slot and
  // the active object change at that point, and the rifle still has to be raised.
  test::Seconds(rt, pistol->stats.lowerTime - 0.05);
  EXPECT_EQ(rig.switcher->currentSlot, 0);
  test::Seconds(rt, 0.1);
  EXPECT_EQ(rig.switcher->currentSlot, 1);
  EXPECT_FALSE(pistol->gameObject().activeSelf());
  EXPECT_TRUE(rifle->gameObject().activeSelf());
  EXPECT_FALSE(rifle->isReady()) << "raising";
  test::Seconds(rt, rifle->stats.raiseTime);
  EXPECT_TRUE(rifle->isReady());
  EXPECT_FALSE(rig.switcher->isSwitching());

  rig.switcher->ChangeWeapon(99);
  EXPECT_TRUE(rt.log().Contains("change weapon: no weapon in slot 99"));
  EXPECT_EQ(rig.switcher->currentSlot, 1);
}

TEST_F(SwitcherTest, ALaterSelectionSupersedesOneUnderWay) {
  Spawn();
  rig.switcher->SelectWeapon(1);
  // Three frames are about 0.05 s, so the second selection arrives while the first is in progress.
  test::Frames(rt, 3);
  rig.switcher->SelectWeapon(2);
  test::Seconds(rt, 1.5);
  EXPECT_EQ(rig.switcher->currentSlot, 2);
  int active = 0;
  // Counts active weapon objects: an abandoned switch that still finished would leave the wrong
  // one, or two, showing.
  for (Weapon* w : rig.weapons) active += w->gameObject().activeSelf();
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(rig.weapons[2]->isReady());
}

TEST_F(SwitcherTest, AnOffHandThrowGoesBackToTheRememberedWeaponAndReportsOnce) {
  test::RigOptions opt;
  opt.firstWeapon = 1;
  Spawn(opt);
  int reported = 0;
  // The flags must already be cleared when the game is told, so a hook that looks at the switcher
  // sees the throw as over.
  rt.Service<Hooks>().grenadeThrown = [&](WeaponSwitcher& s) {
    ++reported;
    EXPECT_FALSE(s.isPullingGrenade);
    EXPECT_FALSE(s.grenadeThrown);
  };
  const int ammo = rig.grenade->ammo;
  PressGrenade();
  EXPECT_TRUE(rig.switcher->isPullingGrenade);
  EXPECT_EQ(rig.switcher->rememberedWeapon, 1);
  // Had this press started another throw, the ammo would drop by two or the hook would report
  // twice.
  PressGrenade();  // a second press while pulling starts nothing
  test::Seconds(rt, 1.0);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(rig.grenade->ammo, ammo - 1);
  EXPECT_FALSE(rig.switcher->isPullingGrenade);
  EXPECT_EQ(rig.switcher->rememberedWeapon, -1);
  // The throw is reported before the remembered weapon is back in hand, so raising it gets its own
  // second.
  test::Seconds(rt, 1.0);
  EXPECT_EQ(rig.switcher->currentSlot, 1);
  EXPECT_TRUE(rig.weapons[1]->isReady());
  EXPECT_FALSE(rig.grenade->gameObject().activeSelf());
}

TEST_F(SwitcherTest, NoThrowStartsWhenAConditionFails) {
  struct Case {
    const char* why;
    bool gameAllows;
    int ammo;
    bool turning;
  };
  // Each case breaks one condition and leaves the other two met, so a failure points at the check
  // that was missed.
  for (const Case& c : {Case{"the game says no", false, 5, false}, Case{"no grenades left", true, 0, false},
                        Case{"the camera is turning", true, 5, true}}) {
    SCOPED_TRACE(c.why);
    bk::Runtime local;
    local.log().SetEcho(false);
    test::Floor(local);
    local.Service<Hooks>().grenadeThrowAllowed = [&](WeaponSwitcher&) { return c.gameAllows; };
    test::Rig r = test::MakePlayer(local, {0, 0, 0});
    test::Seconds(local, 1.0);
    r.grenade->ammo = c.ammo;
    // Started right before the press, so the camera is still turning in the frame that carries it.
    if (c.turning) r.look->TurnTo(90.f, 0.f, 1.f);
    test::Hold(local, r.input, 1, [](InputFrame& f) { f.grenade = true; });
    EXPECT_FALSE(r.switcher->isPullingGrenade);
    test::Seconds(local, 1.5);
    EXPECT_EQ(local.FindObject("grenadeLive"), nullptr);
    EXPECT_EQ(r.switcher->currentSlot, 0);
  }
}

TEST_F(SwitcherTest, TheThrownGrenadeBouncesRestsAndExplodesAfterItsFuse) {
  Spawn();
  // Something to hurt along the whole stretch where a grenade thrown this way comes to rest.
  auto* victim = test::Dummy(rt, "victim", {0, 0.5f, 14}, {4.f, 1.f, 12.f});
  rig.look->SetLook(0, 10);
  PressGrenade();
  test::Seconds(rt, 1.0);  // lower, raise the grenade, pull, throw
  bk::GameObject* live = rt.FindObject("grenadeLive");
  ASSERT_NE(live, nullptr);
  auto* g = live->GetComponent<Grenade>();
  // Copied because the grenade's own fuse counts down and the object is gone after the blast.
  const float fuse = g->fuse;
  test::Seconds(rt, fuse - 0.3);
  EXPECT_GT(g->bounces, 0);
  EXPECT_NEAR(live->transform().position().y, g->radius, 0.05f) << "on the floor";
  EXPECT_TRUE(victim->hits.empty());
  // 0.3 s remained, so 0.4 s runs 0.1 s past the end. From here live and g point to a destroyed
  // object and must not be used.
  test::Seconds(rt, 0.4);
  EXPECT_EQ(rt.FindObject("grenadeLive"), nullptr);
  ASSERT_EQ(victim->hits.size(), 1u);
  EXPECT_EQ(victim->hits[0].cause, DamageCause::Explosion);
  EXPECT_TRUE(victim->hits[0].ByPlayer());
}

TEST_F(SwitcherTest, AFrozenClockHoldsAGrenadeAndItsFuse) {
  Spawn();
  PressGrenade();
  test::Seconds(rt, 1.0);  // lower, raise the grenade, pull, throw
  bk::GameObject* live = rt.FindObject("grenadeLive");
  ASSERT_NE(live, nullptr);
  auto* g = live->GetComponent<Grenade>();
  // Lets the grenade get moving first, so the stop is tested in mid-flight.
  test::Frames(rt, 3);
  rt.Service<bk::TimeScaleOwner>().Request("test", 0.f);
  const glm::vec3 at = live->transform().position();
  const float fuse = g->fuse;
  test::Seconds(rt, 10.0);
  ASSERT_NE(rt.FindObject("grenadeLive"), nullptr);
  // Compared exactly, without a tolerance: with the clock at zero neither the position nor the
  // fuse may drift at all.
  EXPECT_EQ(live->transform().position(), at);
  EXPECT_EQ(g->fuse, fuse);
  // Uses the same name as the freeze, so it replaces that request and time runs again; the fuse
  // then needs only what was left when it stopped.
  rt.Service<bk::TimeScaleOwner>().Request("test", 1.f);
  test::Seconds(rt, fuse + 0.1);
  EXPECT_EQ(rt.FindObject("grenadeLive"), nullptr);
}

}  // namespace
}  // namespace kit
