// Weapons: fire rate, magazines and reloads in game time, rays against layer masks, hit
// locations and the player-hit mark, shotgun pellets, and projectiles held by a frozen clock.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "kit/combat/HitLocation.h"
#include "kit/combat/PracticeTarget.h"
#include "kit/weapons/Projectile.h"
#include "tests/kit/KitRig.h"
#include "engine/scene/TimeScaleOwner.h"

namespace kit {
namespace {

// Fires the player's weapons in a stepped runtime and reads the outcome from shot counters, damage
// recorders, the log and the audio record. A typical test calls Ready to build the player and
// raise one weapon, places a target straight ahead, then calls HoldFire and checks what arrived.
// Time passes only while a test steps the runtime, so waits are counts of frames or seconds, and
// the clock can be frozen through TimeScaleOwner. The runtime and rig belong to the fixture, which
// gtest builds afresh for each test. The enum values are the slot numbers given to the rig and the
// weapon switcher.
enum Slot { kPistol = 0, kRifle = 1, kShotgun = 2, kRocket = 3 };

class WeaponTest : public ::testing::Test {
 protected:
  WeaponTest() {
    rt.log().SetEcho(false);
    test::Floor(rt);
  }
  // The player at the origin looking along +Z with `slot` up and ready.
  Weapon* Ready(int slot) {
    test::RigOptions opt;
    opt.firstWeapon = slot;
    rig = test::MakePlayer(rt, {0, 0, 0}, opt);
    // A second of stepping lets the weapon finish coming up; the readiness check below relies on
    // it.
    test::Seconds(rt, 1.0);
    Weapon* w = rig.switcher->CurrentWeapon();
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return void and won't compile in a
    // function that returns a pointer. A failure here therefore does not stop the calling test.
    EXPECT_TRUE(w && w->isReady());
    // With both look angles at zero the aim runs along +Z at eye height, so targets placed at (0,
    // 1.6, z) lie on it.
    rig.look->SetLook(0, 0);
    return w;
  }
  void HoldFire(int frames) { test::Hold(rt, rig.input, frames, [](InputFrame& f) { f.fire = true; }); }
  // A recorder 10 units ahead at eye height.
  test::DamageLog* TargetAhead(float z = 10.f, int layer = layers::kHitLocation) {
    return test::Dummy(rt, "dummy", {0, 1.6f, z}, glm::vec3(1.f), layer);
  }

  bk::Runtime rt;
  test::Rig rig;
};

TEST_F(WeaponTest, TheTriggerHeldFiresAtTheFireRate) {
  Weapon* w = Ready(kRifle);
  ASSERT_FLOAT_EQ(w->stats.fireRate, 9.f);
  // Sixty frames are one second, so 9 shots a second give about 9. The tolerance of one covers a
  // shot falling on either edge of the window.
  HoldFire(60);
  EXPECT_NEAR(w->shotsFired, 9, 1);
  // The "Fire" message obeys the same clock: a burst of calls in one frame is one shot.
  const int before = w->shotsFired;
  // Half a second is longer than the 1/9 s between shots, so the first of the calls below is free
  // to fire.
  test::Frames(rt, 30);
  for (int i = 0; i < 5; ++i) w->Fire();
  EXPECT_EQ(w->shotsFired, before + 1);
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsInGameTimeFrozenAtTimeScaleZero) {
  Weapon* w = Ready(kPistol);
  // At 60 shots a second the gun can fire on each frame, so magazineSize + 2 frames empty it with
  // two frames over, in which no further shot may count.
  w->stats.fireRate = 60.f;
  HoldFire(w->stats.magazineSize + 2);
  EXPECT_EQ(w->ammoInMagazine, 0);
  EXPECT_EQ(w->shotsFired, w->stats.magazineSize);
  test::Frames(rt, 13);  // the empty gun starts its reload after a beat
  ASSERT_TRUE(w->isReloading());
  // The request is filed under the name "test"; the later request under that name sets the scale
  // back to 1.
  rt.Service<bk::TimeScaleOwner>().Request("test", 0.f);
  test::Seconds(rt, 5.0);
  EXPECT_TRUE(w->isReloading()) << "a frozen clock holds the reload";
  EXPECT_EQ(w->ammoInMagazine, 0);
  EXPECT_FALSE(w->Fire());
  rt.Service<bk::TimeScaleOwner>().Request("test", 1.f);
  // Waits for the whole reload time, whatever part had passed before the freeze; the extra 0.05 s
  // absorbs rounding to whole frames.
  test::Seconds(rt, w->stats.reloadTime + 0.05);
  EXPECT_FALSE(w->isReloading());
  EXPECT_EQ(w->ammoInMagazine, w->stats.magazineSize);
  EXPECT_EQ(w->reserveAmmo, -1) << "the sidearm's spare rounds never run out";
}

TEST_F(WeaponTest, ReloadTakesFromTheSpareRoundsAndSwitchingAwayCancelsIt) {
  Weapon* w = Ready(kRifle);
  HoldFire(30);
  const int fired = w->shotsFired;
  ASSERT_GT(fired, 0);
  // The magazine was full at the start, so the rounds it lacks equal the shots fired. With 5
  // fired, the reload must bring the spare count down by 5, not by a whole magazine.
  const int spare = w->reserveAmmo;
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.reload = true; });
  EXPECT_TRUE(w->isReloading());
  test::Seconds(rt, w->stats.reloadTime + 0.05);
  EXPECT_EQ(w->ammoInMagazine, w->stats.magazineSize);
  EXPECT_EQ(w->reserveAmmo, spare - fired);

  HoldFire(10);
  test::Hold(rt, rig.input, 1, [](InputFrame& f) { f.reload = true; });
  ASSERT_TRUE(w->isReloading());
  // Read after the reload has begun: rounds go in when it finishes, so this count must survive the
  // switch.
  const int loaded = w->ammoInMagazine;
  rig.switcher->SelectWeapon(kPistol);
  test::Seconds(rt, 3.0);
  EXPECT_FALSE(w->isReloading());
  EXPECT_EQ(w->ammoInMagazine, loaded) << "an interrupted reload loads nothing";
}

TEST_F(WeaponTest, RaysStopAtLayersInTheBulletMaskOnly) {
  struct Case {
    const char* blocker;
    int layer;
    bool reachesTarget;
  };
  for (const Case& c : {Case{"wall", layers::kDefault, false}, Case{"explosive", layers::kExplosive, false},
                        Case{"trigger layer", layers::kIgnoreRaycast, true}, Case{"npc capsule", layers::kNpc, true},
                        Case{"weapon view", layers::kWeaponView, true}}) {
    SCOPED_TRACE(c.blocker);
    // Each case gets a runtime of its own, so a blocker from one case cannot stand in the way of
    // the next.
    bk::Runtime local;
    local.log().SetEcho(false);
    test::Floor(local);
    test::RigOptions opt;
    opt.firstWeapon = kRifle;
    test::Rig r = test::MakePlayer(local, {0, 0, 0}, opt);
    test::Box(local, c.blocker, {0, 1.6f, 5}, {3, 3, 0.2f}, c.layer);
    auto* target = test::Dummy(local, "dummy", {0, 1.6f, 10});
    test::Seconds(local, 1.0);
    r.look->SetLook(0, 0);
    // Without spread the ray runs down the middle, where it meets the blocker at z 5 before the
    // dummy at z 10. A miss can then only mean that the blocker stopped it.
    r.switcher->CurrentWeapon()->stats.hipSpread = 0;
    test::Hold(local, r.input, 1, [](InputFrame& f) { f.fire = true; });
    EXPECT_EQ(!target->hits.empty(), c.reachesTarget);
  }
}

TEST_F(WeaponTest, HitLocationsScaleThePlayersHitsAndPassOthersUnchanged) {
  Weapon* w = Ready(kRifle);
  w->stats.hipSpread = 0;
  auto* owner = rt.CreateObject("owner")->AddComponent<test::DamageLog>();
  bk::GameObject* head = test::Box(rt, "head", {0, 1.6f, 10}, glm::vec3(0.4f), layers::kHitLocation);
  head->SetParent(&owner->gameObject());
  auto* loc = head->AddComponent<HitLocation>();
  loc->multiplier = 2.5f;
  test::Frames(rt, 2);

  HoldFire(1);
  ASSERT_EQ(owner->hits.size(), 1u);
  const DamageInfo& shot = owner->hits[0];
  EXPECT_TRUE(shot.ByPlayer());
  EXPECT_EQ(shot.cause, DamageCause::Bullet);
  EXPECT_FLOAT_EQ(shot.amount, w->stats.damage * 2.5f);
  // The head box is 0.4 deep and centred at z 10, so the ray enters its near face at 10 - 0.2 =
  // 9.8.
  EXPECT_NEAR(shot.point.z, 9.8f, 0.01f);
  EXPECT_NEAR(glm::distance(shot.attackerPosition, glm::vec3(0, 1.6f, 0)), 0.f, 0.01f);
  EXPECT_EQ(shot.attacker.Get(), rig.root());

  // This hit has no attacker, so it does not count as the player's and must arrive as 10, not 10 *
  // 2.5 = 25.
  DamageInfo npcShot;
  npcShot.amount = 10;
  loc->ApplyDamage(npcShot);
  ASSERT_EQ(owner->hits.size(), 2u);
  EXPECT_FLOAT_EQ(owner->hits[1].amount, 10.f);
  EXPECT_FALSE(owner->hits[1].ByPlayer());
}

TEST_F(WeaponTest, AHitLocationWithoutOwnerLogsItsSetUp) {
  // The box has no parent and carries no damage receiver, so the hit has nowhere to go and must
  // end in a log message that names the object.
  bk::GameObject* loose = test::Box(rt, "looseHead", {0, 1, 3}, glm::vec3(0.3f), layers::kHitLocation);
  auto* loc = loose->AddComponent<HitLocation>();
  DamageInfo hit;
  hit.amount = 5;
  bk::GameObject* shooter = rt.CreateObject("shooter");
  shooter->tag = kPlayerTag;
  hit.attacker = shooter;
  loc->ApplyDamage(hit);
  EXPECT_TRUE(rt.log().Contains("hit location 'looseHead' has no owner"));
}

TEST_F(WeaponTest, AShotgunShotIsSeveralPelletsAndFallsOffWithDistance) {
  Weapon* w = Ready(kShotgun);
  auto* nearTarget = TargetAhead(4.f);
  // The collider is widened to 4 units so that no pellet can miss: its near face is at z 2 and
  // reaches 2 units to each side, which would take a spread of 45 degrees to get past.
  nearTarget->gameObject().GetComponent<bk::BoxCollider>()->size = glm::vec3(4.f);
  test::Frames(rt, 1);
  HoldFire(1);
  ASSERT_EQ(static_cast<int>(nearTarget->hits.size()), w->stats.pellets);
  EXPECT_FLOAT_EQ(nearTarget->hits[0].amount, w->stats.damage);
  EXPECT_EQ(w->ammoInMagazine, w->stats.magazineSize - 1);

  nearTarget->gameObject().transform().localPosition = {0, 1.6f, 30};
  nearTarget->hits.clear();
  // Gives the shotgun time to be ready for its next shot.
  test::Seconds(rt, 1.0);
  HoldFire(1);
  // At 30 units some pellets may pass the target, so one hit is enough here, where the near shot
  // needed all of them.
  ASSERT_FALSE(nearTarget->hits.empty());
  EXPECT_LT(nearTarget->hits[0].amount, w->stats.damage * 0.5f);
}

TEST_F(WeaponTest, AFrozenClockHoldsARocketInTheAirAndStopsTheGuns) {
  Weapon* launcher = Ready(kRocket);
  auto* target = TargetAhead(30.f);
  test::Frames(rt, 1);
  HoldFire(1);
  ASSERT_EQ(launcher->shotsFired, 1);
  test::Frames(rt, 10);
  bk::GameObject* rocket = rt.FindObject("projectile");
  ASSERT_NE(rocket, nullptr);
  // A copy, to compare exactly later: under a frozen clock the rocket may not drift at all, so no
  // tolerance is given.
  const glm::vec3 at = rocket->transform().position();
  EXPECT_GT(at.z, 3.f);

  rt.Service<bk::TimeScaleOwner>().Request("test", 0.f);
  test::Seconds(rt, 3.0);
  // Must come before `rocket` is used again, because the pointer would dangle if the rocket had
  // gone off in the meantime.
  ASSERT_NE(rt.FindObject("projectile"), nullptr);
  EXPECT_EQ(rocket->transform().position(), at);
  EXPECT_TRUE(target->hits.empty());
  rig.switcher->SelectWeapon(kRifle);
  test::Seconds(rt, 1.0);
  EXPECT_EQ(rig.switcher->currentSlot, kRocket) << "the switch waits for the clock too";

  rt.Service<bk::TimeScaleOwner>().Request("test", 1.f);
  test::Seconds(rt, 1.5);
  EXPECT_EQ(rt.FindObject("projectile"), nullptr);
  // Exactly one hit: the blast reaches the target once and the rocket's impact adds no hit of its
  // own.
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].cause, DamageCause::Explosion);
  EXPECT_TRUE(target->hits[0].ByPlayer());
}

TEST_F(WeaponTest, PracticeTargetsTipOverAndStandUpAgain) {
  Ready(kRifle);
  bk::GameObject* root = rt.CreateObject("target0");
  root->transform().localPosition = {0, 0, 10};
  auto* target = root->AddComponent<PracticeTarget>();
  bk::GameObject* body = test::Box(rt, "body", {0, 1.6f, 10}, glm::vec3(1.f), layers::kHitLocation);
  body->SetParent(root);
  // Set after parenting, because it is measured from the root: the root at z 10 plus a local z of
  // 0 puts the body in the line of fire.
  body->transform().localPosition = {0, 1.6f, 0};
  body->AddComponent<HitLocation>();
  test::Frames(rt, 1);
  rig.switcher->CurrentWeapon()->stats.hipSpread = 0;
  HoldFire(60);
  EXPECT_TRUE(target->isDown());
  // The trigger stays held for the full second, yet bullets that come after the fall must not
  // count as further knockdowns.
  EXPECT_EQ(target->knockdowns, 1);
  EXPECT_TRUE(rt.log().Contains("target 'target0' down"));
  test::Seconds(rt, target->resetSeconds + 0.1);
  EXPECT_FALSE(target->isDown());
  EXPECT_EQ(target->hitPoints, target->maxHitPoints);
}

// The player hears a bullet land: one tick for a shotgun's pellets, none for someone else's
// hit or for a body already down.
TEST_F(WeaponTest, ThePlayersHitsTickOnceAShotOnABodyStillStanding) {
  Ready(kShotgun);
  bk::GameObject* root = rt.CreateObject("target0");
  auto* target = root->AddComponent<PracticeTarget>();
  // Enough hit points to stay up through the shotgun blast, yet few enough for the 2000 damage
  // below to bring it down.
  target->maxHitPoints = target->hitPoints = 1000.f;
  bk::GameObject* body = test::Box(rt, "body", {0, 1.6f, 4}, glm::vec3(4.f), layers::kHitLocation);
  body->SetParent(root);
  auto* loc = body->AddComponent<HitLocation>();
  test::Frames(rt, 1);
  bk::Audio& audio = rt.Service<bk::Audio>();
  // Drops whatever was played during set-up, so the counts below start from zero.
  audio.ClearPlayed();
  HoldFire(1);
  EXPECT_EQ(audio.CountPlayed(sounds::kHit), 1) << "several pellets landed, one tick";
  for (const bk::AudioPlayRecord& r : audio.Played()) {
    if (r.clip == sounds::kHit) {
      EXPECT_FLOAT_EQ(r.volume, loc->hitVolume);
    }
  }

  test::Frames(rt, 1);
  DamageInfo other;
  other.amount = 10;
  loc->ApplyDamage(other);
  DamageInfo mine = other;
  mine.attacker = rig.root();
  mine.amount = 2000;
  loc->ApplyDamage(mine);  // brings it down: still a hit that landed
  ASSERT_TRUE(target->isDown());
  test::Frames(rt, 1);
  loc->ApplyDamage(mine);
  // The shotgun gives one tick, the hit without an attacker none, the felling hit one and the hit
  // on the fallen target none: 1 + 0 + 1 + 0 = 2.
  EXPECT_EQ(audio.CountPlayed(sounds::kHit), 2) << "not for another's hit, nor on the fallen";
}

}  // namespace
}  // namespace kit
