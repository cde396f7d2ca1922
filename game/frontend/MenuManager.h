// The main menu's controller: coin and gem balances, the player's avatar and name, the three
// settings levels read later (volume, look sensitivity, auto-shoot), avatar choice, renaming
// (the first rename free, later ones for a rewarded ad), the rewarded-ad buttons, sharing
// through the system's share sheet, a link, quitting, and the panel banner on behalf of the
// menu's panels. Navigation between the menu's screens is wired in the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/Enums.h"

class MenuManager : public bk::Behaviour {
 public:
  // --- scene data, in declared order ---
  bk::Handle<bk::GameObject> loadingPanel;             // cover shown while the menu builds itself
  std::vector<bk::Handle<bk::Text>> cashTexts;          // every coin balance label
  std::vector<bk::Handle<bk::Text>> gemsTexts;          // every gem balance label
  bk::Handle<bk::Slider> volSlider;
  bk::Handle<bk::Slider> sensitivitySlider;
  bk::Handle<bk::Toggle> autoShootToggle;
  std::vector<bk::Handle<bk::Image>> playerIconsImages;  // every image showing the avatar
  std::vector<bk::Handle<bk::Text>> playerNameTexts;     // every label showing the name
  // One avatar button: a Button and a child "icon" (Image); an optional child "selected" is
  // shown on the chosen avatar's button only.
  bk::Prefab iconButton;
  bk::Handle<bk::Transform> iconParent;                // the avatar buttons go here, named by index
  std::vector<bk::SpriteId> playerAvatars;             // the avatar catalogue; the index is the avatar id
  bk::Handle<bk::GameObject> changeNameButtonByAd;
  bk::Handle<bk::GameObject> changeNameButton;
  bk::Handle<bk::InputField> palyerNameInput;
  // The menu currently open (a destroyed one reads as none); set at creation, never cleared.
  static inline bk::Handle<MenuManager> instacne;
  bool isProcessing = false;  // a share is in progress
  bool isFocus = true;        // the app has input focus
  // The store page link that ends the share text (a content setting).
  std::string storePageLink;
  // Optional: shown with a link's address when no browser could open it; its "frame/Text"
  // label (or "Text") takes the message.
  bk::Handle<bk::GameObject> linkNotice;

  // --- bound to widgets ---
  void SetVol(float value);
  void SetSensitivity(float value);
  void AutoShoot(bool isON);
  void ShareGame();
  void OpenLink(const std::string& url);
  void Quit();
  void GetCoinsReward();
  void GetGemsReward();
  void GetMedkitReward();
  void GetGrenadeReward();
  void ChangeNameButtonClick();
  void ChangeNameByADButtonClick();
  // Called by the menu's panels when they open and close: the ad service's panel banner
  // follows 0.2 s of game time later. Requests never cancel one another; they run in order.
  void ShowPanelBanner();
  void HidePanelBanner();

  // --- called by other parts ---
  // Re-reads coins and gems and writes them into every balance label.
  void UpdateCashAndGems();
  // Applies the typed name after a rewarded ad paid for the rename.
  void ChangeNameGiveReward();

  // --- internal steps ---
  void HideLoadingPanel();
  void SetValues();
  void ProcessAvatar();
  void SetPlayerInfo();
  void ChangeName(const std::string& name);
  void IconButtonClick(bk::GameObject* btn);
  void ShowBanner();
  void HideBanner();
  // The app gained (true) or lost (false) the input focus.
  void OnApplicationFocus(bool hasFocus);

  // The share text's fixed parts.
  static constexpr const char* SHARE_SUBJECT = "I challenge you to beat me in Brakkenfall.";
  static constexpr const char* SHARE_BODY =
      "I challenge you to beat me in Brakkenfall. Get the Gallowmere app from the link below. \nCheers\n\n";
  static constexpr const char* SHARE_CHOOSER_TITLE = "Share your high score";

 protected:
  void Awake() override;
  // Follows the platform's focus, as the engine reports it, once per frame, and refreshes the
  // balance labels whenever the stored balances no longer match them (a purchase, a level
  // win, a claim: whatever wrote the store).
  void Update() override;

 private:
  int32_t shownCoins_ = 0;
  int32_t shownGems_ = 0;
  bk::Routine ShareTextInAnroid();
  void AskForReward(RewardCategory category);
};
