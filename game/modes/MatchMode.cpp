// The registry of the live match mode, and the outcome every mode shares.
#include "game/modes/MatchMode.h"

#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchCounters.h"

// Keeps one mode per runtime and routes outcomes to it. The static calls find it through Current,
// which checks the owner's handle before handing out the raw pointer, and publish directly when
// there is none. Win and Lose share the Decided gate, so a mode publishes at most one of the two.
MatchMode* MatchMode::Current(bk::Runtime& rt) {
  MatchModeRegistry* reg = rt.FindService<MatchModeRegistry>();
  if (!reg || !reg->owner) return nullptr;
  return reg->mode;
}

void MatchMode::Register(bk::Runtime& rt, bk::Behaviour& owner, MatchMode& mode) {
  // Set before the owner check, so a mode that is turned away can still publish.
  mode.rt_ = &rt;
  MatchModeRegistry& reg = rt.Service<MatchModeRegistry>();
  if (reg.owner) return;
  reg.owner = &owner;
  reg.mode = &mode;
}

void MatchMode::WinCurrent(bk::Runtime& rt) {
  if (MatchMode* mode = Current(rt))
    mode->Win();
  else
    rt.Service<MatchEvents>().Publish({.kind = MatchEvent::Kind::Won});
}

void MatchMode::LoseCurrent(bk::Runtime& rt) {
  if (MatchMode* mode = Current(rt))
    mode->Lose();
  else
    rt.Service<MatchEvents>().Publish({.kind = MatchEvent::Kind::Lost});
}

void MatchMode::BombDefusedCurrent(bk::Runtime& rt) {
  if (MatchMode* mode = Current(rt)) {
    mode->BombDefused();
    return;
  }
  MatchCounters::BombDefused();
  if (CommonInfo::bombsToDiffuse > 0) return;
  rt.log().Info("Game win");
  rt.Service<MatchEvents>().Publish({.kind = MatchEvent::Kind::Won});
}

void MatchMode::Win() {
  if (Decided()) return;
  // Set before the next two calls, so a Win or Lose made from within them returns at once.
  outcome_ = Outcome::Won;
  OnDecided();
  Publish({.kind = MatchEvent::Kind::Won});
}

void MatchMode::Lose() {
  if (Decided()) return;
  outcome_ = Outcome::Lost;
  OnDecided();
  Publish({.kind = MatchEvent::Kind::Lost});
}

void MatchMode::BombDefused() {
  MatchCounters::BombDefused();
  if (CommonInfo::bombsToDiffuse > 0) return;
  if (rt_) rt_->log().Info("Game win");
  Win();
}

void MatchMode::Publish(MatchEvent event) {
  // A mode that has not registered has no runtime, and its event is dropped.
  if (rt_) rt_->Service<MatchEvents>().Publish(event);
}
