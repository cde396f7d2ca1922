// Patrol routes: order, positions and waits.
#include "kit/npc/WaypointGroup.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "kit/npc/Waypoint.h"

namespace kit {

// Answers index, position and wait queries on a patrol route. The queries all reach Count, which
// calls Gather, so the children are collected before any waypoint is read, even ahead of Awake.
// Gathering happens once: children added afterwards do not join the route.
void WaypointGroup::Gather() const {
  if (gathered_) return;
  gathered_ = true;
  if (!waypoints.empty()) return;
  auto& self = const_cast<WaypointGroup&>(*this);
  for (bk::GameObject* child : gameObject().children()) self.waypoints.push_back(&child->transform());
}

int WaypointGroup::Count() const {
  Gather();
  return static_cast<int>(waypoints.size());
}

// Count must run before waypoints[index], since it may be what fills the list.
bool WaypointGroup::IsValid(int index) const { return index >= 0 && index < Count() && waypoints[index]; }

std::optional<glm::vec3> WaypointGroup::Position(int index) const {
  if (!IsValid(index)) return std::nullopt;
  return waypoints[index]->position();
}

int WaypointGroup::Next(int index) const {
  const int n = Count();
  // With 4 stops, index 3 gives 0, and -1 also gives 0. An empty route returns early to avoid a
  // modulo by zero.
  return n == 0 ? 0 : (index + 1 + n) % n;
}

float WaypointGroup::WaitAt(int index) const {
  if (!IsValid(index)) return 0.f;
  const auto* w = waypoints[index]->gameObject().GetComponent<Waypoint>();
  return w ? w->waitSeconds : 0.f;
}

int WaypointGroup::Nearest(const glm::vec3& point) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int i = 0; i < Count(); ++i) {
    if (!waypoints[i]) continue;
    const glm::vec3 d = waypoints[i]->position() - point;
    const float d2 = glm::dot(d, d);
    // Squared distances give the same order without a root; on a tie the earlier stop wins.
    if (d2 < bestD) {
      bestD = d2;
      best = i;
    }
  }
  return best;
}

}  // namespace kit
