// Camera lookup and projection maths.
#include "engine/render/Camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// Cameras take a creation serial when constructed and register with the runtime's RenderWorld
// while enabled; both lookups, Main and AllInDrawOrder, read that list. The maths builds on two
// matrices: ViewMatrix from the transform, and ProjectionMatrix from lens values passed through
// Lens. WorldToScreenPoint applies both to a point, and ScreenPointToRay inverts their product to
// go back from a pixel.
std::atomic<uint64_t> gNextCameraSerial{1};

// Field of view and clip planes a projection can actually use, whatever code wrote.
struct SafeLens {
  float fovDegrees, nearPlane, farPlane;
};

// Near is settled before far because far is checked against it: near 5 with far 2 becomes 5 and
// 1005. The isfinite tests are needed since NaN fails every comparison and would slip through.
SafeLens Lens(const Camera& c) {
  SafeLens l{c.fieldOfView, c.nearClipPlane, c.farClipPlane};
  if (!std::isfinite(l.fovDegrees) || l.fovDegrees <= 0.01f || l.fovDegrees >= 179.f) l.fovDegrees = 60.f;
  if (!std::isfinite(l.nearPlane) || l.nearPlane <= 0) l.nearPlane = 0.01f;
  if (!std::isfinite(l.farPlane) || l.farPlane <= l.nearPlane) l.farPlane = l.nearPlane + 1000.f;
  return l;
}

}  // namespace

Camera::Camera() : serial_(gNextCameraSerial++) {}

Camera* Camera::Main(Runtime& runtime) {
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return nullptr;
  for (Camera* c : world->Cameras())
    if (c->gameObject().tag == "MainCamera") return c;
  return nullptr;
}

Camera* Camera::Main() {
  Runtime* rt = Runtime::Current();
  return rt ? Main(*rt) : nullptr;
}

std::vector<Camera*> Camera::AllInDrawOrder(Runtime& runtime) {
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return {};
  std::vector<Camera*> out = world->Cameras();
  // Sorts a copy, so RenderWorld's list keeps its creation order; the sort must be stable for
  // equal depths to keep it too.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::Aspect() const {
  const Runtime& rt = runtime();
  if (rt.screenWidth <= 0 || rt.screenHeight <= 0) return 1.f;
  return static_cast<float>(rt.screenWidth) / static_cast<float>(rt.screenHeight);
}

glm::mat4 Camera::ViewMatrix() const {
  // The world is +Z forward; OpenGL's eye space looks down -Z, hence the flip.
  const Transform& t = transform();
  // Only position and rotation go in, so scaling the camera's object does not distort the view.
  const glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const SafeLens l = Lens(*this);
  // NaN, infinity, zero and negative values all fall back to the screen's aspect.
  const float a = aspect > 0 && std::isfinite(aspect) ? aspect : Aspect();
  return glm::perspective(glm::radians(l.fovDegrees), a, l.nearPlane, l.farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const Runtime& rt = runtime();
  const float w = static_cast<float>(std::max(rt.screenWidth, 1));
  const float h = static_cast<float>(std::max(rt.screenHeight, 1));
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  const float distance = -eye.z;  // along forward
  // For this projection w equals the distance ahead, so a point level with the camera has no
  // usable divide and gets the screen centre. Behind the camera w is negative and x and y come out
  // mirrored, so check z first.
  if (std::abs(clip.w) < 1e-6f) return {w * 0.5f, h * 0.5f, distance};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h, distance};
}

CameraRay Camera::ScreenPointToRay(glm::vec2 screen) const {
  const Runtime& rt = runtime();
  const float w = static_cast<float>(std::max(rt.screenWidth, 1));
  const float h = static_cast<float>(std::max(rt.screenHeight, 1));
  // Undoes the mapping in WorldToScreenPoint: on a 1920x1080 screen, pixel (1440, 270) gives (0.5,
  // 0.5).
  const glm::vec2 ndc{screen.x / w * 2.f - 1.f, 1.f - screen.y / h * 2.f};
  const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.f, 1.f);
  // The inverse projection leaves w other than 1, so both points need the divide before they can
  // be subtracted.
  nearP /= nearP.w;
  farP /= farP.w;
  CameraRay ray;
  ray.origin = glm::vec3(nearP);
  const glm::vec3 d = glm::vec3(farP) - ray.origin;
  const float len = glm::length(d);
  ray.direction = len > 0 ? d / len : transform().forward();
  return ray;
}

void Camera::OnEnable() { runtime().Service<RenderWorld>().Add(this); }

void Camera::OnDisable() {
  if (RenderWorld* world = runtime().FindService<RenderWorld>()) world->Remove(this);
}

}  // namespace bk
