// Delivery of match events.
#include "game/modes/MatchEvents.h"

#include <algorithm>

void MatchEvents::Subscribe(bk::Behaviour& owner, Listener listener) {
  listeners_.push_back({bk::Handle<bk::Behaviour>(&owner), std::move(listener)});
}

void MatchEvents::Publish(const MatchEvent& event) {
  std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
  const std::vector<Entry> now = listeners_;  // a listener may subscribe or load a scene
  for (const Entry& e : now)
    if (e.owner) e.listener(event);
}
