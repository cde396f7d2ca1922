// Base of everything attached to a GameObject. The lifecycle virtuals are called by the
// runtime in creation order: Awake (once, when first active) -> OnEnable -> Start (before the
// first Update) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
#pragma once

#include "engine/core/Object.h"

namespace bk {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling calls OnEnable / OnDisable when the object is active in hierarchy.
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in hierarchy, and past Awake.
  bool isActiveAndEnabled() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Behaviour;
  // Runs the enable/disable callbacks when the effective state changes.
  void RefreshEnabled();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool callbackEnabled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool finished_ = false;  // OnDestroy delivered
  bool startedRoutines_ = false;  // a Behaviour that has started a routine at some point
};

}  // namespace bk
