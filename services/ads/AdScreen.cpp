// The ad canvas: banners at their corners and the full-screen ad with its countdown and
// close button.
#include "services/ads/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"

namespace ads {
namespace {

constexpr glm::vec4 kShade{0.02f, 0.02f, 0.04f, 0.96f};
constexpr glm::vec4 kCreative{0.13f, 0.36f, 0.62f, 1.f};
constexpr glm::vec4 kBannerBack{0.95f, 0.95f, 0.93f, 1.f};
constexpr glm::vec4 kBannerInk{0.10f, 0.12f, 0.16f, 1.f};
constexpr glm::vec4 kBadge{0.99f, 0.80f, 0.18f, 1.f};
constexpr glm::vec4 kCloseBack{0.92f, 0.92f, 0.92f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

glm::vec2 CornerPoint(AdPosition p) {
  switch (p) {
    case AdPosition::TopLeft: return {0.f, 1.f};
    case AdPosition::TopRight: return {1.f, 1.f};
    case AdPosition::BottomLeft: return {0.f, 0.f};
    case AdPosition::BottomRight: return {1.f, 0.f};
  }
  return {0.f, 0.f};
}

bk::GameObject* Label(bk::Runtime& rt, bk::Handle<bk::Text>* out, std::string name, bk::GameObject* parent,
                      glm::vec2 pos, glm::vec2 size, int fontSize, glm::vec4 color, bk::Anchors anchors = {},
                      bk::TextAnchor align = bk::TextAnchor::MiddleCenter) {
  bk::Text* t = bk::MakeText(rt, std::move(name), parent, pos, size, "", fontSize, align, anchors);
  t->color = color;
  t->raycastTarget = false;
  if (out) *out = t;
  return &t->gameObject();
}

bk::GameObject* TestBadge(bk::Runtime& rt, bk::GameObject* parent, glm::vec2 size, int fontSize) {
  bk::Image* badge = bk::MakeImage(rt, "testLabel", parent, {0.f, 0.f}, size, kBadge, 0, bk::Anchors::At({0.f, 1.f}));
  badge->raycastTarget = false;
  bk::Handle<bk::Text> text;
  Label(rt, &text, "Text", &badge->gameObject(), {0.f, 0.f}, {0.f, 0.f}, fontSize, kBannerInk, bk::Anchors::Stretch());
  text->text = "Test Ad";
  text->bold = true;
  return &badge->gameObject();
}

}  // namespace

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
  }
  return "?";
}

AdScreen::AdScreen(bk::Runtime& runtime) : rt_(runtime) {
  // In the time-scale phase: the ad holds the game paused before the frame's clocks are set.
  runtime.JoinPhase(bk::FramePhase::TimeScale, [this] { Tick(bk::Time::kStep); });
}

bk::GameObject* AdScreen::Root() {
  if (bk::GameObject* root = root_.Get()) return root;
  bk::Runtime::BuildScope scope(rt_);
  bk::GameObject* root = bk::MakeCanvas(rt_, "AdScreen", nullptr, kSortingOrder);
  rt_.DontDestroyOnLoad(root);
  root_ = root;
  // A fresh canvas: whatever it held before is gone with it.
  for (Banner& b : banners_) b.object = nullptr;
  panel_ = nullptr;
  BuildFullScreen(root);
  return root;
}

// --- banners ---

int AdScreen::AddBanner(AdPosition position) {
  bk::GameObject* root = Root();
  bk::Runtime::BuildScope scope(rt_);
  const int index = static_cast<int>(banners_.size());
  // Under the full-screen panel, which is the canvas's last child and so drawn over them.
  bk::Image* back = bk::MakeImage(rt_, "banner" + std::to_string(index), root, {0.f, 0.f},
                                  {kBannerWidth, kBannerHeight}, kBannerBack, 0, bk::Anchors::At(CornerPoint(position)));
  // A banner has no landing page in this build: taps go through to the game.
  back->raycastTarget = false;
  bk::GameObject* o = &back->gameObject();
  bk::Image* art = bk::MakeImage(rt_, "creative", o, {0.f, 2.f}, {kBannerWidth - 24.f, 150.f}, kCreative);
  art->raycastTarget = false;
  Banner b{position, o, nullptr, nullptr, false};
  Label(rt_, &b.headline, "headline", &art->gameObject(), {0.f, 0.f}, {0.f, 0.f}, 30, kWhite, bk::Anchors::Stretch());
  bk::Handle<bk::Text> sub;
  Label(rt_, &sub, "size", o, {0.f, 24.f}, {kBannerWidth - 24.f, 40.f}, 20, kBannerInk, bk::Anchors::At({0.5f, 0.f}));
  sub->text = "Ad  ·  300 × 250";
  b.testLabel = TestBadge(rt_, o, {110.f, 34.f}, 20);
  o->SetActive(false);
  banners_.push_back(b);
  // Keep the full-screen panel last among the canvas's children.
  if (bk::GameObject* panel = panel_.Get()) panel->SetAsLastSibling();
  return index;
}

void AdScreen::SetBanner(int banner, bool onScreen, const std::string& headline, bool test) {
  if (banner < 0 || banner >= static_cast<int>(banners_.size())) return;
  Banner& b = banners_[static_cast<size_t>(banner)];
  if (bk::Text* t = b.headline.Get(); t && t->text != headline) t->text = headline;
  if (bk::GameObject* badge = b.testLabel.Get(); badge && badge->activeSelf() != test) badge->SetActive(test);
  if (b.onScreen == onScreen) return;
  b.onScreen = onScreen;
  if (bk::GameObject* o = b.object.Get()) o->SetActive(onScreen);
}

bool AdScreen::BannerOnScreen(int banner) const {
  if (banner < 0 || banner >= static_cast<int>(banners_.size())) return false;
  const Banner& b = banners_[static_cast<size_t>(banner)];
  const bk::GameObject* o = b.object.Get();
  return o && o->activeInHierarchy();
}

bool AdScreen::CornerOnScreen(AdPosition position) const {
  for (size_t i = 0; i < banners_.size(); ++i)
    if (banners_[i].position == position && BannerOnScreen(static_cast<int>(i))) return true;
  return false;
}

// --- the full-screen ad ---

void AdScreen::BuildFullScreen(bk::GameObject* root) {
  // The shade covers the screen and takes every press, so nothing under the ad can be used.
  bk::Image* shade = bk::MakeImage(rt_, "fullScreenAd", root, {0.f, 0.f}, {0.f, 0.f}, kShade, 0, bk::Anchors::Stretch());
  bk::GameObject* panel = &shade->gameObject();
  panel_ = panel;
  bk::Image* art = bk::MakeImage(rt_, "creative", panel, {0.f, -10.f}, {1280.f, 680.f}, kCreative);
  art->raycastTarget = false;
  Label(rt_, &headline_, "headline", &art->gameObject(), {0.f, 60.f}, {1200.f, 160.f}, 84, kWhite);
  headline_->bold = true;
  Label(rt_, &status_, "status", &art->gameObject(), {0.f, -140.f}, {1200.f, 90.f}, 48, kBadge);
  // How far the ad has played.
  bk::Image* track = bk::MakeImage(rt_, "progressTrack", panel, {0.f, -375.f}, {1280.f, 14.f}, kBannerInk);
  track->raycastTarget = false;
  bk::Image* bar = bk::MakeImage(rt_, "progress", &track->gameObject(), {0.f, 0.f}, {0.f, 0.f}, kBadge, 0,
                                 bk::Anchors::Stretch());
  bar->raycastTarget = false;
  bar->type = bk::ImageType::Filled;
  bar->fillMethod = bk::FillMethod::Horizontal;
  bar->SetFillAmount(0.f);
  progress_ = bar;
  Label(rt_, &network_, "network", panel, {40.f, 40.f}, {900.f, 60.f}, 30, kWhite, bk::Anchors::At({0.f, 0.f}),
        bk::TextAnchor::MiddleLeft);
  Label(rt_, &countdown_, "countdown", panel, {-260.f, -40.f}, {520.f, 90.f}, 48, kWhite, bk::Anchors::At({1.f, 1.f}),
        bk::TextAnchor::MiddleRight);
  testLabel_ = TestBadge(rt_, panel, {190.f, 56.f}, 34);
  if (auto* r = testLabel_->GetComponent<bk::RectTransform>()) r->anchoredPosition = {40.f, -40.f};
  bk::Button* close = bk::MakeButton(rt_, "closeButton", panel, {-40.f, -40.f}, {200.f, 90.f}, "Close  X",
                                     bk::Anchors::At({1.f, 1.f}));
  if (auto* img = close->gameObject().GetComponent<bk::Image>()) img->color = kCloseBack;
  if (bk::GameObject* label = close->gameObject().Find("Text"))
    if (auto* t = label->GetComponent<bk::Text>()) {
      t->color = kBannerInk;
      t->bold = true;
    }
  close->onClick.AddListener([this] { Close(); });
  close_ = &close->gameObject();
  panel->SetActive(false);
}

bool AdScreen::Present(FullScreenAd ad) {
  if (showing_) return false;
  Root();
  ad_ = std::move(ad);
  showing_ = true;
  completed_ = false;
  elapsed_ = 0;
  shownSeconds_ = -1;
  // The game is paused under the ad, as a phone pauses an app behind a full-screen ad; what the
  // game asks for meanwhile (a reward resuming play, a result panel freezing it) stands when
  // the ad closes.
  rt_.Service<bk::TimeScaleOwner>().Hold(kTimeHold);
  if (bk::Text* t = headline_.Get()) t->text = ad_.headline;
  if (bk::Text* t = network_.Get()) t->text = ad_.network + "  ·  " + ad_.kind;
  if (bk::Text* t = status_.Get()) t->text = ad_.rewarded ? "Watch to the end for your reward" : "";
  if (bk::GameObject* badge = testLabel_.Get()) badge->SetActive(ad_.test);
  if (bk::GameObject* c = close_.Get()) c->SetActive(ad_.closeAfter <= 0);
  if (bk::Image* bar = progress_.Get()) bar->SetFillAmount(0.f);
  UpdateCountdown();
  if (bk::GameObject* p = panel_.Get()) p->SetActive(true);
  // Presses already under way belong to the game below, which no longer gets them.
  rt_.events().CancelAllPointers();
  return true;
}

const std::string& AdScreen::showingKind() const {
  static const std::string none;
  return showing_ ? ad_.kind : none;
}

bool AdScreen::closeAvailable() const {
  const bk::GameObject* c = close_.Get();
  return showing_ && c && c->activeInHierarchy();
}

bk::GameObject* AdScreen::closeButton() const { return close_.Get(); }

void AdScreen::UpdateCountdown() {
  const double left = std::max(0.0, ad_.length - elapsed_);
  const int seconds = static_cast<int>(std::ceil(left - 1e-9));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  bk::Text* t = countdown_.Get();
  if (!t) return;
  // The close button sits where the countdown ends.
  const bool closeUp = closeAvailable() || (ad_.closeAfter <= 0);
  std::string text;
  if (ad_.rewarded)
    text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
  else if (seconds > 0)
    text = "Ad · " + std::to_string(seconds);
  t->text = text;
  if (auto* r = t->gameObject().GetComponent<bk::RectTransform>()) r->anchoredPosition.x = closeUp ? -260.f : -40.f;
}

void AdScreen::Tick(double dt) {
  if (!showing_) return;
  if (!panel_) {
    // The canvas went with the runtime's teardown: the ad is over, unpaid.
    showing_ = false;
    rt_.Service<bk::TimeScaleOwner>().Release(kTimeHold);
    return;
  }
  // Keys and buttons held when the ad came up do not keep firing under it.
  bk::Input& input = rt_.Service<bk::Input>();
  input.ReleaseAll();
  input.SetPointerLocked(false);
  elapsed_ += dt;
  if (!closeAvailable() && elapsed_ + 1e-9 >= ad_.closeAfter)
    if (bk::GameObject* c = close_.Get()) {
      c->SetActive(true);
      shownSeconds_ = -1;
    }
  if (!completed_ && elapsed_ + 1e-9 >= ad_.length) {
    completed_ = true;
    if (ad_.rewarded)
      if (bk::Text* t = status_.Get()) t->text = "Reward earned: close the ad to go on";
    if (ad_.onComplete) ad_.onComplete();
  }
  if (bk::Image* bar = progress_.Get()) bar->SetFillAmount(static_cast<float>(elapsed_ / std::max(ad_.length, 1e-6)));
  UpdateCountdown();
}

void AdScreen::Close() {
  if (!showing_) return;
  showing_ = false;
  rt_.Service<bk::TimeScaleOwner>().Release(kTimeHold);
  if (bk::GameObject* p = panel_.Get()) p->SetActive(false);
  FullScreenAd ad = std::move(ad_);
  ad_ = {};
  if (ad.onClose) ad.onClose(completed_);
}

}  // namespace ads
