// The level HUD's keyboard, mouse and gamepad side. Escape (a gamepad's Start) opens the pause
// panel and, pressed again, resumes with the pointer locked as it was; H (left shoulder) spends
// a medkit; E (the d-pad's up) takes the weapon the PICK UP button offers. The touch-only
// controls hide while a keyboard, mouse or gamepad is what the player uses and come back when
// a finger touches the screen. On a panel (pause, revive, loot box, win, lose) the gamepad
// moves a focus between its buttons with the d-pad or left stick, presses with A and backs
// out with B (on the pause panel B resumes, as Start does), through the engine's PadNavigator.
// The pause panel lists the bindings. Sits on the HUD's root next to its UiManager.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PadNavigator.h"

namespace bk {
class Button;
class GameObject;
}  // namespace bk

class UiManager;

class DesktopControls : public bk::Behaviour {
 public:
  enum class Mode { Touch, Desktop };

  // The bindings as the pause panel lists them: what, then key and mouse, then gamepad.
  struct Binding {
    const char* action;
    const char* keys;
    const char* pad;
  };
  static const std::vector<Binding>& Bindings();

  Mode mode() const { return mode_; }
  // The gamepad focus's button on the panel that is up, if any.
  bk::Button* highlighted() const;
  bk::PadNavigator* navigator() const { return nav_.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bk::GameObject* OpenPanel() const;  // the panel that is up (pause, revive, loot box, win, lose), or none
  bool InPlay() const;
  void SetMode(Mode mode);
  void ShowTouchControls(bool show);
  void BuildBindingsCard();

  bk::Handle<UiManager> hud_;
  Mode mode_ = Mode::Touch;
  std::vector<bk::Handle<bk::GameObject>> touchOnly_;
  bool lockedBeforePause_ = false;
  glm::vec2 lastMouse_{0.f};
  bk::Handle<bk::PadNavigator> nav_;
};
