// The registry of the live match mode.
#include "game/modes/MatchMode.h"

#include "engine/scene/Runtime.h"

MatchMode* MatchMode::Current(bk::Runtime& rt) {
  MatchModeRegistry* reg = rt.FindService<MatchModeRegistry>();
  if (!reg || !reg->owner) return nullptr;
  return reg->mode;
}

void MatchMode::Register(bk::Runtime& rt, bk::Behaviour& owner, MatchMode& mode) {
  MatchModeRegistry& reg = rt.Service<MatchModeRegistry>();
  if (reg.owner) return;
  reg.owner = &owner;
  reg.mode = &mode;
}
