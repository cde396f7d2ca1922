// The minimap's data: which markers show, and where they land on a map that turns with the
// viewer.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/minimap/Minimap.h"
#include "services/minimap/MinimapMarker.h"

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

}  // namespace
