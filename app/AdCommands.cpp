// Ad commands: `ads online|offline|fill-all`, `ad-order`, `wait-ad-loaded`, `ad-finish`,
// `ad-close-early`, `ad-dismiss`, `expect-ad-showing`, `expect-banner`, `expect-ad-loads` and
// `print-ads` (docs/playscript.md).
#include "app/AdCommands.h"

#include <ostream>

#include "app/Driver.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/hud/UiManager.h"
#include "services/ads/AdScreen.h"
#include "services/ads/PlacementNetwork.h"
#include "services/ads/UnitNetwork.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

constexpr double kLoadTimeout = 20;  // seconds of unscaled time: a few loads' worth
constexpr int kPointer = 0;          // the mouse, as the built-in click uses
constexpr int kNewsFrames = 6;       // a tenth of a second

// The list is captured by value because the validator outlives the call that builds it. Index 0 of
// the arguments is the command's own word, so `i` counts from 1 for what the script typed. A
// missing argument passes, which lets one validator serve optional words; the counts given to
// Register enforce the required ones.
Driver::Validator WordAt(size_t i, std::vector<std::string> words) {
  return [i, words](const Args& a) -> std::string {
    if (a.size() <= i) return {};
    for (const auto& w : words)
      if (a[i] == w) return {};
    std::string list;
    // The separator goes in before a word once the list has something in it, so first and second
    // read as first|second in the message.
    for (const auto& w : words) list += (list.empty() ? "" : "|") + w;
    return "'" + a[i] + "' is not one of " + list;
  };
}

// The fallback stands when the script left the argument out. A script's own value has already been
// through the command's validator, so the result of IsDuration is not looked at here.
double DurationOr(const Args& a, size_t i, double fallback) {
  double v = fallback;
  if (a.size() > i) Driver::IsDuration(a[i], &v);
  return v;
}

// The formats a script can name: the first network's, then the second's placements.
const ads::FormatSlot* FindFormat(Runtime& rt, const std::string& name) {
  // The first network is asked first, so a name known to both means its slot. Null covers both an
  // unknown name and a network that is not running, and callers have to word their messages for
  // either case.
  if (auto* units = rt.FindService<ads::UnitNetwork>())
    if (const ads::FormatSlot* s = units->Find(name)) return s;
  if (auto* placements = rt.FindService<ads::PlacementNetwork>())
    if (const ads::FormatSlot* s = placements->Find(name)) return s;
  return nullptr;
}

const char* kNoService = "no ad service: the game starts it in the \"Splash\" scene";

// Whether the game can use that format now (its own news of a load arrives a frame after the
// network's).
bool GameSeesLoaded(Runtime& rt, const std::string& format) {
  // Until the manager exists the game can use no format, whatever the networks have loaded, so
  // this test comes before the slots are read.
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return false;
  // These names ask the game's own objects. A format without a case here falls through to the
  // network's slot state at the end.
  if (format == "reward") return ads->IsRewardReady();
  if (format == "rewarded-interstitial") return ads->rewardedInterstitialAd != nullptr;
  if (format == "banners") {
    // Banners count as loaded together: one that is missing, or whose slot is in another state,
    // makes the whole answer false. Two loaded out of three is still not ready.
    for (auto* b : {ads->loadingBanner1.get(), ads->loadingBanner2.get(), ads->normalPanelBanner.get()})
      if (!b || b->slot().state.load() != ads::FormatState::Loaded) return false;
    return true;
  }
  const ads::FormatSlot* slot = FindFormat(rt, format);
  return slot && slot->state.load() == ads::FormatState::Loaded;
}

// Presses the ad's close button as a player would, through the event system.
Result PressClose(Driver& d, ads::AdScreen& screen) {
  // The button must be active in the hierarchy, not merely exist, since the close button can
  // appear later than the ad does.
  GameObject* close = screen.closeButton();
  auto* rect = close ? close->GetComponent<RectTransform>() : nullptr;
  if (!rect || !close->activeInHierarchy()) return Result::Fail("the ad's close button is not on screen");
  const glm::vec2 at = rect->ScreenRect().center();
  // Down and up land on the same point with no frame run between them, so the pair is a click and
  // not a drag.
  d.runtime().events().PointerDown(kPointer, at);
  d.runtime().events().PointerUp(kPointer, at);
  // Read straight after the release, without running a frame: the button's handler has to take the
  // ad down during the press itself for this to pass.
  if (screen.showing()) return Result::Fail("pressing the ad's close button did not close it");
  return Result::Pass();
}

// Null when the service is not there, so callers test the pointer before asking whether an ad is
// showing.
ads::AdScreen* Screen(Runtime& rt) { return rt.FindService<ads::AdScreen>(); }

// The handlers look the networks up when a command runs, not at registration, because the game
// starts the ad service later, in one of its scenes. They change the conditions the networks work
// under and wait for loads; they do not touch an ad on screen.
void RegisterConditions(Driver& driver) {
  driver.Register({"ads", "ads online|offline|fill-all [first|second]", 1, 2,
                   [](const Args& a) {
                     // The second word is looked at once the first is known to be good, so the
                     // script's author gets the leftmost mistake.
                     std::string e = WordAt(1, {"online", "offline", "fill-all"})(a);
                     return e.empty() ? WordAt(2, {"first", "second"})(a) : e;
                   },
                   [](Driver& d, const Args& a) {
                     // With no network named both flags are true. `ads offline second` gives first
                     // false and second true, so the first network keeps its condition.
                     const bool first = a.size() < 3 || a[2] == "first";
                     const bool second = a.size() < 3 || a[2] == "second";
                     auto& units = d.runtime().Service<ads::UnitNetwork>();
                     auto& placements = d.runtime().Service<ads::PlacementNetwork>();
                     if (a[1] == "fill-all") {
                       if (first) units.FillAll();
                       if (second) placements.FillAll();
                     } else {
                       // The validator leaves only online and offline for this branch, so the
                       // comparison is itself the value to store: offline stores false.
                       if (first) units.conditions.online.store(a[1] == "online");
                       if (second) placements.conditions.online.store(a[1] == "online");
                     }
                     return Result::Pass();
                   }});

  driver.Register({"ad-order", "ad-order earned-first|closed-first", 1, 1,
                   WordAt(1, {"earned-first", "closed-first"}), [](Driver& d, const Args& a) {
                     // The order is set on the first network alone; the second has no part in this
                     // command.
                     d.runtime().Service<ads::UnitNetwork>().rewardOrder.store(
                         a[1] == "earned-first" ? ads::UnitNetwork::RewardOrder::EarnedThenClosed
                                                : ads::UnitNetwork::RewardOrder::ClosedThenEarned);
                     return Result::Pass();
                   }});

  driver.Register({"wait-ad-loaded", "wait-ad-loaded FORMAT [TIMEOUT]", 1, 2,
                   [](const Args& a) {
                     std::string e = WordAt(1, {"interstitial", "rewarded", "rewarded-interstitial", "banners", "video",
                                                "rewardedVideo", "reward"})(a);
                     // The timeout is optional, so it is checked only when given, and after the
                     // format word has passed.
                     return e.empty() && a.size() > 2 ? Driver::CheckDuration(a[2]) : e;
                   },
                   [](Driver& d, const Args& a) {
                     const double timeout = DurationOr(a, 2, kLoadTimeout);
                     // The wait is on what the game can use rather than on the network's slot, so
                     // a script that goes on to press a button does not run ahead of the game.
                     if (d.RunUntil([&] { return GameSeesLoaded(d.runtime(), a[1]); }, timeout)) return Result::Pass();
                     // A missing manager is reported before the slot is looked up, as it explains
                     // the failure better than a slot's status would.
                     if (!AdManager::instance) return Result::Fail(kNoService);
                     // This status is the network's view, while the wait was on the game's, so the
                     // two can differ in the message.
                     const ads::FormatSlot* slot = FindFormat(d.runtime(), a[1]);
                     return Result::Fail("expected " + a[1] + " loaded within " + std::to_string(timeout) + " s, found " +
                                         (slot ? slot->StatusLine() : std::string("no such format")));
                   },
                   true});
}

void RegisterPlayerActions(Driver& driver) {
  driver.Register({"ad-finish", "ad-finish", 0, 0, nullptr, [](Driver& d, const Args&) {
                     // An ad must already be up: the command does not wait for one to appear, so a
                     // script that forgot to open it fails at once.
                     ads::AdScreen* screen = Screen(d.runtime());
                     if (!screen || !screen->showing()) return Result::Fail("no full-screen ad is showing");
                     // Watch it to the end in real time, then close it.
                     d.RunUntil([&] { return screen->completed() && screen->closeAvailable(); },
                                ads::UnitNetwork::kRewardedLength + 2);
                     // RunUntil's answer is dropped because its two conditions fail differently:
                     // an unfinished ad is reported here, and a finished one without a close
                     // button is reported by PressClose.
                     if (!screen->completed()) return Result::Fail("the ad did not play out");
                     return PressClose(d, *screen);
                   }});

  driver.Register({"ad-close-early", "ad-close-early", 0, 0, nullptr, [](Driver& d, const Args&) {
                     ads::AdScreen* screen = Screen(d.runtime());
                     if (!screen || !screen->showing()) return Result::Fail("no full-screen ad is showing");
                     // As soon as the close button is there (at once on a rewarded ad).
                     d.RunUntil([&] { return screen->closeAvailable(); }, ads::UnitNetwork::kRewardedLength);
                     // An ad whose close button comes only at its end cannot be closed early.
                     // Failing here keeps a script from taking a full viewing for an early close.
                     if (screen->completed()) return Result::Fail("the ad played out before it could be closed");
                     return PressClose(d, *screen);
                   }});

  driver.Register({"ad-dismiss", "ad-dismiss", 0, 0, nullptr, [](Driver& d, const Args&) {
                     ads::AdScreen* screen = Screen(d.runtime());
                     // No ad is a pass here, unlike in the two commands above, so a script can
                     // dismiss whatever may be up without knowing whether there is anything.
                     if (!screen || !screen->showing()) return Result::Pass();
                     // Only the close button is waited for, not the end of the ad, so a rewarded
                     // ad may be closed before it has played out.
                     d.RunUntil([&] { return screen->closeAvailable(); }, ads::UnitNetwork::kRewardedLength + 2);
                     return PressClose(d, *screen);
                   }});
}

void RegisterChecks(Driver& driver) {
  driver.Register({"expect-ad-showing", "expect-ad-showing KIND|none", 1, 1, nullptr,
                   [](Driver& d, const Args& a) {
                     ads::AdScreen* screen = Screen(d.runtime());
                     // Having no ad screen service reads as none, so `expect-ad-showing none`
                     // passes before the ad service has started. There is no validator for the
                     // kind, and a misspelt one shows up as a mismatch.
                     const std::string now = screen && screen->showing() ? screen->showingKind() : "none";
                     if (now == a[1]) return Result::Pass();
                     return Result::Fail("expected full-screen ad " + a[1] + ", found " + now);
                   },
                   true});

  driver.Register({"expect-banner", "expect-banner top-left|top-right|bottom-right shown|hidden", 2, 2,
                   [](const Args& a) {
                     std::string e = WordAt(1, {"top-left", "top-right", "bottom-left", "bottom-right"})(a);
                     return e.empty() ? WordAt(2, {"shown", "hidden"})(a) : e;
                   },
                   [](Driver& d, const Args& a) {
                     ads::AdScreen* screen = Screen(d.runtime());
                     // Stays false without an ad screen, so `hidden` passes then and `shown`
                     // fails.
                     bool shown = false;
                     for (auto p : {ads::AdPosition::TopLeft, ads::AdPosition::TopRight, ads::AdPosition::BottomLeft,
                                    ads::AdPosition::BottomRight})
                       if (a[1] == ads::PositionName(p)) shown = screen && screen->CornerOnScreen(p);
                     // Both sides are truth values, so one test serves both words: a hidden banner
                     // gives false, and `hidden` makes the right side false too.
                     if (shown == (a[2] == "shown")) return Result::Pass();
                     return Result::Fail("expected the " + a[1] + " banner " + a[2] + ", found it " +
                                         (shown ? "shown" : "hidden"));
                   },
                   true});

  driver.Register({"expect-ad-loads", "expect-ad-loads FORMAT LOADS [FAILURES]", 2, 3,
                   [](const Args& a) -> std::string {
                     // Starts at the counts, after the format's name. The name is left to the run,
                     // because the formats belong to services that may not exist when the script
                     // is checked.
                     for (size_t i = 2; i < a.size(); ++i)
                       if (!Driver::IsInt(a[i])) return "'" + a[i] + "' is not a whole number";
                     return {};
                   },
                   [](Driver& d, const Args& a) {
                     const ads::FormatSlot* slot = FindFormat(d.runtime(), a[1]);
                     if (!slot) return Result::Fail("no ad format " + a[1] + " (" + kNoService + ")");
                     // The -1 marks failures as not asked about, so the short form of the command
                     // compares loads alone.
                     long long loads = 0, failures = -1;
                     Driver::IsInt(a[2], &loads);
                     if (a.size() > 3) Driver::IsInt(a[3], &failures);
                     // Counts must match exactly: with LOADS 2, a third load fails the check just
                     // as a single one does.
                     if (slot->loads.load() == loads && (failures < 0 || slot->failures.load() == failures))
                       return Result::Pass();
                     return Result::Fail("expected " + a[1] + " loads " + a[2] + (a.size() > 3 ? " failures " + a[3] : "") +
                                         ", found " + slot->StatusLine());
                   },
                   true});

  driver.Register({"print-ads", "print-ads", 0, 0, nullptr, [](Driver& d, const Args&) {
                     // A network that is not running prints nothing, and the command still passes.
                     if (auto* units = d.runtime().FindService<ads::UnitNetwork>())
                       for (const auto& s : units->Formats()) d.out() << "ads: " << s->StatusLine() << "\n";
                     if (auto* placements = d.runtime().FindService<ads::PlacementNetwork>())
                       for (const auto& s : placements->Formats()) d.out() << "ads: " << s->StatusLine() << "\n";
                     return Result::Pass();
                   }});
}

}  // namespace

// True tells the pilot's loop to skip steering and its own frame for this turn. Frames needed for
// the ad are run in here, and the next call picks up whatever is on screen by then.
bool PlayerHandlesAds(Driver& d) {
  Runtime& rt = d.runtime();
  if (ads::AdScreen* screen = Screen(rt); screen && screen->showing()) {
    // A rewarded ad offers its close button from the start, so the button alone is not enough: it
    // must also have played out. Other ads go as soon as they can be closed.
    if (screen->closeAvailable() && (screen->completed() || !screen->rewarded())) {
      // The result is dropped: if the ad is still up after the press, the next call finds it
      // showing and tries again.
      PressClose(d, *screen);
      // A moment for the network's news to reach the game, as a player's eye would take.
      d.RunFrames(kNewsFrames);
    } else
      d.RunFrames(1);
    return true;
  }
  UiManager* hud = UiManager::instance.Get();
  GameObject* offer = hud ? hud->revivePanel.Get() : nullptr;
  // No frame has been run on this path, so the caller goes on to steer and run its own.
  if (!offer || !offer->activeInHierarchy()) return false;
  // The offer's buttons, pressed as a player would.
  std::function<GameObject*(GameObject*, const std::string&)> under = [&](GameObject* at, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. The search is a std::function so that it can call itself by name.
    for (GameObject* c : at->children()) {
      if (c->name == name) return c;
      if (GameObject* found = under(c, name)) return found;
    }
    // The cast keeps the lambda's deduced return type the same as in the returns above; a bare
    // nullptr would have a type of its own and not compile.
    return static_cast<GameObject*>(nullptr);
  };
  auto press = [&](const char* name) {
    GameObject* o = under(offer, name);
    // A button that is not found is passed over silently; the checks after the presses decide what
    // happens next.
    if (auto* rect = o ? o->GetComponent<RectTransform>() : nullptr) {
      const glm::vec2 at = rect->ScreenRect().center();
      rt.events().PointerDown(kPointer, at);
      rt.events().PointerUp(kPointer, at);
    }
  };
  press("ReviveButtonClick");
  // Asked again after the press, since the ad screen found at the top was in scope for that branch
  // only. An ad has to come up during the press to count; otherwise the offer is declined at once.
  ads::AdScreen* screen = Screen(rt);
  if (!screen || !screen->showing()) press("CloseRevivePanel");  // nothing could be shown
  // If neither press changed anything, a frame is run so that game time moves on before the caller
  // tries again. With an ad up or the offer gone, the next turn deals with it.
  if (offer->activeInHierarchy() && !(screen && screen->showing())) d.RunFrames(1);
  return true;
}

void RegisterAdCommands(Driver& driver) {
  RegisterConditions(driver);
  RegisterPlayerActions(driver);
  RegisterChecks(driver);
}

}  // namespace bk
