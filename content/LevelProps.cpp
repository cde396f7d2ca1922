// Building the sheets' set pieces and the spinners of the environments and the menu.
#include "content/LevelProps.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "content/LevelBuilder.h"
#include "content/LevelMap.h"
#include "engine/core/ExactMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/GodRayDisabler.h"
#include "game/props/MovingThings.h"
#include "game/props/RPG.h"
#include "game/props/Rotator.h"
#include "game/props/Stopper.h"
#include "kit/KitMath.h"
#include "kit/Layers.h"
#include "kit/combat/Explosive.h"
#include "kit/player/PlayerController.h"

namespace content {
namespace {

// Turns the sheet's prop lines into scene objects in three steps that must run in order.
// ParsePropLine checks the words and counts of one line, CheckProps checks the cells and values
// against the grid, and BuildLevelProps then reads the leading numbers of a prop by index with no
// test of its own. The builders only place objects and wire behaviours; the motion, firing and
// climbing happen later, in those behaviours' callbacks. BuildSpinner serves the levels, the
// environments and the menu alike.
constexpr glm::vec4 kHeliBody{0.28f, 0.33f, 0.24f, 1};
constexpr glm::vec4 kMetal{0.45f, 0.47f, 0.50f, 1};
constexpr glm::vec4 kDark{0.12f, 0.12f, 0.13f, 1};
constexpr glm::vec4 kShaft{1.f, 0.93f, 0.70f, 0.12f};  // translucent: drawn blended
constexpr glm::vec4 kLedge{0.52f, 0.46f, 0.38f, 1};

// Scene-wired actions run when the object starts: the chapter being played turns on, and its
// set pieces with it.
class OnStart : public bk::Behaviour {
 public:
  // Filled by the builder right after the component is added; Start runs them in the order they
  // were pushed and skips empty ones.
  std::vector<std::function<void()>> actions;

 protected:
  void Start() override {
    for (auto& a : actions)
      if (a) a();
  }
};

// The armed ledge: a player walking into its face is lifted onto its top.
class LedgeClimb : public bk::Behaviour {
 public:
  glm::vec3 top{0.f};  // world position of the feet on the ledge
  std::string ledgeName;

  // BuildLedge leaves this trigger's box disabled, so nothing happens here until the arming
  // trigger has enabled it. The controller is looked up on the very object that owns the collider,
  // and a dead player is not lifted.
  void OnTriggerEnter(bk::Collider& other) override {
    if (auto* p = other.gameObject().GetComponent<kit::PlayerController>(); p && !p->isDead()) {
      p->Teleport(top);
      runtime().log().Info("climbed '" + ledgeName + "'");
    }
  }
};

// The scripted launcher: while the player is in range and in clear sight, a rocket every
// `interval` seconds of game time, aimed at the chest. Rockets that fly off are cleared after
// `rocketLifetime` seconds.
class RocketLauncher : public bk::Behaviour {
 public:
  float interval = 4.f;        // seconds of game time between rockets
  float range = 40.f;          // units
  float firstDelay = 2.f;      // seconds before the first rocket once the player is seen
  float rocketSpeed = 12.f;    // units per second
  float rocketLifetime = 8.f;  // seconds
  bk::Handle<bk::Transform> muzzle;
  int launched = 0;

 protected:
  // Each frame first clears old rockets, then finds the player, then tests range and sight, and
  // only then looks at the timer. The clearing comes before the early returns, so rockets in
  // flight still expire when the player is dead, hidden or out of range.
  void Update() override {
    const float now = runtime().time.time;
    for (auto it = rockets_.begin(); it != rockets_.end();) {
      // The handle gives null once the rocket has gone by other means, such as its own blast; its
      // entry is then dropped without a Destroy. The age is tested a second time below so that an
      // expired rocket leaves the list in the same pass that destroys it.
      bk::GameObject* r = it->first.Get();
      if (r && now - it->second > rocketLifetime) runtime().Destroy(r);
      if (!r || now - it->second > rocketLifetime)
        it = rockets_.erase(it);
      else
        ++it;
    }
    // The search by name runs only while the handle is empty, so a player who appears late or is
    // replaced is still picked up.
    if (!player_) player_ = runtime().FindObject("Player");
    bk::GameObject* playerObject = player_.Get();
    const bk::Transform* from = muzzle.Get();
    if (!playerObject || !playerObject->activeInHierarchy() || !from) return;
    auto* player = playerObject->GetComponent<kit::PlayerController>();
    if (!player || player->isDead()) return;
    const glm::vec3 start = from->position();
    const glm::vec3 target = playerObject->transform().position() + glm::vec3(0, 1.1f, 0);
    const glm::vec3 to = target - start;
    const float distance = glm::length(to);
    // The lower limit also protects the divisions by distance below, which would break down with
    // the player right at the muzzle. Leaving the range clears the countdown, so coming back earns
    // the first delay again.
    if (distance > range || distance < 1.f) {
      dueAt_ = -1.f;
      return;
    }
    // Walls between launcher and player keep it quiet.
    if (auto hit = runtime().Service<bk::PhysicsWorld>().Raycast(start, to / distance, distance,
                                                                   bk::LayerBit(kit::layers::kDefault));
        hit && hit->distance < distance - 0.5f) {
      // A hit within the last half unit does not count as a wall, which spares geometry right
      // beside the player. With the target 20 units away, a hit at 19.4 silences the launcher and
      // one at 19.6 does not.
      dueAt_ = -1.f;
      return;
    }
    // A negative time means no countdown is running. With the defaults, a player first seen at 10
    // seconds draws rockets at about 12, 16 and 20.
    if (dueAt_ < 0.f) dueAt_ = now + firstDelay;
    if (now < dueAt_) return;
    // Counted from now and not from the old due time, so a long frame delays the next rocket
    // instead of releasing several in a row.
    dueAt_ = now + interval;
    Launch(start, to / distance);
  }

 private:
  // Expects a unit direction, which becomes the rocket's forward. The launch time comes from the
  // same game clock that Update compares against, so the lifetime stands still whenever that clock
  // does.
  void Launch(const glm::vec3& at, const glm::vec3& dir) {
    bk::GameObject* rocket = runtime().Instantiate(RocketPrefab(rocketSpeed));
    rocket->transform().SetPosition(at);
    rocket->transform().SetRotation(kit::math::LookRotation(dir));
    rockets_.emplace_back(rocket, runtime().time.time);
    ++launched;
  }

  // The speed is captured by value because the build function runs when the prefab is
  // instantiated, after this call has returned. A new prefab is made for each launch, so a changed
  // rocketSpeed applies from the next rocket on.
  static bk::Prefab RocketPrefab(float speed) {
    return {"rocket", [speed](bk::GameObject& root) {
              bk::Runtime& rt = root.runtime();
              root.layer = kit::layers::kExplosive;  // the player can shoot it down
              // Kinematic, so that forces and gravity leave the flight to the script.
              root.AddComponent<bk::Rigidbody>()->isKinematic = true;
              root.AddComponent<bk::SphereCollider>(0.3f)->isTrigger = true;
              auto* e = root.AddComponent<kit::Explosive>();
              e->blast = kit::BlastSpec{3.5f, 35.f, 0.2f, 6.f};
              e->blastOffset = glm::vec3(0.f);
              e->chainDelay = 0.f;
              root.AddComponent<RPG>()->speed = speed;
              AddRocketModel(rt, root);
            }};
  }

  // Each rocket with its launch time. Handles and not pointers, because a rocket may be destroyed
  // elsewhere while it is still listed.
  std::vector<std::pair<bk::Handle<bk::GameObject>, float>> rockets_;
  bk::Handle<bk::GameObject> player_;
  float dueAt_ = -1.f;
};

// The size goes into the object's own scale, so anything parented to a part would be stretched
// with it. Assemblies that turn or hold several parts therefore hang from a plain unscaled object.
// No collider is added; a caller that wants one adds it to the returned object.
bk::GameObject* Part(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec3 at, glm::vec3 size,
                     glm::vec4 colour, bk::PrimitiveType shape = bk::PrimitiveType::Box) {
  bk::GameObject* o = rt.CreateObject(name, parent);
  o->transform().localPosition = at;
  o->transform().localScale = size;
  o->AddComponent<bk::MeshRenderer>(shape, colour);
  return o;
}

// Heading about the up axis in degrees, ignoring height: 0 looks along +z and 90 along +x. From
// (0, 0, 0) to (10, 0, 0) it gives atan2(10, 0), which is 90.
float Yaw(glm::vec3 from, glm::vec3 to) { return glm::degrees(bk::ExactAtan2(to.x - from.x, to.z - from.z)); }

// Optional values can be left off only from the end. "launcher 3 4 2" holds three numbers, so
// index 2 gives an interval of 2 and index 3 falls back to a range of 40.
float Arg(const LevelMap::Prop& p, size_t i, float fallback) { return i < p.numbers.size() ? p.numbers[i] : fallback; }

// A helicopter that takes off along its route a moment after the chapter starts and holds
// still over the stopper at the route's end.
void BuildHeli(bk::Runtime& rt, const LevelMap& map, const LevelMap::Prop& p, bk::GameObject* props, int n) {
  // The first four numbers are the two cells and always present after parsing; only those from
  // index 4 on need a fallback.
  const float height = Arg(p, 4, 8.f);
  const glm::vec3 from = map.CellCentre(p.numbers[0], p.numbers[1]) + glm::vec3(0, height, 0);
  const glm::vec3 to = map.CellCentre(p.numbers[2], p.numbers[3]) + glm::vec3(0, height, 0);
  bk::GameObject* heli = rt.CreateObject("heli" + std::to_string(n), props);
  heli->tag = "heli";
  heli->transform().localPosition = from;
  // The glass sits at +z and the tail at -z, so this yaw points the nose at the stopper.
  heli->transform().SetLocalEulerAngles({0, Yaw(from, to), 0});
  heli->AddComponent<bk::Rigidbody>()->isKinematic = true;
  // Shifted back to take in part of the tail: the box runs from 2.2 in front of the origin to 3.8
  // behind it, leaving the fin outside.
  heli->AddComponent<bk::BoxCollider>(glm::vec3(2.4f, 1.8f, 6.f))->center = {0, 0, -0.8f};
  Part(rt, "cabin", heli, {0, 0, 0}, {2.2f, 1.7f, 3.2f}, kHeliBody);
  Part(rt, "glass", heli, {0, 0.15f, 1.55f}, {1.8f, 1.1f, 0.4f}, glm::vec4(0.25f, 0.4f, 0.5f, 1));
  Part(rt, "tailBoom", heli, {0, 0.3f, -3.1f}, {0.45f, 0.45f, 3.4f}, kHeliBody);
  Part(rt, "fin", heli, {0, 0.9f, -4.6f}, {0.15f, 1.2f, 0.7f}, kHeliBody);
  Part(rt, "skidL", heli, {-0.9f, -1.1f, 0}, {0.12f, 0.12f, 3.6f}, kDark);
  Part(rt, "skidR", heli, {0.9f, -1.1f, 0}, {0.12f, 0.12f, 3.6f}, kDark);
  // A separate unscaled pivot, so the blades turn about their shared centre while the cabin keeps
  // still.
  bk::GameObject* rotor = rt.CreateObject("rotor", heli);
  rotor->transform().localPosition = {0, 1.05f, 0};
  Part(rt, "bladeA", rotor, {0, 0, 0}, {8.f, 0.06f, 0.35f}, kDark);
  Part(rt, "bladeB", rotor, {0, 0, 0}, {0.35f, 0.06f, 8.f}, kDark);
  rotor->AddComponent<Rotator>()->dir = {0, 24, 0};  // 720 degrees a second

  auto* mover = heli->AddComponent<MovingThings>();
  mover->dir = {0, 0, 1};
  mover->speed = Arg(p, 5, 7.f);
  mover->wait = Arg(p, 6, 1.f);
  // The callbacks below run long after this function returns, when the helicopter may already be
  // destroyed. The handle then gives null and the call is skipped.
  bk::Handle<MovingThings> h = mover;
  heli->AddComponent<OnStart>()->actions.push_back([h] {
    if (MovingThings* m = h.Get()) m->MoveObject();
  });

  // Set at the flight height, so the two boxes can meet. On a route along the z axis they first
  // touch with the helicopter's origin 4.2 units short of this centre: 2.2 of nose plus 2 of half
  // box.
  bk::GameObject* stop = rt.CreateObject("Stopper" + std::to_string(n), props);
  stop->transform().localPosition = to;
  stop->AddComponent<bk::BoxCollider>(glm::vec3(4.f, 6.f, 4.f))->isTrigger = true;
  stop->layer = kit::layers::kIgnoreRaycast;
  stop->AddComponent<Stopper>()->onTriggerEvent.push_back([h] {
    if (MovingThings* m = h.Get()) m->Stop();
  });
}

// Fans turn about the world's x axis (their faces along z), radar dishes and signs about up.
bk::GameObject* BuildSpinner(bk::Runtime& rt, const std::string& style, glm::vec3 at, float height, bk::GameObject* parent,
                             const std::string& name) {
  // The base and its post stay fixed; only the head on top carries the Rotator, so whatever should
  // turn must be parented to the head.
  bk::GameObject* root = rt.CreateObject(name + "Base", parent);
  root->transform().localPosition = at;
  Part(rt, "post", root, {0, height * 0.5f, 0}, {0.3f, height, 0.3f}, kMetal, bk::PrimitiveType::Cylinder);
  bk::GameObject* head = rt.CreateObject(name, root);
  head->transform().localPosition = {0, height, 0};
  auto* spin = head->AddComponent<Rotator>();
  if (style == "fan") {
    Part(rt, "hub", head, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, kDark, bk::PrimitiveType::Sphere);
    for (int i = 0; i < 3; ++i) {
      bk::GameObject* blade = Part(rt, "blade", head, {0, 0, 0}, {0.45f, 2.6f, 0.08f}, kMetal);
      blade->transform().SetLocalEulerAngles({0, 0, 120.f * static_cast<float>(i)});
      // Must follow the rotation, which it reads. Moving the blade half its length along its own
      // turned axis puts its inner end at the hub: blade 0 is centred at height 1.3, while blades
      // 1 and 2 sink to -0.65, about 1.13 to either side.
      blade->transform().localPosition = blade->transform().localRotation * glm::vec3(0, 1.3f, 0);
    }
    spin->dir = {0, 0, 6};  // 180 degrees a second
  } else if (style == "sign") {
    Part(rt, "board", head, {0, 0.8f, 0}, {3.2f, 1.4f, 0.15f}, glm::vec4(0.85f, 0.30f, 0.15f, 1));
    // The board's face lies at 0.075 and the stripe's at 0.115, so the stripe stands proud of it
    // and the two surfaces don't flicker. Only the +z side has a stripe.
    Part(rt, "stripe", head, {0, 0.8f, 0.09f}, {2.6f, 0.3f, 0.05f}, glm::vec4(0.95f, 0.9f, 0.7f, 1))->GetComponent<bk::MeshRenderer>()->unlit = true;
    // 45 degrees a second, by the same scale as the other two styles.
    spin->dir = {0, 1.5f, 0};
  } else {  // radar
    // Every style other than fan and sign lands here; for sheets, ParsePropLine has already
    // limited the choice to the three names.
    Part(rt, "mount", head, {0, 0.2f, 0}, {0.6f, 0.4f, 0.6f}, kDark);
    bk::GameObject* dish = Part(rt, "dish", head, {0, 0.9f, 0.2f}, {3.f, 1.4f, 0.2f}, kMetal);
    dish->transform().SetLocalEulerAngles({-20, 0, 0});
    spin->dir = {0, 1, 0};  // the default 30 degrees a second
  }
  return head;
}

void BuildLauncher(bk::Runtime& rt, const LevelMap& map, const LevelMap::Prop& p, bk::GameObject* props, int n) {
  const glm::vec3 at = map.CellCentre(p.numbers[0], p.numbers[1]);
  bk::GameObject* root = rt.CreateObject("launcher" + std::to_string(n), props);
  root->transform().localPosition = at;
  // A sandbagged tube on a tripod; the rockets leave from its mouth.
  bk::GameObject* base = Part(rt, "sandbags", root, {0, 0.4f, 0}, {1.6f, 0.8f, 1.6f}, glm::vec4(0.55f, 0.48f, 0.34f, 1));
  base->AddComponent<bk::BoxCollider>();
  Part(rt, "tube", root, {0, 1.25f, 0}, {0.3f, 0.3f, 1.4f}, kHeliBody);
  bk::GameObject* muzzle = rt.CreateObject("muzzle", root);
  // At 1.25 the sight ray starts clear of the sandbags, whose top is at 0.8.
  muzzle->transform().localPosition = {0, 1.25f, 0};
  auto* launcher = root->AddComponent<RocketLauncher>();
  launcher->muzzle = &muzzle->transform();
  // Delay, rocket speed and rocket lifetime cannot be set from a sheet and keep the component's
  // defaults.
  launcher->interval = Arg(p, 2, 4.f);
  launcher->range = Arg(p, 3, 40.f);
}

// Light shafts through a building's skylights: a roof over the cells and slanted shafts of
// light under it, all under one GodRayDisabler whose volume fills the building.
void BuildGodRays(bk::Runtime& rt, const LevelMap& map, const LevelMap::Prop& p, bk::GameObject* props, int n) {
  const glm::vec3 a = map.CellCentre(p.numbers[0], p.numbers[1]);
  // Width and depth count cells, so the last one is start plus count minus one: column 4 with
  // width 3 covers 4, 5 and 6. The midpoint of the two corner cells is then the middle of the
  // building.
  const glm::vec3 b = map.CellCentre(p.numbers[0] + p.numbers[2] - 1, p.numbers[1] + p.numbers[3] - 1);
  const glm::vec3 centre = (a + b) * 0.5f;
  const glm::vec2 size{p.numbers[2] * map.cell, p.numbers[3] * map.cell};
  // Visual only: a collider up there would only give the navmesh a roof to walk on.
  bk::GameObject* roof = Part(rt, "roof", props, centre + glm::vec3(0, 3.15f, 0),
                              {size.x + map.cell, 0.3f, size.y + map.cell}, glm::vec4(0.30f, 0.27f, 0.24f, 1));
  roof->name = "roof" + std::to_string(n);
  bk::GameObject* rays = rt.CreateObject("GodRayDisabler" + std::to_string(n), props);
  // The trigger is 3 high and centred at 1.5, so it reaches from the cells' level to the roof's
  // underside at 3. The shafts are placed relative to this centre.
  rays->transform().localPosition = centre + glm::vec3(0, 1.5f, 0);
  rays->layer = kit::layers::kIgnoreRaycast;
  rays->AddComponent<bk::BoxCollider>(glm::vec3(size.x, 3.f, size.y))->isTrigger = true;
  rays->AddComponent<GodRayDisabler>();
  int shafts = 0;
  // Shafts stand one and a half cells apart in both directions. With cells of 2 units and a
  // building of 4 by 4, x takes -2 and 1 while z takes -3, 0 and 3, which makes six shafts.
  for (float x = -size.x * 0.5f + map.cell; x < size.x * 0.5f; x += map.cell * 1.5f)
    for (float z = -size.y * 0.5f + map.cell * 0.5f; z < size.y * 0.5f; z += map.cell * 1.5f) {
      bk::GameObject* s = rt.CreateObject("shaft" + std::to_string(shafts++), rays);
      s->transform().localPosition = {x, 0.2f, z};
      s->transform().SetLocalEulerAngles({18, 25, 0});
      // Longer than the room is high: tilted by 18 degrees, a shaft still spans about 4 units,
      // from 0.3 below the cells' level up through the roof, so no cut end hangs in the room.
      s->transform().localScale = {0.7f, 4.2f, 0.7f};
      auto* r = s->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Box, kShaft);
      r->unlit = true;
    }
}

// A ledge one cell wide: walking up to it (the cell below it on the sheet) arms its edge,
// and the armed edge lifts a player who walks into its face onto the top.
void BuildLedge(bk::Runtime& rt, const LevelMap& map, const LevelMap::Prop& p, bk::GameObject* props, int n) {
  constexpr float kHeight = 1.4f;
  const glm::vec3 at = map.CellCentre(p.numbers[0], p.numbers[1]);
  bk::GameObject* ledge = StaticBlock(rt, "ledge" + std::to_string(n), props, at + glm::vec3(0, kHeight * 0.5f, 0),
                                      {map.cell, kHeight, map.cell}, kLedge);
  bk::GameObject* grab = rt.CreateObject("ledgeGrab", props);
  grab->name = "ledgeGrab" + std::to_string(n);
  grab->layer = kit::layers::kIgnoreRaycast;
  // The box straddles the block's -z face, from 0.2 inside it to 0.6 in front, so a player pressed
  // against the face is within it.
  grab->transform().localPosition = at + glm::vec3(0, 0.8f, -map.cell * 0.5f - 0.2f);
  auto* grabBox = grab->AddComponent<bk::BoxCollider>(glm::vec3(map.cell, 1.6f, 0.8f));
  grabBox->isTrigger = true;
  // Off until the arming trigger enables it; otherwise merely touching the ledge's face would lift
  // the player.
  grabBox->SetEnabled(false);
  auto* climb = grab->AddComponent<LedgeClimb>();
  // Teleport takes a world position, hence position() and not the local one. The extra 0.05 sets
  // the feet just above the surface instead of in it.
  climb->top = ledge->transform().position() + glm::vec3(0, kHeight * 0.5f + 0.05f, 0);
  climb->ledgeName = ledge->name;
  bk::GameObject* arm = rt.CreateObject("EdgeClimbTriggerActivate" + std::to_string(n), props);
  arm->layer = kit::layers::kIgnoreRaycast;
  // One row further down the sheet than the ledge; CheckProps makes sure that this cell exists
  // too.
  arm->transform().localPosition = map.CellCentre(p.numbers[0], p.numbers[1] + 1) + glm::vec3(0, 1.f, 0);
  arm->AddComponent<bk::BoxCollider>(glm::vec3(map.cell, 2.f, map.cell))->isTrigger = true;
  arm->AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = grabBox;
}

struct Shape {
  const char* kind;
  // Counts numbers only; a spinner's style word is not among them.
  size_t minNumbers, maxNumbers;
  const char* usage;
};
// A new kind needs a row here, a branch in BuildLevelProps and any further cell tests in
// CheckProps. Its first two numbers must be a cell, since CheckProps reads them as one for every
// kind. The minimum here is what makes the builders' direct indexing valid.
const Shape kShapes[] = {
    {"heli", 4, 7, "prop heli COL ROW TOCOL TOROW [HEIGHT] [SPEED] [WAIT]"},
    {"spinner", 2, 3, "prop spinner fan|radar|sign COL ROW [HEIGHT]"},
    {"launcher", 2, 4, "prop launcher COL ROW [INTERVAL] [RANGE]"},
    {"godrays", 4, 4, "prop godrays COL ROW WIDTH DEPTH"},
    {"ledge", 2, 2, "prop ledge COL ROW"},
};

}  // namespace

void AddRocketModel(bk::Runtime& rt, bk::GameObject& root) {
  bk::GameObject* body = rt.CreateObject("body", &root);
  body->transform().localScale = {0.22f, 0.9f, 0.22f};
  // The cylinder stands along y, so a quarter turn lays it along z, the direction of flight. The
  // flame and smoke sit at negative z, behind it.
  body->transform().SetLocalEulerAngles({90, 0, 0});
  body->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, kMetal);
  bk::GameObject* flame = rt.CreateObject("flame", &root);
  flame->transform().localPosition = {0, 0, -0.5f};
  flame->transform().localScale = glm::vec3(0.3f);
  // A short smoke trail, so a rocket reads at a distance.
  bk::GameObject* smoke = rt.CreateObject("smoke", &root);
  smoke->transform().localPosition = {0, 0, -1.3f};
  smoke->transform().localScale = {0.35f, 0.35f, 1.4f};
  smoke->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, glm::vec4(0.8f, 0.8f, 0.78f, 0.45f));
  flame->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Sphere, glm::vec4(1.f, 0.6f, 0.15f, 1))->unlit = true;
}

// Works on a local copy and moves it out only at the end, so a failed parse leaves *out untouched.
// Unlike in CheckProps, error must not be null. "spinner fan 3 4 6" gives the style fan and the
// numbers 3, 4 and 6.
bool ParsePropLine(const std::string& value, int line, PropLine* out, std::string* error) {
  std::istringstream words(value);
  PropLine p;
  p.line = line;
  if (!(words >> p.kind)) {
    *error = "prop needs a kind (heli, spinner, launcher, godrays, ledge)";
    return false;
  }
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes)
    if (p.kind == s.kind) shape = &s;
  if (!shape) {
    *error = "unknown prop '" + p.kind + "'";
    return false;
  }
  // The style must be taken before the number loop, which would reject it as a malformed number.
  if (p.kind == "spinner" && (!(words >> p.style) || (p.style != "fan" && p.style != "radar" && p.style != "sign"))) {
    *error = std::string("spinner needs fan, radar or sign; usage: ") + shape->usage;
    return false;
  }
  std::string w;
  while (words >> w) {
    float v = 0;
    std::istringstream n(w);
    // The whole word has to be used up: "4x" reads as 4 but leaves the x, so the end test refuses
    // it. Infinite and NaN values are refused as well, as they would upset the later range tests.
    if (!(n >> v) || !n.eof() || !std::isfinite(v)) {
      *error = "'" + w + "' is not a number; usage: " + shape->usage;
      return false;
    }
    p.numbers.push_back(v);
  }
  if (p.numbers.size() < shape->minNumbers || p.numbers.size() > shape->maxNumbers) {
    *error = std::string("wrong number of values; usage: ") + shape->usage;
    return false;
  }
  *out = std::move(p);
  return true;
}

// Relies on the counts that ParsePropLine enforces, because it indexes the numbers directly. It
// stops at the first bad prop and accepts a null error.
bool CheckProps(const LevelMap& map, std::string* error) {
  const float cols = map.extent.x / map.cell, rows = map.extent.y / map.cell;
  // The upper limits are exclusive: an extent of 40 with cells of 2 gives columns 0 to 19, and 20
  // is outside.
  auto inside = [&](float c, float r) { return c >= 0 && r >= 0 && c < cols && r < rows; };
  for (const LevelMap::Prop& p : map.props) {
    bool ok = inside(p.numbers[0], p.numbers[1]);
    if (p.kind == "heli") ok = ok && inside(p.numbers[2], p.numbers[3]);
    if (p.kind == "godrays")
      ok = ok && p.numbers[2] >= 1 && p.numbers[3] >= 1 && inside(p.numbers[0] + p.numbers[2] - 1, p.numbers[1] + p.numbers[3] - 1);
    if (p.kind == "ledge") ok = ok && inside(p.numbers[0], p.numbers[1] + 1);
    if (!ok) {
      if (error) *error = "line " + std::to_string(p.line) + ": prop " + p.kind + " lies outside the grid";
      return false;
    }
    // Heights, speeds, waits and ranges are never negative; a launcher needs time to reload.
    const size_t firstValue = p.kind == "heli" ? 4 : p.kind == "godrays" ? 4 : 2;
    bool sane = true;
    for (size_t i = firstValue; i < p.numbers.size(); ++i) sane = sane && p.numbers[i] >= 0.f && p.numbers[i] <= 1000.f;
    // A launcher without an interval passes, because the builder then falls back to 4 seconds.
    if (p.kind == "launcher" && p.numbers.size() > 2) sane = sane && p.numbers[2] >= 0.5f;
    if (!sane) {
      if (error) *error = "line " + std::to_string(p.line) + ": prop " + p.kind + " has a value out of range";
      return false;
    }
  }
  return true;
}

void BuildLevelProps(bk::Runtime& rt, const LevelMap& map, const BuiltLevel& level) {
  if (map.props.empty()) return;
  bk::GameObject* props = rt.CreateObject("props", level.root);
  // One counter for each kind, so names are numbered from 0 within their kind: heli0, heli1,
  // launcher0.
  int helis = 0, spinners = 0, launchers = 0, rays = 0, ledges = 0;
  for (const LevelMap::Prop& p : map.props) {
    if (p.kind == "heli") BuildHeli(rt, map, p, props, helis++);
    if (p.kind == "spinner")
      BuildSpinner(rt, p.style, map.CellCentre(p.numbers[0], p.numbers[1]), Arg(p, 2, 4.f), props,
                   "Rotator" + std::to_string(spinners++));
    if (p.kind == "launcher") BuildLauncher(rt, map, p, props, launchers++);
    if (p.kind == "godrays") BuildGodRays(rt, map, p, props, rays++);
    if (p.kind == "ledge") BuildLedge(rt, map, p, props, ledges++);
  }
}

// Any index other than 0 and 1 gets the last set. Positions are relative to the environment
// object.
void AddEnvironmentSpinners(bk::Runtime& rt, bk::GameObject* environment, int index) {
  bk::GameObject* group = rt.CreateObject("spinners", environment);
  // Out past the play area, in front of the far scenery, where the player sees them turn.
  if (index == 0) {
    BuildSpinner(rt, "radar", {-34, 0, 48}, 12.f, group, "Rotator0");
    BuildSpinner(rt, "fan", {40, 0, 44}, 7.f, group, "Rotator1");
  } else if (index == 1) {
    BuildSpinner(rt, "sign", {30, 0, 46}, 9.f, group, "Rotator0");
    BuildSpinner(rt, "sign", {-36, 0, -40}, 8.f, group, "Rotator1");
  } else {
    BuildSpinner(rt, "fan", {-30, 0, 46}, 9.f, group, "Rotator0");
    BuildSpinner(rt, "fan", {-22, 0, 46}, 9.f, group, "Rotator1");
    BuildSpinner(rt, "radar", {38, 0, -42}, 14.f, group, "Rotator2");
  }
}

void BuildMenuBackdrop(bk::Runtime& rt) {
  // Left at its default place, because the spinner positions worked out below are world
  // coordinates handed on as local ones.
  bk::GameObject* root = rt.CreateObject("MenuBackdrop");
  // Behind the shop's preview stand, in its camera's view: the menu has one 3D view, the shop's.
  // Without the shop the backdrop brings its own camera and light.
  bk::GameObject* shopCamera = nullptr;
  // The preview stand and the menu canvas must exist before this runs, as BuildMainMenu arranges;
  // with no stand the fallback view is built instead.
  if (bk::GameObject* stage = rt.FindObject("WeaponPreview")) shopCamera = stage->Find("MainCamera");
  glm::vec3 origin{0, 0, 8}, right{1, 0, 0};
  if (shopCamera) {
    const bk::Transform& c = shopCamera->transform();
    // Flattened so that a tilted camera does not push the scene up or down. This needs a camera
    // that is not looking straight up or down, which would leave nothing to normalize.
    const glm::vec3 flat = glm::normalize(glm::vec3(c.forward().x, 0.f, c.forward().z));
    // The y term cancels the camera's own height, so the spinners' feet stand at -0.6 however high
    // the camera is.
    origin = c.position() + flat * 16.f + glm::vec3(0, -c.position().y - 0.6f, 0);
    // A quarter turn of the flat forward: (0, 0, 1) gives (1, 0, 0), the same right as the
    // fallback view uses.
    right = glm::vec3(flat.z, 0.f, -flat.x);
  } else {
    bk::GameObject* cam = rt.CreateObject("MenuCamera", root);
    cam->transform().localPosition = {0, 3.2f, -9};
    cam->transform().SetLocalEulerAngles({8, 0, 0});
    cam->AddComponent<bk::Camera>()->backgroundColor = glm::vec4(0.10f, 0.12f, 0.16f, 1);
    bk::GameObject* sun = rt.CreateObject("sun", root);
    sun->transform().SetLocalEulerAngles({40, 30, 0});
    sun->AddComponent<bk::Light>();
    Part(rt, "ground", root, {0, -0.1f, 10}, {60, 0.2f, 40}, glm::vec4(0.20f, 0.21f, 0.22f, 1));
  }
  BuildSpinner(rt, "radar", origin - right * 7.f, 5.f, root, "Rotator0");
  BuildSpinner(rt, "fan", origin + right * 6.f, 4.f, root, "Rotator1");
  // The menu's backdrop lets the turning scene show through.
  if (bk::GameObject* bg = rt.FindObject("MainMenuCanvas"))
    if (bk::GameObject* b = bg->Find("background"))
      if (auto* img = b->GetComponent<bk::Image>()) img->color.a = 0.72f;
}

}  // namespace content
