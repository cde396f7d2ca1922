// The HUD's read-outs, panels and match outcome.
#include "game/hud/UiManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/frontend/LoadingCover.h"
#include "game/modes/MatchEvents.h"
#include "game/modes/MatchMode.h"
#include "game/state/CommonInfo.h"
#include "game/state/MatchCounters.h"
#include "game/state/ProfileKeys.h"
#include "game/state/StoredCount.h"
#include "game/state/TimeHolds.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace {

// Turns combat events and button presses into panel changes, profile writes and time-scale
// changes. Stored counts pass through ReadInt and WriteInt, and the labels are filled by reading
// the profile again. EnemyKill and FrindlyKill count deaths and end the match through GameWin or
// GameOver; matchDecided_ lets just the first of these through, and a coroutine then waits before
// it shows the panel and freezes time. Awake has to run before other calls, since it registers the
// instance and clears the per-level counters.
constexpr double kLosePanelDelay = 1.0;  // seconds of scaled game time after GameOver
constexpr double kWinPanelDelay = 2.0;   // seconds of scaled game time after GameWin
constexpr double kHeadShotBanner = 1.0;  // seconds of scaled game time the banner stays
constexpr float kReviveHealth = 10.f;    // at or below: the revive may be offered
constexpr float kReviveHeal = 90.f;
constexpr float kMedkitHeal = 25.f;
constexpr float kFullHealth = 100.f;

// A label the scene leaves unset is skipped, so callers need not check which read-outs exist.
void SetText(const bk::Handle<bk::Text>& label, std::string text) {
  if (bk::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void UiManager::Awake() {
  if (!instance) instance = this;
  if (AdManager* ads = AdManager::instance.Get()) ads->HidePanelBanner();
  headShots = 0;
  canActiveRevivePanel = true;
  canEnemyAttack = true;
  TimeHolds::FreshScene(runtime());
  enemyDown = 0;
  frindlyDown = 0;
  audioSource = gameObject().GetComponent<bk::AudioSource>();
  runtime().Service<MatchEvents>().Subscribe(*this, [this](const MatchEvent& e) { OnMatchEvent(e); });

  bk::Log& log = runtime().log();
  if (maxCoinsValue < minCoinsValue)
    log.Error("HUD coin roll " + std::to_string(minCoinsValue) + ".." + std::to_string(maxCoinsValue) +
              " is empty; a win pays " + std::to_string(minCoinsValue));
  if (maxGemsValue < minGemsValue)
    log.Error("HUD gem roll " + std::to_string(minGemsValue) + ".." + std::to_string(maxGemsValue) +
              " is empty; a win pays " + std::to_string(minGemsValue));

  SetValues();
  ProcessLootBox();
}

void UiManager::Update() {
  // On a desktop the mouse may be locked for looking; a panel that waits for a click needs it
  // free (the look control locks it again on the next click in play).
  for (const auto* panel : {&pausePanel, &revivePanel, &gameWinPanel, &gameLosePanel, &lootBoxPanel}) {
    if (bk::GameObject* p = panel->Get(); p && p->activeInHierarchy()) {
      runtime().Service<bk::Input>().SetPointerLocked(false);
      break;
    }
  }
}

// --- read-outs ---

void UiManager::SetValues() {
  // Exactly 1 means on; any other stored number reads as off.
  const bool on = ReadInt(CommonInfo::AUTO_SHOOT, ProfileKeys::AUTO_SHOOT_DEFAULT) == 1;
  if (bk::Image* img = autoShootButton.Get()) img->color = on ? GREEN : RED;
  CommonInfo::autoShoot = on;
  UpdateHealthAndGrenade();
}

// Reads the profile on each call instead of keeping its own counts, so a grenade spent by the
// throw hook shows up too.
void UiManager::UpdateHealthAndGrenade() {
  SetText(healthCount, std::to_string(ReadInt(CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_DEFAULT)));
  SetText(grenadeCount, std::to_string(ReadInt(CommonInfo::GRENADE_COUNT, ProfileKeys::GRENADE_DEFAULT)));
}

void UiManager::AutoShootButtonToggel() {
  const int32_t stored = ReadInt(CommonInfo::AUTO_SHOOT, ProfileKeys::AUTO_SHOOT_DEFAULT);
  // A stored 1 becomes 0, and 0 or any other number becomes 1. SetValues then reads the result
  // back, so without a store the button stays at its default.
  WriteInt(CommonInfo::AUTO_SHOOT, stored != 1 ? 1 : 0);
  SetValues();
}

void UiManager::SetHealth(float value) {
  if (bk::Slider* bar = healthBar.Get()) {
    bar->SetValue(value);
    if (bk::RectTransform* fill = bar->fillRect.Get())
      if (auto* img = fill->gameObject().GetComponent<bk::Image>())
        // 50 itself shows yellow: the warning starts once the player is down to half.
        img->color = value > 50.f ? GREEN : (value >= 30.f ? YELLOW : RED);
  }
  AdManager* ads = AdManager::instance.Get();
  if (value <= kReviveHealth && ads) {
    // Only a living player is offered the revive: after a lethal hit the match is lost, and an
    // ad watched then would pay for nothing.
    if (value > 0.f && ads->IsRewardReady() && canActiveRevivePanel) {
      TimeHolds::Hold(runtime(), TimeHolds::REVIVE);
      Show(revivePanel, true);
    } else {
      // No offer up, nothing to hold time for.
      Show(revivePanel, false);
      TimeHolds::Release(runtime(), TimeHolds::REVIVE);
    }
  }
}

void UiManager::HealPlayer() {
  const int32_t medkits = ReadInt(CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_DEFAULT);
  bk::Slider* bar = healthBar.Get();
  kit::PlayerController* p = player.Get();
  // Without a player or a health bar there is nobody to heal: the medkit is not spent.
  if (medkits <= 0 || !bar || !p || !(bar->value < kFullHealth)) return;
  p->Heal(kMedkitHeal);
  AddToStoredCount(runtime().store(), CommonInfo::MEDKITS_COUNT, ProfileKeys::MEDKITS_DEFAULT, -1);
  UpdateHealthAndGrenade();
}

// --- revive ---

void UiManager::ReviveButtonClick() {
  // Set before the ad starts, so the kind of reward is already known when the ad pays out.
  CommonInfo::rewardCategory = RewardCategory::Revive;
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowRewardedAD();
}

void UiManager::RewardHealPlayer() {
  TimeHolds::Release(runtime(), TimeHolds::REVIVE);
  Show(revivePanel, false);
  if (kit::PlayerController* p = player.Get()) p->Heal(kReviveHeal);
}

void UiManager::CloseRevivePanel() {
  canActiveRevivePanel = false;
  TimeHolds::Release(runtime(), TimeHolds::REVIVE);
  Show(revivePanel, false);
}

// --- pause and time ---

void UiManager::PauseButtonClick() {
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowPanelBanner();
  ObjectOnOrOff(false);
  Show(pausePanel, true);
  TimeHolds::Hold(runtime(), TimeHolds::PAUSE);
}

void UiManager::ResumeButtonClick() {
  ObjectOnOrOff(true);
  Show(pausePanel, false);
  if (AdManager* ads = AdManager::instance.Get()) ads->HidePanelBanner();
  TimeHolds::Release(runtime(), TimeHolds::PAUSE);
}

// The pause's time half, for scene buttons: a revive offer or a result panel keeps its own hold.
void UiManager::StopTime() { TimeHolds::Hold(runtime(), TimeHolds::PAUSE); }

void UiManager::ResumeTime() { TimeHolds::Release(runtime(), TimeHolds::PAUSE); }

void UiManager::PauseSetting() {}

void UiManager::ObjectOnOrOff(bool isON) {
  for (const auto& o : objectsToHideWhenWinOrLose)
    if (bk::GameObject* g = o.Get()) g->SetActive(isON);
}

// --- match outcome ---
//
// The first GameOver or GameWin of a level decides the match. Later calls of either (another
// enemy death during the win wait, a friendly kill target reached after a win, re-entering a
// goal) do nothing: no second reward, no second unlock, no flip from won to lost.

void UiManager::GameOver() {
  if (matchDecided_) return;
  matchDecided_ = true;
  Show(weaponsObject, false);
  // The NPC attack gate reads this flag, so enemies hold their fire during the wait before the
  // panel.
  canEnemyAttack = false;
  ObjectOnOrOff(false);
  StartRoutine(WaitThenGameLose());
}

bk::Routine UiManager::WaitThenGameLose() {
  co_await bk::WaitForSeconds(kLosePanelDelay);
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowIntertitial();
  Show(gameLosePanel, true);
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowPanelBanner();
  TimeHolds::Hold(runtime(), TimeHolds::RESULT_PANEL);
}

void UiManager::GameWin() {
  if (matchDecided_) return;
  matchDecided_ = true;
  GiveReward();
  ObjectOnOrOff(false);
  canEnemyAttack = false;
  // No level chosen since launch: there is no level-reached key to raise.
  const std::string& key = CommonInfo::levelUnlockString;
  if (!key.empty() && ReadInt(key, ProfileKeys::LEVEL_REACHED_DEFAULT) < CommonInfo::levelToUnlock)
    WriteInt(key, CommonInfo::levelToUnlock);
  StartRoutine(WaitThenWin());
}

bk::Routine UiManager::WaitThenWin() {
  co_await bk::WaitForSeconds(kWinPanelDelay);
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowIntertitial();
  Show(gameWinPanel, true);
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowPanelBanner();
  TimeHolds::Hold(runtime(), TimeHolds::RESULT_PANEL);
}

void UiManager::GiveReward() {
  bk::Random& random = runtime().random();
  const int32_t coins = random.RangeInclusive(minCoinsValue, maxCoinsValue);
  SetText(coinsRewardText, std::to_string(coins));
  const int32_t gems = random.RangeInclusive(minGemsValue, maxGemsValue);
  SetText(gemsRewardText, std::to_string(gems));
  const int32_t bonus = SaturatingAdd(0, int64_t{headShotRewardAMT} * headShots);
  SetText(headShotRewardText, std::to_string(bonus));
  bk::ProfileStore* store = runtime().store();
  AddToStoredCount(store, CommonInfo::COINS, ProfileKeys::COINS_DEFAULT, int64_t{coins} + bonus);
  AddToStoredCount(store, CommonInfo::GEMS, ProfileKeys::GEMS_DEFAULT, gems);
}

// --- leaving the level ---

void UiManager::NextButtonClick() {
  CommonInfo::levelToLoad += 1;
  CommonInfo::levelToUnlock += 1;
  MatchMode* mode = MatchMode::Current(runtime());
  const size_t levels = mode ? mode->LevelCount() : 0;
  if (levels == 0) {
    Restart();
    return;
  }
  if (CommonInfo::levelToLoad < 0 || static_cast<size_t>(CommonInfo::levelToLoad) >= levels) {
    CommonInfo::levelToLoad = 0;
    CommonInfo::levelToUnlock = 1;
  }
  Restart();
}

void UiManager::Restart() { LoadLevel(runtime().ActiveSceneName()); }

void UiManager::Home() { LoadLevel("MainMenu"); }

void UiManager::LoadLevel(std::string name) {
  MatchCounters::ClearLevel();
  // Time stays held as it is: the next scene's HUD releases the holds.
  LoadBehindCover(runtime(), loadingPanel.Get(), name);
}

// --- combat read-outs ---

void UiManager::HeadShot() {
  headShots += 1;
  Show(headShotImage, true);
  StartRoutine(WaitThenHideHeadShot());
}

bk::Routine UiManager::WaitThenHideHeadShot() {
  co_await bk::WaitForSeconds(kHeadShotBanner);
  Show(headShotImage, false);
}

void UiManager::EnemyKill() { UpdateKill(); }

void UiManager::FrindlyKill() { UpdateKill(); }

void UiManager::UpdateKill() {
  SetText(frindlyKillText, std::to_string(frindlyDown));
  SetText(enemyKillText, std::to_string(enemyDown));
}

void UiManager::ActiveTDMPanel(TDM dM) {
  Show(TDMPanel, true);
  switch (dM) {
    case TDM::TeamDeathMatch: SetText(matchText, "team death macth"); break;
    case TDM::GunGame: SetText(matchText, "gun game"); break;
    case TDM::FreeForAll: SetText(matchText, "free for all"); break;
  }
  // The target is read once here, so numberOFEnemiesToKill must be set before this call.
  SetText(targetText, "target : " + std::to_string(numberOFEnemiesToKill));
}

void UiManager::SetTimer(std::string timer) {
  // The panel appears with the first timer text, so a mode that sends none never opens it from
  // here. The activeSelf test avoids switching it on again at each update.
  if (bk::GameObject* panel = timerPanel.Get(); panel && !panel->activeSelf()) panel->SetActive(true);
  SetText(timerText, std::move(timer));
}

// --- what the mode tells ---

void UiManager::OnMatchEvent(const MatchEvent& e) {
  switch (e.kind) {
    case MatchEvent::Kind::Started:
      if (e.team) {
        numberOFEnemiesToKill = e.killTarget;
        isGunGame = e.gunGame;
        ActiveTDMPanel(*e.team);
      }
      break;
    case MatchEvent::Kind::Progress:
      if (e.clock) SetTimer(*e.clock);
      break;
    case MatchEvent::Kind::EnemyDown:
    case MatchEvent::Kind::FriendDown:
      enemyDown = e.enemiesDown;
      frindlyDown = e.friendsDown;
      if (e.kind == MatchEvent::Kind::EnemyDown)
        EnemyKill();
      else
        FrindlyKill();
      break;
    case MatchEvent::Kind::Won: GameWin(); break;
    case MatchEvent::Kind::Lost: GameOver(); break;
  }
}

// --- helpers ---

void UiManager::Show(const bk::Handle<bk::GameObject>& panel, bool show) {
  if (bk::GameObject* p = panel.Get()) p->SetActive(show);
}

int32_t UiManager::ReadInt(const std::string& key, int32_t absent) const {
  return runtime().store()->GetInt(key, absent);
}

void UiManager::WriteInt(const std::string& key, int32_t value) {
  runtime().store()->SetInt(key, value);
}

void UiManager::SwitchPlayerWeapon(int32_t gameplayIndex) {
  // Either link may be missing, the player or its switcher; the request is then dropped.
  kit::PlayerController* p = player.Get();
  kit::WeaponSwitcher* switcher = p ? p->weaponSwitcher.Get() : nullptr;
  if (switcher) switcher->ChangeWeapon(gameplayIndex);
}
