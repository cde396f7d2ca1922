// The level HUD's widget tree: read-outs along the top, touch controls along the bottom
// (movement on the left thumb, look and actions on the right), and the full-screen panels.
#include "content/HudPrefab.h"

#include <string>

#include "content/GameIcons.h"
#include "content/HudControlLayout.h"
#include "content/HudLoot.h"
#include "content/HudBombPanel.h"
#include "content/MenuArt.h"
#include "content/Palette.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/LoadingPanels.h"
#include "game/frontend/UISet.h"
#include "game/hud/DamageFeedback.h"
#include "game/hud/FriendlyFade.h"
#include "game/hud/ObjectiveDisplay.h"
#include "game/hud/SpawnProtectionBadge.h"
#include "game/hud/DesktopControls.h"
#include "game/hud/UiManager.h"
#include "kit/player/HealthDisplay.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/WeaponSwitcher.h"
#include "services/minimap/MinimapView.h"
#include "services/touch_controls/TouchButton.h"
#include "services/touch_controls/TouchLookPad.h"
#include "services/touch_controls/TouchPointerCursor.h"
#include "services/touch_controls/TouchStick.h"

namespace content {
namespace {

using bk::Anchors;

// Builds a level's HUD under one root object that carries the UiManager. BuildHud resolves the
// player's input and weapon switcher, then has the build functions add touch controls, read-outs
// and panels, with the minimap and pointer cursor in between and after. Small helpers make the
// widgets, and the ones the HUD changes later are stored in UiManager fields as they are made.
// Touches leave by two routes: action buttons, stick and look pad hold the player's input, while
// ordinary buttons call UiManager operations through Bind. Creation order is drawing order, so the
// sequence of calls decides what covers what.
constexpr glm::vec4 kControl{0.05f, 0.06f, 0.08f, 0.55f};  // translucent disc behind an icon
constexpr glm::vec4 kIcon{0.95f, 0.95f, 0.92f, 0.95f};
constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.72f};            // behind a panel
constexpr glm::vec4 kFriendly{0.22f, 0.52f, 0.95f, 0.9f};
constexpr glm::vec4 kEnemy{0.90f, 0.24f, 0.20f, 0.9f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.f};
constexpr glm::vec4 kGem{0.35f, 0.90f, 0.95f, 1.f};

// Anchored at a point of the parent (0,0 bottom-left … 1,1 top-right), pivot in the middle.
Anchors At(float x, float y) { return {glm::vec2(x, y), glm::vec2(x, y), glm::vec2(0.5f)}; }

// An empty sprite name gives sprite 0, a plain rectangle, instead of a lookup by name. The image
// is returned so that callers can hang children on it or keep it for the HUD.
bk::Image* Decor(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec4 colour, const std::string& sprite, Anchors anchors = {}) {
  bk::Image* img =
      bk::MakeImage(rt, std::move(name), parent, pos, size, colour, sprite.empty() ? 0 : bk::StandardSprite(rt, sprite), anchors);
  img->raycastTarget = false;  // read-outs never take a touch meant for the controls beneath
  return img;
}

// Text goes through the same rule as Decor: a label laid over a button or disc must let the touch
// through to it. Callers that need bold text or another pivot set it on the returned label.
bk::Text* Label(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                std::string text, int fontSize, glm::vec4 colour = palette::kBone, Anchors anchors = {},
                bk::TextAnchor align = bk::TextAnchor::MiddleCenter) {
  bk::Text* t = bk::MakeText(rt, std::move(name), parent, pos, size, std::move(text), fontSize, align, anchors);
  t->color = colour;
  t->raycastTarget = false;
  return t;
}

// Op is a pointer to a UiManager member function without arguments, so one template serves every
// HUD button.
template <class Op>
void Bind(bk::Button* button, UiManager* hud, Op op) {
  // The listener keeps a handle and resolves it at each click, so a click that arrives after the
  // UiManager is gone does nothing, where a captured raw pointer would dangle.
  bk::Handle<UiManager> h = hud;
  button->onClick.AddListener([h, op] {
    if (UiManager* u = h.Get()) (u->*op)();
  });
}

// An in-play control: a disc (the touch target) with an icon, and what the layout customizer
// moves, scales and fades — a RectTransform, a CanvasGroup and a UISet on its own object.
bk::Image* Control(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   Anchors anchors, const std::string& icon, const std::string& sprite = bk::sprites::kCircle,
                   glm::vec4 colour = kControl) {
  // The background keeps its raycast target, unlike the Decor images placed on it, so the whole
  // disc reacts as one control. An empty icon name leaves it bare for callers that add their own
  // content, such as the stick's knob.
  bk::Image* bg = bk::MakeImage(rt, std::move(name), parent, pos, size, colour, bk::StandardSprite(rt, sprite), anchors);
  bk::GameObject* o = &bg->gameObject();
  if (!icon.empty()) {
    // The icon takes half the control's size: on the 250 unit Fire button it is 125 across.
    bk::Image* i = Decor(rt, "icon", o, {0, 0}, size * 0.5f, kIcon, icon);
    i->preserveAspect = true;
  }
  o->AddComponent<bk::CanvasGroup>();
  o->AddComponent<UISet>();
  return bg;
}

touch::TouchButton* ActionButton(bk::Runtime& rt, const HudControlLayout& at, bk::GameObject* parent,
                                 touch::TouchAction action, kit::PlayerInput* input) {
  bk::Image* bg = Control(rt, at.name, parent, at.pos, at.size, at.anchors, at.icon);
  auto* b = bg->gameObject().AddComponent<touch::TouchButton>();
  b->action = action;
  b->input = input;
  b->targetGraphic = bg;
  return b;
}

// A small count badge at a control's top-right corner, clear of the control's icon (half the
// control's size, centred).
bk::Text* Badge(bk::Runtime& rt, std::string name, bk::GameObject* control, const std::string& text) {
  constexpr float kSize = 58;
  const float controlSize = control->GetComponent<bk::RectTransform>()->sizeDelta.x;
  const float out = kSize * 0.5f + 1.f - controlSize * 0.25f;  // from the corner, outwards
  bk::Image* disc = Decor(rt, std::string(name) + "Badge", control, {out, out}, {kSize, kSize}, palette::kEmber,
                          bk::sprites::kCircle, At(1, 1));
  return Label(rt, std::move(name), &disc->gameObject(), {0, 0}, {kSize, kSize}, text, 32, palette::kNight);
}

// A text button of the panels.
bk::Button* PanelButton(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                        std::string label, glm::vec4 colour, const std::string& icon = "") {
  bk::Button* b = bk::MakeButton(rt, std::move(name), parent, pos, size, std::move(label));
  if (auto* img = b->gameObject().GetComponent<bk::Image>()) {
    img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    img->color = colour;
  }
  if (bk::GameObject* t = b->gameObject().Find("Text"))
    if (auto* text = t->GetComponent<bk::Text>()) {
      text->fontSize = 42;
      text->bold = true;
      text->color = palette::kNight;
      text->raycastTarget = false;
      // The label starts right of the icon (which ends at 0.825 of the height from the left).
      if (!icon.empty()) t->GetComponent<bk::RectTransform>()->Stretch(size.y * 0.9f, 0, 0, 0);
    }
  if (!icon.empty()) Decor(rt, "icon", &b->gameObject(), {size.y * 0.55f, 0}, glm::vec2(size.y * 0.55f), palette::kNight, icon, At(0, 0.5f));
  return b;
}

// A full-screen panel: a dim backdrop that takes every touch, a box and a title. Built
// active so its children wake with it; the caller hides it.
bk::GameObject* Panel(bk::Runtime& rt, std::string name, bk::GameObject* parent, const std::string& title,
                      glm::vec4 titleColour, glm::vec2 boxSize, bk::GameObject** box) {
  // Stretched anchors with a zero size make the backdrop fill the parent. It is made with
  // MakeImage and not Decor because Decor would switch off the touch blocking that keeps the
  // controls underneath from reacting.
  bk::GameObject* panel = &bk::MakeImage(rt, std::move(name), parent, {0, 0}, {0, 0}, kDim, 0, Anchors::Stretch())->gameObject();
  // Plain rectangles: a stretched rounded sprite would bulge at this size.
  Decor(rt, "frame", panel, {0, 0}, boxSize + glm::vec2(8.f), glm::vec4(0, 0, 0, 0.6f), "");
  // Drawn over the frame, which is 8 units larger in both directions, so a 4 unit dark edge shows
  // all round. Callers receive this box through the out parameter and parent their content to it,
  // not to the backdrop.
  bk::Image* b = bk::MakeImage(rt, "box", panel, {0, 0}, boxSize, palette::kSteel);
  // Twelve units tall with its centre 6 below the top edge, the stripe sits flush with the top of
  // the box.
  Decor(rt, "stripe", &b->gameObject(), {0, -6}, {boxSize.x, 12}, titleColour, "", At(0.5f, 1));
  bk::Text* t = Label(rt, "title", &b->gameObject(), {0, -85}, {boxSize.x - 40, 100}, title, 72, titleColour, At(0.5f, 1));
  t->bold = true;
  *box = &b->gameObject();
  return panel;
}

// The kit writes its read-outs into whatever label it is given: the HUD's own, from now on.
// A label of the player's own canvas would only duplicate it under the thumbs.
void TakeOver(bk::Handle<bk::Text>& kitLabel, bk::Text* hudLabel) {
  // The comparison matters when the kit already writes to the HUD's label: without it a second
  // call would hide the very label in use. A kit part that had no label is simply given one.
  if (bk::Text* old = kitLabel.Get(); old && old != hudLabel) old->gameObject().SetActive(false);
  kitLabel = hudLabel;
}

void BuildReadouts(bk::Runtime& rt, bk::GameObject* root, UiManager* hud, kit::PlayerController* player,
                   kit::WeaponSwitcher* switcher) {
  // Health, top-left.
  Decor(rt, "healthIcon", root, {72, -66}, {64, 64}, UiManager::RED, "icon/heart", At(0, 1));
  bk::Slider* bar = bk::MakeSlider(rt, "healthBar", root, {118, -66}, {440, 38}, 0, 100, 100,
                                   {glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 0.5f)});
  for (const char* part : {"Background", "Fill", "Handle"})
    if (bk::GameObject* p = bar->gameObject().Find(part)) {
      auto* img = p->GetComponent<bk::Image>();
      img->raycastTarget = false;  // a read-out, not a slider the player drags
      img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    }
  bar->gameObject().Find("Background")->GetComponent<bk::Image>()->color = glm::vec4(0, 0, 0, 0.55f);
  bar->gameObject().Find("Fill")->GetComponent<bk::Image>()->color = UiManager::GREEN;
  bar->gameObject().Find("Handle")->SetActive(false);
  hud->healthBar = bar;
  bk::Text* value = Label(rt, "healthValue", &bar->gameObject(), {0, 0}, {0, 0}, "+ 100", 28, palette::kBone, Anchors::Stretch());
  value->bold = true;
  if (player)
    if (auto* display = player->gameObject().GetComponentInChildren<kit::HealthDisplay>(true))
      TakeOver(display->label, value);

  // The weapon in hand and its rounds, bottom-centre between the thumbs.
  bk::Text* ammo = Label(rt, "ammoText", root, {0, 56}, {560, 64}, "", 40, palette::kBone, At(0.5f, 0));
  ammo->bold = true;
  if (switcher) TakeOver(switcher->ammoLabel, ammo);

  // Match timer and team-mode counters, top-centre; shown by the modes that use them.
  bk::Image* timer = Decor(rt, "timerPanel", root, {0, -70}, {300, 92}, glm::vec4(0, 0, 0, 0.55f),
                           bk::sprites::kRounded, At(0.5f, 1));
  Decor(rt, "clock", &timer->gameObject(), {46, 0}, {54, 54}, palette::kBone, "icon/clock", At(0, 0.5f));
  hud->timerText = Label(rt, "timerText", &timer->gameObject(), {26, 0}, {200, 80}, "00:00", 50);
  hud->timerText->bold = true;
  hud->timerPanel = &timer->gameObject();
  timer->gameObject().SetActive(false);

  bk::Image* tdm = Decor(rt, "TDMPanel", root, {0, -96}, {720, 160}, glm::vec4(0, 0, 0, 0.55f),
                         bk::sprites::kRounded, At(0.5f, 1));
  bk::GameObject* t = &tdm->gameObject();
  hud->matchText = Label(rt, "matchText", t, {0, -30}, {700, 44}, "team mode", 34, palette::kEmber, At(0.5f, 1));
  Decor(rt, "friendlyBox", t, {-230, -22}, {170, 80}, kFriendly, bk::sprites::kRounded, At(0.5f, 0.5f));
  hud->frindlyKillText = Label(rt, "frindlyKillText", t, {-230, -22}, {170, 80}, "0", 54);
  Decor(rt, "enemyBox", t, {230, -22}, {170, 80}, kEnemy, bk::sprites::kRounded, At(0.5f, 0.5f));
  hud->enemyKillText = Label(rt, "enemyKillText", t, {230, -22}, {170, 80}, "0", 54);
  hud->targetText = Label(rt, "targetText", t, {0, -22}, {280, 70}, "target : 0", 36);
  hud->frindlyKillText->bold = hud->enemyKillText->bold = true;
  hud->TDMPanel = t;
  t->SetActive(false);

  // Head-shot banner, above the crosshair and clear of the ring of hit markers around it.
  bk::Image* banner = Decor(rt, "headShotImage", root, {0, 300}, {560, 110}, glm::vec4(0.55f, 0.06f, 0.05f, 0.85f),
                            bk::sprites::kRounded);
  Decor(rt, "icon", &banner->gameObject(), {70, 0}, {80, 80}, palette::kBone, icons::kSkull, At(0, 0.5f));
  Label(rt, "text", &banner->gameObject(), {40, 0}, {420, 100}, "HEADSHOT!", 62, kGold)->bold = true;
  hud->headShotImage = &banner->gameObject();
  banner->gameObject().SetActive(false);
}

void BuildControls(bk::Runtime& rt, bk::GameObject* root, UiManager* hud, kit::PlayerInput* input) {
  // The look pad first: everything after it is drawn over it and hit before it.
  const HudControlLayout& look = HudControl("LookPad");
  bk::Image* pad = bk::MakeImage(rt, look.name, root, look.pos, look.size, glm::vec4(0.f), 0, look.anchors);
  pad->gameObject().AddComponent<bk::CanvasGroup>();
  pad->gameObject().AddComponent<UISet>();
  pad->gameObject().AddComponent<touch::TouchLookPad>()->input = input;

  const HudControlLayout& move = HudControl("MoveStick");
  bk::Image* stick = Control(rt, move.name, root, move.pos, move.size, move.anchors, move.icon, bk::sprites::kStickBase,
                             glm::vec4(1, 1, 1, 0.6f));
  bk::Image* knob = Decor(rt, "knob", &stick->gameObject(), {0, 0}, {150, 150}, glm::vec4(1, 1, 1, 0.85f),
                          bk::sprites::kStickKnob);
  auto* s = stick->gameObject().AddComponent<touch::TouchStick>();
  s->input = input;
  s->knob = knob->gameObject().GetComponent<bk::RectTransform>();

  using touch::TouchAction;
  ActionButton(rt, HudControl("Fire"), root, TouchAction::Fire, input);
  ActionButton(rt, HudControl("Aim"), root, TouchAction::Aim, input);
  ActionButton(rt, HudControl("Jump"), root, TouchAction::Jump, input);
  ActionButton(rt, HudControl("Crouch"), root, TouchAction::Crouch, input);
  ActionButton(rt, HudControl("Reload"), root, TouchAction::Reload, input);
  touch::TouchButton* grenade = ActionButton(rt, HudControl("Grenade"), root, TouchAction::Grenade, input);
  hud->grenadeCount = Badge(rt, "grenadeCount", &grenade->gameObject(), "3");
  ActionButton(rt, HudControl("SwitchWeapon"), root, TouchAction::NextWeapon, input);

  const HudControlLayout& healAt = HudControl("HealPlayer");
  bk::Image* medkit = Control(rt, healAt.name, root, healAt.pos, healAt.size, healAt.anchors, healAt.icon);
  auto* heal = medkit->gameObject().AddComponent<bk::Button>();
  heal->targetGraphic = medkit;
  Bind(heal, hud, &UiManager::HealPlayer);
  hud->healthCount = Badge(rt, "healthCount", &medkit->gameObject(), "3");

  const HudControlLayout& pauseAt = HudControl("PauseButtonClick");
  bk::Image* pause = Control(rt, pauseAt.name, root, pauseAt.pos, pauseAt.size, pauseAt.anchors, pauseAt.icon);
  auto* pauseButton = pause->gameObject().AddComponent<bk::Button>();
  pauseButton->targetGraphic = pause;
  Bind(pauseButton, hud, &UiManager::PauseButtonClick);

  // Its colour is the auto-shoot state, set by the HUD.
  const HudControlLayout& autoAt = HudControl("autoShootButton");
  bk::Image* autoShoot = Control(rt, autoAt.name, root, autoAt.pos, autoAt.size, autoAt.anchors, autoAt.icon,
                                 bk::sprites::kRounded, UiManager::RED);
  // Icon and label with a margin from the rounded ends (the customizer's mock-up matches).
  Decor(rt, "icon", &autoShoot->gameObject(), {-50, 0}, {42, 42}, palette::kNight, "icon/crosshair");
  Label(rt, "Text", &autoShoot->gameObject(), {24, 0}, {96, 80}, "AUTO", 29, palette::kNight)->bold = true;
  auto* autoButton = autoShoot->gameObject().AddComponent<bk::Button>();
  autoButton->targetGraphic = autoShoot;
  Bind(autoButton, hud, &UiManager::AutoShootButtonToggel);
  hud->autoShootButton = autoShoot;

  for (const HudControlLayout& c : HudControlLayouts()) hud->objectsToHideWhenWinOrLose.emplace_back(root->Find(c.name));
}

bk::GameObject* RewardRow(bk::Runtime& rt, bk::GameObject* box, float y, const char* caption, const std::string& icon,
                          glm::vec4 colour, bk::Handle<bk::Text>& field, const char* name) {
  bk::Image* row = Decor(rt, std::string(name) + "Row", box, {0, y}, {620, 84}, glm::vec4(0, 0, 0, 0.3f), bk::sprites::kRounded);
  bk::GameObject* r = &row->gameObject();
  Decor(rt, "icon", r, {50, 0}, {60, 60}, colour, icon, At(0, 0.5f));
  // Caption and value side by side: 100..360 and 376..596 of the row's 620.
  Label(rt, "caption", r, {100, 0}, {260, 80}, caption, 36, palette::kAsh, At(0, 0.5f), bk::TextAnchor::MiddleLeft)
      ->gameObject().GetComponent<bk::RectTransform>()->pivot = {0, 0.5f};
  bk::Text* value = Label(rt, name, r, {-24, 0}, {220, 80}, "0", 50, colour, At(1, 0.5f), bk::TextAnchor::MiddleRight);
  value->gameObject().GetComponent<bk::RectTransform>()->pivot = {1, 0.5f};
  value->bold = true;
  field = value;
  return r;
}

void BuildPanels(bk::Runtime& rt, bk::GameObject* root, UiManager* hud) {
  bk::GameObject* box = nullptr;

  bk::GameObject* revive = Panel(rt, "revivePanel", root, "LOW HEALTH", palette::kEmber, {900, 620}, &box);
  Label(rt, "message", box, {0, 40}, {800, 120}, "watch a video to heal 90 health", 40);
  Bind(PanelButton(rt, "ReviveButtonClick", box, {0, -110}, {520, 110}, "HEAL +90", palette::kEmber, "icon/video"), hud,
       &UiManager::ReviveButtonClick);
  Bind(PanelButton(rt, "CloseRevivePanel", box, {0, -225}, {360, 80}, "no thanks", palette::kAsh), hud,
       &UiManager::CloseRevivePanel);
  hud->revivePanel = revive;

  bk::GameObject* pause = Panel(rt, "pausePanel", root, "PAUSED", palette::kBone, {760, 620}, &box);
  Bind(PanelButton(rt, "ResumeButtonClick", box, {0, 70}, {520, 110}, "RESUME", palette::kEmber, "icon/play"), hud,
       &UiManager::ResumeButtonClick);
  Bind(PanelButton(rt, "Restart", box, {0, -60}, {520, 100}, "RESTART", palette::kBone, "icon/reload"), hud,
       &UiManager::Restart);
  Bind(PanelButton(rt, "Home", box, {0, -180}, {520, 100}, "HOME", palette::kAsh, "icon/home"), hud, &UiManager::Home);
  hud->pausePanel = pause;

  bk::GameObject* win = Panel(rt, "gameWinPanel", root, "MISSION COMPLETE", kGold, {1000, 760}, &box);
  Decor(rt, "trophy", box, {0, -195}, {110, 110}, kGold, "icon/trophy", At(0.5f, 1));
  RewardRow(rt, box, 80, "coins", icons::kCoin, kGold, hud->coinsRewardText, "coinsRewardText");
  // Gems wear the gem of the menu's badges; the head-shot bonus is paid in coins.
  GemIcon(rt);
  RewardRow(rt, box, -15, "gems", "icon/gem", kGem, hud->gemsRewardText, "gemsRewardText");
  RewardRow(rt, box, -110, "head shots", icons::kCoin, kGold, hud->headShotRewardText, "headShotRewardText");
  // RESTART, the longest, gets the room to keep its label off the button's ends.
  Bind(PanelButton(rt, "Home", box, {-340, -270}, {260, 100}, "HOME", palette::kAsh, "icon/home"), hud, &UiManager::Home);
  Bind(PanelButton(rt, "Restart", box, {0, -270}, {360, 100}, "RESTART", palette::kBone, "icon/reload"), hud,
       &UiManager::Restart);
  Bind(PanelButton(rt, "NextButtonClick", box, {340, -270}, {260, 100}, "NEXT", palette::kEmber, "icon/arrow_right"), hud,
       &UiManager::NextButtonClick);
  hud->gameWinPanel = win;

  bk::GameObject* lose = Panel(rt, "gameLosePanel", root, "MISSION FAILED", kEnemy, {900, 520}, &box);
  Decor(rt, "skull", box, {0, -190}, {110, 110}, kEnemy, icons::kSkull, At(0.5f, 1));
  Bind(PanelButton(rt, "Home", box, {-170, -150}, {300, 110}, "HOME", palette::kAsh, "icon/home"), hud, &UiManager::Home);
  Bind(PanelButton(rt, "Restart", box, {170, -150}, {300, 110}, "RESTART", palette::kEmber, "icon/reload"), hud,
       &UiManager::Restart);
  hud->gameLosePanel = lose;

  bk::Image* loading = bk::MakeImage(rt, "loadingPanel", root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.92f), 0, Anchors::Stretch());
  loading->gameObject().AddComponent<LoadingPanels>();
  Label(rt, "loadingText", &loading->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  hud->loadingPanel = &loading->gameObject();

  for (bk::GameObject* p : {revive, pause, win, lose, &loading->gameObject()}) p->SetActive(false);
}

}  // namespace

UiManager* BuildHud(bk::Runtime& rt, kit::PlayerController* player, const HudOptions& options) {
  bk::Runtime::BuildScope scope(rt);
  AddGameIcons(rt);
  bk::GameObject* canvas = bk::MakeCanvas(rt, "HudCanvas", nullptr, options.sortingOrder);
  bk::GameObject* root = &bk::MakeFullRect(rt, "UiManager", canvas)->gameObject();
  root->AddComponent<bk::AudioSource>();
  auto* hud = root->AddComponent<UiManager>();
  hud->player = player;
  hud->minCoinsValue = options.minCoinsValue;
  hud->maxCoinsValue = options.maxCoinsValue;
  hud->minGemsValue = options.minGemsValue;
  hud->maxGemsValue = options.maxGemsValue;
  hud->headShotRewardAMT = options.headShotRewardAMT;

  // The player's parts may not have looked themselves up yet (it wakes with the scene).
  kit::PlayerInput* input = nullptr;
  kit::WeaponSwitcher* switcher = nullptr;
  if (player) {
    input = player->input ? player->input.Get() : player->gameObject().GetComponentInChildren<kit::PlayerInput>(true);
    switcher = player->weaponSwitcher ? player->weaponSwitcher.Get()
                                      : player->gameObject().GetComponentInChildren<kit::WeaponSwitcher>(true);
  }
  bk::GameObject* weapons = options.weaponsObject;
  if (!weapons && switcher) weapons = &switcher->gameObject();
  hud->weaponsObject = weapons;

  BuildControls(rt, root, hud, input);
  BuildReadouts(rt, root, hud, player, switcher);
  // The minimap, top right under the pause and auto-shoot buttons: the markers around the
  // player on a map that turns with the player.
  bk::Image* minimap = bk::MakeImage(rt, "minimap", root, {-30, -150}, {220, 220}, glm::vec4(0.04f, 0.06f, 0.08f, 0.6f),
                                     bk::StandardSprite(rt, bk::sprites::kCircle), bk::Anchors::At({1, 1}));
  minimap->raycastTarget = false;
  auto* view = minimap->gameObject().AddComponent<services::MinimapView>();
  if (player) view->viewer = &player->transform();
  // What to do: the objective under the health bar, an arrow towards it at the screen's edge,
  // and a shut door's guard count under the crosshair.
  bk::GameObject* goal = &bk::MakeFullRect(rt, "objectives", root)->gameObject();
  auto* objectives = goal->AddComponent<ObjectiveDisplay>();
  bk::Text* line = Label(rt, "objectiveText", root, {40, -118}, {900, 52}, "", 34, palette::kBone, At(0, 1),
                         bk::TextAnchor::MiddleLeft);
  line->gameObject().GetComponent<bk::RectTransform>()->pivot = {0.f, 0.5f};
  line->bold = true;
  line->gameObject().SetActive(false);
  objectives->objectiveText = line;
  bk::Image* arrow = bk::MakeImage(rt, "objectiveArrow", goal, {0, 0}, {64, 64}, glm::vec4(0.3f, 1.f, 0.45f, 0.9f));
  arrow->raycastTarget = false;
  arrow->gameObject().SetActive(false);
  objectives->arrow = arrow;
  bk::Text* door = Label(rt, "doorText", root, {0, -120}, {1200, 56}, "", 36, palette::kBone, At(0.5f, 0.5f));
  door->gameObject().SetActive(false);
  objectives->doorText = door;
  objectives->player = player;
  // A friendly bot standing in the camera is not drawn.
  if (player && player->cameraTransform) goal->AddComponent<FriendlyFade>()->camera = player->cameraTransform;
  // A team match's first seconds: the player cannot be hurt yet, and sees so.
  auto* guard = goal->AddComponent<SpawnProtectionBadge>();
  guard->player = player;
  bk::Text* shield = Label(rt, "spawnProtection", root, {0, 180}, {800, 60}, "", 40, glm::vec4(0.45f, 0.85f, 1.f, 1.f),
                           At(0.5f, 0.5f));
  shield->bold = true;
  shield->gameObject().SetActive(false);
  guard->label = shield;
  // Being hurt: red edges and markers towards the attackers, over the controls, under the panels.
  bk::GameObject* hurt = &bk::MakeFullRect(rt, "damageFeedback", root)->gameObject();
  hurt->AddComponent<DamageFeedback>()->player = player;
  BuildHudBombPanels(rt, root, hud);
  BuildPanels(rt, root, hud);
  root->AddComponent<DesktopControls>();  // keys, mouse and gamepad; bindings on the pause panel
  // Loot boxes, weapon pickups and NPC drops.
  BuildLootHud(rt, root, hud);
  bk::MakeFullRect(rt, "pointerCursor", root)->gameObject().AddComponent<touch::TouchPointerCursor>();
  return hud;
}

}  // namespace content
