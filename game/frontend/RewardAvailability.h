// Sits on the menu's rewards panel: while no rewarded video is ready the buttons that need
// one are dimmed (not interactable, and faded where they carry a CanvasGroup) and the status line says so, so a press that could do
// nothing is never offered.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardAvailability : public bk::Behaviour {
 public:
  std::vector<bk::Handle<bk::Button>> buttons;
  bk::Handle<bk::Text> statusText;
  std::string readyText = "Watch a short video to earn a reward";
  std::string notReadyText = "No video is ready right now: try again in a moment";
  static constexpr float kDimmed = 0.45f;  // alpha of a button waiting for a video

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};
