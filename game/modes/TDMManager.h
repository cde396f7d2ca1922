// The team-mode arena's manager: picks the player's start point, reads the chosen team mode
// and kill target (or the scene's own while testing), hands both to the HUD and switches the
// bot spawners on — enemies in every mode, friends only in team deathmatch. One per arena;
// reached through `instance`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/modes/MatchMode.h"
#include "game/state/Enums.h"

class TDMManager : public bk::Behaviour, public MatchMode {
 public:
  // --- scene data and state, in declared order ---
  bool isTesting = false;  // play `tDM` to `numberOfEnemiesToKill`, ignoring the shared state
  TDM tDM = TDM::FreeForAll;
  int32_t numberOfEnemiesToKill = 20;
  bk::Handle<bk::GameObject> frindlySpawner;  // holds the friendly side's spawners
  bk::Handle<bk::GameObject> enemySpawner;    // holds the enemy side's spawners
  bk::Handle<bk::Transform> player;           // the player's root
  std::vector<bk::Handle<bk::Transform>> playerPositions;  // candidate start points
  bk::Handle<bk::Transform> pos;              // the start point of this match
  TDM dM = TDM::FreeForAll;                   // the team mode of this match
  int32_t enemeisToKill = 0;                  // the kill target of this match
  static inline bk::Handle<TDMManager> instance;
  int32_t enemiesDown = 0;  // enemy bots down in this match
  int32_t friendsDown = 0;  // friendly bots down in this match
  bool isGunGame = false;   // gun game's ladder runs

  // The match's rules for `dM` (gun game's ladder), the spawners, and the start announced
  // with the kill target (the HUD shows its team panel from it).
  void SetUPMatch();
  // A death on each side, counted here: the enemy side's reaching the target wins, the
  // friendly side's loses; in gun game every enemy death moves the player to another weapon.
  void EnemyKill();
  void FrindlyKill();
  // Gun game: the player's weapon becomes a random catalogue entry (the current one may come
  // again); an empty catalogue changes nothing.
  void ChangeGun();
  // The facing of the start point (identity before one is chosen).
  glm::quat GetPlayerRoatation();

  // MatchMode: the start point's facing; a death counts for its side; "next" replays the arena.
  std::optional<glm::quat> StartRotation() override;
  void NpcDied(kit::NpcDamage& npc) override;
  // Kill to the target; in team deathmatch also the team's own losses, which lose at the target.
  std::vector<MatchObjective> Objectives() const override;

 protected:
  void Awake() override;
  void Start() override;
};
