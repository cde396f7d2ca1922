// On the player: once per frame, after all other frame work, looks along the camera's line of
// sight, colours the kit's crosshair by the faction of the NPC under it and, with auto-shoot
// on, pulls the current weapon's trigger at a living hostile NPC there. The only place where
// auto-shoot acts. One ray cast and at most four component look-ups a frame.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace bk {
class Collider;
}

namespace kit {
class PlayerController;
class NpcAi;
class NpcDamage;
}  // namespace kit

class ColorCrosshairByTarget : public bk::Behaviour {
 public:
  // Crosshair colour by NPC faction: 0 white (also with no NPC under it), 1 green (the
  // player's side), 2 red, 3 magenta.
  std::array<glm::vec4, 4> factionColor{glm::vec4(1, 1, 1, 1), glm::vec4(0, 1, 0, 1), glm::vec4(1, 0, 0, 1),
                                        glm::vec4(1, 0, 1, 1)};
  float unarmedCrosshairRange = 50.f;       // units, while the player holds no weapon
  uint32_t unarmedCrosshairMask = 270337u;  // layers 0, 13 and 18: world, hit boxes, explosives
  bk::Handle<bk::Transform> mainCamTransform;  // taken when created
  bk::Handle<kit::PlayerController> player;    // the kit's player on this object, taken when created

  // Factions past the table (4 and up) are hostile too: they get their own orange, so they
  // read as enemies without passing for the table's red.
  glm::vec4 higherFactionColor{1.f, 0.55f, 0.f, 1.f};

  // The colour for a faction number (negative counts as 0).
  glm::vec4 ColorFor(int faction) const;

  // One look along the line of sight: colour, and the trigger pull when it holds (the frame's
  // late update runs it; public for the benchmark).
  void Look();

  // What the last look found, for the developer overlay and tests.
  int lastFaction = 0;
  bool lastFired = false;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // The last collider the ray hit and what the look-ups found on it: while the crosshair
  // rests on the same hit box, no look-up is repeated.
  bk::Handle<bk::Collider> lastHit_;
  bk::Handle<kit::NpcAi> lastAi_;
  bk::Handle<kit::NpcDamage> lastDamage_;
};
