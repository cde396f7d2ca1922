// A named node of a scene: tag, layer, active flag, parent and children, a Transform and
// components. Scenes own their objects; hold other objects through Handle<T>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace bk {

class Scene;
class Runtime;

class GameObject : public Object {
 public:
  GameObject(Runtime& runtime, Scene* scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Keeps the local transform (like a scene editor's reparent without "keep world"). A parent
  // that would make a loop (the object itself or one under it) is refused with an error.
  void SetParent(GameObject* parent);
  int SiblingIndex() const;
  void SetAsLastSibling();
  // Child path relative to this object: "a" or "a/b" (direct children at each step).
  GameObject* Find(std::string_view path) const;
  bool IsDescendantOf(const GameObject* ancestor) const;
  bool pendingDestroy() const { return pendingDestroy_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Remembers its answer per type until a component is added or destroyed here: the
  // dynamic_cast over every component was a noticeable share of a busy match.
  template <class T>
  T* GetComponent() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.type == key) return static_cast<T*>(const_cast<void*>(l.found));
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Runtime;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchy();  // recompute activeInHierarchy_ here and below, firing callbacks
  // Called whenever the set of live components changes.
  void ForgetLookups() const { lookups_.clear(); }

  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* type;
    const void* found;  // the T* found, or null
  };
  mutable std::vector<Lookup> lookups_;

  Runtime* runtime_;
  Scene* scene_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
};

}  // namespace bk
