// Routines and delayed calls owned by a Behaviour.
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    // Like a deactivated object, a disabled component runs no routines.
    runtime().log().Warning("routine not started: '" + gameObject().name + "' is inactive");
    return {};
  }
  startedRoutines_ = true;
  return runtime().scheduler().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { runtime().scheduler().Stop(handle); }

void Behaviour::StopAllRoutines() { runtime().scheduler().StopAll(this); }

void Behaviour::Invoke(double seconds, std::function<void()> fn) {
  runtime().Invoke(this, seconds, std::move(fn));
}

void Behaviour::CancelInvokes() { runtime().CancelInvokes(this); }

}  // namespace bk
