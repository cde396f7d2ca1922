// Base of the widgets a player operates (buttons, toggles, sliders, input fields): whether it
// takes input now, and the pressed state the renderer tints its target graphic by.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace bk {

// Multipliers for the target graphic's colour, by state.
struct ColorBlock {
  glm::vec4 normalColor{1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // what the renderer tints (usually the widget's Image)
  ColorBlock colors;

  // interactable, active and enabled, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // Some pointer is holding this widget down.
  bool IsPressed() const { return pressCount_ > 0; }
  // Multiplier for targetGraphic's colour in the current state.
  glm::vec4 TintColor() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  int pressCount_ = 0;  // pointers down on this widget (touch allows several)
};

}  // namespace bk
