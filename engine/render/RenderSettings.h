// A scene's ambient light and fog. Put one RenderSettings on an object of the scene; the
// renderer takes the first enabled one on an active object, so each scene brings its own and
// a scene without one gets the defaults below.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace bk {

class Runtime;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderEnvironment {
  glm::vec3 ambientLight{0.35f, 0.37f, 0.42f};  // added to every lit surface, RGB 0..1
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  glm::vec3 fogColor{0.5f, 0.55f, 0.6f};
  float fogDensity = 0.01f;        // per unit, exponential modes
  float fogStartDistance = 20.f;   // units from the camera, linear mode
  float fogEndDistance = 200.f;    // units; fully fogged beyond
  // A sky drawn behind everything: from the fog colour at the horizon to `skyColor` overhead,
  // with the sun's disc where the sun light shines from. Off: the camera's clear colour shows.
  bool sky = false;
  glm::vec3 skyColor{0.32f, 0.48f, 0.72f};
  // Texels along a side of the sun's shadow map (0 turns shadows off; 512 to 2048) and the
  // half-width in units of the square around the camera it covers.
  int shadowResolution = 1024;
  float shadowDistance = 18.f;
  // Soft shadow edges (the four nearest depth texels compared and blended) instead of one
  // texel's answer. Off saves about a sixth of a frame on a software rasteriser, for edges that
  // step in whole texels and thin casters (legs, barrels) that shade fully instead of partly.
  bool softShadows = true;

  // How much of the surface colour survives at `distance` units: 1 = none of the fog, 0 = all
  // fog. Always 1 while fog is off.
  float FogFactor(float distance) const;
};

class RenderSettings : public Component, public RenderEnvironment {
 public:
  RenderSettings();
  // The environment the renderer uses now (the defaults when no scene sets one).
  static RenderEnvironment Current(Runtime& runtime);

  uint64_t creationSerial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_;
};

}  // namespace bk
