// Loot boxes, pickups and NPC drops through the real HUD of the "HudRange" scene: the box's
// buttons in catalogue order, what a pickup does with and without a HUD or a catalogue, its
// life time, and the drop roll.
#include <memory>
#include <string>
#include <vector>

#include "content/PickupArt.h"
#include "content/WeaponCatalogue.h"
#include "engine/ui/Text.h"
#include "game/hud/LootBox.h"
#include "game/hud/PickUps.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "tests/game/hud/HudTestSupport.h"

namespace hudtest {
namespace {

// A catalogue of three weapons A, B, C in slots 5, 6, 7.
void PublishCatalogue() {
  auto list = std::make_shared<std::vector<WeaponInfo>>();
  for (const auto& [name, slot] : std::vector<std::pair<std::string, int>>{{"A", 5}, {"B", 6}, {"C", 7}}) {
    WeaponInfo w;
    w.weaponName = name;
    w.gameplayIndex = slot;
    list->push_back(w);
  }
  CommonInfo::weapons = list;
}

// Shared steps for the pickup tests: Place puts a prefab into the world, WalkTo moves the player
// onto or off it, and BoxButtons reads what the loot box would offer.
class LootFixture : public HudFixture {
 protected:
  // A prefab placed away from the player, then the player walked onto it.
  bk::GameObject* Place(const bk::Prefab& prefab, glm::vec3 at) {
    bk::GameObject* o = rt.Instantiate(prefab, nullptr);
    o->transform().SetPosition(at);
    rt.Step();
    return o;
  }
  void WalkTo(glm::vec3 at) {
    // player() goes through the HUD instance, so the handle is filled once and then reused. A test
    // that destroys the HUD has to fill it beforehand.
    if (!walker) walker = &player();
    walker->Teleport(at);
    Run(2);
  }
  bk::Handle<kit::PlayerController> walker;  // kept, so a test can go on without the HUD
  // Gives each loot button as "slot:weapon", so weapon A in slot 5 reads "5:A". Buttons already
  // marked for destruction are skipped, as they can still be among the children.
  std::vector<std::string> BoxButtons() {
    std::vector<std::string> names;
    for (bk::GameObject* c : hud().unlockParent->gameObject().children())
      if (!c->pendingDestroy()) names.push_back(c->name + ":" + c->Find("text")->GetComponent<bk::Text>()->text);
    return names;
  }
  kit::WeaponSwitcher& switcher() { return *player().weaponSwitcher.Get(); }
  // The two points lie about 7.2 units apart, so going from one to the other leaves whatever was
  // placed at the first.
  const glm::vec3 away{0.f, 0.f, -14.f};
  const glm::vec3 spot{6.f, 0.f, -10.f};
};

TEST_F(LootFixture, TheBoxOffersOwnedWeaponsInCatalogueOrderAndShutsOnceOneIsTaken) {
  PublishCatalogue();
  // C is stored before A, so a list in order of storing would read 7, 5 and fail the check below.
  store().SetInt("C", 1);
  store().SetInt("A", 1);
  store().SetInt("B", 2);  // only 1 means owned
  Load();
  EXPECT_EQ(BoxButtons(), (std::vector<std::string>{"5:A", "7:C"}));

  bk::GameObject* box = Place(content::LootBoxPrefab(), spot);
  WalkTo(spot);
  EXPECT_TRUE(Active("lootBoxPanel"));
  EXPECT_EQ(rt.time.timeScale, 0.f);
  // The button objects are named after the weapon's slot, so "7" is weapon C.
  Tap(Under("7"));
  EXPECT_EQ(rt.time.timeScale, 1.f);
  EXPECT_FALSE(Active("lootBoxPanel"));
  EXPECT_FALSE(box->GetComponent<LootBox>()->canOpenBox);
  Run(60);
  EXPECT_EQ(switcher().currentSlot, 7);
  // Leaving and coming back enters the box a second time, which must not open the panel again.
  WalkTo(away);
  WalkTo(spot);
  EXPECT_FALSE(Active("lootBoxPanel"));
}

TEST_F(LootFixture, NoCatalogueMeansNoBoxButtonsAndAnIndexOffer) {
  Load();
  EXPECT_TRUE(BoxButtons().empty());
  bk::Handle<bk::GameObject> pickup(Place(content::WeaponPickupPrefab(9), spot));
  WalkTo(spot);
  EXPECT_TRUE(Active("weaponPickUpButton"));
  // With no catalogue to look in, the HUD holds the pickup's bare slot number and currentWeapon
  // stays empty.
  EXPECT_EQ(hud().weaponIndex, 9);
  EXPECT_FALSE(hud().currentWeapon.has_value());
  Tap("weaponPickUpButton");
  Run(2);
  EXPECT_FALSE(pickup) << "the taken pickup is gone";
  Run(60);
  EXPECT_EQ(switcher().currentSlot, 9);
}

TEST_F(LootFixture, AWeaponPickupMatchingNoCatalogueEntryOffersNothing) {
  PublishCatalogue();
  Load();
  // Slot 30 is none of 5, 6 and 7, so the pickup has no entry to offer.
  Place(content::WeaponPickupPrefab(30), spot);
  WalkTo(spot);
  EXPECT_FALSE(Active("weaponPickUpButton"));
  // A matching one offers its entry, and walking off withdraws it.
  const glm::vec3 other{-6.f, 0.f, -10.f};
  Place(content::WeaponPickupPrefab(6), other);
  WalkTo(other);
  EXPECT_TRUE(Active("weaponPickUpButton"));
  ASSERT_TRUE(hud().currentWeapon.has_value());
  EXPECT_EQ(hud().currentWeapon->weaponName, "B");
  WalkTo(away);
  EXPECT_FALSE(Active("weaponPickUpButton"));
}

TEST_F(LootFixture, MedkitAndGrenadePickupsCountWithoutAHudAndALifeTimeRemovesThem) {
  Load();
  // Taken while the HUD still exists, because WalkTo could not find the player after the next
  // line.
  walker = &player();
  rt.Destroy(&hud().gameObject());
  Run(1);
  ASSERT_EQ(UiManager::instance.Get(), nullptr);
  // Grenades start from a known 0, so one pickup must leave 1. The medkit count is not set here
  // and must read 4.
  store().SetInt("Grenade", 0);
  struct Case {
    bk::Prefab prefab;
    const char* key;
    int32_t expected;
  };
  int n = 0;
  for (const Case& c : {Case{content::MedkitPickupPrefab(), "Medkits", 4}, Case{content::GrenadePickupPrefab(), "Grenade", 1}}) {
    SCOPED_TRACE(c.key);
    // The medkit lies at x = -3 and the grenade at x = 2, so the player is still five units away
    // when the second one is placed.
    const glm::vec3 at{static_cast<float>(n++) * 5.f - 3.f, 0.f, -8.f};
    bk::GameObject* p = Place(c.prefab, at);
    bk::Handle<bk::GameObject> h(p);
    WalkTo(at);
    EXPECT_EQ(store().GetInt(c.key, -1), c.expected);
    EXPECT_FALSE(h);
  }
  bk::Handle<bk::GameObject> timed(Place(content::MedkitPickupPrefab(2.f), spot));
  // The life time of 2 s is 120 frames. Place has run one, so this reaches 111 frames (1.85 s) and
  // the next run 131 (2.18 s).
  Run(110);
  EXPECT_TRUE(timed);
  Run(20);
  EXPECT_FALSE(timed);
}

TEST_F(LootFixture, DropsSplitAboutEvenlyBetweenWeaponsAndMedkitsOrGrenades) {
  Load();
  bk::GameObject* gun = rt.CreateObject("gun");
  gun->transform().SetPosition({3.f, 1.2f, 4.f});
  int weapons = 0, supplies = 0;
  // No frame runs between the rolls and the count, so no drop can reach the end of its life time
  // first.
  for (int i = 0; i < 400; ++i) hud().SpawnDropable(gun->transform());
  for (bk::Scene* s : rt.LoadedScenes())
    for (auto& o : s->Objects())
      if (auto* p = o->GetComponent<PickUps>(); p && !o->pendingDestroy() && o->name == "PickUps") {
        (p->category == PickUPCategory::Weapon ? weapons : supplies) += 1;
        EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(3.f, 1.2f, 4.f)), 0.f, 1e-4f);
        EXPECT_GT(p->lifeTime, 0.f);
      }
  EXPECT_EQ(weapons + supplies, 400);
  // For an even split of 400 the expected count is 200 with a standard deviation of 10, so a bound
  // of 150 lies five deviations out and chance hardly ever breaks it.
  EXPECT_GT(weapons, 150);
  EXPECT_GT(supplies, 150);
}

}  // namespace
}  // namespace hudtest
