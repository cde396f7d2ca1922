// Pointer and text input for the UI: hit-tests pointers against every canvas front to back
// and delivers press, release, click, begin-drag, drag and end-drag, several pointers at once.
// Screen coordinates are pixels with the origin at the top-left, y down.
//
// Delivery rules:
// - The target is the topmost object under the pointer with an active, enabled Graphic whose
//   raycastTarget is on, outside any canvas group that lets raycasts through — even when it
//   handles nothing, so a panel over a button blocks it. Canvases are tried from the highest
//   sortingOrder down; inside one, later siblings and children before earlier ones.
// - Each event goes to the first object at or above the target with an active, enabled
//   component implementing its handler interface (PointerEvents.h).
// - Pointer-up goes to the object that took the press, wherever the release happens.
// - A click fires when the release is over the same click handler as the press, even after
//   a drag of that same object (a slider) — unless another object took the drag (a scrolling
//   list behind a button), which cancels the press as on a phone.
// - A drag begins once the pointer has moved more than dragThresholdPixels from where it went
//   down (or on the first move for handlers that opt out of the threshold); then drag on each
//   move, and end-drag after pointer-up and click on release.
// - Each pointer id is independent. Targets are held by Handle, so a target destroyed or
//   deactivated while pressed just stops receiving events.
// - One input field has the focus; a press outside it ends its edit.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTree.h"

namespace bk {

class Runtime;
class GameObject;
class InputField;

class EventSystem {
 public:
  explicit EventSystem(Runtime& runtime);
  ~EventSystem();

  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerMove(int pointerId, glm::vec2 screen);
  void PointerUp(int pointerId, glm::vec2 screen);
  // The system took the pointer away (focus lost, touch cancelled): pointer-up and end-drag,
  // never a click.
  void PointerCancel(int pointerId);
  void CancelAllPointers();

  // Text typed into the focused input field (UTF-8), and the editing keys.
  void TextInput(const std::string& utf8);
  void Backspace();
  void Submit();

  // The topmost raycast target under the point, or null.
  GameObject* Raycast(glm::vec2 screen) const;
  // The same for many points at once, walking the canvases once: one entry a point.
  std::vector<GameObject*> Raycast(const std::vector<glm::vec2>& screen) const;

  // Pixels a pressed pointer must move before a drag begins.
  int dragThresholdPixels = 10;

  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  size_t PointersDown() const { return pointers_.size(); }
  // Presses so far, of every pointer: tells a tap that came and went between two frames.
  uint64_t PressCount() const { return serial_; }
  // The state of a pressed pointer, or null.
  const PointerEventData* Pointer(int pointerId) const;

  // The input field being edited, or null.
  InputField* focusedField() const;
  GameObject* focused() const;
  // Ends the current edit (onEndEdit) and focuses `field` when it is interactable; null only
  // ends the current edit. Fields call this from ActivateInputField.
  void SetFocus(InputField* field);
  // Takes the focus from `field` if it has it, firing its onEndEdit when `notify`.
  void ClearFocus(InputField* field, bool notify);

 private:
  struct PointerState {
    PointerEventData data;
    Handle<GameObject> clickHandler;  // click handler under the press
    bool eligibleForClick = false;
    uint64_t serial = 0;  // tells this press from a later one of the same id
  };
  void Release(int pointerId, glm::vec2 screen, bool allowClick);
  void WriteBack(int pointerId, uint64_t serial, const PointerEventData& data);

  Runtime& runtime_;
  std::map<int, PointerState> pointers_;
  Handle<InputField> focused_;
  uint64_t serial_ = 0;
  mutable std::vector<UiNode> scratch_;  // reused by Raycast
};

}  // namespace bk
