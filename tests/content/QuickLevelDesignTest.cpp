// Quick-match levels that must be fought, checked on the built quick-match scene in each
// scenario: the start is out of every enemy's sight while the match opens and while the player
// sprints out of it, every bomb is watched by two guards, the way to each bomb and each enemy
// runs from cover to cover, the levels grow harder in order, each soldier has the skill its letter gives, and the weapon a
// level hands out suits its spaces. (That a sprint cannot defuse the bombs and that a fight
// wins each level is played out by the quick playscripts.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "content/LevelMap.h"
#include "content/WeaponCatalogue.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/player/PlayerController.h"
#include "tests/content/DesignSweep.h"
#include "tests/content/WayOut.h"
#include "tests/support/TestSupport.h"

namespace {

using Case = std::tuple<int, bool>;  // level index, zombie scenario

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return "level" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_zombies" : "_soldiers");
}

content::LevelMap Sheet(int level) {
  std::string err;
  auto m = content::ParseLevelMap(content::QuickMapSources()[static_cast<size_t>(level)].second, &err,
                                  content::SheetKind::QuickMatch);
  EXPECT_TRUE(m) << err;
  return m ? *m : content::LevelMap{};
}

// Distance along the floor from a point to a box (0 inside it).
float FloorDistance(const glm::vec3& p, const glm::vec3& centre, const glm::vec3& size) {
  const float dx = std::max(std::abs(p.x - centre.x) - size.x * 0.5f, 0.f);
  const float dz = std::max(std::abs(p.z - centre.z) - size.z * 0.5f, 0.f);
  return std::sqrt(dx * dx + dz * dz);
}

using designtest::CellOf;

// A bomb match in one scenario, single player: the bombs and the scenario's group are out.
class QuickLevelDesignTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    CommonInfo::levelToLoad = level;
    CommonInfo::mode = CommonInfo::BOMB_MODE;
    CommonInfo::singleOrMultiMode = CommonInfo::SINGLE_PLAYER;
    CommonInfo::normalOrZombieMode = zombies ? CommonInfo::ZOMBIE_MODE : CommonInfo::QUICK_MODE;
    content::RegisterScenes(rt);
    rt.LoadSceneAsync(content::kQuickMatchScene);
    rt.Step();
    root = rt.FindObject("level" + std::to_string(level));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->activeInHierarchy());
    player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
    ASSERT_NE(player, nullptr);
    for (bk::GameObject* g : root->children()) {
      if (g->name == (zombies ? "zombies" : "enmies"))
        for (bk::GameObject* o : g->children())
          if (auto* ai = o->GetComponent<kit::NpcAi>()) npcs.push_back(ai);
      if (g->name == "bomb")
        for (bk::GameObject* o : g->children()) bombs.push_back(o->transform().position());
      if (g->name == "geometry")
        for (bk::GameObject* o : g->children())
          if (o->name.rfind("cover", 0) == 0) cover.push_back({o->transform().position(), o->transform().localScale});
    }
    ASSERT_FALSE(npcs.empty());
    ASSERT_FALSE(bombs.empty());
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }

  bool ClearLine(const kit::NpcAi& npc, const glm::vec3& to) {
    const glm::vec3 eye = npc.EyePosition();
    const float d = glm::distance(eye, to);
    return !rt.Service<bk::PhysicsWorld>().Raycast(eye, (to - eye) / d, d - 0.3f, npc.sightMask).has_value();
  }

  const int level = std::get<0>(GetParam());
  const bool zombies = std::get<1>(GetParam());
  const content::LevelMap sheet = Sheet(level);
  bk::Runtime rt;
  bk::GameObject* root = nullptr;
  kit::PlayerController* player = nullptr;
  std::vector<kit::NpcAi*> npcs;
  std::vector<glm::vec3> bombs;
  struct Box {
    glm::vec3 centre, size;
  };
  std::vector<Box> cover;
};

// Rays from every enemy's eyes to the player's head and chest, ten times a second for the
// first three seconds, must all meet a wall: however the patrols walk, nobody sees the start.
TEST_P(QuickLevelDesignTest, NoEnemySeesTheStartDuringTheFirstThreeSeconds) {
  for (int tick = 0; tick < 30; ++tick) {
    bk::test::RunSeconds(rt, 0.1);
    const glm::vec3 feet = player->FeetPosition();
    for (kit::NpcAi* npc : npcs)
      for (float height : {1.0f, 1.6f})
        ASSERT_FALSE(ClearLine(*npc, feet + glm::vec3(0, height, 0)))
            << npc->gameObject().name << " sees the start from " << CellOf(sheet, npc->FootPosition()) << " at "
            << (tick + 1) * 0.1 << " s";
  }
  EXPECT_EQ(player->health, 100.f) << "nobody reached the start to hurt the player either";
}

// Nor does anyone notice a player who sprints straight out along the way to the bombs: for the
// first three seconds the lane bends or cover hides it from every enemy, as each one looks.
TEST_P(QuickLevelDesignTest, NoEnemySeesASprintOutOfTheStartDuringTheFirstThreeSeconds) {
  const auto way = designtest::WayThrough(rt, player->FeetPosition(), bombs);
  ASSERT_GE(way.size(), 2u);
  for (const glm::vec3& bomb : bombs) {
    float nearest = 1e9f;
    for (const glm::vec3& p : way) nearest = std::min(nearest, glm::distance(p * glm::vec3(1, 0, 1), bomb * glm::vec3(1, 0, 1)));
    ASSERT_LT(nearest, 1.5f) << "no way to the bomb at " << CellOf(sheet, bomb);
  }
  for (const auto& s : designtest::SightingsOnASprint(rt, *player, way, npcs, 3.0))
    ADD_FAILURE() << "level" << level << (zombies ? " zombies: " : " soldiers: ") << s.enemy << " at "
                  << CellOf(sheet, s.enemyAt) << " sees the sprint at " << s.seconds << " s, the player at "
                  << CellOf(sheet, s.playerAt);
}

// The loot box and the pickups stand beside the way from the start to the bombs, not on it:
// the box's panel freezes the game, and a sprint that has not chosen to stop for a medkit,
// a grenade or a weapon is neither stopped nor stocked up by one.
TEST_P(QuickLevelDesignTest, TheLootBoxAndPickupsStandOffTheWayToTheBombs) {
  bk::GameObject* pickups = nullptr;
  for (bk::GameObject* g : root->children())
    if (g->name == "pickups") pickups = g;
  ASSERT_NE(pickups, nullptr);
  const auto way = designtest::WayThrough(rt, player->FeetPosition(), bombs);
  ASSERT_GE(way.size(), 2u);
  for (const std::string& what : designtest::PickupsOnTheWay(*pickups, sheet, way, 0.4f))
    ADD_FAILURE() << "level" << level << ": " << what << " is on the way";
}

// Every bomb is in clear sight of two guards within their sight range at every moment of the
// first twenty seconds, patrols walking their rounds (one guard may still be drawn away by a
// noise), so a player who goes for the bomb without a fight stands under fire while the defuse
// runs.
TEST_P(QuickLevelDesignTest, EveryBombIsWatchedByTwoGuards) {
  std::vector<int> fewest(bombs.size(), 1 << 20);
  std::vector<double> when(bombs.size(), 0);
  for (int second = 0; second < 20; ++second) {
    bk::test::RunSeconds(rt, 1.0);
    for (size_t b = 0; b < bombs.size(); ++b) {
      int guards = 0;
      for (kit::NpcAi* npc : npcs) {
        const glm::vec3 at = bombs[b] + glm::vec3(0, 1.2f, 0);
        if (glm::distance(npc->EyePosition(), at) < npc->skill.sightRange && ClearLine(*npc, at)) ++guards;
      }
      if (guards < fewest[b]) fewest[b] = guards, when[b] = second + 1;
    }
  }
  for (size_t b = 0; b < bombs.size(); ++b)
    EXPECT_GE(fewest[b], 2) << "bomb" << b << " at " << CellOf(sheet, bombs[b]) << " is watched by " << fewest[b]
                            << " guard(s) at " << when[b] << " s";
}

// The walk from the start to each bomb and to each enemy's post comes under fire, and along it
// low cover is never far: no stretch of the way in an enemy's sight runs longer than a short
// sprint without cover at hand, so every target is reached by a fight from behind something.
TEST_P(QuickLevelDesignTest, TheWayToEveryBombAndEnemyRunsFromCoverToCover) {
  constexpr float kAtHand = 2.5f;      // units from the way to the cover's side
  constexpr float kLongestOpen = 12.f;  // units of way in sight with no cover at hand
  bk::test::RunSeconds(rt, 0.1);
  const auto& nav = rt.Service<bk::NavMesh>();
  ASSERT_TRUE(nav.IsReady());
  const glm::vec3 start = player->FeetPosition();
  std::vector<std::pair<std::string, glm::vec3>> targets;
  for (size_t b = 0; b < bombs.size(); ++b) targets.push_back({"bomb" + std::to_string(b), bombs[b]});
  for (kit::NpcAi* npc : npcs) targets.push_back({npc->gameObject().name, npc->FootPosition()});
  for (const auto& [name, at] : targets) {
    const auto path = nav.FindPath(start, at);
    const std::string where = name + " at " + CellOf(sheet, at);
    ASSERT_GE(path.size(), 2u) << "no way to " << where;
    EXPECT_LT(glm::distance(path.back() * glm::vec3(1, 0, 1), at * glm::vec3(1, 0, 1)), 1.5f) << where << " is out of reach";
    bool underFire = false;
    float open = 0, longest = 0;
    std::string openFrom, longestFrom;
    constexpr float kStep = 0.5f;
    for (size_t i = 1; i < path.size(); ++i) {
      const float length = glm::distance(path[i - 1], path[i]);
      for (float t = 0; t < length; t += kStep) {
        const glm::vec3 p = glm::mix(path[i - 1], path[i], t / length);
        const glm::vec3 chest = p + glm::vec3(0, 1.f, 0);
        bool seen = false, covered = false;
        for (kit::NpcAi* npc : npcs)
          seen |= glm::distance(npc->EyePosition(), chest) < npc->skill.sightRange && ClearLine(*npc, chest);
        for (const Box& c : cover) covered |= FloorDistance(p, c.centre, c.size) < kAtHand;
        underFire |= seen;
        if (seen && !covered) {
          if (open == 0) openFrom = CellOf(sheet, p);
          open += kStep;
          if (open > longest) longest = open, longestFrom = openFrom;
        } else {
          open = 0;
        }
      }
    }
    EXPECT_TRUE(underFire) << "nobody fires on the way to " << where;
    EXPECT_LE(longest, kLongestOpen) << "the way to " << where << " runs " << longest << " units in the open from "
                                     << longestFrom;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, QuickLevelDesignTest,
                         ::testing::Combine(::testing::Range(0, LevelsToCheck(content::QuickMapSources().size())),
                                            ::testing::Bool()),
                         CaseName);

// How much fight a level's groups put up: an easy soldier counts 1, a regular 2, a hard one 3;
// a zombie 1, a fast one 2.
struct Threat {
  int soldiers = 0, zombies = 0;
  bool hardSoldier = false, fastZombie = false;
};

Threat ThreatOf(const content::LevelMap& m) {
  Threat t;
  for (const auto& e : m.enemies) {
    const std::string kind = e.code == 's' ? "soldierEasy" : e.code == 'A' ? "soldierHard" : m.soldier;
    const int weight = kind == "soldierEasy" ? 1 : kind == "soldierHard" ? 3 : 2;
    t.soldiers += weight;
    t.hardSoldier |= weight == 3;
  }
  for (const auto& z : m.zombies) {
    t.zombies += z.code == 'x' ? 2 : 1;
    t.fastZombie |= z.code == 'x';
  }
  return t;
}

// Each level puts up at least the fight of the one before it in both scenarios; hard soldiers
// and fast zombies come only after the first third, and the last level holds both.
TEST(QuickLevelOrder, LevelsGrowHarderInOrder) {
  const size_t n = content::QuickMapSources().size();
  ASSERT_GE(n, 3u);
  Threat before;
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const Threat t = ThreatOf(Sheet(static_cast<int>(i)));
    EXPECT_GE(t.soldiers, before.soldiers);
    EXPECT_GE(t.zombies, before.zombies);
    if (i < n / 3) {
      EXPECT_FALSE(t.hardSoldier || t.fastZombie) << "too hard this early";
    }
    if (i + 1 == n) {
      EXPECT_TRUE(t.hardSoldier && t.fastZombie) << "the last level holds the hardest of both";
    }
    before = t;
  }
  EXPECT_GT(before.soldiers, ThreatOf(Sheet(0)).soldiers * 2) << "the last level is far harder than the first";
}

// One level of the arcade scenario, its soldiers out.
class QuickLevelSoldiersTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    rt.log().SetEcho(false);
    CommonInfo::ResetToProcessDefaults();
    CommonInfo::levelToLoad = level;
    CommonInfo::mode = CommonInfo::NORMAL_MODE;
    CommonInfo::normalOrZombieMode = CommonInfo::QUICK_MODE;
    content::RegisterScenes(rt);
    rt.LoadSceneAsync(content::kQuickMatchScene);
    rt.Step();
    bk::GameObject* root = rt.FindObject("level" + std::to_string(level));
    ASSERT_NE(root, nullptr);
    for (bk::GameObject* g : root->children())
      if (g->name == "enmies")
        for (bk::GameObject* o : g->children())
          if (auto* ai = o->GetComponent<kit::NpcAi>()) soldiers.push_back(ai);
    ASSERT_EQ(soldiers.size(), sheet.enemies.size());
  }
  void TearDown() override { CommonInfo::ResetToProcessDefaults(); }

  const int level = GetParam();
  const content::LevelMap sheet = Sheet(level);
  bk::Runtime rt;
  std::vector<kit::NpcAi*> soldiers;
};

// 'E' posts the sheet's `soldier`, 's' an easy and 'A' a hard one, in reading order.
TEST_P(QuickLevelSoldiersTest, EachSoldierFightsWithTheSkillOfItsLetter) {
  const std::string base = sheet.soldier == "soldierEasy" ? "easy" : sheet.soldier == "soldierHard" ? "hard" : "normal";
  for (size_t i = 0; i < soldiers.size(); ++i) {
    const char code = sheet.enemies[i].code;
    EXPECT_EQ(soldiers[i]->skill.name, code == 's' ? "easy" : code == 'A' ? "hard" : base)
        << soldiers[i]->gameObject().name << " at " << CellOf(sheet, sheet.enemies[i].position);
  }
}

// How far a level's fights reach: for each soldier's post, the longest clear line from its eyes
// to open floor within its sight; the median over the posts. The weapon the level hands out
// (its first weapon pickup) must suit that.
TEST_P(QuickLevelSoldiersTest, TheHandedOutWeaponSuitsTheSpaces) {
  auto& physics = rt.Service<bk::PhysicsWorld>();
  std::vector<float> reach;
  for (kit::NpcAi* npc : soldiers) {
    const glm::vec3 eye = npc->EyePosition();
    float longest = 0;
    for (size_t r = 0; r < sheet.grid.size(); ++r)
      for (size_t c = 0; c < sheet.grid[r].size(); ++c) {
        if (sheet.grid[r][c] == '#' || sheet.grid[r][c] == 'c') continue;
        const glm::vec3 at = sheet.CellCentre(static_cast<float>(c), static_cast<float>(r)) + glm::vec3(0, 1.3f, 0);
        const float d = glm::distance(eye, at);
        if (d < 0.5f || d > npc->skill.sightRange || d <= longest) continue;
        if (!physics.Raycast(eye, (at - eye) / d, d - 0.3f, npc->sightMask)) longest = d;
      }
    reach.push_back(longest);
  }
  std::sort(reach.begin(), reach.end());
  const float median = reach[reach.size() / 2];

  const content::CatalogueEntry* weapon = nullptr;
  for (const auto& e : content::WeaponCatalogue())
    if (e.gameplayIndex == sheet.PickupWeapon(0)) weapon = &e;
  ASSERT_NE(weapon, nullptr) << "pickup slot " << sheet.PickupWeapon(0);
  using K = kit::WeaponClass;
  const K k = weapon->weaponClass;
  SCOPED_TRACE(std::string(weapon->weaponName) + ", fights reach " + std::to_string(median) + " units");
  // Close quarters: within 20 units an SMG still hits at full damage and a shotgun keeps over
  // half of it. A marksman's rifle, slow to fire and wild from the hip, wants lanes of 26 and more.
  if (k == K::Shotgun || k == K::Flamer || k == K::Smg || k == K::Pistol || k == K::EnergyPistol) {
    EXPECT_LE(median, 20.f) << "a close-quarters gun in open ground";
  }
  if (k == K::Sniper || k == K::Crossbow) {
    EXPECT_GE(median, 26.f) << "a marksman's gun in close quarters";
  }
  // Everything else (rifles, heavy guns) may go anywhere its damage still carries.
  EXPECT_LE(median, content::StatsOf(*weapon).falloffEnd) << "the guards stand beyond its reach";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, QuickLevelSoldiersTest,
                         ::testing::Range(0, LevelsToCheck(content::QuickMapSources().size())));

}  // namespace
