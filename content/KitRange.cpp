// "KitRange": the combat kit's shooting range, for trying the feel by hand and for tests. A
// walled yard with steps, a ramp and a platform; practice targets with head, body and leg hit
// boxes; explosive barrels; a pool deep enough to drown in, with a ramp out; stacks of crates.
#include <cmath>
#include <string>

#include "content/GameSounds.h"
#include "content/LevelBuilder.h"
#include "content/Palette.h"
#include "content/PlayerPrefab.h"
#include "content/SceneBuilders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiBuild.h"
#include "game/modes/PlayerHooks.h"
#include "game/state/TimeHolds.h"
#include "kit/Layers.h"
#include "kit/combat/Explosive.h"
#include "kit/combat/HitLocation.h"
#include "kit/combat/PracticeTarget.h"
#include "kit/player/WaterVolume.h"

namespace content {
namespace {

namespace layers = kit::layers;

constexpr glm::vec4 kGround{0.42f, 0.44f, 0.40f, 1.f};
constexpr glm::vec4 kWall{0.55f, 0.52f, 0.48f, 1.f};
constexpr glm::vec4 kConcrete{0.62f, 0.62f, 0.6f, 1.f};
constexpr glm::vec4 kCrate{0.6f, 0.45f, 0.25f, 1.f};
constexpr glm::vec4 kBarrel{0.75f, 0.15f, 0.1f, 1.f};
// The one colour here with alpha below 1; the ground, the walls and the props are opaque.
constexpr glm::vec4 kWater{0.15f, 0.35f, 0.6f, 0.55f};
constexpr glm::vec4 kTargetHead{0.95f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kTargetBody{0.9f, 0.9f, 0.88f, 1.f};
constexpr glm::vec4 kTargetLegs{0.3f, 0.35f, 0.45f, 1.f};

constexpr glm::vec3 kPlayerStart{0.f, 0.f, -12.f};
// Drives the floor thickness, the pool bottom, the water's height and the pool ramp's rise
// together. The ramp's run stays at 6, so a deeper pool gets a steeper way out: a depth of 6 would
// make it 45 degrees.
constexpr float kPoolDepth = 3.f;  // units below the yard floor
constexpr float kPoolSurface = -0.4f;

// A box with the same visible and solid size (the object's scale is the box).
bk::GameObject* Block(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec3 center,
                      glm::vec3 size, glm::vec4 color, glm::vec3 euler = glm::vec3(0.f)) {
  // `center` is the middle of the box, not its base, so a block resting on the floor needs half
  // its height as y: the platform, 2 high, sits at y 1.
  return StaticBlock(rt, name, parent, center, size, color, euler);
}

// The yard: floor around the pool pit (thick, so the pit has walls), the perimeter, steps, a
// ramp up to a platform.
void BuildYard(bk::Runtime& rt) {
  bk::GameObject* yard = rt.CreateObject("yard");
  // One unit more than the pool's depth, so the slabs reach from y 0 down to -4, level with the
  // underside of the pool bottom, and their sides close the pit with no gap at its foot.
  const float t = kPoolDepth + 1.f;  // floor thickness
  // The pit spans x 12..20, z -8..0.
  Block(rt, "floor", yard, {-9.f, -t / 2, 0.f}, {42.f, t, 60.f}, kGround);
  // The first slab ends at x 12 and this one starts at x 20; the next two fill the strip between
  // them north of z 0 and south of z -8. Moving the pit means changing all four slabs, the bottom,
  // the ramp and the water in BuildPool.
  Block(rt, "floorEast", yard, {25.f, -t / 2, 0.f}, {10.f, t, 60.f}, kGround);
  Block(rt, "floorNorth", yard, {16.f, -t / 2, 15.f}, {8.f, t, 30.f}, kGround);
  Block(rt, "floorSouth", yard, {16.f, -t / 2, -19.f}, {8.f, t, 22.f}, kGround);
  Block(rt, "poolBottom", yard, {16.f, -kPoolDepth - 0.5f, -4.f}, {8.f, 1.f, 8.f}, kConcrete);
  // Out of the pool: a ramp from the bottom at x 14 up to the floor at x 20 (27 degrees).
  const float rise = kPoolDepth, run = 6.f;
  // With a rise of 3 and a run of 6 the slope is about 6.71 long.
  const float len = std::sqrt(rise * rise + run * run);
  const float angle = glm::degrees(std::atan2(rise, run));
  // The middle of the walking surface, not of the block: halfway between (14, -3) and (20, 0). At
  // 3 wide, the ramp takes z -8 to -5, along the pit's south side.
  const glm::vec3 mid{17.f, -kPoolDepth * 0.5f, -6.5f};
  // Half the block's thickness, at right angles to the slope and downwards. Without this shift the
  // top face would lie 0.25 off the line from the pool bottom to the floor's edge, leaving a lip
  // at the top.
  const glm::vec3 down = glm::vec3(std::sin(glm::radians(angle)), -std::cos(glm::radians(angle)), 0.f) * 0.25f;
  Block(rt, "poolRamp", yard, mid + down, {len, 0.5f, 3.f}, kConcrete, {0.f, 0.f, angle});

  // The walls stand just outside the floor, with inner faces at 30 on each side. The north and
  // south ones are 62 long so that they also cover the ends of the other two and close the
  // corners.
  Block(rt, "wallNorth", yard, {0.f, 2.f, 30.5f}, {62.f, 4.f, 1.f}, kWall);
  Block(rt, "wallSouth", yard, {0.f, 2.f, -30.5f}, {62.f, 4.f, 1.f}, kWall);
  Block(rt, "wallEast", yard, {30.5f, 2.f, 0.f}, {1.f, 4.f, 60.f}, kWall);
  Block(rt, "wallWest", yard, {-30.5f, 2.f, 0.f}, {1.f, 4.f, 60.f}, kWall);

  // Steps of 0.25 (walked up without jumping), then a ramp of 20 degrees to a platform.
  for (int i = 0; i < 4; ++i) {
    // Each step is a solid block from the floor up, its top at 0.25, 0.5, 0.75 and then 1. The 0.8
    // spacing in z equals the depth, so they meet without gaps.
    const float h = 0.25f * static_cast<float>(i + 1);
    Block(rt, "steps" + std::to_string(i), yard, {-20.f, h / 2, -2.f + static_cast<float>(i) * 0.8f},
          {4.f, h, 0.8f}, kConcrete);
  }
  Block(rt, "platform", yard, {-8.f, 1.f, 8.f}, {6.f, 2.f, 4.f}, kConcrete);
  const float rampAngle = 20.f;
  // The slope length that climbs exactly the platform's height of 2 at this angle, about 5.85. The
  // 2 here must follow the platform's top.
  const float rampLen = 2.f / std::sin(glm::radians(rampAngle));
  // Placed like the pool ramp: the middle of the sloping surface is at y 1, half its length back
  // from the platform's edge at z 6, then moved half the thickness into the slope. The top edge so
  // meets the platform, and the foot touches the floor near z 0.5.
  Block(rt, "ramp", yard, {-8.f, 1.f - 0.25f * std::cos(glm::radians(rampAngle)),
                           6.f - rampLen * 0.5f * std::cos(glm::radians(rampAngle)) +
                               0.25f * std::sin(glm::radians(rampAngle))},
        {4.f, 0.5f, rampLen}, kConcrete, {-rampAngle, 0.f, 0.f});
  // Cover to duck behind.
  Block(rt, "cover0", yard, {-3.f, 0.55f, 2.f}, {3.f, 1.1f, 0.6f}, kWall);
  Block(rt, "cover1", yard, {4.f, 0.55f, 4.f}, {3.f, 1.1f, 0.6f}, kWall);
}

bk::GameObject* HitBox(bk::Runtime& rt, const std::string& name, bk::GameObject* board, glm::vec3 at, glm::vec3 size,
                       float multiplier, glm::vec4 color, bool head) {
  bk::GameObject* o = rt.CreateObject(name, board);
  o->layer = layers::kHitLocation;
  o->transform().localPosition = at;
  // The scale sizes collider and mesh alike, so what is seen is what can be hit. A head needs the
  // same size on all three axes to stay a sphere.
  o->transform().localScale = size;
  if (head)
    o->AddComponent<bk::SphereCollider>();
  else
    o->AddComponent<bk::BoxCollider>();
  o->AddComponent<bk::MeshRenderer>(head ? bk::PrimitiveType::Sphere : bk::PrimitiveType::Box, color);
  auto* hit = o->AddComponent<kit::HitLocation>();
  hit->multiplier = multiplier;
  if (head) hit->headShotSound = sounds::kHeadshot;
  return o;
}

// A target facing the shooter (its -Z side): legs, body and head on a board that tips back.
void BuildTarget(bk::Runtime& rt, bk::GameObject* parent, int index, glm::vec3 at) {
  bk::GameObject* root = rt.CreateObject("target" + std::to_string(index), parent);
  root->transform().localPosition = at;
  Block(rt, "stand", root, {0.f, 0.04f, 0.f}, {0.9f, 0.08f, 0.5f}, kConcrete);
  // An empty pivot at the target's foot. The hit boxes hang under it and move with it, while the
  // stand is a child of the root and stays put.
  bk::GameObject* board = rt.CreateObject("board", root);
  auto* target = root->AddComponent<kit::PracticeTarget>();
  target->board = &board->transform();
  // The parts stack upwards: legs from 0.05 to 0.95, body on to 1.65, head from 1.68 to 2.02.
  // Resizing one means moving those above it.
  HitBox(rt, "legs", board, {0.f, 0.5f, 0.f}, {0.45f, 0.9f, 0.2f}, 0.75f, kTargetLegs, false);
  HitBox(rt, "body", board, {0.f, 1.3f, 0.f}, {0.6f, 0.7f, 0.25f}, 1.f, kTargetBody, false);
  HitBox(rt, "head", board, {0.f, 1.85f, 0.f}, glm::vec3(0.34f), 2.5f, kTargetHead, true);
}

void BuildBarrel(bk::Runtime& rt, bk::GameObject* parent, int index, glm::vec3 at) {
  bk::GameObject* o = rt.CreateObject("barrel" + std::to_string(index), parent);
  o->layer = layers::kExplosive;
  o->transform().localPosition = at;
  auto* box = o->AddComponent<bk::BoxCollider>(glm::vec3(0.6f, 1.f, 0.6f));
  // The barrel's origin is at its foot, so the box is raised by half its height to stand on the
  // floor.
  box->center = {0.f, 0.5f, 0.f};
  o->AddComponent<kit::Explosive>();
  // The cylinder sits on a child so that its scale does not also shrink the collider.
  bk::GameObject* model = rt.CreateObject("model", o);
  model->transform().localPosition = {0.f, 0.5f, 0.f};
  model->transform().localScale = {0.6f, 0.5f, 0.6f};
  model->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, kBarrel);
}

void BuildCrate(bk::Runtime& rt, bk::GameObject* parent, int index, glm::vec3 at) {
  // A small turn worked out from the index, between -10 and 9 degrees, so stacks look uneven yet
  // come out the same on each build: crate 0 gets -10, crate 1 gets 7, crate 2 gets 4. `at` is the
  // crate's centre, unlike the foot position given for barrels and targets.
  bk::GameObject* o = Block(rt, "crate" + std::to_string(index), parent, at, glm::vec3(0.8f), kCrate,
                            {0.f, static_cast<float>((index * 37) % 20) - 10.f, 0.f});
  o->AddComponent<bk::Rigidbody>()->mass = 10.f;
}

void BuildPool(bk::Runtime& rt) {
  bk::GameObject* water = rt.CreateObject("WaterPool");
  water->layer = layers::kIgnoreRaycast;
  const float bottom = -kPoolDepth;
  // The water fills the pit from its bottom at -3 to the surface at -0.4: 2.6 high, centred at y
  // -1.7. The ramp rises out of it at about x 19.2.
  water->transform().localPosition = {16.f, (bottom + kPoolSurface) * 0.5f, -4.f};
  water->transform().localScale = {8.f, kPoolSurface - bottom, 8.f};
  // A trigger, so bodies pass into the water instead of standing on it.
  water->AddComponent<bk::BoxCollider>()->isTrigger = true;
  water->AddComponent<kit::WaterVolume>();
  auto* look = water->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, kWater);
  look->fog = false;
}

void BuildHelp(bk::Runtime& rt) {
  bk::GameObject* canvas = bk::MakeCanvas(rt, "RangeCanvas", nullptr, 1);
  bk::Text* help = bk::MakeText(rt, "help", canvas, {30, -24}, {1200, 90},
                                "click to aim with the mouse   WASD move   Shift sprint   Space jump   C crouch\n"
                                "left fire   right aim   R reload   G grenade   1-9 / wheel weapons   Esc free mouse",
                                26, bk::TextAnchor::UpperLeft, bk::Anchors::At({0.f, 1.f}));
  help->color = palette::kBone;
  // Keeps the text from catching the pointer, since a click is what starts aiming.
  help->raycastTarget = false;
}

}  // namespace

void BuildKitRange(bk::Runtime& rt, bk::Scene&) {
  TimeHolds::FreshScene(rt);
  InstallPlayerHooks(rt);

  bk::GameObject* sky = rt.CreateObject("RangeLight");
  auto* env = sky->AddComponent<bk::RenderSettings>();
  env->ambientLight = {0.38f, 0.4f, 0.45f};
  bk::GameObject* sun = rt.CreateObject("sun", sky);
  sun->transform().SetLocalEulerAngles({50.f, 30.f, 0.f});
  sun->AddComponent<bk::Light>();

  BuildYard(rt);
  BuildPool(rt);

  bk::GameObject* targets = rt.CreateObject("targets");
  // Five targets at x -8 to 8, 32 units north of the player's start and facing back towards it.
  for (int i = 0; i < 5; ++i) BuildTarget(rt, targets, i, {-8.f + 4.f * static_cast<float>(i), 0.f, 20.f});

  bk::GameObject* barrels = rt.CreateObject("barrels");
  const glm::vec3 barrelSpots[] = {{8.f, 0, 10.f}, {9.f, 0, 10.6f}, {10.f, 0, 10.f},
                                   {-13.f, 0, 10.5f}, {-6.f, 0, 16.f}, {22.f, 0, 8.f}};
  // The count is written out and must match the array: a spot added without raising it is ignored,
  // and one removed without lowering it is read past the end.
  for (int i = 0; i < 6; ++i) BuildBarrel(rt, barrels, i, barrelSpots[i]);

  // Thirty loose crates: a wall of 5 x 3, a pyramid of 10 and five strays.
  bk::GameObject* crates = rt.CreateObject("crates");
  // Runs on through all three groups, so each name and turn stays distinct by index: 0 to 14 for
  // the wall, 15 to 24 for the pyramid, 25 to 29 for the strays.
  int n = 0;
  // Rows are 0.81 apart for crates 0.8 high, so each starts a hundredth above the one below
  // instead of inside it.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col)
      BuildCrate(rt, crates, n++, {-16.f + 0.82f * static_cast<float>(col), 0.4f + 0.81f * static_cast<float>(row), 12.f});
  // Each row has one crate fewer and starts half a spacing further along, so a crate rests across
  // two below: row 0 begins at x -12, row 1 at -11.59.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4 - row; ++col)
      BuildCrate(rt, crates, n++,
                 {-12.f + 0.82f * (static_cast<float>(col) + 0.5f * static_cast<float>(row)),
                  0.4f + 0.81f * static_cast<float>(row), 13.f});
  const glm::vec3 strays[] = {{6.f, 0.4f, 14.f}, {11.f, 0.4f, 12.f}, {2.f, 0.4f, -2.f}, {-18.f, 0.4f, -8.f},
                              {22.f, 0.4f, 14.f}};
  for (const glm::vec3& p : strays) BuildCrate(rt, crates, n++, p);

  // A marker only as far as this function goes: the player is placed from the constant, so moving
  // this object alone does not move the spawn.
  bk::GameObject* start = rt.CreateObject("PlayerStart");
  start->transform().localPosition = kPlayerStart;
  SpawnPlayer(rt, kPlayerStart, 0.f);
  BuildHelp(rt);
}

}  // namespace content
