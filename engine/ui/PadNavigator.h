// Gamepad navigation of a UI subtree: the d-pad or left stick moves a focus to the nearest
// widget in that direction, South presses it through the event system, East presses the back
// widget on top (a screen's back or close button), left and right (up and down on an upright
// slider) change a focused slider's value. An outline ring shows the focus while the gamepad is
// what the player uses; the mouse or a finger hides it until the pad is touched again, and that
// first touch only shows it.
//
// A widget the pad picks up and carries (a control on a layout screen) implements
// IPadHoldHandler: South presses it and then holds it, so the d-pad and the left stick move it
// instead of the focus; South again puts it down, East puts it down and sends the focus where
// the widget says; a finger or the mouse takes it out of hand. South on a text field opens an
// on-screen letter grid (PadKeyboard) over the root, West deletes there and East closes it, the
// focus back on the field.
//
// Candidates are the widgets under `root` (buttons, toggles, sliders, input fields) that are
// active, interactable and on top: a press at them would reach them, so whatever a panel
// covers is out, and a newly opened panel takes the focus. The focus it took it from is kept
// and comes back when the panel closes. The game places a navigator and sets its root (a menu
// canvas, the level HUD's open panel); with no root it rests and forgets its focus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

namespace bk {

class GameObject;
class Image;
class InputField;
class PadKeyboard;
class RectTransform;
class Selectable;

class IPadHoldHandler {
 public:
  virtual ~IPadHoldHandler() = default;
  // Move by `delta` screen pixels (y down), this frame's share of the stick's or d-pad's push.
  virtual void OnPadMove(glm::vec2 delta) = 0;
  // Where East sends the focus when it puts the widget down; null keeps it on the widget.
  virtual Selectable* PadReleaseFocus() { return nullptr; }
  // The part of a big widget the focus finds it by (a look pad's label, not the half screen
  // it spans behind the buttons on it); null: its own rect.
  virtual const RectTransform* PadFocusArea() const { return nullptr; }
};

class PadNavigator : public Behaviour {
 public:
  enum class Direction { Up, Down, Left, Right };

  Handle<GameObject> root;
  // Which widget East presses; none matches: East does nothing.
  std::function<bool(const GameObject&)> isBack;
  // The first focus a screen or panel gets, when one of these is on it; otherwise the first
  // widget in reading order that is not a back button.
  std::vector<Handle<Selectable>> preferred;
  int pointerId = 40;        // the UI pointer the presses use: past any finger a phone reports
  float sliderSteps = 20.f;  // presses from one end of a slider to the other
  glm::vec4 ringColor{1.f, 0.86f, 0.3f, 1.f};
  float stickDelay = 0.4f;   // seconds of unscaled time a held stick waits before it repeats
  float stickRepeat = 0.15f; // seconds between repeats
  float holdSpeed = 0.8f;    // screen heights a second a held widget moves at full push
  glm::vec4 heldRingColor{0.35f, 0.85f, 1.f, 1.f};
  // South on a text field opens the letter grid; off where the system brings up a keyboard.
  bool letterGrid = true;

  struct Candidate {
    Selectable* widget = nullptr;
    glm::vec2 pressAt{0.f};  // a screen point where a press reaches the widget
    Rect rect;               // the widget's screen rect (or its focus area's)
  };
  // The widgets the focus can go to now.
  std::vector<Candidate> Candidates() const;

  Selectable* focused() const;
  // The ring is showing: a gamepad is connected and was used after the mouse and fingers.
  bool engaged() const;
  // The widget the pad is carrying, or null.
  Selectable* held() const;
  // The letter grid while it is open, or null.
  PadKeyboard* keyboard() const;

  // What the pad's buttons do, for other input and tests. Move returns false when no widget
  // lies that way (the focus stays); Submit presses, picks up, puts down or opens the grid;
  // Back puts down, closes the grid or presses a back widget, false when there was none.
  bool Move(Direction direction);
  void Submit();
  bool Back();
  void Focus(Selectable* widget);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<Candidate> Resolve(const std::vector<Selectable*>& widgets) const;
  std::optional<Candidate> CandidateFor(Selectable* widget) const;
  void SetFocus(const Candidate& candidate);
  void CarryHeld();
  void OpenKeyboard(InputField& field);
  void CloseKeyboard(bool endEdit = false);
  void Press(const Candidate& candidate);
  std::optional<Direction> StickDirection();
  bool AdjustSlider(Direction direction);
  void EnsureFocus();
  void ShowRing(bool show);
  void Rest();
  std::optional<Candidate> FindCandidate(const std::vector<Candidate>& all, const Selectable* widget) const;
  Selectable* DefaultIn(const std::vector<Candidate>& all) const;

  Handle<Selectable> focus_;
  bool hadFocus_ = false;                       // tells a destroyed focus from none
  Handle<GameObject> focusRoot_;                // the root the focus was chosen under
  std::vector<Handle<Selectable>> returnTo_;    // focuses a panel took over, latest last
  glm::vec2 lastCentre_{0.f};                   // of the focus, for when it vanishes
  Handle<Image> ring_;
  Handle<Selectable> held_;
  Handle<PadKeyboard> keyboard_;
  bool pointerUsed_ = false;
  glm::vec2 lastMouse_{0.f};
  uint64_t lastPresses_ = 0;
  std::optional<Direction> stickHeld_;
  float stickWait_ = 0.f;
};

}  // namespace bk
