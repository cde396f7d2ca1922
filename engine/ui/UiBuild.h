// Shorthands for building UI in content code: each makes one widget the usual way (an object,
// a RectTransform, the components and child objects a player expects) and returns the main
// component. Positions and sizes are canvas units; anchors default to the parent's centre.
// Each opens a build scope, so the widget wakes complete (inside a scene builder, with the
// rest of the scene).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace bk {

class Runtime;
class GameObject;

// Anchors and pivot of a rect; the default is the parent's centre.
struct Anchors {
  glm::vec2 min{0.5f};
  glm::vec2 max{0.5f};
  glm::vec2 pivot{0.5f};
  static Anchors Center() { return {}; }
  static Anchors Stretch() { return {glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f)}; }
  // A corner or edge point of the parent, pivot at the same point: (0,1) is top-left.
  static Anchors At(glm::vec2 point) { return {point, point, point}; }
};

// A screen-space canvas (with a RectTransform, so paths and clicks treat it like any UI
// object). Under another canvas it fills its parent's rect.
GameObject* MakeCanvas(Runtime& rt, std::string name, GameObject* parent = nullptr, int sortingOrder = 0);

RectTransform* MakeRect(Runtime& rt, std::string name, GameObject* parent, glm::vec2 anchoredPos = glm::vec2(0.f),
                        glm::vec2 size = {100.f, 100.f}, Anchors anchors = {});
// A rect filling its parent (a panel, a background, a button's label).
RectTransform* MakeFullRect(Runtime& rt, std::string name, GameObject* parent);

Image* MakeImage(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec4 color = glm::vec4(1.f), SpriteId sprite = 0, Anchors anchors = {});
Text* MakeText(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size, std::string text,
               int fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter, Anchors anchors = {});

// Image + Button on the object, a child "Text" filling it with the label.
Button* MakeButton(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   std::string label, Anchors anchors = {});

// Image "Background" filling it, "Fill" (fillRect) and a square "Handle" (handleRect), left to right.
Slider* MakeSlider(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   float minValue = 0.f, float maxValue = 1.f, float value = 0.f, Anchors anchors = {});

// A square "Background" box at the left holding the "Checkmark" image (graphic), and a
// "Label" text to its right. Pass a group to make it one of a set.
Toggle* MakeToggle(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   std::string label, bool isOn = false, ToggleGroup* group = nullptr, Anchors anchors = {});

// Image + InputField, children "Placeholder" and "Text" (the textComponent).
InputField* MakeInputField(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                           std::string placeholderText = "", int characterLimit = 0, Anchors anchors = {});

}  // namespace bk
