// Loot-box panel ("lootBoxPanel" with "unlockParent" and "CloseLootBox") and the weapon
// pick-up button ("weaponPickUpButton"), laid out for the 1920x1080 reference screen.
#include "content/HudLoot.h"

#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/PickupArt.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/UiManager.h"

namespace content {
namespace {

using bk::Anchors;

constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.72f};
constexpr glm::vec4 kCrate{0.3f, 0.75f, 1.f, 1.f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.f};

bk::Text* Label(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size, const char* text,
                int fontSize, glm::vec4 colour, Anchors anchors = {}) {
  bk::Text* t = bk::MakeText(rt, name, parent, pos, size, text, fontSize, bk::TextAnchor::MiddleCenter, anchors);
  t->color = colour;
  t->raycastTarget = false;
  return t;
}

// One weapon of the loot box: its shop icon over its name. The size the template is made at;
// LootBoxFit sizes the buttons for the number a player owns.
constexpr glm::vec2 kUnlockSize{150, 96};

// Sizes the loot box's weapon buttons when the panel opens: a player with a few weapons gets
// buttons for a thumb, one who owns the whole catalogue still sees all of it; and the message
// says what the box offers.
class LootBoxFit : public bk::Behaviour {
 public:
  bk::Handle<bk::GridLayoutGroup> grid;
  bk::Handle<bk::Text> message;

 protected:
  void OnEnable() override {
    bk::GridLayoutGroup* g = grid.Get();
    if (!g) return;
    std::vector<bk::GameObject*> shown;
    for (bk::GameObject* c : g->gameObject().children())
      if (c->activeSelf()) shown.push_back(c);
    const size_t n = shown.size();
    struct Tier {
      int columns;
      glm::vec2 cell, icon;
      float iconY, textHeight;
      int font;
    };
    const Tier tier = n <= 8    ? Tier{4, {290, 170}, {250, 84}, 22, 50, 30}
                      : n <= 18 ? Tier{6, {200, 120}, {180, 56}, 16, 42, 22}
                                : Tier{8, {150, 96}, {130, 40}, 18, 38, 16};
    g->columns = tier.columns;
    g->cellSize = tier.cell;
    for (bk::GameObject* c : shown) {
      if (auto* r = c->GetComponent<bk::RectTransform>()) r->sizeDelta = tier.cell;
      if (bk::GameObject* icon = c->Find("icon")) {
        auto* r = icon->GetComponent<bk::RectTransform>();
        r->sizeDelta = tier.icon;
        r->anchoredPosition = {0, tier.iconY};
      }
      if (bk::GameObject* text = c->Find("text")) {
        text->GetComponent<bk::RectTransform>()->sizeDelta.y = tier.textHeight;
        text->GetComponent<bk::Text>()->fontSize = tier.font;
      }
    }
    if (bk::Text* m = message.Get())
      m->text = n == 1 ? "the box holds your one weapon: take it into the fight"
                       : "the box holds the " + std::to_string(n) + " weapons you own: take one into the fight";
  }
};

bk::Prefab UnlockButtonPrefab() {
  return {"unlockButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            root.AddComponent<bk::RectTransform>()->sizeDelta = kUnlockSize;
            auto* bg = root.AddComponent<bk::Image>();
            bg->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
            bg->color = {0.22f, 0.26f, 0.31f, 1.f};
            root.AddComponent<bk::Button>()->targetGraphic = bg;
            bk::Image* icon = bk::MakeImage(rt, "icon", &root, {0, 18}, {130, 40}, glm::vec4(1.f));
            icon->preserveAspect = true;
            icon->raycastTarget = false;
            Label(rt, "text", &root, {0, 2}, {-10, 38}, "", 16, palette::kBone, Anchors{{0, 0}, {1, 0}, {0.5f, 0}});
          }};
}

}  // namespace

void BuildLootHud(bk::Runtime& rt, bk::GameObject* root, UiManager* hud) {
  bk::Handle<UiManager> h(hud);

  // The pick-up offer: left of and above the crosshair, clear of the thumbs and the actions.
  bk::Button* pick = bk::MakeButton(rt, "weaponPickUpButton", root, {-380, 150}, {340, 190}, "", Anchors::At({0.5f, 0.5f}));
  auto* pickBg = pick->gameObject().GetComponent<bk::Image>();
  pickBg->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
  pickBg->color = {0.06f, 0.07f, 0.09f, 0.8f};
  if (bk::GameObject* unused = pick->gameObject().Find("Text")) unused->SetActive(false);
  bk::Image* icon = bk::MakeImage(rt, "icon", &pick->gameObject(), {0, 34}, {290, 84}, glm::vec4(1.f));
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Label(rt, "text", &pick->gameObject(), {0, -30}, {320, 36}, "", 28, palette::kBone);
  bk::Image* strip = bk::MakeImage(rt, "takeStrip", &pick->gameObject(), {0, 0}, {0, 44}, kGold,
                                   bk::StandardSprite(rt, bk::sprites::kRounded), Anchors{{0, 0}, {1, 0}, {0.5f, 0}});
  strip->raycastTarget = false;
  Label(rt, "take", &strip->gameObject(), {0, 0}, {300, 44}, "PICK UP", 30, palette::kNight)->bold = true;
  pick->onClick.AddListener([h] {
    if (UiManager* u = h.Get()) u->PickUpWeaponClick();
  });
  pick->gameObject().SetActive(false);
  hud->weaponPickUpButton = &pick->gameObject();

  // The loot box's choice: every weapon the profile owns, or close and keep the box.
  bk::Image* panel = bk::MakeImage(rt, "lootBoxPanel", root, {0, 0}, {0, 0}, kDim, 0, Anchors::Stretch());
  bk::Image* box = bk::MakeImage(rt, "box", &panel->gameObject(), {0, 0}, {1320, 880}, palette::kSteel);
  bk::MakeImage(rt, "stripe", &box->gameObject(), {0, -6}, {1320, 12}, kCrate, 0, Anchors::At({0.5f, 1}))->raycastTarget = false;
  Label(rt, "title", &box->gameObject(), {0, -30}, {1200, 90}, "LOOT BOX", 68, kCrate, Anchors::At({0.5f, 1}))->bold = true;
  bk::Text* message = Label(rt, "message", &box->gameObject(), {0, -135}, {1200, 50},
                            "take one of your weapons into the fight", 36, palette::kAsh, Anchors::At({0.5f, 1}));
  // Room for the whole catalogue (38 weapons), as a player who owns every weapon sees it.
  bk::RectTransform* parent = bk::MakeRect(rt, "unlockParent", &box->gameObject(), {0, -200}, {1270, 520},
                                           Anchors::At({0.5f, 1}));
  auto* grid = parent->gameObject().AddComponent<bk::GridLayoutGroup>();
  grid->cellSize = kUnlockSize;
  grid->spacing = {10, 10};
  grid->columns = 8;
  bk::Button* close = bk::MakeButton(rt, "CloseLootBox", &box->gameObject(), {0, 60}, {360, 90}, "not now",
                                     Anchors::At({0.5f, 0}));
  if (auto* img = close->gameObject().GetComponent<bk::Image>()) {
    img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    img->color = palette::kAsh;
  }
  if (bk::GameObject* t = close->gameObject().Find("Text"))
    if (auto* text = t->GetComponent<bk::Text>()) {
      text->fontSize = 40;
      text->bold = true;
      text->color = palette::kNight;
    }
  close->onClick.AddListener([h] {
    if (UiManager* u = h.Get()) u->CloseLootBox();
  });
  auto* fit = panel->gameObject().AddComponent<LootBoxFit>();
  fit->grid = grid;
  fit->message = message;
  panel->gameObject().SetActive(false);
  hud->lootBoxPanel = &panel->gameObject();
  hud->unlockButton = UnlockButtonPrefab();
  hud->unlockParent = &parent->transform();

  hud->weapons = WeaponDropTemplates();
  hud->medkitOrGrenade = MedkitOrGrenadeDropTemplates();
}

}  // namespace content
