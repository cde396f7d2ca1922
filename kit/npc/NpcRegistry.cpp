// The NPC list: membership, counting, hearing, and the player lookup every NPC shares.
#include "kit/npc/NpcRegistry.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"

namespace kit {

NpcRegistry::NpcRegistry(bk::Runtime& rt) : rt_(rt) {}

// Adding an NPC twice is harmless; a duplicate would be counted twice and hear each shot twice.
void NpcRegistry::Add(NpcAi& npc) {
  for (auto& h : npcs_)
    if (h.Get() == &npc) return;
  npcs_.emplace_back(&npc);
}

void NpcRegistry::Remove(NpcAi& npc) {
  // Destroyed NPCs' handles went empty; drop them along the way.
  npcs_.erase(std::remove_if(npcs_.begin(), npcs_.end(),
                             [&](const bk::Handle<NpcAi>& h) { return !h || h.Get() == &npc; }),
              npcs_.end());
}

// Limits how many NPCs fire at the player early in a contact. A pause in asking longer than
// contactGap starts a new contact; once one has lasted over turnSeconds, everyone may fire and no
// turn is recorded.
bool NpcRegistry::TakePlayerShot(const NpcAi& npc, double now, double seconds) {
  if (now - lastShotAsked_ > contactGap) contactSince_ = now;
  lastShotAsked_ = now;
  if (now - contactSince_ > turnSeconds) return true;
  // Dead, destroyed and lapsed holders go first, so they don't use up places in the count below.
  shotTurns_.erase(std::remove_if(shotTurns_.begin(), shotTurns_.end(),
                                  [&](const ShotTurn& t) { return !t.npc || !t.npc.Get()->IsAlive() || t.until <= now; }),
                   shotTurns_.end());
  for (ShotTurn& t : shotTurns_)
    if (t.npc.Get() == &npc) {
      // A holder renews its own turn even when all places are taken.
      t.until = now + seconds;
      return true;
    }
  if (static_cast<int>(shotTurns_.size()) >= playerShooters) return false;
  shotTurns_.push_back({bk::Handle<NpcAi>(const_cast<NpcAi*>(&npc)), now + seconds});
  return true;
}

void NpcRegistry::ReturnPlayerShot(const NpcAi& npc, double now, double rest) {
  // Min means a turn can only be shortened, never extended. The place stays taken until the rest
  // has passed.
  for (ShotTurn& t : shotTurns_)
    if (t.npc.Get() == &npc) t.until = std::min(t.until, now + rest);
}

int NpcRegistry::CountAlive(int faction) const {
  int n = 0;
  for (auto& h : npcs_)
    if (NpcAi* ai = h.Get(); ai && ai->faction == faction && ai->IsAlive()) ++n;
  return n;
}

void NpcRegistry::ReportShot(const glm::vec3& where, float radius, bk::GameObject* shooter) {
  // Listeners may change the list (a heard shot never adds or removes NPCs, but be safe).
  const auto snapshot = npcs_;
  // Handles are copied, not NPCs, so one destroyed by an earlier listener shows up empty here and
  // is skipped.
  for (auto& h : snapshot) {
    NpcAi* ai = h.Get();
    if (!ai || !ai->IsAlive() || &ai->gameObject() == shooter) continue;
    // The shorter range decides: a shot with radius 40 reaches an NPC that hears to 25 only within
    // 25.
    const float reach = std::min(radius, ai->skill.hearingRange);
    const glm::vec3 d = ai->transform().position() - where;
    if (glm::dot(d, d) <= reach * reach) ai->OnHeardShot(where, shooter);
  }
}

bk::GameObject* NpcRegistry::Player() {
  if (bk::GameObject* p = player_.Get(); p && !p->pendingDestroy()) return p;
  // After a failed search, callers get null for a quarter second instead of each searching the
  // scene. Unscaled time keeps this wait independent of game speed; SetPlayer ends it at once.
  if (rt_.time.unscaledTimeExact < nextPlayerLookup_) return nullptr;
  bk::GameObject* found = rt_.FindObject("Player");
  if (found && found->tag != "Player") found = nullptr;
  player_ = found;
  nextPlayerLookup_ = found ? -1 : rt_.time.unscaledTimeExact + 0.25;
  return found;
}

void NpcRegistry::SetPlayer(bk::GameObject* player) {
  player_ = player;
  nextPlayerLookup_ = -1;
}

int NpcRegistry::FactionOf(const bk::GameObject* root) {
  if (!root) return kFactionNone;
  // An NPC's own faction is checked before the "Player" tag, which may sit on the object or any
  // ancestor.
  if (auto* ai = root->GetComponentInParent<NpcAi>()) return ai->faction;
  for (const bk::GameObject* o = root; o; o = o->parent())
    if (o->tag == "Player") return kFactionPlayer;
  return kFactionNone;
}

}  // namespace kit
