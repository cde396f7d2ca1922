// One control of the layout customizer's mock-up HUD. It captures its scene layout when
// created, applies the layout saved for its name before the first frame, becomes the
// customizer's selected control when pressed, follows the finger while dragged, and is kept on
// screen every frame. Its name is the stem of its layout keys, shared with the level HUD's
// control of the same name (UISet). The gamepad's focus reaches it too: South selects it as a
// tap does and picks it up, the stick then moves it as a drag would, and East puts it down with
// the focus on the size slider.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace bk {
class CanvasGroup;
class RectTransform;
class GameObject;
}  // namespace bk

class UICustomizer;

class UIDrag : public bk::Selectable, public bk::IDragHandler, public bk::IPadHoldHandler {
 public:
  // --- in declared order ---
  glm::vec2 defaultSize{0.f};  // width and height at scene load, canvas units
  glm::vec2 defaultPos{0.f};   // anchored position at scene load, canvas units
  glm::vec2 currentPos{0.f};   // this frame's clamped screen position of the pivot, pixels
  glm::vec3 newPos{0.f};       // where that clamped point puts the control (screen pixels, z 0)
  bk::Handle<bk::RectTransform> rect;
  bk::Handle<UICustomizer> uI;  // the customizer among the ancestors
  bk::Handle<bk::CanvasGroup> canvasGroup;

  // Shown while this control is the selected one (optional, set in the scene).
  bk::Handle<bk::GameObject> outline;
  // Where the gamepad's focus finds a control too big to steer by (optional, set in the scene).
  bk::Handle<bk::RectTransform> padFocusArea;

  // Size becomes defaultSize × `size`; the canvas group's alpha becomes `transparancy`.
  void SetSizeAndTransparacny(float size, float transparancy);
  // Writes the four layout keys from the current state.
  void SaveData();
  // Back to the scene-load layout, fully opaque (nothing is written).
  void ResetUI();

  // Width ÷ default width (1 for a control whose default width is 0, like a stretched pad).
  float SizeFactor() const;
  float Alpha() const;

  void OnPointerDown(bk::PointerEventData& data) override;
  void OnDrag(bk::PointerEventData& data) override;
  void OnPadMove(glm::vec2 delta) override;
  bk::Selectable* PadReleaseFocus() override;
  const bk::RectTransform* PadFocusArea() const override { return padFocusArea.Get(); }

  // Screen position (pixels, origin top-left) of the control's pivot, and moving the pivot to
  // one: the customizer's canvas is drawn over the screen, so no camera is involved.
  glm::vec2 PivotOnScreen() const;
  void MovePivotTo(glm::vec2 screen);
  // Back inside the screen by the clamping rule below, when it is out.
  void KeepOnScreen();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
