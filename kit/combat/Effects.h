// Short-lived visual effects: muzzle flashes, impact puffs, tracers, blast fireballs. Each is
// an object with a primitive renderer that grows, fades and removes itself; they live in game
// time, so a frozen time scale holds them where they are.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Runtime;
class GameObject;
class MeshRenderer;
class Collider;
}  // namespace bk

namespace kit {

class TimedEffect : public bk::Behaviour {
 public:
  float lifetime = 0.2f;          // seconds of game time
  glm::vec3 startScale{1.f};      // local scale at birth
  glm::vec3 endScale{1.f};        // local scale when it ends
  bool fade = true;               // alpha goes to 0 over the lifetime
  float fadeStart = 0.f;          // share of the lifetime (0..1) the alpha holds before it fades
  float age = 0;                  // seconds lived so far
  // Never wider than this share of the distance to the main camera (0: no limit), so a puff
  // or a blast by the player's face never fills the view: 0.37 keeps a sphere within about a
  // quarter of a 16:9 view at a 60 degree field of view.
  float viewCap = 0.f;

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 CappedToView(glm::vec3 scale);
  bk::MeshRenderer* renderer_ = nullptr;
  float startAlpha_ = 1.f;
};

// A primitive effect at `position` (world) that lives `seconds`; returns its object.
bk::GameObject* SpawnEffect(bk::Runtime& rt, const char* name, bk::PrimitiveType primitive, glm::vec3 position,
                            glm::vec4 color, float seconds, glm::vec3 startScale, glm::vec3 endScale);
// The puff where a bullet struck, pushed a little off the surface along `normal`.
bk::GameObject* SpawnImpact(bk::Runtime& rt, glm::vec3 point, glm::vec3 normal, glm::vec4 color);
// A bullet mark where a shot struck level geometry: a small dark patch flat on the surface
// (`normal` points out of it) that holds for a while and fades. A scene keeps at most
// kMaxDecals under its "decals" object; a new one beyond that replaces the oldest.
inline constexpr int kMaxDecals = 40;
bk::GameObject* SpawnDecal(bk::Runtime& rt, glm::vec3 point, glm::vec3 normal);
// Whether a hit on that collider leaves a mark: still level geometry, not bodies or movers.
bool TakesDecal(const bk::Collider* collider);
// A thin streak from `from` to `to` for one or two frames.
bk::GameObject* SpawnTracer(bk::Runtime& rt, glm::vec3 from, glm::vec3 to, glm::vec4 color);
// A fireball of about `radius` units.
bk::GameObject* SpawnBlast(bk::Runtime& rt, glm::vec3 center, float radius);

}  // namespace kit
