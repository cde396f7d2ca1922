// Level geometry from a sheet.
#include "content/LevelBuilder.h"

#include "content/Materials.h"
#include "content/NpcTemplates.h"
#include "content/PickupArt.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "game/props/LevelDoor.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/WaypointGroup.h"
#include "services/minimap/MinimapMarker.h"
#include "services/minimap/MinimapWall.h"

namespace content {
namespace {

// The goal's beacon is seen from across the level, but from inside its column it would fill
// the view: it goes out while the camera stands within it.
class GoalBeacon : public bk::Behaviour {
 public:
  float clearRadius = 1.5f;  // units, along the floor

 protected:
  void LateUpdate() override {
    auto* mesh = gameObject().GetComponent<bk::MeshRenderer>();
    bk::Camera* eye = bk::Camera::Main(runtime());
    if (!mesh || !eye) return;
    const glm::vec3 a = eye->transform().position(), b = transform().position();
    mesh->SetEnabled(glm::length(glm::vec2(a.x - b.x, a.z - b.z)) > clearRadius);
  }
};

constexpr glm::vec4 kDoorColour{0.86f, 0.62f, 0.12f, 1.f};  // hazard yellow: reads as "a way, shut"

// Doors under `doors`: wall-high blocks on kinematic bodies, so the navmesh runs through them
// (the bake skips bodies) while they stop the player, bullets and sight until they open.
void BuildDoors(bk::Runtime& rt, const LevelMap& map, BuiltLevel& b, int materials) {
  if (map.doors.empty()) return;
  bk::GameObject* doors = rt.CreateObject("doors", b.root);
  for (size_t i = 0; i < map.doors.size(); ++i) {
    const auto& d = map.doors[i];
    bk::GameObject* o = StaticBlock(rt, "door" + std::to_string(i), doors, d.centre, d.size, kDoorColour);
    auto* mesh = o->GetComponent<bk::MeshRenderer>();
    ApplyMaterial(*mesh, materials, Surface::Door);
    mesh->isStatic = false;  // it sinks when it opens
    auto* body = o->AddComponent<bk::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* door = o->AddComponent<LevelDoor>();
    door->guardGroup = b.enmies;
    door->guardRadius = map.doorRange * map.cell;
  }
}

}  // namespace

bk::GameObject* StaticBlock(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 centre,
                            glm::vec3 size, glm::vec4 colour, glm::vec3 eulerDegrees) {
  bk::GameObject* o = rt.CreateObject(name, parent);
  o->transform().localPosition = centre;
  o->transform().SetLocalEulerAngles(eulerDegrees);
  o->transform().localScale = size;
  o->AddComponent<bk::BoxCollider>();
  o->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, colour)->isStatic = true;
  return o;
}

BuiltLevel BuildLevel(bk::Runtime& rt, const LevelMap& map, const std::string& rootName, bk::GameObject* parent,
                      glm::vec4 wallColour, glm::vec4 coverColour, glm::vec4 floorColour, int materials) {
  if (materials < 0) materials = map.map;
  auto dress = [materials](bk::GameObject* o, Surface surface) {
    ApplyMaterial(*o->GetComponent<bk::MeshRenderer>(), materials, surface);
    return o;
  };
  BuiltLevel b;
  b.root = rt.CreateObject(rootName, parent);
  bk::GameObject* geometry = rt.CreateObject("geometry", b.root);
  // Nothing lies under the floor for it to shade: it only receives.
  dress(StaticBlock(rt, "floor", geometry, {0, -0.25f, 0}, {map.extent.x, 0.5f, map.extent.y}, floorColour),
        Surface::Floor)
      ->GetComponent<bk::MeshRenderer>()
      ->castShadows = false;
  int walls = 0, covers = 0, decks = 0, ramps = 0;
  for (const auto& block : map.blocks) {
    if (block.deck) {
      // Raised floors read as concrete between the walls' and the floor's tone.
      const bool ramp = block.euler != glm::vec3(0.f);
      const glm::vec4 tone = glm::mix(wallColour, floorColour, ramp ? 0.65f : 0.4f);
      dress(StaticBlock(rt, ramp ? "ramp" + std::to_string(ramps++) : "deck" + std::to_string(decks++), geometry,
                        block.centre, block.size, tone, block.euler),
            ramp ? Surface::Ramp : Surface::Deck);
      continue;
    }
    const std::string name = block.cover ? "cover" + std::to_string(covers++) : "wall" + std::to_string(walls++);
    dress(StaticBlock(rt, name, geometry, block.centre, block.size, block.cover ? coverColour : wallColour),
          block.cover ? Surface::Cover : Surface::Wall)
        ->AddComponent<services::MinimapWall>();
  }

  // Arenas start from several points and are played to a kill count, never to a goal.
  if (!map.arena) {
    b.startingPoint = rt.CreateObject("startingPoint", b.root);
    b.startingPoint->transform().localPosition = map.start;
    b.startingPoint->transform().SetLocalEulerAngles({0, map.facing, 0});

  }

  // Quick-match levels are won by their rule set: no goal either.
  if (map.hasGoal) {
    b.goal = rt.CreateObject("GameWinTrigger", b.root);
    b.goal->transform().localPosition = map.goal + glm::vec3(0, 1.5f, 0);
    auto* volume = b.goal->AddComponent<bk::BoxCollider>(glm::vec3(map.cell * 1.5f, 3.f, map.cell * 1.5f));
    volume->isTrigger = true;
    // A beacon the player can see from across the level.
    bk::GameObject* beacon = rt.CreateObject("beacon", b.goal);
    beacon->transform().localScale = {0.3f, 3.f, 0.3f};
    auto* mr = beacon->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, glm::vec4(0.3f, 1.f, 0.45f, 1));
    mr->unlit = true;
    beacon->AddComponent<GoalBeacon>();
    // A marked pad on the floor under it, so the goal reads as a place and not only a light.
    bk::GameObject* pad = rt.CreateObject("pad", b.goal);
    pad->transform().localPosition = {0, -1.5f + 0.02f, 0};
    pad->transform().localScale = {map.cell * 1.5f, 0.04f, map.cell * 1.5f};
    auto* padMesh = pad->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, glm::vec4(0.35f, 1.f, 0.5f, 1));
    padMesh->castShadows = false;
    ApplyMaterial(*padMesh, materials, Surface::Goal);
    padMesh->textureTile = map.cell * 1.5f;
    // And on the minimap: where the chapter ends.
    auto* marker = b.goal->AddComponent<services::MinimapMarker>();
    marker->color = {0.3f, 1.f, 0.45f, 1.f};
    marker->size = 1.8f;
  }

  b.enmies = rt.CreateObject("enmies", b.root);
  b.fPlayer = rt.CreateObject("fPlayer", b.root);
  b.waypoints = rt.CreateObject("waypoints", b.root);
  BuildDoors(rt, map, b, materials);
  for (size_t i = 0; i < map.patrol.size(); ++i) {
    bk::GameObject* w = rt.CreateObject("waypoint" + std::to_string(i), b.waypoints);
    w->transform().localPosition = map.patrol[i];
  }
  BuildPickups(rt, map, b);
  return b;
}

void BuildPickups(bk::Runtime& rt, const LevelMap& map, BuiltLevel& b) {
  b.pickups = rt.CreateObject("pickups", b.root);
  int boxes = 0, items = 0;
  size_t weaponCells = 0;
  for (const auto& spot : map.pickups) {
    bk::Prefab prefab = spot.code == 'L'   ? LootBoxPrefab()
                        : spot.code == '+' ? MedkitPickupPrefab()
                        : spot.code == '*' ? GrenadePickupPrefab()
                                           : WeaponPickupPrefab(map.PickupWeapon(weaponCells++));
    const std::string name = spot.code == 'L' ? "LootBox" + std::to_string(boxes++) : "PickUps" + std::to_string(items++);
    // Placed inside the build, so the trigger volume wakes where it stands.
    const glm::vec3 at = spot.position;
    rt.Instantiate(bk::Prefab{name, [prefab, name, at](bk::GameObject& root) {
                                root.transform().localPosition = at;
                                prefab.build(root);
                                root.name = name;
                              }},
                   b.pickups);
  }
}

kit::WaypointGroup* PatrolRoute(const LevelMap& map, const BuiltLevel& level) {
  if (map.patrol.empty()) return nullptr;
  auto* route = level.waypoints->AddComponent<kit::WaypointGroup>();
  for (bk::GameObject* w : level.waypoints->children()) route->waypoints.emplace_back(&w->transform());
  return route;
}

kit::NpcAi* SpawnNpc(bk::Runtime& rt, const std::string& templ, const std::string& name, bk::GameObject* group,
                     glm::vec3 at) {
  bk::GameObject* npc = rt.Instantiate(NpcTemplate(templ), group);
  npc->name = name;
  npc->transform().localPosition = at;
  return npc->GetComponent<kit::NpcAi>();
}

void PostSoldier(kit::NpcAi* ai, kit::WaypointGroup* route, int index) {
  if (!ai) return;
  if (route && index % 2 == 1) {
    ai->waypointGroup = route;
    ai->firstWaypoint = route->Nearest(ai->transform().localPosition);
  } else {
    ai->standWatch = true;
  }
}

}  // namespace content
