// Damage flash, attacker markers and the low-health pulse.
#include "game/hud/DamageFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "kit/KitMath.h"
#include "kit/combat/Damage.h"
#include "kit/player/PlayerController.h"

namespace {

constexpr char kVignette[] = "hud/vignette";
constexpr char kHitArrow[] = "hud/hit_arrow";
constexpr glm::vec4 kRed{0.85f, 0.05f, 0.04f, 1.f};
constexpr int kMarkers = 4;
constexpr float kFlashFade = 1.4f;  // flash units per second (real time)
constexpr float kPi = 3.14159265f;
constexpr float kSideFade = 1.2f;   // lean units per second back to the middle

// How red the vignette is at `r` from its middle (1: the middle of an edge): clear out to
// half way, then a smooth rise to full at the rim.
float VignetteAlpha(float r) {
  const float t = std::clamp((r - 0.5f) / 0.5f, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Clear in the middle, deepening smoothly towards the rim: one radial ramp with no corner or
// band of its own, so stretched over any screen it reads as a soft ellipse. Drawn into the
// canvas pixel by pixel.
void Vignette(bk::SpriteCanvas& c) {
  const int n = c.width();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.f - 1.f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.f - 1.f;
      const float a = VignetteAlpha(std::sqrt(u * u + v * v));
      c.FillRect({static_cast<float>(x), static_cast<float>(y)}, {static_cast<float>(x + 1), static_cast<float>(y + 1)},
                 glm::vec4(1.f, 1.f, 1.f, a));
    }
}

// A broad chevron pointing up.
void HitArrow(bk::SpriteCanvas& c) {
  c.FillPolygon({{64, 8}, {120, 92}, {64, 70}, {8, 92}}, glm::vec4(1.f));
}

}  // namespace

void DamageFeedback::Awake() {
  auto& recipes = runtime().Service<bk::SpriteRecipes>();
  recipes.Add(kVignette, 128, Vignette);
  recipes.Add(kHitArrow, 128, HitArrow);
  bk::Image* edges = bk::MakeImage(runtime(), "damageEdges", &gameObject(), {0, 0}, {0, 0}, kRed,
                                   bk::StandardSprite(runtime(), kVignette), bk::Anchors::Stretch());
  edges->raycastTarget = false;
  edges->gameObject().SetActive(false);
  edges_ = edges;
  const bk::SpriteId arrow = bk::StandardSprite(runtime(), kHitArrow);
  for (int i = 0; i < kMarkers; ++i) {
    bk::Image* img = bk::MakeImage(runtime(), "hitDirection" + std::to_string(i), &gameObject(), {0, 0}, {120, 90},
                                   glm::vec4(1.f, 0.16f, 0.1f, 0.9f), arrow);
    img->raycastTarget = false;
    img->gameObject().SetActive(false);
    markers_.push_back({img, {}, glm::vec3(0.f), 0.f});
  }
}

void DamageFeedback::Start() {
  kit::PlayerController* p = player.Get();
  if (!p || subscribed_) return;
  subscribed_ = true;
  bk::Handle<DamageFeedback> self = this;
  p->onDamaged.AddListener([self](const kit::DamageInfo& info) {
    if (DamageFeedback* f = self.Get()) f->OnHit(info);
  });
}

void DamageFeedback::OnHit(const kit::DamageInfo& info) {
  if (!(info.amount > 0.f) || !std::isfinite(info.amount)) return;
  flash_ = std::min(1.f, flash_ + 0.3f + info.amount * flashPerHitPoint);
  // The water and a fall come from nowhere to point at.
  if (info.cause == kit::DamageCause::Drown || info.cause == kit::DamageCause::Fall) return;
  const bk::GameObject* attacker = info.attacker.Get();
  if (!attacker && info.attackerPosition == info.point) return;
  Marker* slot = nullptr;
  for (Marker& m : markers_)
    if (attacker && m.attacker.Get() == attacker) slot = &m;
  if (!slot)
    slot = &*std::min_element(markers_.begin(), markers_.end(),
                              [](const Marker& a, const Marker& b) { return a.life < b.life; });
  slot->attacker = info.attacker;
  slot->from = info.attackerPosition;
  slot->life = markerSeconds;
  Place(*slot);
  newestDegrees_ = 0;
  if (bk::Image* img = slot->image.Get()) newestDegrees_ = -img->rotation;
  // The red leans to the side the shot came from (screen x right, y up).
  const float a = glm::radians(newestDegrees_);
  side_ = glm::vec2(std::sin(a), std::cos(a));
  lean_ = 1.f;
}

void DamageFeedback::Place(Marker& m) {
  bk::Image* img = m.image.Get();
  kit::PlayerController* p = player.Get();
  if (!img) return;
  if (const bk::GameObject* a = m.attacker.Get()) m.from = a->transform().position();
  if (!p || m.life <= 0.f) {
    img->gameObject().SetActive(false);
    return;
  }
  const glm::vec3 to = m.from - p->transform().position();
  const float yaw = glm::radians(kit::math::YawPitchOf(p->transform().rotation()).x);
  // Into the player's frame: +ahead is the way the player faces (+Z turned by yaw).
  const float right = to.x * std::cos(yaw) - to.z * std::sin(yaw);
  const float ahead = to.x * std::sin(yaw) + to.z * std::cos(yaw);
  const float angle = (right == 0.f && ahead == 0.f) ? 0.f : bk::ExactAtan2(right, ahead);  // clockwise from ahead
  auto* r = img->gameObject().GetComponent<bk::RectTransform>();
  r->anchoredPosition = glm::vec2(std::sin(angle), std::cos(angle)) * markerRadius;
  img->rotation = -angle * 180.f / kPi;
  img->color.a = 0.95f * std::min(1.f, m.life / 0.5f);
  img->gameObject().SetActive(true);
}

float DamageFeedback::edgeAlpha() const { return std::clamp(std::max(flash_ * 0.8f, pulse_), 0.f, 1.f); }

int DamageFeedback::markersShown() const {
  int n = 0;
  for (const Marker& m : markers_)
    if (m.life > 0.f) ++n;
  return n;
}

void DamageFeedback::Update() {
  const float dt = runtime().time.unscaledDeltaTime;
  flash_ = std::max(0.f, flash_ - dt * kFlashFade);
  kit::PlayerController* p = player.Get();
  pulse_ = 0;
  if (p && !p->isDead() && p->health < lowHealth) {
    // A heartbeat: about 1.3 beats a second, stronger the lower the health.
    const float beat = 0.5f + 0.5f * std::sin(runtime().time.unscaledTime * 2.f * kPi * 1.3f);
    const float depth = 1.f - std::clamp(p->health / lowHealth, 0.f, 1.f);
    pulse_ = 0.27f + 0.15f * depth + 0.2f * beat;
  }
  lean_ = std::max(0.f, lean_ - dt * kSideFade);
  if (bk::Image* e = edges_.Get()) {
    const float a = edgeAlpha();
    e->color.a = a;
    // Leaning: the picture grows by half the screen and moves a quarter away from the
    // attacker, so its rim stays on the screen's edge on the attacker's side while the other
    // edges fall inside its clear middle (and the picture still covers the whole screen).
    if (auto* r = e->gameObject().GetComponent<bk::RectTransform>()) {
      glm::vec2 screen{1920.f, 1080.f};
      if (auto* own = gameObject().GetComponent<bk::RectTransform>()) screen = own->Size();
      r->sizeDelta = screen * (0.5f * lean_);
      r->anchoredPosition = -side_ * screen * (0.25f * lean_);
    }
    if (e->gameObject().activeSelf() != (a > 0.f)) e->gameObject().SetActive(a > 0.f);
  }
  for (Marker& m : markers_) {
    if (m.life > 0.f) m.life = std::max(0.f, m.life - dt);
    Place(m);
  }
}
