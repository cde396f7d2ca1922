// What a match mode tells whoever listens (the HUD, above all): the match started, its
// objectives moved on, it was won or lost. The mode decides and publishes; listeners only show.
// A runtime service: rt.Service<MatchEvents>().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/state/Enums.h"

struct MatchEvent {
  enum class Kind {
    Started,    // the mode has armed its level
    Progress,   // a counter or the clock moved on
    EnemyDown,  // an enemy of a team match fell (the counts below are already raised)
    FriendDown, // a friend of a team match fell
    Won,
    Lost,
  };
  Kind kind = Kind::Progress;
  // Team matches: the mode, its kill target, whether gun game's ladder runs, and both counts.
  std::optional<TDM> team;
  int32_t killTarget = 0;
  bool gunGame = false;
  int32_t enemiesDown = 0;
  int32_t friendsDown = 0;
  // The match clock as the player reads it ("1:29"), when the mode runs one and it moved.
  std::optional<std::string> clock;
};

class MatchEvents {
 public:
  using Listener = std::function<void(const MatchEvent&)>;
  // `owner` keeps the listener: once it is destroyed the listener is dropped.
  void Subscribe(bk::Behaviour& owner, Listener listener);
  // Every live listener, in the order they subscribed. A listener may subscribe others; they
  // hear from the next event on.
  void Publish(const MatchEvent& event);

 private:
  struct Entry {
    bk::Handle<bk::Behaviour> owner;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};
