// Fades and gates a whole UI subtree: alpha multiplies down the hierarchy, interactable and
// blocksRaycasts must hold at every enabled group from the object up to the root.
#pragma once

#include "engine/scene/Component.h"

namespace bk {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;           // 0..1; multiplies the subtree's colours when drawn
  bool interactable = true;    // false: widgets below ignore the player
  bool blocksRaycasts = true;  // false: pointers pass through the subtree to what lies behind
};

// Product of the enabled groups' alphas at and above the object (for the renderer).
float EffectiveAlpha(const GameObject& object);
bool EffectiveInteractable(const GameObject& object);
bool EffectiveBlocksRaycasts(const GameObject& object);

}  // namespace bk
