// What the player sees of being hurt: the screen's edges flash red by how hard a hit was,
// deepest on the side the shot came from, a marker on a ring around the crosshair points at
// whoever dealt it (one per attacker, fading), and below `lowHealth` the edges pulse until the player is healed. Builds its own images
// under its object, which should cover the screen and sit under the panels.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class GameObject;
class Image;
}  // namespace bk

namespace kit {
class PlayerController;
struct DamageInfo;
}  // namespace kit

class DamageFeedback : public bk::Behaviour {
 public:
  bk::Handle<kit::PlayerController> player;
  float lowHealth = 25.f;           // hit points below which the edges pulse
  float markerRadius = 190.f;       // canvas units from the screen's centre (inside the head-shot banner)
  float markerSeconds = 1.6f;       // a direction marker's life after the last hit from there
  float flashPerHitPoint = 1.f / 30.f;

  // Read-outs, for tests and tools.
  float flash() const { return flash_; }
  float edgeAlpha() const;          // what the red edges show this frame, 0..1
  int markersShown() const;
  // The marker's angle for the newest attacker, degrees clockwise from straight ahead.
  float newestMarkerDegrees() const { return newestDegrees_; }

  // Also what the player's damage signal calls.
  void OnHit(const kit::DamageInfo& info);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Marker {
    bk::Handle<bk::Image> image;
    bk::Handle<bk::GameObject> attacker;
    glm::vec3 from{0.f};
    float life = 0;  // seconds left
  };
  void Place(Marker& m);

  bk::Handle<bk::Image> edges_;
  std::vector<Marker> markers_;
  float flash_ = 0;
  float pulse_ = 0;
  float newestDegrees_ = 0;
  glm::vec2 side_{0.f};  // where the last shot came from on screen (x right, y up)
  float lean_ = 0;       // 1 just after a hit, fading to 0: how far the red leans that way
  bool subscribed_ = false;
};
