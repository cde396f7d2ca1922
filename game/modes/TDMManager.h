// The team-mode arena's manager. So far only what the combat hooks read.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/modes/MatchMode.h"

class TDMManager : public bk::Behaviour, public MatchMode {
 public:
  static inline bk::Handle<TDMManager> instance;

  bk::Handle<bk::Transform> pos;  // the player's start point

  // MatchMode: the start point's facing; a death counts for the other side.
  std::optional<glm::quat> StartRotation() override;
  void NpcDied(kit::NpcDamage& npc) override;

 protected:
  void Awake() override;
};
