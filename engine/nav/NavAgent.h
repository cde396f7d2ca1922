// Moves its object along navmesh paths: set a destination and the agent walks there each
// frame at `speed`, turning to face where it goes, through its CharacterController when the
// object has one (gravity included) or else by moving the Transform over the mesh.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"

namespace bk {

class CharacterController;

class NavAgent : public Behaviour {
 public:
  float speed = 3.5f;            // units/s
  float angularSpeed = 360.f;    // degrees/s turning towards the direction of travel
  float stoppingDistance = 0.1f; // units from the destination that count as arrived
  bool updateRotation = true;    // off: the caller aims the object (an NPC strafing while it shoots)
  bool isStopped = false;        // holds still, keeping the path
  float baseOffset = 0.f;        // without a controller: height of the object above the mesh, units
  float repathInterval = 0.5f;   // seconds between fresh paths to the same destination

  // Plans a path to `target` (on or near the mesh). False when there is none; a destination
  // that cannot be reached gives a path to the nearest point that can (pathPartial()).
  bool SetDestination(const glm::vec3& target);
  void ResetPath();

  bool hasPath() const { return hasPath_; }
  bool pathPartial() const { return partial_; }
  glm::vec3 destination() const { return destination_; }
  // Along the path from the agent, units; 0 without a path.
  float remainingDistance() const;
  // Where it wants to go this frame, units/s (zero when stopped, arrived or without a path).
  glm::vec3 desiredVelocity() const { return desired_; }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  // The agent's point on the ground: its controller's feet, or the object less baseOffset.
  glm::vec3 FootPosition() const;
  // Its path and timers as text, numbers exact (for a state trace).
  std::string TraceText() const;

  // Fires once each time the agent reaches a destination (the path is then cleared).
  Signal<> onArrived;

 protected:
  void Update() override;

 private:
  bool Plan();
  void Advance(CharacterController* cc, float dt);
  void Turn(const glm::vec3& direction, float dt);

  std::vector<glm::vec3> corners_;
  size_t next_ = 0;  // index of the corner being walked to
  glm::vec3 destination_{0.f};
  glm::vec3 desired_{0.f};
  bool hasPath_ = false;
  bool partial_ = false;
  float sincePlan_ = 0;
  float blocked_ = 0;  // seconds the controller has made no headway
  float fall_ = 0;  // units/s of downward speed while airborne (controller mode)
  bool warned_ = false;
};

}  // namespace bk
