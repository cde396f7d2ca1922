// GameObject hierarchy and activation.
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace bk {

// Maintains the object tree and the effective active state that follows from it. SetActive and
// SetParent both end in RefreshHierarchy, which recomputes the flag and goes further down only
// where it changed. Components hear of the change through RefreshEnabled, or go to the runtime for
// their first wake. Attaching or deleting a component also clears the cached lookups, which hold
// raw pointers.
GameObject::GameObject(Runtime& runtime, Scene* scene, std::string n)
    : name(std::move(n)), runtime_(&runtime), scene_(scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  Attach(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order of attachment; the Transform is last.
  while (!components_.empty()) {
    ForgetLookups();
    components_.pop_back();
  }
  ForgetLookups();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before the runtime is told, because outside a build scope Awake can run inside this call
  // and needs its owner.
  c->owner_ = this;
  components_.push_back(std::move(component));
  ForgetLookups();
  runtime_->OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged state ends the walk: a child that is itself switched off stays inactive when its
  // parent wakes, so nothing below it needs a visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Parent first, then children, in sibling order (copies: callbacks may reparent).
  const auto comps = components_.size();
  // Components added by these callbacks are not visited, as Attach has already asked for their
  // wake.
  for (size_t i = 0; i < comps && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now && !c->awoken_) {
      runtime_->RequestWake(c);
    } else {
      c->RefreshEnabled();
    }
  }
  const std::vector<GameObject*> kids = children_;
  for (GameObject* child : kids) child->RefreshHierarchy();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsDescendantOf(this))) {
    runtime_->log().Error("'" + name + "' cannot go under '" + parent->name + "': that would make a loop (" +
                          (parent == this ? "it is the object itself" : "it lies under the object") +
                          "); the parent stays " + (parent_ ? "'" + parent_->name + "'" : "none"));
    return;
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (parent_ && parent_->scene_ != scene_) runtime_->MoveSubtree(this, parent_->scene_);
  // Comes last so that callbacks see the new parent and scene.
  RefreshHierarchy();
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // Skipping dying children lets a replacement of the same name be found in the same frame.
    for (GameObject* c : at->children_)
      if (c->name == part && !c->pendingDestroy_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // For "a/b" the first pass matches "a" and leaves "b". An empty path returns this object.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

}  // namespace bk
