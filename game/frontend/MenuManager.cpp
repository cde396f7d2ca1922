// Main menu behaviour.
#include "game/frontend/MenuManager.h"

#include <charconv>

#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/state/CommonInfo.h"
#include "game/state/TimeHolds.h"
#include "game/state/ProfileKeys.h"

namespace {

int32_t ReadInt(bk::Runtime& rt, const char* key, int32_t def) { return rt.store()->GetInt(key, def); }
// Settings that drive play are read within their sane range (an edited profile cannot break them).
float ReadSetting(bk::Runtime& rt, const char* key, float def, float lo, float hi) {
  return rt.store()->GetFloat(key, def, lo, hi);
}

// Null when there is no ad service or it has no rewarded ad ready, so callers need a single test
// before they set a reward category.
AdManager* ReadyAds() {
  AdManager* ads = AdManager::instance.Get();
  return ads && ads->IsRewardReady() ? ads : nullptr;
}

// Sets a slider from a stored value so that its change binding runs even when the slider
// already shows that value: the binding is where a setting takes effect.
void SetThroughBinding(bk::Slider& slider, float value) {
  // The silent set followed by one explicit Invoke() runs the listeners once, whether or not the
  // value changed.
  slider.SetValueWithoutNotify(value);
  slider.onValueChanged.Invoke(slider.value);
}

}  // namespace

// The first live menu registers itself, and GiveReward() and PayDailyReward() reach it through
// that handle. The cover goes up before labels, settings and avatars are filled in, and a delayed
// call takes it down afterwards.
void MenuManager::Awake() {
  if (!instacne) instacne = this;
  if (AdManager* ads = AdManager::instance.Get()) ads->HidePanelBanner();
  TimeHolds::FreshScene(runtime());
  // Seeded from the platform so the first Update() does not take the starting state for a change.
  isFocus = runtime().platform().hasFocus;
  if (bk::GameObject* cover = loadingPanel.Get()) cover->SetActive(true);
  UpdateCashAndGems();
  SetValues();
  ProcessAvatar();
  Invoke(1, [this] { HideLoadingPanel(); });
}

// Focus is polled: a difference from the last known state is passed to OnApplicationFocus(). The
// share routine waits on the flag this keeps current.
void MenuManager::Update() {
  const bool focused = runtime().platform().hasFocus;
  if (focused != isFocus) OnApplicationFocus(focused);
}

void MenuManager::OnApplicationFocus(bool hasFocus) { isFocus = hasFocus; }

void MenuManager::HideLoadingPanel() {
  if (bk::GameObject* cover = loadingPanel.Get()) cover->SetActive(false);
}

// Reads the balances back from the profile, so whoever changes one must store it before calling
// this. Label handles that no longer resolve are skipped.
void MenuManager::UpdateCashAndGems() {
  bk::Runtime& rt = runtime();
  for (auto& label : cashTexts)
    if (bk::Text* t = label.Get()) t->text = std::to_string(ReadInt(rt, CommonInfo::COINS, ProfileKeys::COINS_DEFAULT));
  for (auto& label : gemsTexts)
    if (bk::Text* t = label.Get()) t->text = std::to_string(ReadInt(rt, CommonInfo::GEMS, ProfileKeys::GEMS_DEFAULT));
}

void MenuManager::SetValues() {
  bk::Runtime& rt = runtime();
  if (bk::Slider* s = volSlider.Get())
    SetThroughBinding(*s, ReadSetting(rt, CommonInfo::VOL, ProfileKeys::VOL_DEFAULT, ProfileKeys::VOL_MIN,
                                      ProfileKeys::VOL_MAX));
  if (bk::Slider* s = sensitivitySlider.Get())
    SetThroughBinding(*s, ReadSetting(rt, CommonInfo::SENSITIVITY, ProfileKeys::SENSITIVITY_DEFAULT,
                                      ProfileKeys::SENSITIVITY_MIN, ProfileKeys::SENSITIVITY_MAX));
  // Exactly 1 counts as on, matching what AutoShoot() writes; another stored number reads as off.
  if (bk::Toggle* t = autoShootToggle.Get())
    t->SetIsOn(ReadInt(rt, CommonInfo::AUTO_SHOOT, ProfileKeys::AUTO_SHOOT_DEFAULT) == 1);
}

// Applies and saves in one step, so a slider bound to this also writes the value back when
// SetValues() runs its binding.
void MenuManager::SetVol(float value) {
  runtime().Service<bk::Audio>().SetVolume(value);
  runtime().store()->SetFloat(CommonInfo::VOL, value);
}

void MenuManager::SetSensitivity(float value) {
  runtime().store()->SetFloat(CommonInfo::SENSITIVITY, value);
}

void MenuManager::AutoShoot(bool isON) {
  runtime().store()->SetInt(CommonInfo::AUTO_SHOOT, isON ? 1 : 0);
}

// Clones one button per avatar and names it by its index, which is the link between button and
// picture. The fourth clone is named "3": clicking it stores 3, and SetPlayerInfo() then marks the
// button named "3". Renaming the clones would break both steps.
void MenuManager::ProcessAvatar() {
  // Without an icon parent the buttons go under the menu's own object.
  bk::GameObject* parent = iconParent ? &iconParent->gameObject() : &gameObject();
  if (!iconButton && !playerAvatars.empty()) runtime().log().Warning("the menu has avatars but no avatar button template");
  for (size_t i = 0; i < playerAvatars.size() && iconButton; ++i) {
    bk::GameObject* clone = runtime().Instantiate(iconButton, parent);
    clone->SetActive(true);
    clone->name = std::to_string(i);
    if (bk::GameObject* icon = clone->Find("icon"))
      if (auto* image = icon->GetComponent<bk::Image>()) image->sprite = playerAvatars[i];
    if (auto* button = clone->GetComponent<bk::Button>()) {
      // The listener holds a handle rather than the raw pointer, so a click after the button is
      // gone does nothing.
      bk::Handle<bk::GameObject> self(clone);
      button->onClick.AddListener([this, self] {
        if (bk::GameObject* b = self.Get()) IconButtonClick(b);
      });
    }
  }
  // Runs after the loop because the "selected" marks it sets belong to the clones.
  SetPlayerInfo();
}

void MenuManager::IconButtonClick(bk::GameObject* btn) {
  int index = 0;
  const std::string& name = btn->name;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name must be a number: "3a" parses as 3 but stops before the end, so it is refused,
  // as is an empty name. Nothing is stored in either case.
  if (ec != std::errc() || end != name.data() + name.size()) {
    runtime().log().Warning("avatar button '" + name + "' is not named by an avatar index");
    return;
  }
  runtime().store()->SetInt(CommonInfo::CURRENT_PLAYER_AVATAR, index);
  SetPlayerInfo();
}

// Redraws everything that depends on the player's avatar and name from the profile. Code that
// changes one of those keys stores it first, then calls this.
void MenuManager::SetPlayerInfo() {
  bk::Runtime& rt = runtime();
  const bool renamedBefore =
      ReadInt(rt, CommonInfo::TIMES_NAME_CHANGED, ProfileKeys::TIMES_NAME_CHANGED_DEFAULT) >= 1;
  // The first rename is free. Once the count reaches 1 this button goes away and the one paid for
  // by an ad takes over, provided an ad is ready.
  if (bk::GameObject* free = changeNameButton.Get()) free->SetActive(!renamedBefore);
  if (bk::GameObject* byAd = changeNameButtonByAd.Get()) byAd->SetActive(renamedBefore && ReadyAds());

  const int32_t avatar = ReadInt(rt, CommonInfo::CURRENT_PLAYER_AVATAR, ProfileKeys::PLAYER_AVATAR_DEFAULT);
  // Stays 0 when the catalogue is empty, and the icon images are then given that id.
  bk::SpriteId picture = 0;
  if (avatar >= 0 && static_cast<size_t>(avatar) < playerAvatars.size()) {
    picture = playerAvatars[static_cast<size_t>(avatar)];
  } else if (!playerAvatars.empty()) {
    // A stored index the catalogue no longer has: show the first avatar, keep the stored value.
    rt.log().Warning("stored avatar " + std::to_string(avatar) + " is not in the catalogue; showing avatar 0");
    picture = playerAvatars.front();
  }
  for (auto& image : playerIconsImages)
    if (bk::Image* i = image.Get()) i->sprite = picture;
  // The chosen avatar's button shows its "selected" mark, if its template has one.
  if (bk::Transform* parent = iconParent.Get())
    for (bk::GameObject* button : parent->gameObject().children())
      if (bk::GameObject* mark = button->Find("selected")) mark->SetActive(button->name == std::to_string(avatar));

  const std::string name = rt.store()->GetString(CommonInfo::CURRENT_PLAYER_NAME, ProfileKeys::PLAYER_NAME_DEFAULT);
  for (auto& label : playerNameTexts)
    if (bk::Text* t = label.Get()) t->text = name;
}

void MenuManager::ChangeNameButtonClick() {
  bk::InputField* input = palyerNameInput.Get();
  if (!input || input->text.empty()) return;
  ChangeName(input->text);
  // Cleared last, because ChangeName() receives the field's text by reference.
  input->SetText("");
}

// Both the free and the ad-paid rename end here. Raising the count from 0 to 1 uses up the free
// one, and the refresh comes last because it reads both keys just written.
void MenuManager::ChangeName(const std::string& name) {
  bk::ProfileStore* store = runtime().store();
  store->SetString(CommonInfo::CURRENT_PLAYER_NAME, name);
  store->SetInt(CommonInfo::TIMES_NAME_CHANGED,
                store->GetInt(CommonInfo::TIMES_NAME_CHANGED, ProfileKeys::TIMES_NAME_CHANGED_DEFAULT) + 1);
  SetPlayerInfo();
}

// The name is not saved here. ChangeNameGiveReward() reads the field again once the reward is
// paid, so the text must stay in place while the ad plays.
void MenuManager::ChangeNameByADButtonClick() {
  bk::InputField* input = palyerNameInput.Get();
  if (!input || input->text.empty()) return;
  AdManager* ads = ReadyAds();
  if (!ads) return;
  // Set before the ad is shown, because GiveReward() looks at it when the reward arrives and then
  // resets it.
  CommonInfo::rewardCategory = RewardCategory::NameChange;
  ads->ShowRewardedAD();
}

void MenuManager::ChangeNameGiveReward() {
  bk::InputField* input = palyerNameInput.Get();
  // The field may have been emptied while the ad played; an empty name is never stored.
  if (!input || input->text.empty()) {
    runtime().log().Warning("rename paid for with an empty name field: name kept");
    return;
  }
  ChangeName(input->text);
  input->SetText("");
}

// With no ad ready it returns before touching the category, so no request is left waiting for a
// later ad to pay.
void MenuManager::AskForReward(RewardCategory category) {
  AdManager* ads = ReadyAds();
  if (!ads) return;
  CommonInfo::rewardCategory = category;
  ads->ShowRewardedAD();
}

void MenuManager::GetCoinsReward() { AskForReward(RewardCategory::Coins); }
void MenuManager::GetGemsReward() { AskForReward(RewardCategory::Gems); }
void MenuManager::GetMedkitReward() { AskForReward(RewardCategory::Medkits); }
void MenuManager::GetGrenadeReward() { AskForReward(RewardCategory::Grenades); }

void MenuManager::ShareGame() {
  // A further press is ignored until the running share routine has cleared the flag.
  if (isProcessing) return;
  StartRoutine(ShareTextInAnroid());
}

bk::Routine MenuManager::ShareTextInAnroid() {
  isProcessing = true;
  bk::ShareIntent intent;
  intent.action = "android.intent.action.SEND";
  intent.type = "text/plain";
  intent.subject = SHARE_SUBJECT;
  intent.text = std::string(SHARE_BODY) + storePageLink;
  intent.chooserTitle = SHARE_CHOOSER_TITLE;
  runtime().platform().Share(intent);
  // Suspends until isFocus is true, and only then lets the next share start.
  co_await bk::WaitUntil([this] { return isFocus; });
  isProcessing = false;
}

void MenuManager::OpenLink(const std::string& url) { runtime().platform().OpenUrl(url); }

void MenuManager::Quit() { runtime().platform().Quit(); }

// The ad service is looked up when the delayed call fires, not when it is requested, so a service
// that has gone by then is simply skipped.
void MenuManager::ShowPanelBanner() { Invoke(0.2, [this] { ShowBanner(); }); }
void MenuManager::HidePanelBanner() { Invoke(0.2, [this] { HideBanner(); }); }

void MenuManager::ShowBanner() {
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowPanelBanner();
}

void MenuManager::HideBanner() {
  if (AdManager* ads = AdManager::instance.Get()) ads->HidePanelBanner();
}
