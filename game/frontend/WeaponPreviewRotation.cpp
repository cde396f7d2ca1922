// Drag turning of the shop preview and the camera ease.
#include "game/frontend/WeaponPreviewRotation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "game/frontend/WeaponManager.h"

namespace {
// Turns horizontal pointer movement into a rotation of the current model, while a per-frame update
// eases the main camera between two fields of view according to isDraging. Begin and end steps set
// that flag and hide or restore the shop's panels, so they must be paired.
constexpr float kPointerAxisScale = 0.1f;  // "Mouse X" units per pixel
}

void WeaponPreviewRotation::Awake() { isDraging = false; }

void WeaponPreviewRotation::OnDisable() {
  // Gives up the camera claim so another enabled rotator can take it in its next Update.
  if (cameraSteerer_.Get() == this) cameraSteerer_ = bk::Handle<bk::Behaviour>();
}

float WeaponPreviewRotation::HorizontalAxis(const bk::PointerEventData& data) {
  auto& input = runtime().Service<bk::Input>();
  const float axis = input.GetAxis("Mouse X");
  if (axis != 0.f || input.pointerLocked()) return axis;
  return data.delta.x * kPointerAxisScale;
}

void WeaponPreviewRotation::Turn(float h) {
  bk::GameObject* model = currentWeapon.Get();
  if (!model) return;
  // With h at 1, a speed of 100 and a 0.02 s frame, this gives -2 degrees.
  const float degrees = -(h * rotattionSpeed * runtime().time.deltaTime);
  bk::Transform& t = model->transform();
  // World space: the turn is about the world's vertical whatever the model's tilt.
  t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)) * t.rotation());
}

void WeaponPreviewRotation::BeginDragStep() {
  isDraging = true;
  if (WeaponManager* shop = WeaponManager::instance.Get()) shop->RotateWeapons(false);
}

void WeaponPreviewRotation::DragStep(const bk::PointerEventData& data) { Turn(HorizontalAxis(data)); }

void WeaponPreviewRotation::EndDragStep() {
  isDraging = false;
  if (WeaponManager* shop = WeaponManager::instance.Get()) shop->RotateWeapons(true);
}

void WeaponPreviewRotation::Update() {
  // The claim is taken here when nobody holds it; the other rotators return before touching the
  // camera.
  if (!cameraSteerer_) cameraSteerer_ = this;
  if (cameraSteerer_.Get() != this) return;
  bk::Camera* cam = bk::Camera::Main(runtime());
  if (!cam) return;
  const float target = isDraging ? kDragFov : kRestFov;
  // The cap prevents overshoot on long frames. A 0.02 s frame closes a fifth of the gap, 60 to 56
  // when a drag starts; from 0.1 s up the target is reached at once.
  const float t = std::min(runtime().time.deltaTime * kEaseRate, 1.f);
  cam->fieldOfView += (target - cam->fieldOfView) * t;
}
