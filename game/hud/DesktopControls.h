// The level HUD's keyboard, mouse and gamepad side. Escape (a gamepad's Start) opens the pause
// panel and, pressed again, resumes with the pointer locked as it was; H (left shoulder) spends
// a medkit. The touch-only controls hide while a keyboard, mouse or gamepad is what the player
// uses and come back when a finger touches the screen. On the panels a gamepad moves a
// highlight between the buttons (d-pad or left stick), presses it with A and backs out with B.
// The pause panel lists the bindings. Sits on the HUD's root next to its UiManager.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Button;
class GameObject;
class Image;
class Text;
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
  // The gamepad highlight's button on the panel that is up, if any.
  bk::Button* highlighted() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bk::GameObject* OpenPanel() const;  // the panel that is up (pause, revive, win, lose), or none
  bool InPlay() const;
  void SetMode(Mode mode);
  void ShowTouchControls(bool show);
  void NavigatePanel(bk::GameObject* panel);
  void BuildBindingsCard();

  bk::Handle<UiManager> hud_;
  Mode mode_ = Mode::Touch;
  std::vector<bk::Handle<bk::GameObject>> touchOnly_;
  bool lockedBeforePause_ = false;
  glm::vec2 lastMouse_{0.f};
  bk::Handle<bk::GameObject> navPanel_;
  int navIndex_ = 0;
  float stickRepeat_ = 0;  // seconds until a held stick moves the highlight again
  bk::Handle<bk::Image> navRing_;
};
