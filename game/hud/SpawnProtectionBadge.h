// Shows the player that it cannot be hurt yet: the label on this component's object is up, with
// the seconds left, while the player's spawn protection lasts.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Text;
}
namespace kit {
class PlayerController;
}

class SpawnProtectionBadge : public bk::Behaviour {
 public:
  bk::Handle<kit::PlayerController> player;
  bk::Handle<bk::Text> label;  // a child of this object, or this object's own text

 protected:
  void LateUpdate() override;
};
