// A scripted component: frame callbacks, timed routines and delayed calls.
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace bk {

class Collider;

class Behaviour : public Component {
 public:
  // Runs `routine` to its first wait; it then resumes in the frame loop. Routines stop when
  // this component is disabled, its object deactivated, or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `fn` after `seconds` of scaled game time (frozen at time scale 0). Pending calls run
  // in the order they were made; they are dropped when this component is destroyed.
  void Invoke(double seconds, std::function<void()> fn);
  void CancelInvokes();

  // Physics: a body entered or left a trigger volume this object owns (or this object's body
  // entered another's trigger). Called once per body and volume, with the other collider.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class Runtime;
  bool started_ = false;
};

}  // namespace bk
