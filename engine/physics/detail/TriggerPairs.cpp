// Trigger pair bookkeeping and the OnTriggerEnter / OnTriggerExit calls to both objects.
#include "engine/physics/detail/TriggerPairs.h"

#include <algorithm>

#include "engine/physics/detail/WorldImpl.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bk::detail {
namespace {

// Everything a call needs, held by handle: an earlier callback may destroy or disable any of it.
struct TriggerEvent {
  Handle<Collider> trigger;
  Handle<Collider> other;
  Handle<GameObject> triggerObject;
  Handle<GameObject> otherObject;  // the body's owner (Rigidbody, controller or collider object)
};

TriggerEvent MakeEvent(const PhysBody& trigger, const PhysBody& other) {
  return {trigger.representative, other.representative, &trigger.representative->gameObject(), other.owner};
}

void Notify(GameObject* object, Collider* other, bool enter) {
  if (!object || !other) return;
  // Snapshot: a callback may add components to this object.
  std::vector<Handle<Behaviour>> targets;
  for (auto& c : object->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
  for (auto& h : targets) {
    Behaviour* b = h.Get();
    if (!b || !b->isActiveAndEnabled()) continue;
    if (enter)
      b->OnTriggerEnter(*other);
    else
      b->OnTriggerExit(*other);
  }
}

// The volume's object hears about the body, the body's object about the volume. Inactive or
// dying objects are skipped by isActiveAndEnabled, so a deactivated body's own behaviours
// stay quiet while the volume it left still hears the exit.
void Deliver(const TriggerEvent& e, bool enter) {
  Notify(e.triggerObject.Get(), e.other.Get(), enter);
  Notify(e.otherObject.Get(), e.trigger.Get(), enter);
}

}  // namespace

uint64_t TriggerPairs::Key(const PhysBody& trigger, const PhysBody& other) {
  return (uint64_t(trigger.id) << 32) | other.id;
}

void TriggerPairs::Update(const std::vector<Overlap>& current) {
  std::vector<std::pair<uint64_t, Overlap>> seen;
  seen.reserve(current.size());
  for (auto& o : current) seen.emplace_back(Key(*o.trigger, *o.other), o);
  std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.first < b.first; });
  seen.erase(std::unique(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.first == b.first; }), seen.end());
  auto isSeen = [&](uint64_t key) {
    auto it = std::lower_bound(seen.begin(), seen.end(), key, [](auto& e, uint64_t k) { return e.first < k; });
    return it != seen.end() && it->first == key;
  };

  // Book every change first, then call out: exits, then enters, each in body creation order.
  std::vector<TriggerEvent> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!isSeen(it->first)) {
      if (it->second.entered) exits.push_back(MakeEvent(*it->second.trigger, *it->second.other));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<uint64_t> enters;
  for (auto& [key, o] : seen)
    if (pairs_.emplace(key, Pair{o.trigger, o.other, false}).second) enters.push_back(key);

  for (auto& e : exits) Deliver(e, false);
  for (uint64_t key : enters) {
    // An earlier callback may have taken either body out of the world (and the pair with it).
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    it->second.entered = true;
    Deliver(MakeEvent(*it->second.trigger, *it->second.other), true);
  }
}

void TriggerPairs::RemoveBody(const PhysBody& body) {
  std::vector<TriggerEvent> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.trigger == &body || it->second.other == &body) {
      if (it->second.entered) exits.push_back(MakeEvent(*it->second.trigger, *it->second.other));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& e : exits) Deliver(e, false);
}

}  // namespace bk::detail
