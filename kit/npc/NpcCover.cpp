// Cover search: rings of candidate spots around the NPC, nearest first; a spot counts when a
// wall blocks the threat's view of it and the walk there is short.
#include "kit/npc/NpcCover.h"

#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace kit {
namespace {
constexpr int kDirections = 12;
constexpr float kRings[] = {2.f, 3.5f, 5.f, 6.5f};
constexpr float kPathSlack = 2.5f;  // a cover walk may be this many times the straight distance
}  // namespace

std::optional<glm::vec3> NpcCover::FindCover(bk::Runtime& rt, const glm::vec3& feet, const glm::vec3& threatEye,
                                             uint32_t sightMask, float maxRadius) {
  auto* nav = rt.FindService<bk::NavMesh>();
  if (!nav || !nav->IsReady()) return std::nullopt;
  auto& physics = rt.Service<bk::PhysicsWorld>();
  // Start the ring facing away from the threat so the first candidates are behind things.
  const glm::vec3 away = feet - threatEye;
  const float base = bk::ExactAtan2(away.x, away.z);
  for (float ring : kRings) {
    if (ring > maxRadius) break;
    for (int i = 0; i < kDirections; ++i) {
      // 0, +1, -1, +2, -2 ... steps around from the away direction.
      const int k = (i + 1) / 2 * (i % 2 ? 1 : -1);
      const float a = base + k * glm::two_pi<float>() / kDirections;
      const glm::vec3 guess = feet + glm::vec3(std::sin(a), 0.f, std::cos(a)) * ring;
      auto spot = nav->ClosestPoint(guess, 0.75f);
      if (!spot) continue;
      const glm::vec3 head = *spot + glm::vec3(0.f, kHiddenHeight, 0.f);
      const glm::vec3 toSpot = head - threatEye;
      const float d = glm::length(toSpot);
      if (d < 1.f) continue;
      auto hit = physics.Raycast(threatEye, toSpot / d, d - 0.3f, sightMask);
      if (!hit) continue;  // in plain view
      const bk::NavPath path = nav->CalculatePath(feet, *spot);
      if (path.status != bk::NavPathStatus::Complete) continue;
      if (path.Length() > ring * kPathSlack + 1.f) continue;
      return *spot;
    }
  }
  return std::nullopt;
}

std::optional<glm::vec3> NpcCover::Sidestep(bk::Runtime& rt, const glm::vec3& feet, const glm::vec3& offset) {
  auto* nav = rt.FindService<bk::NavMesh>();
  if (!nav || !nav->IsReady()) return std::nullopt;
  auto from = nav->ClosestPoint(feet, 1.f);
  if (!from) return std::nullopt;
  const glm::vec3 to = *from + offset;
  if (auto edge = nav->Raycast(*from, to)) {
    const float len = glm::length(offset);
    const float keep = std::max(edge->distance - 0.4f, 0.f);
    if (keep < 0.3f || len < 1e-4f) return std::nullopt;
    return *from + offset * (keep / len);
  }
  return nav->ClosestPoint(to, 0.5f).value_or(to);
}

}  // namespace kit
