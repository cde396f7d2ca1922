// The in-level HUD controller, one per level scene: health, medkit and grenade read-outs,
// pause, the revive offer, the lose and win sequences with their time freeze, the win reward
// and level unlock, leaving or reloading the scene, the head-shot banner, the team-mode kill
// counters and the match timer text. It decides nothing about the match: it listens to the
// scene's mode (MatchEvents) and shows what the mode decided. The combat hooks and the reward
// dispatch reach it through `instance`.
#pragma once

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/state/Enums.h"
#include "game/state/Records.h"

namespace bk {
struct AudioClip;
class AudioSource;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace bk

namespace kit {
class PlayerController;
}

class LootBox;
struct MatchEvent;

class UiManager : public bk::Behaviour {
 public:
  // --- scene data and state, in declared order ---
  bk::Handle<bk::GameObject> gameWinPanel;
  bk::Handle<bk::GameObject> gameLosePanel;
  bk::Handle<bk::GameObject> pausePanel;
  bk::Handle<bk::GameObject> loadingPanel;   // shown while a scene loads
  bk::Handle<bk::GameObject> weaponsObject;  // the first-person weapon view; hidden at game over
  bk::Handle<bk::GameObject> headShotImage;  // the head-shot banner
  // The in-play controls: hidden while paused, won or lost.
  std::vector<bk::Handle<bk::GameObject>> objectsToHideWhenWinOrLose;
  bk::Handle<bk::Image> autoShootButton;  // green while auto-shoot is on, red while off
  bk::Handle<bk::Slider> healthBar;       // its value is the displayed health; 100 counts as full
  bk::Handle<kit::PlayerController> player;
  bk::Handle<bk::Text> healthCount;   // stored medkits
  bk::Handle<bk::Text> grenadeCount;  // stored grenades
  bk::Handle<bk::GameObject> timerPanel;
  bk::Handle<bk::Text> timerText;
  bk::Handle<bk::GameObject> TDMPanel;
  bk::Handle<bk::Text> matchText;        // the team mode's name
  bk::Handle<bk::Text> targetText;       // "target : N"
  bk::Handle<bk::Text> frindlyKillText;  // deaths on the player's team
  bk::Handle<bk::Text> enemyKillText;    // deaths on the enemy team
  bk::Handle<bk::Text> coinsRewardText;
  bk::Handle<bk::Text> gemsRewardText;
  bk::Handle<bk::Text> headShotRewardText;
  int32_t minCoinsValue = 0;  // coin roll, inclusive range
  int32_t maxCoinsValue = 0;
  int32_t minGemsValue = 0;  // gem roll, inclusive range
  int32_t maxGemsValue = 0;
  int32_t headShotRewardAMT = 250;  // coins per head shot
  bk::Handle<bk::GameObject> revivePanel;
  bool canActiveRevivePanel = true;  // the revive may still be offered in this level
  // The team match as the mode announced it: target, gun game, and the two sides' losses
  // (the mode counts them; these are what the panel shows).
  int32_t numberOFEnemiesToKill = 0;
  bool isGunGame = false;
  int32_t enemyDown = 0;
  int32_t frindlyDown = 0;
  int32_t headShots = 0;
  // False once the HUD shows a decided match; the attack gate reads it only in a scene without
  // a mode (a mode answers for its own match).
  bool canEnemyAttack = true;
  bk::Handle<bk::AudioSource> audioSource;  // the HUD's own source
  // Loot boxes, pickups and weapon drops.
  std::vector<bk::Prefab> weapons;          // weapon drops a drop may copy
  std::vector<bk::Prefab> medkitOrGrenade;  // medkit and grenade drops a drop may copy
  bk::Handle<bk::GameObject> weaponPickUpButton;  // takes the offered weapon; child image "icon"
  bk::Handle<bk::GameObject> lootBoxPanel;
  bk::Prefab unlockButton;  // one loot-box weapon button: child image "icon", child label "text"
  bk::Handle<bk::Transform> unlockParent;
  bk::Handle<LootBox> lootBox;  // the box whose panel is open
  bk::Handle<bk::GameObject> currentWeaponToPickUp;
  std::optional<WeaponInfo> currentWeapon;  // the catalogue entry offered (stays set once set)
  int32_t weaponIndex = 0;                  // the slot offered when no catalogue entry is known
  std::vector<bk::Handle<bk::GameObject>> buttons;  // the loot-box panel's weapon buttons
  static inline bk::Handle<UiManager> instance;

  // The read-out colours: auto-shoot on / off, and the health bar's bands.
  static constexpr glm::vec4 GREEN{0.30f, 0.82f, 0.36f, 1.f};
  static constexpr glm::vec4 YELLOW{0.98f, 0.80f, 0.18f, 1.f};
  static constexpr glm::vec4 RED{0.90f, 0.20f, 0.18f, 1.f};

  // --- operations (the ones the combat hooks and mode managers call are virtual, so a test
  // can stand in for the HUD) ---
  void SetValues();
  virtual void UpdateHealthAndGrenade();
  void AutoShootButtonToggel();
  // `value`: the player's displayed health, hit points.
  virtual void SetHealth(float value);
  void HealPlayer();
  void ReviveButtonClick();
  void RewardHealPlayer();
  void CloseRevivePanel();
  void PauseButtonClick();
  void ResumeButtonClick();
  void StopTime();
  void ResumeTime();
  void PauseSetting();
  void ObjectOnOrOff(bool isON);
  // The lose and win sequences: panels, reward, unlock. Run when the mode publishes its
  // outcome; the first one shown stays.
  virtual void GameOver();
  virtual void GameWin();
  void GiveReward();
  void NextButtonClick();
  void Restart();
  void Home();
  void LoadLevel(std::string name);
  virtual void HeadShot();
  // A team match's kill on each side, as the mode counted it: the counter texts follow.
  virtual void EnemyKill();
  virtual void FrindlyKill();
  void UpdateKill();
  void ActiveTDMPanel(TDM dM);
  void SetTimer(std::string timer);
  // Loot boxes, pickups and drops (UiManagerLoot.cpp).
  void ProcessLootBox();
  void OpenLootBox(LootBox& box);
  void UnlockButtonClick(bk::GameObject* btn);
  void CloseLootBox();
  void CanPickUpWeapon(const WeaponInfo& weapon, bk::GameObject* weaponObj);
  void CanPickUpWeapon(int32_t weapon, bk::GameObject* weaponObj);
  void CanNotPickUPWeapon();
  void PickUpWeaponClick();
  // A random drop where a dead NPC's gun was: a weapon above 50 of 0-100, else a medkit or
  // grenade, copied at the gun's position and rotation.
  virtual void SpawnDropable(bk::Transform& pos);

  // --- bomb defusal (UiManagerBomb.cpp) ---
  bk::Handle<bk::GameObject> grenadePanel;   // the defuse panel, up while a countdown runs
  bk::Handle<bk::Image> filledImage;         // its fill is the fraction of the countdown left
  bk::Handle<bk::Text> bombTimerText;        // whole seconds left, "05s"
  bk::Handle<bk::GameObject> doneMsgPanel;   // shown for a second after a defuse
  std::shared_ptr<const bk::AudioClip> doneSFX;
  std::shared_ptr<const bk::AudioClip> bombTick;
  bk::Handle<bk::GameObject> currentBomb;    // the bomb being defused
  bk::RoutineHandle bombCouroutine;
  bk::RoutineHandle iBombTick;
  float currentTimer = 0;  // seconds left in the defuse countdown
  // Starts a defuse countdown of `timer` seconds (scaled game time) and the once-a-second tick.
  void StartBombDiffuseTimer(float timer);
  void StopBombTimer();
  bk::Routine DiffusingBomb(float time);
  bk::Routine BombTickSound();
  bk::Routine WaitThenHidePanel();
  void UpdateBombInfo(float timer);

  // The match has been won or lost in this level (the first GameWin or GameOver decides it).
  bool matchDecided() const { return matchDecided_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bk::Routine WaitThenGameLose();
  bk::Routine WaitThenWin();
  bk::Routine WaitThenHideHeadShot();
  void Show(const bk::Handle<bk::GameObject>& panel, bool show);
  int32_t ReadInt(const std::string& key, int32_t absent) const;
  void WriteInt(const std::string& key, int32_t value);
  void SwitchPlayerWeapon(int32_t gameplayIndex);
  void OnMatchEvent(const MatchEvent& event);

  bool matchDecided_ = false;
};
