// A view into the world. Cameras draw in ascending `depth`; the one the game means by "the
// camera" is Camera::Main: the first enabled camera (in creation order) on an active object
// tagged "MainCamera". Like Transform, a camera looks along +Z with +Y up.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace bk {

class Runtime;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

struct CameraRay {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
};

class Camera : public Component {
 public:
  Camera();

  float fieldOfView = 60.f;     // vertical, degrees; code may change it every frame (zoom)
  float nearClipPlane = 0.1f;   // units
  float farClipPlane = 1000.f;  // units
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // the clear colour
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;                    // draw order among cameras: lower first
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn: bit N for layer N

  // The tagged main camera, or null. Main() uses the runtime of the calling code.
  static Camera* Main(Runtime& runtime);
  static Camera* Main();
  // Enabled cameras on active objects, sorted by depth (ties in creation order).
  static std::vector<Camera*> AllInDrawOrder(Runtime& runtime);

  // Width over height of the runtime's screen (1 when the size is not usable).
  float Aspect() const;
  // World to view space, with the view looking down -Z as OpenGL expects.
  glm::mat4 ViewMatrix() const;
  // View to clip space (OpenGL depth range -1..1) for the screen's aspect, or `aspect` when > 0.
  glm::mat4 ProjectionMatrix(float aspect = 0.f) const;
  // Screen pixels (origin top-left, y down) and, in z, the distance in front of the camera
  // along its forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The ray from the camera through a screen pixel (origin on the near plane).
  CameraRay ScreenPointToRay(glm::vec2 screen) const;

  uint64_t creationSerial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t serial_;
};

}  // namespace bk
