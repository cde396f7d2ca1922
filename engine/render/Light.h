// The sun: one directional light shining along its transform's forward axis. With several
// enabled the first created wins; with none, only the ambient colour lights the world.
// A point light (a muzzle flash) lights what lies within `range` of it, fading to nothing at
// the edge; the renderer uses the brightest one enabled.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace bk {

class Runtime;

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  Light();

  LightType type = LightType::Directional;
  float range = 6.f;  // units, point lights
  glm::vec3 color{1.f, 0.96f, 0.88f};  // linear RGB 0..1
  float intensity = 1.f;               // multiplies colour; 0 turns it off

  // The direction the light travels (from the light towards what it lights), unit length.
  glm::vec3 Direction() const;
  // The sun the renderer uses (the first directional light), or null.
  static Light* Main(Runtime& runtime);
  // The brightest enabled point light, or null.
  static Light* MainPoint(Runtime& runtime);

  uint64_t creationSerial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_;
};

}  // namespace bk
