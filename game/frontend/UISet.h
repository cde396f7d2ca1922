// One on-screen control of a level's HUD that takes the layout the player saved in the
// layout customizer: when created it captures its scene layout as the defaults, then applies
// the saved size factor, opacity and anchored position stored under its object's name.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class CanvasGroup;
class RectTransform;
}  // namespace bk

class UISet : public bk::Behaviour {
 public:
  // --- in declared order ---
  glm::vec2 defaultSize{0.f};  // width and height at scene load, canvas units
  glm::vec2 defaultPos{0.f};   // anchored position at scene load, canvas units
  bk::Handle<bk::CanvasGroup> canvasGroup;  // its alpha is the control's opacity
  bk::Handle<bk::RectTransform> rect;

  // Size becomes defaultSize x `size`; the canvas group's alpha becomes `transparancy`.
  void SetSizeAndTransparacny(float size, float transparancy);

 protected:
  void Awake() override;
};
