// Every NPC of the runtime (rt.Service<NpcRegistry>()): who can see whom, who hears a shot,
// how many of a faction still stand. NPCs join when enabled and leave when disabled, so the
// list holds live, enabled NPCs only.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace bk {
class Runtime;
class GameObject;
}  // namespace bk

namespace kit {

class NpcAi;

// Faction numbers: 0 none, 1 the player's side, 2 and above hostile to it.
constexpr int kFactionNone = 0;
constexpr int kFactionPlayer = 1;
constexpr int kFactionHostile = 2;

class NpcRegistry {
 public:
  explicit NpcRegistry(bk::Runtime& rt);

  void Add(NpcAi& npc);
  void Remove(NpcAi& npc);
  // Enabled NPCs in the order they joined (empty handles are skipped by readers).
  const std::vector<bk::Handle<NpcAi>>& Npcs() const { return npcs_; }
  // NPCs of `faction` that are alive (their damage component's alive flag).
  int CountAlive(int faction) const;

  // A shot at `where` by `shooter` (may be null), loud enough to carry `radius` units: every
  // other NPC within the radius and its own hearing range hears it. The player's guns and the
  // NPCs' own report here.
  void ReportShot(const glm::vec3& where, float radius, bk::GameObject* shooter);

  // The player's object (named and tagged "Player"), looked up again at most four times a second
  // while none is found.
  bk::GameObject* Player();
  void SetPlayer(bk::GameObject* player);
  // The faction of an object: its NPC's, the player's for the player, 0 for anything else.
  int FactionOf(const bk::GameObject* root);

  // Turns at shooting the player: at most `playerShooters` NPCs fire bursts at the player at
  // once; the others keep their aim and wait for a turn, so walking into a crowd is deadly
  // but not instant. A turn is asked for at a burst's start and lasts `seconds` (game time);
  // handed back at the burst's end it stays taken `rest` seconds more, a breath between two
  // shooters' bursts. Asking again while holding one renews it. The turns hold for the first
  // `turnSeconds` of a contact (bursts at the player no more than `contactGap` apart): a player
  // who stays in the open longer than that, as one standing on a bomb, is fired on by all.
  int playerShooters = 1;
  double turnSeconds = 4.0;
  double contactGap = 2.0;
  bool TakePlayerShot(const NpcAi& npc, double now, double seconds);
  void ReturnPlayerShot(const NpcAi& npc, double now, double rest);

  bool warnedNoNavigation = false;  // the "NPCs stand still" error is logged once per runtime

 private:
  bk::Runtime& rt_;
  std::vector<bk::Handle<NpcAi>> npcs_;
  bk::Handle<bk::GameObject> player_;
  double nextPlayerLookup_ = -1;
  struct ShotTurn {
    bk::Handle<NpcAi> npc;
    double until = 0;
  };
  std::vector<ShotTurn> shotTurns_;
  double contactSince_ = -1e9;
  double lastShotAsked_ = -1e9;
};

}  // namespace kit
