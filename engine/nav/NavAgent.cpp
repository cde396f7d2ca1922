// Path following: walk to the next corner of the straight path, re-plan now and then (the
// agent may have been pushed), stop within stoppingDistance of the destination.
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ExactMath.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"

namespace bk {
namespace {

constexpr float kCornerReached = 0.05f;  // units (horizontal) at which a corner counts as passed
constexpr float kGravity = 9.81f;        // units/s²
constexpr float kBlockedSeconds = 0.25f; // held against a corner this long: take the next one

float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

glm::vec3 NavAgent::FootPosition() const {
  if (auto* cc = gameObject().GetComponent<CharacterController>()) return cc->footPosition();
  return transform().position() - glm::vec3(0.f, baseOffset, 0.f);
}

bool NavAgent::SetDestination(const glm::vec3& target) {
  destination_ = target;
  if (Plan()) return true;
  if (!warned_) {  // AI code asks every frame; once is enough to notice
    warned_ = true;
    runtime().log().Warning("NavAgent '" + gameObject().name + "': no path to the destination (no navmesh, or off it)");
  }
  return false;
}

void NavAgent::ResetPath() {
  corners_.clear();
  next_ = 0;
  hasPath_ = false;
  partial_ = false;
  desired_ = glm::vec3(0.f);
}

bool NavAgent::Plan() {
  sincePlan_ = 0;
  auto* nav = runtime().FindService<NavMesh>();
  NavPath path = nav ? nav->CalculatePath(FootPosition(), destination_) : NavPath{};
  if (path.status == NavPathStatus::Invalid) {
    ResetPath();
    return false;
  }
  corners_ = std::move(path.corners);
  next_ = corners_.size() > 1 ? 1 : 0;
  blocked_ = 0;
  hasPath_ = true;
  partial_ = path.status == NavPathStatus::Partial;
  return true;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_ || next_ >= corners_.size()) return 0;
  // The leg in hand is measured flat: mesh heights sit up to a cell above the real ground.
  float d = Flat(corners_[next_] - FootPosition());
  for (size_t i = next_ + 1; i < corners_.size(); ++i) d += glm::length(corners_[i] - corners_[i - 1]);
  return d;
}

void NavAgent::Update() {
  const float dt = runtime().time.deltaTime;
  auto* cc = gameObject().GetComponent<CharacterController>();
  if (hasPath_) {
    sincePlan_ += dt;
    // A failed re-plan (the level unloaded, the agent thrown off the mesh) leaves it standing.
    if (sincePlan_ >= repathInterval) Plan();
  }
  Advance(cc, dt);
}

void NavAgent::Advance(CharacterController* cc, float dt) {
  desired_ = glm::vec3(0.f);
  glm::vec3 step(0.f);
  if (hasPath_ && !isStopped && dt > 0) {
    const glm::vec3 foot = FootPosition();
    // Corners already under the agent are behind it.
    while (next_ + 1 < corners_.size() && Flat(corners_[next_] - foot) < kCornerReached) ++next_;
    const float remaining = remainingDistance();
    if (remaining <= std::max(stoppingDistance, kCornerReached)) {
      ResetPath();
      onArrived.Invoke();
    } else {
      const glm::vec3 to = corners_[next_] - foot;
      const float flat = Flat(to);
      if (flat > 1e-5f) {
        const glm::vec3 dir(to.x / flat, 0.f, to.z / flat);
        desired_ = dir * speed;
        // Never overshoot the corner (or the stopping point on the last leg).
        float reach = speed * dt;
        if (next_ + 1 == corners_.size()) reach = std::min(reach, std::max(flat - stoppingDistance * 0.5f, 0.f));
        reach = std::min(reach, flat);
        step = cc ? dir * reach : to * (reach / flat);  // the Transform follows the mesh's slope itself
        Turn(dir, dt);
      }
    }
  }
  if (cc) {
    // The controller needs the fall added; a small push keeps it on ramps going down.
    fall_ = cc->isGrounded() ? 1.f : fall_ + kGravity * dt;
    if (dt <= 0) return;
    const glm::vec3 before = cc->transform().position();
    cc->Move(step + glm::vec3(0.f, -fall_ * dt, 0.f));
    // Mesh corners can sit a little closer to a wall than the capsule fits (the mesh outline
    // is simplified). Held off a corner for a moment: count it as passed.
    const float asked = Flat(step);
    if (asked > 1e-4f && Flat(cc->transform().position() - before) < asked * 0.25f) {
      blocked_ += dt;
      if (blocked_ > kBlockedSeconds && next_ + 1 < corners_.size()) {
        ++next_;
        blocked_ = 0;
      }
    } else {
      blocked_ = 0;
    }
  } else if (step != glm::vec3(0.f)) {
    transform().SetPosition(transform().position() + step);
  }
}

void NavAgent::Turn(const glm::vec3& dir, float dt) {
  if (!updateRotation) return;
  const float want = bk::ExactAtan2(dir.x, dir.z);  // yaw about +Y, forward is +Z
  const glm::vec3 fwd = transform().forward();
  const float have = bk::ExactAtan2(fwd.x, fwd.z);
  float delta = want - have;
  while (delta > glm::pi<float>()) delta -= glm::two_pi<float>();
  while (delta < -glm::pi<float>()) delta += glm::two_pi<float>();
  const float maxTurn = glm::radians(std::max(angularSpeed, 0.f)) * dt;
  const float turn = std::clamp(delta, -maxTurn, maxTurn);
  transform().SetRotation(glm::angleAxis(have + turn, glm::vec3(0, 1, 0)));
}

std::string NavAgent::TraceText() const {
  std::string out = "path " + std::to_string(hasPath_) + " partial " + std::to_string(partial_) + " stopped " +
                    std::to_string(isStopped) + " next " + std::to_string(next_) + " speed,sincePlan,blocked,fall" +
                    TraceExact({speed, sincePlan_, blocked_, fall_}) + " destination" +
                    TraceExact({destination_.x, destination_.y, destination_.z}) + " desired" +
                    TraceExact({desired_.x, desired_.y, desired_.z}) + " corners";
  for (const glm::vec3& c : corners_) out += TraceExact({c.x, c.y, c.z});
  return out;
}

}  // namespace bk
