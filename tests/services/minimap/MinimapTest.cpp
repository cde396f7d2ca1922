// The minimap's data: which markers show, and where they land on a map that turns with the
// viewer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/minimap/Minimap.h"
#include "services/minimap/MinimapMarker.h"
#include "services/minimap/MinimapWall.h"

namespace {

services::MinimapMarker* Marker(bk::Runtime& rt, const char* name, glm::vec3 at) {
  bk::GameObject* o = rt.CreateObject(name);
  o->transform().localPosition = at;
  return o->AddComponent<services::MinimapMarker>();
}

TEST(NpcMinimapTest, ShowsActiveMarkersOnlyAroundATurningViewer) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  auto& map = rt.Service<services::Minimap>();
  map.range = 20.f;
  Marker(rt, "ahead", {0, 0, 10});
  Marker(rt, "east", {10, 0, 0});
  Marker(rt, "far", {0, 0, 30});
  Marker(rt, "off", {1, 0, 1})->isActive = false;
  services::MinimapMarker* hidden = Marker(rt, "hidden", {2, 0, 2});
  hidden->gameObject().SetActive(false);

  EXPECT_EQ(map.ActiveBlips().size(), 3u);
  struct Case {
    float yaw;
    glm::vec2 ahead, east;
  };
  // Facing +z, "ahead" is straight up the map; turned to face +x, "east" is.
  const Case cases[] = {{0.f, {0.f, 0.5f}, {0.5f, 0.f}}, {90.f, {-0.5f, 0.f}, {0.f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    auto blips = map.BlipsAround({0, 0, 0}, c.yaw);
    ASSERT_EQ(blips.size(), 2u);  // "far" is past the rim
    for (auto& b : blips) {
      const glm::vec2 want = b.name == "ahead" ? c.ahead : c.east;
      EXPECT_NEAR(b.map.x, want.x, 1e-4f) << b.name;
      EXPECT_NEAR(b.map.y, want.y, 1e-4f) << b.name;
    }
  }
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(map.ActiveBlips().size(), 4u);
  rt.Destroy(&hidden->gameObject());
  rt.Step();
  EXPECT_EQ(map.ActiveBlips().size(), 3u);
}

services::MinimapWall* Wall(bk::Runtime& rt, glm::vec3 at, glm::vec3 size, float yaw = 0) {
  bk::GameObject* o = rt.CreateObject("wall");
  o->transform().localPosition = at;
  o->transform().localScale = size;
  o->transform().SetLocalEulerAngles({0, yaw, 0});
  return o->AddComponent<services::MinimapWall>();
}

TEST(NpcMinimapTest, WallsLieAlongTheirLongSideCutAtTheRim) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  auto& map = rt.Service<services::Minimap>();
  map.range = 10.f;
  struct Case {
    const char* what;
    glm::vec3 at, size;
    float wallYaw, viewerYaw;
    bool shown;
    glm::vec2 a, b;  // ends, in either order
    float thickness;
  };
  const Case cases[] = {
      {"east-west, ahead", {0, 1, 5}, {4, 3, 1}, 0, 0, true, {-0.2f, 0.5f}, {0.2f, 0.5f}, 0.1f},
      {"long along z: cut at the rim", {0, 1, 0}, {1, 3, 40}, 0, 0, true, {0, -1}, {0, 1}, 0.1f},
      {"turned 90 by its own yaw", {0, 1, 5}, {4, 3, 1}, 90, 0, true, {0, 0.3f}, {0, 0.7f}, 0.1f},
      {"the viewer turned to face +x", {5, 1, 0}, {1, 3, 4}, 0, 90, true, {-0.2f, 0.5f}, {0.2f, 0.5f}, 0.1f},
      {"past the rim", {0, 1, 15}, {4, 3, 1}, 0, 0, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::MinimapWall* w = Wall(rt, c.at, c.size, c.wallYaw);
    auto lines = map.WallsAround({0, 0, 0}, c.viewerYaw);
    ASSERT_EQ(lines.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      glm::vec2 a = lines[0].a, b = lines[0].b;
      if (glm::distance(a, c.a) > glm::distance(b, c.a)) std::swap(a, b);
      EXPECT_NEAR(glm::distance(a, c.a), 0.f, 1e-3f) << a.x << "," << a.y;
      EXPECT_NEAR(glm::distance(b, c.b), 0.f, 1e-3f) << b.x << "," << b.y;
      EXPECT_NEAR(lines[0].thickness, c.thickness, 1e-4f);
    }
    rt.Destroy(&w->gameObject());
    rt.Step();
  }
}

// Level geometry stands still, so a wall's footprint is kept; a wall that is moved shows where
// it stands once it is enabled again, and a level placed after its walls joined draws them placed.
TEST(NpcMinimapTest, AWallIsDrawnWhereItStandsWhenFirstShownAndAfterReEnabling) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  auto& map = rt.Service<services::Minimap>();
  map.range = 10.f;
  bk::GameObject* level = rt.CreateObject("level");
  services::MinimapWall* w = Wall(rt, {0, 1, 0}, {4, 3, 1});
  w->gameObject().SetParent(level);
  level->transform().localPosition = {0, 0, 5};  // placed after the wall joined
  auto centreZ = [&] {
    const auto lines = map.WallsAround({0, 0, 0}, 0);
    return lines.size() == 1 ? (lines[0].a.y + lines[0].b.y) * 0.5f : -9.f;
  };
  EXPECT_NEAR(centreZ(), 0.5f, 1e-4f);
  w->gameObject().transform().localPosition = {0, 1, 3};
  w->gameObject().SetActive(false);
  w->gameObject().SetActive(true);
  EXPECT_NEAR(centreZ(), 0.8f, 1e-4f);
}

// Walls are looked up by where they lie: across a large level, wherever the viewer stands,
// exactly the walls that reach into the rim come back, in the order they joined, and a wall
// that joins after a look is found at the next.
TEST(NpcMinimapTest, AcrossALargeLevelExactlyTheWallsInReachComeBack) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  auto& map = rt.Service<services::Minimap>();
  map.range = 12.f;
  std::vector<glm::vec3> centres;
  for (int i = 0; i < 80; ++i) centres.push_back({-100.f + 2.5f * i, 1.f, (i % 5) * 3.f - 6.f});
  for (const glm::vec3& c : centres) Wall(rt, c, {3, 3, 1});
  // A wall longer than the whole level, across every row.
  Wall(rt, {0, 1, 60}, {1, 3, 400});
  centres.push_back({0, 1, 60});
  auto reaches = [&](const glm::vec3& viewer, size_t i) {
    if (i + 1 == centres.size()) return std::abs(viewer.x) < map.range;  // the long one runs along z
    // Its ends (1.5 either side along x) or the nearest point between them within the rim.
    const glm::vec2 p(viewer.x - centres[i].x, viewer.z - centres[i].z);
    const float along = std::clamp(p.x, -1.5f, 1.5f);
    return glm::length(glm::vec2(p.x - along, p.y)) < map.range;
  };
  for (const glm::vec3& viewer : {glm::vec3(0, 0, 0), glm::vec3(-95, 0, -10), glm::vec3(90, 0, 8), glm::vec3(500, 0, 0)}) {
    SCOPED_TRACE(std::to_string(viewer.x) + "," + std::to_string(viewer.z));
    const auto lines = map.WallsAround(viewer, 0);
    std::vector<size_t> want;
    for (size_t i = 0; i < centres.size(); ++i)
      if (reaches(viewer, i)) want.push_back(i);
    ASSERT_EQ(lines.size(), want.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      // Each line, back in the world (the map faces +z), lies on the wall expected there.
      const glm::vec2 a = glm::vec2(viewer.x, viewer.z) + lines[k].a * map.range;
      const glm::vec3& c = centres[want[k]];
      if (want[k] + 1 == centres.size()) {
        EXPECT_NEAR(a.x, c.x, 1e-2f) << k;
      } else {
        EXPECT_NEAR(a.y, c.z, 1e-2f) << k;
        EXPECT_LE(std::abs(a.x - c.x), 1.5f + 1e-2f) << k;
      }
    }
  }
  EXPECT_TRUE(map.WallsAround({300, 0, 300}, 0).empty());
  Wall(rt, {300, 1, 302}, {3, 3, 1});
  EXPECT_EQ(map.WallsAround({300, 0, 300}, 0).size(), 1u);
}

TEST(NpcMinimapTest, FriendsShowGreenFoesRedAndGuardsAmberWhateverTheirColour) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  services::MinimapMarker* friendly = Marker(rt, "friend", {1, 0, 0});
  services::MinimapMarker* foe = Marker(rt, "foe", {2, 0, 0});
  services::MinimapMarker* guard = Marker(rt, "guard", {2, 0, 1});
  services::MinimapMarker* crate = Marker(rt, "crate", {3, 0, 0});
  friendly->side = services::MinimapSide::Friend;
  foe->side = services::MinimapSide::Foe;
  guard->side = services::MinimapSide::Guard;
  for (auto* m : {friendly, foe, guard, crate}) m->color = {0.2f, 0.4f, 0.9f, 1.f};
  ASSERT_EQ(rt.Service<services::Minimap>().BlipsAround({0, 0, 0}, 0).size(), 4u);
  for (const auto& b : rt.Service<services::Minimap>().BlipsAround({0, 0, 0}, 0)) {
    const glm::vec4 want = b.name == "friend"  ? services::kMinimapFriend
                           : b.name == "foe"   ? services::kMinimapFoe
                           : b.name == "guard" ? services::kMinimapGuard
                                               : glm::vec4(0.2f, 0.4f, 0.9f, 1.f);
    EXPECT_EQ(b.color, want) << b.name;
  }
}

}  // namespace
