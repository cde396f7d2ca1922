// The shop panel's widget tree and the preview stage. While the panel is open every other
// element of the menu canvas is hidden, so the 3D stand shows through the panel's open middle.
#include "content/WeaponShop.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/MainMenuHub.h"
#include "content/Palette.h"
#include "content/RoundedButton.h"
#include "content/ShopReadout.h"
#include "content/WeaponCatalogue.h"
#include "content/WeaponModels.h"
#include "content/WeaponVariants.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/WeaponManager.h"
#include "game/frontend/WeaponRotatorZone.h"

namespace content {
namespace {

using bk::Anchors;

constexpr glm::vec4 kBar{0.05f, 0.06f, 0.08f, 0.92f};
constexpr glm::vec4 kLock{0.02f, 0.02f, 0.03f, 0.55f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.f};
constexpr glm::vec3 kStand{0.f, 0.f, 0.f};
// The stage's own layer: while the shop is open its camera sees only this, so nothing of the
// menu's turning backdrop shows behind the stand.
constexpr int kPreviewLayer = 20;  // the preview stand's top centre, world units
constexpr glm::vec2 kEntrySize{138, 103};   // a list entry, canvas units
constexpr int kEntryColumns = 6;
constexpr int kEntryRows = 7;               // rows enough for the 38 weapons of the catalogue

// The list-entry background: one dark gradient, drawn once per runtime. A coloured edge would
// read as a rarity the weapons do not have, so there is none.
std::vector<bk::SpriteId> EntryBackgrounds(bk::Runtime& rt) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  bk::SpriteId id = lib.Find("shop/entry");
  if (!id) {
    constexpr int w = 192, h = 112;
    bk::SpriteCanvas c(w, h);
    c.FillRect({0, 0}, {w, h}, {0.2f, 0.23f, 0.28f, 1}, 14);
    c.FillRect({4, 4}, {w - 4.f, h * 0.5f}, {1, 1, 1, 0.05f}, 10);
    id = lib.Add("shop/entry", w, h, c.Rgba());
  }
  return {id};
}

// The frame around the entry on show: a rounded outline the size of an entry.
bk::SpriteId SelectedFrame(bk::Runtime& rt) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  if (bk::SpriteId id = lib.Find("shop/selected")) return id;
  constexpr int w = 166, h = 106;
  bk::SpriteCanvas c(w, h);
  c.StrokeRect({2, 2}, {w - 2.f, h - 2.f}, 4.f, glm::vec4(1.f), 14);
  return lib.Add("shop/selected", w, h, c.Rgba());
}

// One list entry, in three rows that never overlap: the price tag and the padlock (while
// locked), the icon, the name on up to two lines. Background and button, "Text", "icon", and the "lock" and "pricePanel".
bk::Prefab WeaponButtonPrefab() {
  return {"weaponButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            root.AddComponent<bk::RectTransform>()->sizeDelta = kEntrySize;
            root.AddComponent<bk::Image>()->color = glm::vec4(1.f);
            root.AddComponent<bk::Button>();
            bk::Image* frame = bk::MakeImage(rt, "selected", &root, {0, 0}, {0, 0}, palette::kEmber, SelectedFrame(rt));
            frame->gameObject().GetComponent<bk::RectTransform>()->Stretch(-3, -3, -3, -3);
            frame->raycastTarget = false;
            frame->gameObject().SetActive(false);
            // Its width is the weapon's (WeaponIconWidth), at most the entry's less a margin.
            bk::Image* icon = bk::MakeImage(rt, "icon", &root, {0, 10}, {124, 27}, glm::vec4(1.f));
            icon->preserveAspect = true;
            icon->raycastTarget = false;
            // The shown name, on up to two lines, under the icon.
            bk::Text* name = bk::MakeText(rt, "Text", &root, {0, 1}, {-8, 46}, "", 20, bk::TextAnchor::MiddleCenter,
                                          Anchors{{0, 0}, {1, 0}, {0.5f, 0}});
            name->color = palette::kBone;
            name->raycastTarget = false;
            bk::Image* lock = bk::MakeImage(rt, "lock", &root, {0, 0}, {0, 0}, kLock);
            lock->gameObject().GetComponent<bk::RectTransform>()->Stretch();
            lock->raycastTarget = false;
            bk::Image* padlock = bk::MakeImage(rt, "padlock", &lock->gameObject(), {-4, -4}, {24, 24}, palette::kAsh,
                                               bk::StandardSprite(rt, "icon/lock"), Anchors::At({1, 1}));
            padlock->raycastTarget = false;
            bk::Image* price = bk::MakeImage(rt, "pricePanel", &root, {4, -4}, {90, 24}, glm::vec4(0, 0, 0, 0.75f),
                                             bk::StandardSprite(rt, bk::sprites::kRounded), Anchors::At({0, 1}));
            price->raycastTarget = false;
            bk::Image* coin = bk::MakeImage(rt, "coin", &price->gameObject(), {4, 0}, {20, 20}, kGold,
                                            bk::StandardSprite(rt, "icon/coin"), Anchors::At({0, 0.5f}));
            coin->raycastTarget = false;
            bk::Text* amount = bk::MakeText(rt, "Text", &price->gameObject(), {12, 0}, {62, 24}, "0", 17);
            amount->color = kGold;
            amount->bold = true;
            amount->raycastTarget = false;
            // Over the lock's shade: a locked weapon's name reads as clearly as an owned one's.
            name->gameObject().SetAsLastSibling();
          }};
}

bk::Button* ShopButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                       const char* label, glm::vec4 colour, Anchors anchors = {}) {
  return RoundedButton(rt, name, parent, pos, size, label, colour, 38, anchors);
}

// A category tab: its "icon" silhouette and "Text" label, both tinted by the shop.
bk::GameObject* CategoryButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, float x, const char* label,
                               bk::SpriteId icon) {
  bk::Button* b = bk::MakeButton(rt, name, parent, {x, -70}, {230, 110}, "", Anchors::At({0.5f, 1}));
  b->gameObject().GetComponent<bk::RectTransform>()->pivot = {0.5f, 0.5f};
  if (auto* img = b->gameObject().GetComponent<bk::Image>()) {
    img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    img->color = palette::kSteel;
  }
  bk::GameObject* text = b->gameObject().Find("Text");
  if (auto* r = text->GetComponent<bk::RectTransform>()) {
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0.4f};
    r->sizeDelta = {0, 0};
  }
  auto* t = text->GetComponent<bk::Text>();
  t->text = label;
  t->fontSize = 30;
  t->bold = true;
  t->raycastTarget = false;
  bk::Image* i = bk::MakeImage(rt, "icon", &b->gameObject(), {0, 18}, {170, 56}, glm::vec4(1.f), icon);
  i->preserveAspect = true;
  i->raycastTarget = false;
  return &b->gameObject();
}

// The stand the models turn on, its light and the camera that looks at it.
bk::GameObject* BuildStage(bk::Runtime& rt) {
  bk::GameObject* stage = rt.CreateObject("WeaponPreview");
  auto* look = stage->AddComponent<bk::RenderSettings>();
  look->ambientLight = {0.36f, 0.38f, 0.44f};
  look->fog = false;
  bk::GameObject* cam = rt.CreateObject("MainCamera", stage);
  cam->tag = "MainCamera";
  // Off to the side and above, so the whole stand sits in the open middle right of the list,
  // between the weapon's read-out and the select button, at 16:9 and 20:9 alike.
  cam->transform().localPosition = kStand + glm::vec3(-1.2f, 0.55f, -2.6f);
  cam->transform().SetLocalEulerAngles({14.f, 0.f, 0.f});
  auto* camera = cam->AddComponent<bk::Camera>();
  camera->fieldOfView = 60.f;
  camera->backgroundColor = {0.09f, 0.1f, 0.13f, 1.f};
  bk::GameObject* key = rt.CreateObject("keyLight", stage);
  key->transform().SetLocalEulerAngles({42.f, 35.f, 0.f});
  key->AddComponent<bk::Light>()->intensity = 1.15f;
  bk::GameObject* stand = rt.CreateObject("stand", stage);
  stand->transform().localPosition = kStand + glm::vec3(0.f, -0.45f, 0.f);
  stand->transform().localScale = {1.3f, 0.08f, 1.3f};
  stand->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, glm::vec4(0.22f, 0.24f, 0.28f, 1.f));
  bk::GameObject* rim = rt.CreateObject("standRim", stage);
  rim->transform().localPosition = kStand + glm::vec3(0.f, -0.52f, 0.f);
  rim->transform().localScale = {1.42f, 0.04f, 1.42f};
  auto* glow = rim->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Cylinder, palette::kEmber);
  glow->unlit = true;
  bk::GameObject* floor = rt.CreateObject("floor", stage);
  floor->transform().localPosition = kStand + glm::vec3(0.f, -0.62f, 0.f);
  floor->transform().localScale = {3.f, 1.f, 3.f};
  floor->AddComponent<bk::MeshRenderer>(bk::PrimitiveType::Plane, glm::vec4(0.12f, 0.13f, 0.16f, 1.f));
  return stage;
}

// Puts an object and everything under it on the preview's layer.
void OnPreviewLayer(bk::GameObject* o) {
  o->layer = kPreviewLayer;
  for (bk::GameObject* child : o->children()) OnPreviewLayer(child);
}

}  // namespace

WeaponManager* BuildWeaponShop(bk::Runtime& rt, bk::GameObject* canvas, bk::GameObject* playArea) {
  bk::Runtime::BuildScope scope(rt);
  bk::GameObject* stage = BuildStage(rt);
  bk::GameObject* models = rt.CreateObject("weaponModels", stage);
  models->transform().localPosition = kStand;

  // The catalogue with its models, icons and icon widths.
  auto weapons = std::make_shared<std::vector<WeaponInfo>>(BuildWeaponInfos());
  const auto& rows = WeaponCatalogue();
  for (size_t i = 0; i < weapons->size() && i < rows.size(); ++i) {
    WeaponInfo& w = (*weapons)[i];
    const CatalogueEntry& row = rows[i];
    bk::GameObject* model = rt.CreateObject(w.weaponName, models);
    // Turned side-on to the camera, nose to the right.
    model->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    // Every model about as long as the stand is wide, so a pistol reads as well as a rifle.
    model->transform().localScale = glm::vec3(std::min(1.25f / WeaponModelLength(row), 2.4f));
    model->AddComponent<bk::MeshRenderer>(BuildPreviewWeaponMesh(row));
    model->SetActive(false);
    w.model = model;
    w.image = WeaponIcon(rt, row);
    w.widthSizeImage = WeaponIconWidth(row);
  }

  bk::GameObject* root = &bk::MakeFullRect(rt, "WeaponManager", canvas)->gameObject();
  bk::GameObject* panel = &bk::MakeFullRect(rt, "shopPanel", root)->gameObject();

  // The drag area over the stand first, so every button drawn after it takes its own taps.
  bk::Image* zoneArea = bk::MakeImage(rt, "WeaponRotatorZone", panel, {0, 0}, {0, 0}, glm::vec4(0.f));
  zoneArea->gameObject().GetComponent<bk::RectTransform>()->Stretch(910, 170, 0, 150);
  zoneArea->gameObject().AddComponent<WeaponRotatorZone>();

  // Top bar: back, title and the five category tabs.
  bk::Image* top = bk::MakeImage(rt, "categoryBar", panel, {0, 0}, {0, 140}, kBar, 0, Anchors{{0, 1}, {1, 1}, {0.5f, 1}});
  auto sideIcon = [&](const char* name) {
    const int idx = CatalogueIndexOf(name);
    return idx >= 0 && static_cast<size_t>(idx) < weapons->size() ? (*weapons)[static_cast<size_t>(idx)].image : 0;
  };
  bk::GameObject* bar = &top->gameObject();
  bk::GameObject* pistol = CategoryButton(rt, "pistolButton", bar, -560, "PISTOL", sideIcon("Dual Pistol"));
  bk::GameObject* smg = CategoryButton(rt, "smgButton", bar, -310, "SMG", sideIcon("mp5_Gauss"));
  bk::GameObject* ar = CategoryButton(rt, "arButton", bar, -60, "AR", sideIcon("AK"));
  bk::GameObject* hmg = CategoryButton(rt, "hmgButton", bar, 190, "HMG", sideIcon("M64"));
  bk::GameObject* sniper = CategoryButton(rt, "sniperButton", bar, 440, "SNIPER", sideIcon("AWP_Dragon"));
  bk::Text* title = bk::MakeText(rt, "shopTitle", bar, {-40, -70}, {260, 80}, "ARMORY", 52, bk::TextAnchor::MiddleRight,
                                 Anchors{{1, 1}, {1, 1}, {1, 0.5f}});
  title->color = palette::kEmber;
  title->bold = true;

  // The list, left: the whole catalogue at once (the shop opens on every weapon) in rows of
  // six, under the top bar and above the bottom of a 20:9 screen's 966 units.
  const glm::vec2 gap{8, 8};
  const glm::vec2 grid{kEntryColumns * kEntrySize.x + (kEntryColumns - 1) * gap.x,
                       kEntryRows * kEntrySize.y + (kEntryRows - 1) * gap.y};
  bk::Image* list = bk::MakeImage(rt, "weaponList", panel, {20, -150}, grid + glm::vec2(16, 24), kBar, 0,
                                  Anchors::At({0, 1}));
  bk::RectTransform* content =
      bk::MakeRect(rt, "contentParent", &list->gameObject(), {0, -12}, grid, Anchors::At({0.5f, 1}));
  auto* layout = content->gameObject().AddComponent<bk::GridLayoutGroup>();
  layout->cellSize = kEntrySize;
  layout->spacing = gap;
  layout->columns = kEntryColumns;

  // The action buttons, bottom right under the stand.
  bk::Image* actions = bk::MakeImage(rt, "actions", panel, {-30, 30}, {900, 130}, glm::vec4(0.f), 0, Anchors::At({1, 0}));
  actions->raycastTarget = false;
  bk::GameObject* act = &actions->gameObject();
  bk::Button* buy = ShopButton(rt, "buyButton", act, {-170, 0}, {380, 110}, "BUY", kGold, Anchors::At({1, 0.5f}));
  bk::Button* select = ShopButton(rt, "selectButton", act, {-170, 0}, {380, 110}, "SELECT", palette::kEmber,
                                  Anchors::At({1, 0.5f}));
  bk::Button* watch = ShopButton(rt, "watchAdButton", act, {-580, 0}, {380, 110}, "watch ad", palette::kBone,
                                 Anchors::At({1, 0.5f}));
  bk::Image* video = bk::MakeImage(rt, "video", &watch->gameObject(), {40, 0}, {52, 52}, palette::kNight,
                                   bk::StandardSprite(rt, "icon/video"), Anchors::At({0, 0.5f}));
  video->raycastTarget = false;
  watch->gameObject().Find("Text")->GetComponent<bk::RectTransform>()->Stretch(100, 0, 16, 0);  // right of the icon

  // The weapon on show, its figures and the balance, over the stand.
  bk::Image* info = bk::MakeImage(rt, "weaponInfo", panel, {-30, -160}, {980, 170}, glm::vec4(0, 0, 0, 0.35f), 0,
                                  Anchors::At({1, 1}));
  info->raycastTarget = false;
  // The name and, at the right, the balance (ten digits at most) share the top row.
  bk::Text* name = bk::MakeText(rt, "weaponName", &info->gameObject(), {24, -12}, {570, 70}, "", 56,
                                bk::TextAnchor::MiddleLeft, Anchors::At({0, 1}));
  name->color = palette::kBone;
  name->bold = true;
  name->raycastTarget = false;
  // Two lines under the name, clear of the balance at the top right.
  bk::Text* figures = bk::MakeText(rt, "weaponStats", &info->gameObject(), {24, 10}, {940, 70}, "", 28,
                                   bk::TextAnchor::MiddleLeft, Anchors::At({0, 0}));
  figures->color = palette::kAsh;
  figures->raycastTarget = false;
  bk::Image* coinIcon = bk::MakeImage(rt, "coinIcon", &info->gameObject(), {-24, -24}, {46, 46}, kGold,
                                      bk::StandardSprite(rt, "icon/coin"), Anchors::At({1, 1}));
  coinIcon->raycastTarget = false;
  bk::Text* coins = bk::MakeText(rt, "coinsText", &info->gameObject(), {-82, -12}, {290, 70}, "0", 40,
                                 bk::TextAnchor::MiddleRight, Anchors::At({1, 1}));
  coins->color = kGold;
  coins->bold = true;
  coins->raycastTarget = false;

  bk::Button* close = ShopButton(rt, "CloseWeaponManager", panel, {30, -25}, {200, 90}, "back", palette::kAsh,
                                 Anchors::At({0, 1}));

  // BUY without enough coins: how many are missing, and the way to earn them. It sits over
  // the actions, clear of the list.
  bk::Image* needed = bk::MakeImage(rt, "coinsNeededPanel", panel, {-30, 170}, {900, 150}, glm::vec4(0.04f, 0.05f, 0.07f, 0.96f),
                                    bk::StandardSprite(rt, bk::sprites::kRounded), Anchors::At({1, 0}));
  bk::GameObject* neededObj = &needed->gameObject();
  bk::Image* neededCoin = bk::MakeImage(rt, "coin", neededObj, {24, 0}, {56, 56}, kGold, bk::StandardSprite(rt, "icon/coin"),
                                        Anchors::At({0, 0.5f}));
  neededCoin->raycastTarget = false;
  bk::Text* neededText = bk::MakeText(rt, "Text", neededObj, {96, 0}, {390, 120}, "", 36, bk::TextAnchor::MiddleLeft,
                                      Anchors::At({0, 0.5f}));
  neededText->color = palette::kBone;
  neededText->raycastTarget = false;
  bk::Button* getCoins = ShopButton(rt, "GetCoins", neededObj, {-130, 0}, {250, 100}, "GET COINS", kGold,
                                    Anchors::At({1, 0.5f}));
  bk::Button* dismiss = ShopButton(rt, "CloseCoinsNeeded", neededObj, {-16, 0}, {100, 100}, "OK", palette::kAsh,
                                   Anchors::At({1, 0.5f}));
  dismiss->onClick.AddListener([neededObj] { neededObj->SetActive(false); });
  neededObj->SetActive(false);

  auto* shop = root->AddComponent<WeaponManager>();
  shop->weaponPanels = {bar, &list->gameObject(), act, &close->gameObject(), &info->gameObject()};
  auto* readout = panel->AddComponent<ShopReadout>();
  readout->shop = shop;
  readout->coinsText = coins;
  readout->nameText = name;
  readout->statsText = figures;
  shop->weaponButton = WeaponButtonPrefab();
  shop->contentParent = &content->transform();
  shop->weapons = weapons;
  shop->weaponButtonBGs = EntryBackgrounds(rt);
  shop->selectColor = palette::kEmber;
  shop->pistolButton = pistol;
  shop->smgButton = smg;
  shop->arButton = ar;
  shop->hmgButton = hmg;
  shop->sniperButton = sniper;
  shop->buyButton = &buy->gameObject();
  shop->selectButton = &select->gameObject();
  shop->watchAdButton = &watch->gameObject();
  shop->coinsNeededPanel = neededObj;

  bk::Handle<WeaponManager> h(shop);
  auto bind = [h](bk::GameObject* o, void (WeaponManager::*op)()) {
    o->GetComponent<bk::Button>()->onClick.AddListener([h, op] {
      if (WeaponManager* m = h.Get()) (m->*op)();
    });
  };
  bind(pistol, &WeaponManager::PistolButtonClick);
  bind(smg, &WeaponManager::SMGButtonClick);
  bind(ar, &WeaponManager::ARButtonClick);
  bind(hmg, &WeaponManager::HMGButtonClick);
  bind(sniper, &WeaponManager::SniperButtonClick);
  bind(&watch->gameObject(), &WeaponManager::WatchAdButton);

  // Opening hides the rest of the menu (remembering what was shown) and puts the model on
  // the stand; closing (back, or select) takes the model off and brings the menu back. An
  // object that carries a controller stays active (its routines keep running): its parts
  // are hidden instead.
  auto hidden = std::make_shared<std::vector<bk::Handle<bk::GameObject>>>();
  bk::Handle<bk::GameObject> panelH(panel), rootH(root), canvasH(canvas);
  OnPreviewLayer(stage);
  bk::Handle<bk::Camera> stageCamera;
  if (bk::GameObject* cam = stage->Find("MainCamera")) stageCamera = cam->GetComponent<bk::Camera>();
  auto open = [h, hidden, panelH, rootH, canvasH, stageCamera] {
    bk::GameObject* c = canvasH.Get();
    bk::GameObject* p = panelH.Get();
    if (!c || !p || p->activeSelf()) return;
    hidden->clear();
    auto hide = [&](bk::GameObject* o) {
      if (!o->activeSelf()) return;
      hidden->emplace_back(o);
      o->SetActive(false);
    };
    for (bk::GameObject* child : c->children()) {
      if (child == rootH.Get()) continue;
      if (child->GetComponent<bk::Behaviour>()) {
        for (bk::GameObject* part : child->children()) hide(part);
      } else {
        hide(child);
      }
    }
    p->SetActive(true);
    if (bk::Camera* cam = stageCamera.Get()) cam->cullingMask = 1u << kPreviewLayer;
    if (WeaponManager* m = h.Get()) m->ShowWeapon();
  };
  auto closePanel = [h, hidden, panelH, stageCamera] {
    bk::GameObject* p = panelH.Get();
    if (!p || !p->activeSelf()) return;
    if (WeaponManager* m = h.Get()) m->HideWeapon();
    p->SetActive(false);
    if (bk::Camera* cam = stageCamera.Get()) cam->cullingMask = 0xFFFFFFFFu;
    for (auto& o : *hidden)
      if (bk::GameObject* g = o.Get()) g->SetActive(true);
    hidden->clear();
  };
  close->onClick.AddListener(closePanel);
  select->onClick.AddListener(closePanel);
  // The message goes with any other choice the player makes.
  for (bk::Button* b : {close, select, watch})
    b->onClick.AddListener([neededObj] { neededObj->SetActive(false); });
  // GET COINS leaves the shop for the rewards panel, where a video pays coins.
  bk::Handle<bk::GameObject> rewardsH(canvas->Find("MenuManager/Rewards"));
  getCoins->onClick.AddListener([closePanel, rewardsH, neededObj] {
    neededObj->SetActive(false);
    closePanel();
    if (bk::GameObject* rewards = rewardsH.Get()) rewards->SetActive(true);
  });

  if (playArea) {
    AddPlayAreaButton(rt, *playArea, {"OpenWeaponManager", "WEAPONS", "buy guns, pick the one you carry", "icon/cart",
                                      palette::kBone},
                      open);
  } else {
    ShopButton(rt, "OpenWeaponManager", canvas, {0, -140}, {560, 120}, "WEAPONS", palette::kBone)->onClick.AddListener(open);
  }
  root->SetAsLastSibling();
  panel->SetActive(false);
  return shop;
}

}  // namespace content
