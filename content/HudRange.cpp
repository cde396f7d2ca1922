// The HUD test scene. Layout (units; +z is north, the floor's top at y = 0): the player starts
// at z -14 facing north; crates on both sides of the lane; the goal stands at z 14.
#include "content/HudRange.h"

#include <iterator>
#include <string>

#include "content/HudPrefab.h"
#include "content/LevelBuilder.h"
#include "content/Palette.h"
#include "content/PlayerPrefab.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "game/modes/GameWinTrigger.h"
#include "game/modes/NpcHooks.h"
#include "game/modes/PlayerHooks.h"
#include "kit/npc/NpcSpawner.h"
#include "services/minimap/MinimapWall.h"

namespace content {
namespace {

constexpr glm::vec4 kGround{0.40f, 0.42f, 0.38f, 1.f};
constexpr glm::vec4 kWall{0.55f, 0.52f, 0.47f, 1.f};
constexpr glm::vec4 kCrate{0.56f, 0.41f, 0.23f, 1.f};
constexpr glm::vec4 kGoal{0.30f, 1.00f, 0.45f, 1.f};

// A block standing on `foot` (the centre of its base).
bk::GameObject* Block(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 foot, glm::vec3 size,
                      glm::vec4 colour) {
  return StaticBlock(rt, name, parent, foot + glm::vec3(0.f, size.y * 0.5f, 0.f), size, colour);
}

}  // namespace

void BuildHudRange(bk::Runtime& rt, bk::Scene&) {
  InstallPlayerHooks(rt);
  InstallNpcHooks(rt);

  bk::GameObject* yard = rt.CreateObject("yard");
  auto* look = yard->AddComponent<bk::RenderSettings>();
  look->ambientLight = {0.38f, 0.38f, 0.42f};
  look->fog = true;
  look->fogColor = {0.55f, 0.60f, 0.66f};
  look->fogStartDistance = 30.f;
  look->fogEndDistance = 120.f;
  bk::GameObject* sun = rt.CreateObject("sun", yard);
  sun->transform().SetEulerAngles({50.f, -35.f, 0.f});
  sun->AddComponent<bk::Light>()->color = {1.f, 0.94f, 0.84f};

  Block(rt, "floor", yard, {0.f, -1.f, 0.f}, {40.f, 1.f, 40.f}, kGround);
  Block(rt, "wallNorth", yard, {0.f, 0.f, 19.5f}, {40.f, 3.f, 1.f}, kWall);
  Block(rt, "wallSouth", yard, {0.f, 0.f, -19.5f}, {40.f, 3.f, 1.f}, kWall);
  Block(rt, "wallEast", yard, {19.5f, 0.f, 0.f}, {1.f, 3.f, 38.f}, kWall);
  Block(rt, "wallWest", yard, {-19.5f, 0.f, 0.f}, {1.f, 3.f, 38.f}, kWall);
  const glm::vec3 crates[] = {{-5.f, 0.f, -4.f}, {5.f, 0.f, 0.f}, {-6.f, 0.f, 6.f}, {6.f, 0.f, 9.f}, {-3.f, 0.f, 11.f}};
  for (size_t i = 0; i < std::size(crates); ++i)
    Block(rt, "crate" + std::to_string(i), yard, crates[i], {2.f, 1.4f + 0.5f * static_cast<float>(i % 2), 2.f}, kCrate);
  // The walls and crates on the minimap.
  for (bk::GameObject* child : yard->children())
    if (child->name != "floor" && child->GetComponent<bk::BoxCollider>()) child->AddComponent<services::MinimapWall>();

  rt.Service<bk::NavMesh>().BakeFromColliders(*yard);

  // The goal: walking in wins, as a story chapter's does.
  bk::GameObject* goal = rt.CreateObject("GameWinTrigger", yard);
  goal->transform().localPosition = {0.f, 1.5f, 14.f};
  goal->AddComponent<bk::BoxCollider>(glm::vec3(3.f, 3.f, 3.f))->isTrigger = true;
  goal->AddComponent<GameWinTrigger>()->gameWinObject = true;
  bk::GameObject* beacon = rt.CreateObject("beacon", goal);
  beacon->transform().localScale = {0.4f, 3.f, 0.4f};
  auto* glow = beacon->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, kGoal);
  glow->unlit = true;

  PlayerOptions player;
  player.kitReadouts = false;  // the HUD shows health and ammunition itself
  kit::PlayerController* p = SpawnPlayer(rt, {0.f, 0.f, -14.f}, 0.f, player);
  BuildHud(rt, p);

  // Where a test's npc-spawn puts its NPCs; the range itself has none.
  rt.CreateObject("NpcTestSpawner")->AddComponent<kit::NpcSpawner>();
}

}  // namespace content
