// Hiding friends who stand in the camera.
#include "game/hud/FriendlyFade.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcRegistry.h"

namespace {
constexpr float kBodyHeight = 2.f;  // units above a bot's feet that its body reaches

void CollectRenderers(bk::GameObject& o, std::vector<bk::Handle<bk::MeshRenderer>>& out) {
  // Taking only enabled renderers means ShowAll() never switches on one that something else had
  // turned off.
  if (auto* r = o.GetComponent<bk::MeshRenderer>(); r && r->enabled()) out.emplace_back(r);
  for (bk::GameObject* c : o.children()) CollectRenderers(*c, out);
}
}  // namespace

void FriendlyFade::ShowAll() {
  for (auto& h : hidden_)
    if (bk::MeshRenderer* r = h.Get()) r->SetEnabled(true);
  hidden_.clear();
}

void FriendlyFade::OnDisable() { ShowAll(); }

void FriendlyFade::LateUpdate() {
  // Each frame starts from everything shown and decides afresh, so a friend who stepped away
  // reappears. It also has to precede the collecting, which skips disabled renderers.
  ShowAll();
  const bk::Transform* cam = camera.Get();
  if (!cam) return;
  const glm::vec3 eye = cam->position();
  for (const auto& h : runtime().Service<kit::NpcRegistry>().Npcs()) {
    kit::NpcAi* npc = h.Get();
    if (!npc || npc->faction != kit::kFactionPlayer || !npc->gameObject().activeInHierarchy()) continue;
    const glm::vec3 feet = npc->FootPosition();
    const float flat = std::hypot(eye.x - feet.x, eye.z - feet.z);
    // With feet at height 0, a camera between -0.2 and 2 counts as inside the body; one on a floor
    // above does not, however close it is along the ground.
    if (flat < range && eye.y > feet.y - 0.2f && eye.y < feet.y + kBodyHeight) CollectRenderers(npc->gameObject(), hidden_);
  }
  for (auto& r : hidden_) r.Get()->SetEnabled(false);
}
