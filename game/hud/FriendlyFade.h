// Keeps a friendly bot's body out of the player's eyes: a friend standing where the camera is
// (pressed up against the player, or walking through it) is not drawn until it steps away.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class MeshRenderer;
class Transform;
}  // namespace bk

class FriendlyFade : public bk::Behaviour {
 public:
  bk::Handle<bk::Transform> camera;
  float range = 0.9f;  // units along the floor from a friend's middle to the camera that hide it

  int hiddenCount() const { return static_cast<int>(hidden_.size()); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ShowAll();
  std::vector<bk::Handle<bk::MeshRenderer>> hidden_;
};
