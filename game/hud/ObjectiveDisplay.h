// What the player must do, on the HUD: the mode's current objective as a short line with its
// progress in a corner (`objectiveText`), an arrow at the screen's edge towards the objective's
// place while it is off to a side or behind, and, at a shut door, how many of its guards are
// left. All read from the mode's objectives, every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/modes/MatchObjective.h"

namespace bk {
class Image;
class Text;
}  // namespace bk

namespace kit {
class PlayerController;
}
class LevelDoor;

class ObjectiveDisplay : public bk::Behaviour {
 public:
  bk::Handle<bk::Text> objectiveText;
  bk::Handle<bk::Image> arrow;        // points from the screen's middle towards the objective
  bk::Handle<bk::Text> doorText;      // the shut door's guard count, near the crosshair
  bk::Handle<kit::PlayerController> player;
  float arrowRadius = 0.34f;          // of the screen's height, from the middle
  float onScreenDegrees = 35.f;       // within this of straight ahead the arrow hides
  float doorRange = 5.f;              // units: this close to a shut door, its guards are counted

  // The line shown for an objective: "Reach the extraction point", "Defuse the bombs 1/3",
  // "Kill 40", "Kill 40 (12 down)".
  static std::string Line(const MatchObjective& objective);
  // Degrees clockwise from straight ahead to the arrow's objective (for tests and tools).
  float arrowDegrees() const { return arrowDegrees_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlaceArrow(const std::vector<MatchObjective>& objectives);
  void ShowDoor();
  float arrowDegrees_ = 0;
  std::vector<bk::Handle<LevelDoor>> doors_;  // every door of the scene, found once
  bool doorsFound_ = false;
};
