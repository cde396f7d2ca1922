// A patrol route: waypoints in order, walked round and round. Level maps and spawners hand a
// group to NPCs; an NPC starts from its first waypoint index.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace kit {

class WaypointGroup : public bk::Component {
 public:
  // In patrol order. Left empty, the group's children in sibling order are the waypoints
  // (gathered when the group wakes, or on first use).
  std::vector<bk::Handle<bk::Transform>> waypoints;

  int Count() const;
  bool IsValid(int index) const;
  // World position of a waypoint; nothing for a bad index or a destroyed waypoint.
  std::optional<glm::vec3> Position(int index) const;
  int Next(int index) const;  // the following stop, wrapping to 0
  float WaitAt(int index) const;  // seconds (Waypoint::waitSeconds), 0 without one
  // The stop nearest to `point`, or -1 for an empty group.
  int Nearest(const glm::vec3& point) const;

 protected:
  void Awake() override { Gather(); }

 private:
  void Gather() const;
  mutable bool gathered_ = false;
};

}  // namespace kit
