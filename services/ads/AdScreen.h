// What the ad networks put on the screen: 300 x 250 banners at screen corners and one
// full-screen ad at a time, all on one canvas drawn over everything (kept across scene loads).
// A full-screen ad takes every pointer and key while it is up, and pauses the game under it. Main thread only; the networks
// turn what happens here into callbacks on their own threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace bk {
class Button;
class Image;
class GameObject;
class Runtime;
class Text;
}  // namespace bk

namespace ads {

enum class AdPosition { TopLeft, TopRight, BottomLeft, BottomRight };
const char* PositionName(AdPosition position);  // "top-left", ...

// One full-screen ad: how long it plays and when the player may close it, in seconds of real
// time (the game's time scale plays no part; the game is often frozen under an ad).
struct FullScreenAd {
  std::string kind;     // what it is, e.g. "interstitial", "rewarded", "rewardedVideo"
  std::string network;  // shown small in its corner
  std::string headline;
  bool test = false;      // a test ad is labelled so
  bool rewarded = false;  // counts down to its reward
  double length = 5;      // until it has played out
  double closeAfter = 3;  // until the close button appears (0: at once)
  std::function<void()> onComplete;             // played out: a rewarded ad's reward moment
  std::function<void(bool completed)> onClose;  // the player closed it
};

class AdScreen {
 public:
  static constexpr const char* kTimeHold = "full-screen ad";  // its hold with the time-scale owner

  static constexpr int kSortingOrder = 10000;  // over every game canvas
  static constexpr float kBannerWidth = 300.f;  // canvas units, as the UI scales
  static constexpr float kBannerHeight = 250.f;

  explicit AdScreen(bk::Runtime& runtime);
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // --- banners ---
  int AddBanner(AdPosition position);
  // On screen only while both wanted and filled (a shown banner appears when its ad arrives).
  void SetBanner(int banner, bool onScreen, const std::string& headline, bool test);
  bool BannerOnScreen(int banner) const;
  // Whether any banner at that corner is on screen.
  bool CornerOnScreen(AdPosition position) const;

  // --- the full-screen ad ---
  // False (and nothing shown) while another full-screen ad is up.
  bool Present(FullScreenAd ad);
  bool showing() const { return showing_; }
  const std::string& showingKind() const;
  bool completed() const { return completed_; }
  bool rewarded() const { return showing_ && ad_.rewarded; }
  bool closeAvailable() const;
  double elapsed() const { return elapsed_; }
  // The close button's object, for tests and scripts that press it as a player would.
  bk::GameObject* closeButton() const;
  // What the close button does.
  void Close();

  // Per frame (real time): the countdown, the close button, the completion.
  void Tick(double unscaledDelta);

 private:
  struct Banner {
    AdPosition position;
    bk::Handle<bk::GameObject> object;
    bk::Handle<bk::Text> headline;
    bk::Handle<bk::GameObject> testLabel;
    bool onScreen = false;
  };
  bk::GameObject* Root();
  void BuildFullScreen(bk::GameObject* root);
  void UpdateCountdown();

  bk::Runtime& rt_;
  bk::Handle<bk::GameObject> root_;
  std::vector<Banner> banners_;
  bk::Handle<bk::GameObject> panel_;
  bk::Handle<bk::Text> headline_, network_, countdown_, status_;
  bk::Handle<bk::GameObject> testLabel_, close_;
  bk::Handle<bk::Image> progress_;
  FullScreenAd ad_;
  bool showing_ = false;
  bool completed_ = false;
  double elapsed_ = 0;
  int shownSeconds_ = -1;
};

}  // namespace ads
