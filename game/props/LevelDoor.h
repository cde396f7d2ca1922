// A door that holds the way on until the enemies posted near it are down: at its start it takes
// every enemy of its level's group standing within `guardRadius` as its guards (marked apart on
// the minimap); when the last of them dies it sinks into the floor and is gone. A door with no
// guards opens at once.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace kit {
class NpcDamage;
}

class LevelDoor : public bk::Behaviour {
 public:
  bk::Handle<bk::GameObject> guardGroup;  // the level's enemy group
  float guardRadius = 10.f;               // units, along the floor from the door's centre
  float openSeconds = 1.2f;               // game time the door takes to sink

  bool IsOpen() const { return opened_; }
  bool IsOpening() const { return opening_; }
  int GuardsLeft() const;
  const std::vector<bk::Handle<kit::NpcDamage>>& Guards() const { return guards_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<bk::Handle<kit::NpcDamage>> guards_;
  bool opening_ = false, opened_ = false;
  float sunk_ = 0.f;  // units below its closed height
};
