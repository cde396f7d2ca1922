// Guarded doors.
#include "game/props/LevelDoor.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcDamage.h"
#include "services/minimap/MinimapMarker.h"

namespace {
// Gathers a door's guards once, at Start, by walking the whole group tree, and Update then polls
// GuardsLeft until none stands. Distance is measured on x and z only, so an enemy on another floor
// still counts. After that the door sinks frame by frame and deactivates itself.
void CollectGuards(bk::GameObject& group, const glm::vec3& door, float radius,
                   std::vector<bk::Handle<kit::NpcDamage>>& out) {
  for (bk::GameObject* child : group.children()) {
    if (auto* d = child->GetComponent<kit::NpcDamage>()) {
      const glm::vec3 p = child->transform().position();
      if (d->isEnemy && glm::length(glm::vec2(p.x - door.x, p.z - door.z)) <= radius) out.emplace_back(d);
    }
    CollectGuards(*child, door, radius, out);
  }
}
}  // namespace

int LevelDoor::GuardsLeft() const {
  int left = 0;
  // A guard whose object is already gone counts as down, like a defeated one.
  for (const auto& h : guards_)
    if (const kit::NpcDamage* d = h.Get(); d && !d->Defeated()) ++left;
  return left;
}

void LevelDoor::Start() {
  if (bk::GameObject* group = guardGroup.Get()) CollectGuards(*group, transform().position(), guardRadius, guards_);
  // The guards stand apart on the minimap: they are the ones that open the way on.
  for (const auto& h : guards_)
    if (auto* marker = h->gameObject().GetComponent<services::MinimapMarker>()) {
      marker->side = services::MinimapSide::Guard;
      marker->size = std::max(marker->size, 1.35f);
    }
  if (guards_.empty())
    runtime().log().Warning(gameObject().name + ": no enemy stands within " + std::to_string(guardRadius) +
                         " units, so it opens at once");
}

void LevelDoor::Update() {
  if (opened_) return;
  if (!opening_) {
    if (GuardsLeft() > 0) return;
    // Latched, so the guards are not checked again once the door moves.
    opening_ = true;
    runtime().log().Info(gameObject().name + " opens");
  }
  const float height = transform().localScale.y;
  // A door 3 high with 1.2 seconds sinks 0.25 in a 0.1 second frame; zero or negative openSeconds
  // drops it in one step.
  const float step = openSeconds > 0.f ? height * runtime().time.deltaTime / openSeconds : height;
  const float move = std::min(step, height - sunk_);
  sunk_ += move;
  transform().localPosition.y -= move;
  // The small tolerance absorbs rounding in the summed steps.
  if (sunk_ >= height - 1e-4f) {
    opened_ = true;
    gameObject().SetActive(false);  // out of physics and sight for good
  }
}
