// The ad service on its two simulated networks: creation, the handlers the networks call, the
// reload rule, the show priorities, and the rewards paid from the networks' own threads.
#include <mutex>
#include <thread>
#include <vector>

#include "tests/game/ads/AdTestSupport.h"

namespace {

using adstest::AdFixture;

// --- creation ---

struct UnitsCase {
  // Fed to the fixture's own testing flag before the scene is built, and compared again with the
  // test mark on each requested slot.
  bool testing;
  const char* interstitial;
  const char* rewarded;
  const char* rewardedInterstitial;
  const char* banner;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name the parameter in its
// messages. Without it the struct would be printed as raw bytes.
void PrintTo(const UnitsCase& c, std::ostream* os) { *os << (c.testing ? "test units" : "production units"); }

class AdCreation : public AdFixture, public ::testing::WithParamInterface<UnitsCase> {};

// The Splash builder writes the production ids and the testing flag into the manager in both rows.
// The test-units row therefore passes only if the service itself puts its TEST_ constants in place
// of the ids the scene gave it.
TEST_P(AdCreation, RequestsTheUnitsByIsTestingAndInitialisesTheSecondNetworkWithItsGameIdAlone) {
  const UnitsCase& c = GetParam();
  // Must come before Start, because the Splash builder copies the flag into the component while
  // the scene loads.
  testing = c.testing;
  AdManager& m = Start();
  EXPECT_EQ(m.interstitialID, c.interstitial);
  EXPECT_EQ(m.rewardedAdID, c.rewarded);
  EXPECT_EQ(m.rewardedIntertitialID, c.rewardedInterstitial);
  EXPECT_EQ(m.bannerID, c.banner);
  // What the first network was asked for, format by format.
  std::vector<std::string> asked;
  for (const auto& slot : units().Formats()) asked.push_back(slot->format + " " + slot->unitId);
  const std::string b = c.banner;
  // The vector comparison also fixes the order and the number of requests: three banners sharing
  // one unit id, told apart by their corner, then one slot for each full-screen format.
  EXPECT_EQ(asked, (std::vector<std::string>{"banner top-left " + b, "banner top-right " + b,
                                             "banner bottom-right " + b, std::string("interstitial ") + c.interstitial,
                                             std::string("rewarded ") + c.rewarded,
                                             std::string("rewarded-interstitial ") + c.rewardedInterstitial}));
  for (const auto& slot : units().Formats()) {
    EXPECT_EQ(slot->test, c.testing) << slot->format;
    // Exactly one load after the first frame: zero would mean the ad is not fetched ahead, two
    // that the service asked twice during start-up.
    EXPECT_EQ(slot->loads.load(), 1) << slot->format << " is loaded ahead of time";
  }
  EXPECT_EQ(placements().gameId(), adstest::kGameId);
  // Every banner starts hidden.
  Run(200);
  // Looked at after 200 frames, a little over 3 s at 60 frames a second, so the check covers more
  // than the first frame, when no ad could have arrived yet.
  for (auto corner : {ads::AdPosition::TopLeft, ads::AdPosition::TopRight, ads::AdPosition::BottomRight})
    EXPECT_FALSE(screen().CornerOnScreen(corner));
}

INSTANTIATE_TEST_SUITE_P(
    Units, AdCreation,
    ::testing::Values(UnitsCase{true, AdManager::TEST_INTERSTITIAL_ID, AdManager::TEST_REWARDED_ID,
                                AdManager::TEST_REWARDED_INTERSTITIAL_ID, AdManager::TEST_BANNER_ID},
                      UnitsCase{false, adstest::kProdInterstitial, adstest::kProdRewarded,
                                adstest::kProdRewardedInterstitial, adstest::kProdBanner}),
    [](const auto& info) { return info.param.testing ? "TestUnits" : "ProductionUnits"; });

// Loading Splash a second time runs its builder again and adds another AdManager. The test tells
// the two apart by address through AdManager::instance, and by the slot count, which would grow if
// the newcomer requested ads too.
TEST_F(AdFixture, OneServiceForTheRunKeptAcrossLoadsAndALaterOneStaysIdle) {
  AdManager& first = Start();
  rt.LoadSceneAsync("Level");
  rt.Step();
  EXPECT_EQ(AdManager::instance.Get(), &first) << "kept across the load";
  rt.LoadSceneAsync("Splash");
  rt.Step();
  EXPECT_EQ(AdManager::instance.Get(), &first) << "a second service is not registered";
  // Six is three banners plus the interstitial, the rewarded ad and the rewarded interstitial, all
  // requested by the first service.
  EXPECT_EQ(units().Formats().size(), 6u) << "and starts no ads of its own";
}

// --- banners ---

TEST_F(AdFixture, BannersShowAndHideAtTheirCornersOnceLoaded) {
  // The loading banner is the pair of top corners and the panel banner is the bottom-right one.
  // Show is called once, straight after Start and before the ads are in, so the waits below also
  // prove that the request is remembered until the load arrives.
  AdManager& m = Start();
  m.ShowLoadingBanner();
  EXPECT_FALSE(screen().CornerOnScreen(ads::AdPosition::TopLeft)) << "not before its ad has arrived";
  ASSERT_TRUE(RunUntil([&] { return screen().CornerOnScreen(ads::AdPosition::TopLeft); }));
  ASSERT_TRUE(RunUntil([&] { return screen().CornerOnScreen(ads::AdPosition::TopRight); }));
  EXPECT_FALSE(screen().CornerOnScreen(ads::AdPosition::BottomRight));
  m.HideLoadingBanner();
  m.ShowPanelBanner();
  // Checked with no frame run since the hide call, so hiding has to take effect at once, while
  // showing may have to wait for a load.
  EXPECT_FALSE(screen().CornerOnScreen(ads::AdPosition::TopLeft));
  EXPECT_FALSE(screen().CornerOnScreen(ads::AdPosition::TopRight));
  ASSERT_TRUE(RunUntil([&] { return screen().CornerOnScreen(ads::AdPosition::BottomRight); }));
  m.HidePanelBanner();
  EXPECT_FALSE(screen().CornerOnScreen(ads::AdPosition::BottomRight));
}

// --- the handlers, row by row ---

struct HandlerCase {
  const char* what;
  std::function<void(AdManager&)> call;
  const char* reloads;  // the format loaded again, or null
  bool pays;            // a pending Coins reward is paid
};
// Gives the row's name in failure messages in place of a byte dump.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.what; }

class AdHandlers : public AdFixture, public ::testing::WithParamInterface<HandlerCase> {};

// Calls one handler directly, as a network would, and compares the state just before with the
// state just after. No frame runs in between, so a reload or a payment has to happen inside the
// handler call itself.
TEST_P(AdHandlers, DoWhatTheirRowSays) {
  const HandlerCase& c = GetParam();
  AdManager& m = Start();
  LoadEverything();
  std::map<std::string, int> before;
  // Counted after LoadEverything, so the loads made at start are in the baseline and only the
  // handler's own request shows up as a difference. The format text includes a banner's corner, so
  // the three banners get separate keys.
  for (const auto& slot : units().Formats()) before[slot->format] = slot->loads.load();
  CommonInfo::rewardCategory = RewardCategory::Coins;

  c.call(m);

  for (const auto& slot : units().Formats()) {
    // For the Interstitial_OnAdClosed row, with one load behind it, the interstitial slot must
    // read 1 + 1 = 2 and the other slots stay at their baseline. A null in reloads expects no
    // change anywhere.
    const int expected = before[slot->format] + (c.reloads && slot->format == c.reloads ? 1 : 0);
    EXPECT_EQ(slot->loads.load(), expected) << slot->format;
  }
  // Stored returns -1 for a key that was never written, so -1 means no payment was made, which is
  // different from a stored 0.
  EXPECT_EQ(Stored(CommonInfo::COINS), c.pays ? 1000 : -1);
  // Paying clears the pending category. A handler that does not pay has to leave it as it was, or
  // a reward still to come would be lost.
  EXPECT_EQ(CommonInfo::rewardCategory, c.pays ? RewardCategory::Nothing : RewardCategory::Coins);
}

// The two reward callbacks differ: the rewarded ad's one pays without reloading, because its close
// handler does that, while the rewarded interstitial's one pays and also requests the next ad. The
// placement rows expect no reload of the first network's formats, and of them only a finished
// rewardedVideo pays.
INSTANTIATE_TEST_SUITE_P(
    Table, AdHandlers,
    ::testing::Values(
        HandlerCase{"Interstitial_OnAdFailedToLoad", [](AdManager& m) { m.Interstitial_OnAdFailedToLoad(); },
                    "interstitial", false},
        HandlerCase{"Interstitial_OnAdClosed", [](AdManager& m) { m.Interstitial_OnAdClosed(); }, "interstitial",
                    false},
        HandlerCase{"RewardedAd_OnAdFailedToLoad1", [](AdManager& m) { m.RewardedAd_OnAdFailedToLoad1(); },
                    "rewarded", false},
        HandlerCase{"RewardedAd_OnAdClosed", [](AdManager& m) { m.RewardedAd_OnAdClosed(); }, "rewarded", false},
        HandlerCase{"RewardedAd_OnUserEarnedReward", [](AdManager& m) { m.RewardedAd_OnUserEarnedReward(); },
                    nullptr, true},
        HandlerCase{"UserEarnedRewardCallback", [](AdManager& m) { m.UserEarnedRewardCallback(ads::Reward{}); },
                    "rewarded-interstitial", true},
        HandlerCase{"PlacementReady", [](AdManager& m) { m.OnPlacementReady("rewardedVideo"); }, nullptr, false},
        HandlerCase{"PlacementError", [](AdManager& m) { m.OnPlacementError("video: no fill"); }, nullptr, false},
        HandlerCase{"PlacementStarted", [](AdManager& m) { m.OnPlacementStart("rewardedVideo"); }, nullptr, false},
        HandlerCase{"RewardedPlacementFinished",
                    [](AdManager& m) { m.OnPlacementFinish("rewardedVideo", ads::ShowResult::Finished); }, nullptr,
                    true},
        HandlerCase{"RewardedPlacementSkipped",
                    [](AdManager& m) { m.OnPlacementFinish("rewardedVideo", ads::ShowResult::Skipped); }, nullptr,
                    false},
        HandlerCase{"RewardedPlacementFailed",
                    [](AdManager& m) { m.OnPlacementFinish("rewardedVideo", ads::ShowResult::Failed); }, nullptr,
                    false},
        HandlerCase{"InterstitialPlacementFinished",
                    [](AdManager& m) { m.OnPlacementFinish("video", ads::ShowResult::Finished); }, nullptr, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdFixture, AdLoadCallbackStoresOnlyAnAdThatLoadedWithoutError) {
  AdManager& m = Start();
  LoadEverything();
  auto stored = m.rewardedInterstitialAd;
  m.AdLoadCallback(nullptr, std::string("no fill"));
  EXPECT_EQ(m.rewardedInterstitialAd, stored) << "a failed load leaves the stored one";
  // A second, real load replaces it when it arrives.
  m.UserEarnedRewardCallback(ads::Reward{});
  // The condition would also hold if the stored ad were merely cleared, so the line after it
  // checks that a real ad took its place.
  ASSERT_TRUE(RunUntil([&] { return m.rewardedInterstitialAd != stored; }));
  EXPECT_NE(m.rewardedInterstitialAd, nullptr);
}

// --- priorities ---

struct RewardedCase {
  const char* what;
  bool placement;             // the second network's rewarded placement is ready
  bool rewardedInterstitial;  // one is stored
  bool rewarded;              // the first network's rewarded ad is loaded
  const char* shows;          // the full-screen kind, or "none"
};
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.what; }

class RewardedPriority : public AdFixture, public ::testing::WithParamInterface<RewardedCase> {};

// Brings up the sources, takes away those the row marks as missing, then checks that the readiness
// answer and the ad actually shown agree.
TEST_P(RewardedPriority, ShowsTheFirstReadySourceAndIsRewardReadyAgrees) {
  const RewardedCase& c = GetParam();
  // Switched off before Start, so the second network is already offline when the service first
  // turns to it.
  if (!c.placement) placements().conditions.online.store(false);
  AdManager& m = Start();
  // Waits for the first network's ads even in rows that remove them. A load still under way could
  // otherwise arrive after the removal and put the source back.
  ASSERT_TRUE(RunUntil([&] { return m.rewardedAd->IsLoaded() && m.rewardedInterstitialAd && m.interstitial->IsLoaded(); }));
  ASSERT_TRUE(RunUntil([&] { return placements().IsReady("rewardedVideo") == c.placement; }));
  if (!c.rewardedInterstitial) m.rewardedInterstitialAd = nullptr;
  // A newly created ad on which no load was requested reports that it is not loaded, which stands
  // for a missing rewarded ad without taking the network offline.
  if (!c.rewarded) m.rewardedAd = units().CreateRewarded(adstest::kProdRewarded);  // never loaded

  // Asked before the show, because showing uses up an ad and could change the answer.
  EXPECT_EQ(m.IsRewardReady(), std::string(c.shows) != "none");
  m.ShowRewardedAD();
  EXPECT_EQ(screen().showing() ? screen().showingKind() : "none", c.shows);
}

// Each row takes away the source that won the row before, so together they prove the order: second
// network's placement, rewarded interstitial, rewarded ad, nothing.
INSTANTIATE_TEST_SUITE_P(
    Sources, RewardedPriority,
    ::testing::Values(RewardedCase{"AllReadyTheSecondNetworkFirst", true, true, true, "rewardedVideo"},
                      RewardedCase{"ThenTheRewardedInterstitial", false, true, true, "rewarded-interstitial"},
                      RewardedCase{"ThenTheRewardedAd", false, false, true, "rewarded"},
                      RewardedCase{"NoneReady", false, false, false, "none"}),
    [](const auto& info) { return std::string(info.param.what); });

struct InterstitialCase {
  const char* what;
  bool first;   // the first network's interstitial is loaded
  bool second;  // the second network's interstitial placement is ready
  const char* shows;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.what; }

class InterstitialPriority : public AdFixture, public ::testing::WithParamInterface<InterstitialCase> {};

// Here the first network comes first, the reverse of the rewarded order, where the second
// network's placement leads.
TEST_P(InterstitialPriority, TheFirstNetworkBeforeTheSecond) {
  const InterstitialCase& c = GetParam();
  if (!c.second) placements().conditions.online.store(false);
  AdManager& m = Start();
  ASSERT_TRUE(RunUntil([&] { return m.interstitial->IsLoaded(); }));
  // In a row without the second network this holds at once, since the placement is not ready and
  // is not expected to be.
  ASSERT_TRUE(RunUntil([&] { return placements().IsReady("video") == c.second; }));
  if (!c.first) m.interstitial = units().CreateInterstitial(adstest::kProdInterstitial);  // never loaded
  m.ShowIntertitial();
  EXPECT_EQ(screen().showing() ? screen().showingKind() : "none", c.shows);
}

INSTANTIATE_TEST_SUITE_P(Sources, InterstitialPriority,
                         ::testing::Values(InterstitialCase{"BothReady", true, true, "interstitial"},
                                           InterstitialCase{"OnlyTheSecond", false, true, "video"},
                                           InterstitialCase{"NoneReady", false, false, "none"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- offline ---

TEST_F(AdFixture, OfflineNothingShowsNothingIsReadyAndTheFullScreenAdsKeepReloading) {
  // Both networks go offline before Start, so even the first loads fail.
  units().conditions.online.store(false);
  placements().conditions.online.store(false);
  AdManager& m = Start();
  Run(60 * 31);
  EXPECT_FALSE(m.IsRewardReady());
  m.ShowRewardedAD();
  m.ShowIntertitial();
  m.ShowLoadingBanner();
  m.ShowPanelBanner();
  Run(2);
  EXPECT_FALSE(screen().showing());
  for (auto corner : {ads::AdPosition::TopLeft, ads::AdPosition::TopRight, ads::AdPosition::BottomRight})
    EXPECT_FALSE(screen().CornerOnScreen(corner));
  // One load at start, then one after each failure, each failing 5 s after it starts (and its
  // news reaching the game a frame later): six failures in 31 s.
  for (const char* format : {"interstitial", "rewarded"}) {
    // Loads start at about 0, 5, 10, 15, 20, 25 and 30 s, which makes seven with six failures
    // behind them. The next failure would come near 35 s, so a few frames of delay do not change
    // the counts at 31 s.
    const ads::FormatSlot* slot = units().Find(format);
    EXPECT_EQ(slot->loads.load(), 7) << format;
    EXPECT_EQ(slot->failures.load(), 6) << format;
  }
  EXPECT_EQ(units().Find("rewarded-interstitial")->loads.load(), 1) << "a failed rewarded interstitial is not retried";
}

// --- watching ---

// Who reported what, and on which thread.
struct Probe {
  // Add runs on a network's thread while the test runs on its own, so the list is changed and
  // copied under this lock.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::thread::id>> events;
  void Add(std::string what) {
    std::lock_guard<std::mutex> lock(mutex);
    // The thread id is taken here, so Add must be called directly from the callback being watched;
    // passing the call on to another thread would record the wrong one.
    events.emplace_back(std::move(what), std::this_thread::get_id());
  }
  std::vector<std::string> Names() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.first);
    return out;
  }
};

class RewardOrders : public AdFixture, public ::testing::WithParamInterface<ads::UnitNetwork::RewardOrder> {};

// The network may report the reward before or after the close, and the outcome must be the same:
// one payment, one reload. In the closed-first order the close handler must therefore leave the
// pending category alone, or the reward that follows would find nothing to pay.
TEST_P(RewardOrders, TheFirstNetworksRewardedAdPaysOnceFromItsThreadAndReloads) {
  const bool earnedFirst = GetParam() == ads::UnitNetwork::RewardOrder::EarnedThenClosed;
  units().rewardOrder.store(GetParam());
  placements().conditions.online.store(false);
  AdManager& m = Start();
  ASSERT_TRUE(RunUntil([&] { return m.rewardedAd->IsLoaded(); }));
  // With the placements offline and this cleared, the rewarded ad is the only source left for
  // ShowRewardedAD. No frame runs before the show, so a late load cannot fill it again.
  m.rewardedInterstitialAd = nullptr;
  // Listen in on the events the network delivers, in front of the service's own handlers.
  Probe probe;
  // The service's handlers are copied first and called from the wrappers. Replacing them without
  // passing the call on would stop both the payment and the reload that the test checks.
  auto earned = m.rewardedAd->OnUserEarnedReward;
  auto closed = m.rewardedAd->OnAdClosed;
  m.rewardedAd->OnUserEarnedReward = [&probe, earned](const ads::Reward& r) {
    probe.Add("earned");
    earned(r);
  };
  m.rewardedAd->OnAdClosed = [&probe, closed] {
    probe.Add("closed");
    closed();
  };

  CommonInfo::rewardCategory = RewardCategory::Coins;
  m.ShowRewardedAD();
  ASSERT_EQ(screen().showingKind(), "rewarded");
  WatchToTheEnd();
  Run(30);

  EXPECT_EQ(probe.Names(), earnedFirst ? (std::vector<std::string>{"earned", "closed"})
                                       : (std::vector<std::string>{"closed", "earned"}));
  for (auto& [what, thread] : probe.events) {
    EXPECT_EQ(thread, units().threadId()) << what << " comes from the network's thread";
    EXPECT_NE(thread, std::this_thread::get_id());
  }
  EXPECT_EQ(Stored(CommonInfo::COINS), 1000) << "paid exactly once";
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Nothing);
  // One load at start and one from the close handler. The reward callback adds none, whichever of
  // the two comes first.
  EXPECT_EQ(units().Find("rewarded")->loads.load(), 2) << "loaded again after the close";
}

TEST_P(RewardOrders, ARewardedInterstitialPaysOnceAndTheNextOneLoads) {
  units().rewardOrder.store(GetParam());
  placements().conditions.online.store(false);
  AdManager& m = Start();
  ASSERT_TRUE(RunUntil([&] { return m.rewardedInterstitialAd != nullptr; }));
  CommonInfo::rewardCategory = RewardCategory::Gems;
  m.ShowRewardedAD();
  ASSERT_EQ(screen().showingKind(), "rewarded-interstitial");
  // Checked before another frame runs, so the reload has had no chance to fill the slot and the
  // same ad cannot be shown twice.
  EXPECT_EQ(m.rewardedInterstitialAd, nullptr) << "a shown one leaves the store";
  WatchToTheEnd();
  Run(30);
  EXPECT_EQ(Stored(CommonInfo::GEMS), 150);
  // The load at start plus the one requested by the reward callback. This format has no separate
  // close handler that reloads.
  EXPECT_EQ(units().Find("rewarded-interstitial")->loads.load(), 2);
  ASSERT_TRUE(RunUntil([&] { return m.rewardedInterstitialAd != nullptr; })) << "the next one is stored";
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardOrders,
                         ::testing::Values(ads::UnitNetwork::RewardOrder::EarnedThenClosed,
                                           ads::UnitNetwork::RewardOrder::ClosedThenEarned),
                         [](const auto& info) {
                           return info.param == ads::UnitNetwork::RewardOrder::EarnedThenClosed ? "EarnedThenClosed"
                                                                                               : "ClosedThenEarned";
                         });

// Listens to the second network beside the service. Ready and error news is dropped, because it
// follows the network's own loading and would mix with the start and finish entries that the test
// compares exactly.
class PlacementProbe : public ads::PlacementListener {
 public:
  Probe probe;
  void OnPlacementReady(const std::string&) override {}
  void OnPlacementError(const std::string&) override {}
  void OnPlacementStart(const std::string& id) override { probe.Add("start " + id); }
  void OnPlacementFinish(const std::string& id, ads::ShowResult r) override {
    probe.Add("finish " + id + " " + ads::ResultName(r));
  }
};

struct PlacementCase {
  const char* what;
  bool rewarded;  // shown through ShowRewardedAD, else ShowIntertitial
  bool toTheEnd;
  // The exact text PlacementProbe builds: the word finish, the placement id, then the result's
  // name.
  const char* finish;
  int coins;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class PlacementShows : public AdFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementShows, OnlyTheRewardedPlacementFinishedPays) {
  const PlacementCase& c = GetParam();
  // With the first network offline its interstitial cannot load, so ShowIntertitial falls through
  // to the second network's video placement.
  units().conditions.online.store(false);  // the second network's ads only
  auto listener = std::make_shared<PlacementProbe>();
  placements().AddListener(listener);
  AdManager& m = Start();
  ASSERT_TRUE(RunUntil([&] { return placements().IsReady("video") && placements().IsReady("rewardedVideo"); }));
  CommonInfo::rewardCategory = RewardCategory::Coins;
  c.rewarded ? m.ShowRewardedAD() : m.ShowIntertitial();
  const std::string id = c.rewarded ? "rewardedVideo" : "video";
  ASSERT_EQ(screen().showingKind(), id);
  if (c.toTheEnd) {
    WatchToTheEnd();
  } else {
    // Closes as soon as the button allows it, without waiting for the ad to complete as
    // WatchToTheEnd does. That makes the result skipped and not finished.
    ASSERT_TRUE(RunUntil([&] { return screen().closeAvailable(); }));
    PressClose();
    Run(3);
  }
  EXPECT_EQ(listener->probe.Names(), (std::vector<std::string>{"start " + id, std::string(c.finish)}));
  for (auto& e : listener->probe.events) EXPECT_EQ(e.second, placements().threadId());
  EXPECT_EQ(Stored(CommonInfo::COINS), c.coins);
  ASSERT_TRUE(RunUntil([&] { return placements().IsReady(id); })) << "the network fills it again by itself";
}

// Only the first row pays. The watched interstitial also ends as finished, which shows that the
// placement id counts as well as the result.
INSTANTIATE_TEST_SUITE_P(
    Results, PlacementShows,
    ::testing::Values(PlacementCase{"RewardedWatched", true, true, "finish rewardedVideo finished", 1000},
                      PlacementCase{"RewardedClosedEarly", true, false, "finish rewardedVideo skipped", -1},
                      PlacementCase{"InterstitialWatched", false, true, "finish video finished", -1},
                      PlacementCase{"InterstitialSkipped", false, false, "finish video skipped", -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdFixture, ARewardedAdClosedEarlyPaysNothingKeepsTheRequestPendingAndReloads) {
  placements().conditions.online.store(false);
  AdManager& m = Start();
  ASSERT_TRUE(RunUntil([&] { return m.rewardedAd->IsLoaded(); }));
  m.rewardedInterstitialAd = nullptr;
  CommonInfo::rewardCategory = RewardCategory::Medkits;
  m.ShowRewardedAD();
  ASSERT_EQ(screen().showingKind(), "rewarded");
  // One second at 60 frames a second: the close button must be active by then, which PressClose
  // asserts, but the ad must not have completed.
  Run(60);
  PressClose();
  // Twelve more seconds, so that a reward still timed to the ad's full length would show up as a
  // stored medkit count.
  Run(60 * 12);  // long past the ad's end
  EXPECT_FALSE(screen().showing());
  EXPECT_EQ(Stored(CommonInfo::MEDKITS_COUNT), -1);
  EXPECT_EQ(CommonInfo::rewardCategory, RewardCategory::Medkits) << "pending until the next request overwrites it";
  EXPECT_EQ(units().Find("rewarded")->loads.load(), 2);
  EXPECT_TRUE(m.rewardedAd->IsLoaded());
}

TEST_F(AdFixture, ServiceGoneBeforeItsNewsArrivesIsSafe) {
  AdManager& m = Start();
  LoadEverything();
  CommonInfo::rewardCategory = RewardCategory::Coins;
  m.ShowRewardedAD();
  // The ad is watched to completion so that a reward is really due. Otherwise the missing payment
  // at the end would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return screen().completed(); }));
  PressClose();
  // Destroyed straight after the close press with no frame in between, so the network's news is
  // still on its way. The frames that follow let it arrive with the service gone.
  rt.Destroy(&m.gameObject());
  Run(5);
  EXPECT_EQ(AdManager::instance.Get(), nullptr);
  EXPECT_EQ(Stored(CommonInfo::COINS), -1) << "nobody left to pay";
}

}  // namespace
