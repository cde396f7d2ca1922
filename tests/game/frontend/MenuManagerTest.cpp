// The main menu against a stand-in ad service: banner requests from the panels, the rewarded
// video requests of the reward and rename buttons, and the paid rename, all through the real
// "MainMenu" scene, its event system and a profile store on disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/frontend/MenuManager.h"
#include "game/state/CommonInfo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SharedStateReset.h"

namespace {

// Stands in for the ad service by noting each request in calls, in the order it came.
// ShowRewardedAD pays nothing and changes no category, so whatever a test sees in CommonInfo or
// the store was put there by the menu or by the test itself.
class StubAds : public AdManager {
 public:
  // Answers IsRewardReady at the moment it is asked, so a test can change it while the menu is
  // open.
  bool rewardReady = true;
  std::vector<std::string> calls;
  void HidePanelBanner() override { calls.push_back("HidePanelBanner"); }
  void ShowPanelBanner() override { calls.push_back("ShowPanelBanner"); }
  bool IsRewardReady() override { return rewardReady; }
  void ShowRewardedAD() override { calls.push_back("ShowRewardedAD"); }
};

// Brings up the store, the scenes and the stub, but not the menu: a test first sets saved values
// or rewardReady and then calls Load, because the menu reads some of them only while it is being
// shown.
class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    rt.log().SetEcho(false);
    rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
    content::RegisterScenes(rt);
    // The raw pointer is used after later scene loads, so this object has to outlast them.
    ads = rt.CreateObject("AdManager")->AddComponent<StubAds>();
    ads->calls.clear();  // the service's own start: it creates its banners hidden
  }
  // LoadSceneAsync only files the request and the swap happens in Step, so menu() and Find give
  // the new scene's objects only after that.
  void Load() {
    rt.LoadSceneAsync(content::kMainMenuScene);
    rt.Step();
    Run(61);  // past the loading cover
  }
  void Run(int frames) { bk::test::RunFrames(rt, frames); }
  // Dereferences without a check, so Load must have run; the reload test reads the handle itself
  // where none is a possible answer.
  MenuManager& menu() { return *MenuManager::instacne.Get(); }
  bk::GameObject* Find(const std::string& name) { return rt.FindObject(name); }
  void Tap(const std::string& name) { Tap(Find(name)); }
  // Presses and releases at the object's centre on the screen, so the event system decides what is
  // hit, and a covered button does not get the click. A failed assertion here leaves only Tap; the
  // test goes on.
  void Tap(bk::GameObject* o) {
    ASSERT_NE(o, nullptr);
    const glm::vec2 at = o->GetComponent<bk::RectTransform>()->ScreenRect().center();
    rt.events().PointerDown(1, at);
    rt.events().PointerUp(1, at);
  }
  // Hands over the calls made since the last take and leaves the list empty. Tests also use it
  // just to discard earlier requests, such as the banner calls of a panel they opened.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> c;
    c.swap(ads->calls);
    return c;
  }

  bk::test::SharedStateReset sharedState;  // first: before and after all the rest
  bk::test::TempDir dir{"bk-menu"};  // before the runtime: it outlives the last flush
  bk::Runtime rt;
  StubAds* ads = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(MenuFixture, PanelsAskForTheBannerAFifthOfASecondLaterAndNoRequestCancelsAnother) {
  Load();
  EXPECT_EQ(TakeCalls(), Calls{"HidePanelBanner"}) << "creation hides the panel banner at once";
  Tap("OpenSettings");
  // Eleven frames must fall short of the delay and thirteen must pass it. At 60 frames a second
  // that is about 0.183 s and 0.217 s around the 0.2 s.
  Run(11);
  EXPECT_TRUE(ads->calls.empty()) << "not before 0.2 s";
  Run(2);
  EXPECT_EQ(TakeCalls(), Calls{"ShowPanelBanner"});
  // Close and open again before either delayed call ran: all of them run, in order.
  Tap("CloseSettings");
  Tap("OpenDailyRewards");
  Tap("CloseDailyRewards");
  Run(13);
  // The three taps came without a frame between them, so their delays run out together. A menu
  // that kept only its latest request would show a single HidePanelBanner here.
  EXPECT_EQ(TakeCalls(), (Calls{"HidePanelBanner", "ShowPanelBanner", "HidePanelBanner"}));
}

TEST_F(MenuFixture, EachRewardButtonAsksForOneVideoForItsCategory) {
  Load();
  Tap("OpenRewards");
  rt.Step();
  const std::pair<const char*, RewardCategory> cases[] = {{"GetCoinsReward", RewardCategory::Coins},
                                                          {"GetGemsReward", RewardCategory::Gems},
                                                          {"GetMedkitReward", RewardCategory::Medkits},
                                                          {"GetGrenadeReward", RewardCategory::Grenades}};
  for (const auto& [button, category] : cases) {
    TakeCalls();
    // Cleared for each button, so that the category found afterwards is the work of this tap and
    // not left over from the one before.
    CommonInfo::rewardCategory = RewardCategory::Nothing;
    Tap(button);
    EXPECT_EQ(CommonInfo::rewardCategory, category) << button;
    EXPECT_EQ(TakeCalls(), Calls{"ShowRewardedAD"}) << button;
  }
  // Nothing is paid until the ad service reports the video watched.
  EXPECT_EQ(rt.store()->GetInt("Coins", -1), -1);
  // The default of -1 comes back only for a key that was never written, so even a stored zero
  // would fail.
  EXPECT_EQ(rt.store()->GetInt("Gems", -1), -1);
}

TEST_F(MenuFixture, NoVideoReadyMeansNoRequestAndNoCategory) {
  ads->rewardReady = false;
  Load();
  Tap("OpenRewards");
  rt.Step();
  TakeCalls();
  for (const char* button : {"GetCoinsReward", "GetGemsReward", "GetMedkitReward", "GetGrenadeReward"}) Tap(button);
  // Skips the button, so the refusal has to come from the method and not merely from a hidden or
  // disabled control.
  menu().GetCoinsReward();  // even called directly
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MenuFixture, RenameForAVideoAppliesTheTypedNameOnlyWhenPaid) {
  // With one rename already counted, the profile offers the video button instead of the plain one.
  // It is stored before Load so that the menu finds it when it is built.
  rt.store()->SetInt("timesNameChanged", 1);
  Load();
  Tap("OpenProfile");
  rt.Step();
  EXPECT_FALSE(Find("changeNameButton")->activeSelf());
  ASSERT_TRUE(Find("changeNameButtonByAd")->activeSelf()) << "a video was ready when the profile was shown";

  TakeCalls();
  Tap("changeNameButtonByAd");
  EXPECT_TRUE(TakeCalls().empty()) << "an empty field asks for nothing";
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);

  menu().palyerNameInput->SetText("Vasquez");
  Tap("changeNameButtonByAd");
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::NameChange);
  EXPECT_EQ(TakeCalls(), Calls{"ShowRewardedAD"});
  EXPECT_EQ(rt.store()->GetString("playerName", "no name"), "no name") << "not renamed before the video pays";

  // Plays the part of the finished video: the typed name is stored, the count goes from 1 to 2 and
  // the field is emptied. That empty field is what makes the second payout below change nothing.
  menu().ChangeNameGiveReward();
  EXPECT_EQ(rt.store()->GetString("playerName", ""), "Vasquez");
  EXPECT_EQ(rt.store()->GetInt("timesNameChanged", 0), 2);
  EXPECT_EQ(menu().palyerNameInput->text, "");
  // A payout with the field emptied meanwhile keeps the name.
  menu().ChangeNameGiveReward();
  EXPECT_EQ(rt.store()->GetString("playerName", ""), "Vasquez");
  EXPECT_EQ(rt.store()->GetInt("timesNameChanged", 0), 2);
}

// Readiness is sampled when the profile is shown, not followed frame by frame: 30 frames with a
// video ready leave the button hidden until the profile is shown again.
TEST_F(MenuFixture, RenameByVideoVisibilityIsDecidedWhenTheProfileIsShown) {
  ads->rewardReady = false;
  rt.store()->SetInt("timesNameChanged", 3);
  Load();
  EXPECT_FALSE(Find("changeNameButtonByAd")->activeSelf());
  ads->rewardReady = true;
  Run(30);
  EXPECT_FALSE(Find("changeNameButtonByAd")->activeSelf()) << "not refreshed when a video becomes ready";
  Tap("OpenProfile");
  rt.Step();
  // Looked up below iconParent, because a bare "1" is too common a name to search for in the whole
  // scene.
  Tap(menu().iconParent->gameObject().Find("1"));  // an avatar pick shows the profile again
  EXPECT_TRUE(Find("changeNameButtonByAd")->activeSelf());
}

// Two flags are followed. isProcessing goes up with the tap and comes down in a later frame once
// the focus is back, while isFocus follows the platform's focus. A second tap in between must not
// open a second sheet.
TEST_F(MenuFixture, AShareIsInProgressUntilTheGameHasTheFocusAgain) {
  Load();
  // The cast is to a reference, so a runtime with any other platform throws here instead of giving
  // a null pointer.
  auto& platform = dynamic_cast<bk::RecordingPlatform&>(rt.platform());
  Tap("OpenShare");
  Tap("ShareGame");
  EXPECT_TRUE(menu().isProcessing);
  Run(3);
  EXPECT_FALSE(menu().isFocus) << "the sheet took the focus";
  Tap("ShareGame");
  Run(3);
  EXPECT_EQ(platform.shares.size(), 1u) << "a press while one is in progress does nothing";
  platform.CloseShare();
  EXPECT_TRUE(menu().isProcessing) << "cleared in the frame loop, not inside the close";
  Run(2);
  EXPECT_TRUE(menu().isFocus);
  EXPECT_FALSE(menu().isProcessing);
  // Focus lost and regained some other way (another app) does not start or end a share.
  platform.SetFocus(false);
  Run(1);
  EXPECT_FALSE(menu().isFocus);
  platform.SetFocus(true);
  Run(1);
  EXPECT_TRUE(menu().isFocus);
  EXPECT_EQ(platform.shares.size(), 1u);
}

TEST_F(MenuFixture, LinkAndQuitGoToThePlatform) {
  Load();
  auto& platform = dynamic_cast<bk::RecordingPlatform&>(rt.platform());
  menu().OpenLink("file:///etc/passwd");
  EXPECT_TRUE(platform.openedUrls.empty()) << "only web addresses are opened";
  Tap("OpenLink");
  ASSERT_EQ(platform.openedUrls.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(platform.openedUrls[0].rfind("https://", 0), 0u);
  EXPECT_FALSE(Find("LinkNotice")->activeSelf()) << "an opened link needs no notice";
  // No browser to open it: the player is shown the address instead of nothing at all.
  platform.noBrowser = true;
  Tap("OpenLink");
  ASSERT_TRUE(Find("LinkNotice")->activeSelf());
  EXPECT_EQ(Find("LinkNotice")->Find("frame/Text")->GetComponent<bk::Text>()->text,
            "No browser opened the link. Its address:\n" + platform.openedUrls[0]);
  Tap("CloseLinkNotice");
  EXPECT_FALSE(Find("LinkNotice")->activeSelf());
  EXPECT_FALSE(platform.quitRequested);
  Tap("Quit");
  EXPECT_TRUE(platform.quitRequested);
}

TEST_F(MenuFixture, AReloadedMenuRegistersItselfAndTheOldOneReadsAsNone) {
  Load();
  MenuManager* first = MenuManager::instacne.Get();
  ASSERT_NE(first, nullptr);
  // The handle reads as empty once its object is destroyed. The raw pointer could not show that,
  // since a new menu might be given the same address.
  bk::Handle<MenuManager> old(first);
  Load();
  EXPECT_FALSE(old) << "the first menu went with its scene";
  ASSERT_NE(MenuManager::instacne.Get(), nullptr);
  EXPECT_EQ(MenuManager::instacne.Get()->gameObject().name, "MenuManager");
}

}  // namespace
