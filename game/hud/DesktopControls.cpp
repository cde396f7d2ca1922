// Keyboard, mouse and gamepad on the level HUD.
#include "game/hud/DesktopControls.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/UiManager.h"
#include "kit/player/KeyboardMouseInput.h"
#include "kit/player/PlayerController.h"

namespace {

// The controls only a touch screen needs; the medkit and grenade buttons stay as read-outs of
// their counts, the pause and auto-shoot buttons as buttons for the free mouse pointer.
constexpr const char* kTouchOnly[] = {"LookPad", "MoveStick", "Fire", "Aim", "Jump", "Crouch", "Reload", "SwitchWeapon"};

// The UI pointer a gamepad presses with: past any finger a phone reports.
constexpr int kPadPointer = 40;
constexpr glm::vec4 kRing{1.f, 0.86f, 0.3f, 1.f};
constexpr char kOutline[] = "hud/outline";

bk::GameObject* FindUnder(bk::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (bk::GameObject* c : root->children()) {
    if (c->name == name) return c;
    if (bk::GameObject* f = FindUnder(c, name)) return f;
  }
  return nullptr;
}

void CollectButtons(bk::GameObject* o, std::vector<bk::Button*>& out) {
  if (!o->activeInHierarchy()) return;
  if (auto* b = o->GetComponent<bk::Button>(); b && b->IsInteractable()) out.push_back(b);
  for (bk::GameObject* c : o->children()) CollectButtons(c, out);
}

}  // namespace

const std::vector<DesktopControls::Binding>& DesktopControls::Bindings() {
  static const std::vector<Binding> kBindings = {
      {"move", "W A S D", "left stick"},
      {"look", "mouse", "right stick"},
      {"fire", "left button", "right trigger"},
      {"aim", "right button", "left trigger"},
      {"sprint", "Shift", "left stick in"},
      {"jump", "Space", "A"},
      {"crouch", "C", "B"},
      {"reload", "R", "X"},
      {"grenade", "G", "right shoulder"},
      {"weapon", "1-9, wheel", "Y"},
      {"medkit", "H", "left shoulder"},
      {"pause", "Esc", "Start"},
  };
  return kBindings;
}

void DesktopControls::Awake() {
  hud_ = gameObject().GetComponent<UiManager>();
  for (const char* name : kTouchOnly)
    if (bk::GameObject* o = FindUnder(&gameObject(), name)) touchOnly_.emplace_back(o);
  runtime().Service<bk::SpriteRecipes>().Add(kOutline, 128, [](bk::SpriteCanvas& c) {
    c.StrokeRect({4, 4}, {124, 124}, 8, glm::vec4(1.f), 26);
  });
  BuildBindingsCard();
}

void DesktopControls::Start() {
  // Escape is the pause key here, not the kit's way of freeing the pointer.
  if (UiManager* hud = hud_.Get())
    if (kit::PlayerController* p = hud->player.Get())
      if (auto* kmi = p->gameObject().GetComponentInChildren<kit::KeyboardMouseInput>(true)) kmi->escapeFreesPointer = false;
  lastMouse_ = runtime().Service<bk::Input>().mousePosition();
}

void DesktopControls::BuildBindingsCard() {
  UiManager* hud = hud_.Get();
  bk::GameObject* pause = hud ? hud->pausePanel.Get() : nullptr;
  if (!pause) return;
  // A card right of the pause box (the box moves left to make room, the pair centred):
  // action, keys and mouse, gamepad.
  for (const char* part : {"frame", "box"})
    if (bk::GameObject* o = pause->Find(part))
      if (auto* r = o->GetComponent<bk::RectTransform>()) r->anchoredPosition.x -= 290.f;
  const float rowH = 40.f, width = 520.f;
  const float height = 110.f + rowH * static_cast<float>(Bindings().size());
  bk::Image* card = bk::MakeImage(runtime(), "bindings", pause, {380, 0}, {width, height}, glm::vec4(0.1f, 0.12f, 0.15f, 0.95f));
  card->raycastTarget = false;
  auto label = [&](const std::string& name, glm::vec2 at, float w, const std::string& text, int size, glm::vec4 colour,
                   bk::TextAnchor align) {
    bk::Text* t = bk::MakeText(runtime(), name, &card->gameObject(), at, {w, rowH}, text, size, align,
                               {glm::vec2(0.f, 1.f), glm::vec2(0.f, 1.f), glm::vec2(0.f, 0.5f)});
    t->color = colour;
    t->raycastTarget = false;
    return t;
  };
  const glm::vec4 bone{0.92f, 0.90f, 0.85f, 1.f}, ash{0.62f, 0.64f, 0.67f, 1.f}, ember{0.94f, 0.45f, 0.13f, 1.f};
  label("title", {24, -36}, width - 48, "CONTROLS", 36, ember, bk::TextAnchor::MiddleLeft)->bold = true;
  label("keysHeading", {140, -78}, 190, "keys", 24, ash, bk::TextAnchor::MiddleLeft);
  label("padHeading", {335, -78}, 170, "gamepad", 24, ash, bk::TextAnchor::MiddleLeft);
  float y = -78.f - rowH;
  for (const Binding& b : Bindings()) {
    label(std::string("action_") + b.action, {20, y}, 118, b.action, 26, ash, bk::TextAnchor::MiddleLeft);
    label(std::string("keys_") + b.action, {140, y}, 190, b.keys, 26, bone, bk::TextAnchor::MiddleLeft)->bold = true;
    label(std::string("pad_") + b.action, {335, y}, 175, b.pad, 26, bone, bk::TextAnchor::MiddleLeft);
    y -= rowH;
  }
}

bk::GameObject* DesktopControls::OpenPanel() const {
  UiManager* hud = hud_.Get();
  if (!hud) return nullptr;
  for (const auto* panel : {&hud->revivePanel, &hud->pausePanel, &hud->gameWinPanel, &hud->gameLosePanel})
    if (bk::GameObject* p = panel->Get(); p && p->activeInHierarchy()) return p;
  return nullptr;
}

bool DesktopControls::InPlay() const {
  UiManager* hud = hud_.Get();
  if (!hud || hud->matchDecided() || OpenPanel()) return false;
  if (bk::GameObject* loading = hud->loadingPanel.Get(); loading && loading->activeInHierarchy()) return false;
  return runtime().time.timeScale > 0.f;
}

void DesktopControls::ShowTouchControls(bool show) {
  for (auto& h : touchOnly_)
    if (bk::GameObject* o = h.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

void DesktopControls::SetMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // Back to touch: the controls return only while playing; a panel brings them back itself.
  if (mode == Mode::Touch && InPlay()) ShowTouchControls(true);
}

void DesktopControls::Update() {
  UiManager* hud = hud_.Get();
  if (!hud) return;
  bk::Input& in = runtime().Service<bk::Input>();
  using P = bk::GamepadButton;

  // Which input the player is using now.
  bool padUsed = false;
  if (in.gamepadConnected()) {
    for (int b = 0; b < static_cast<int>(P::Count); ++b) padUsed = padUsed || in.GetGamepadButtonDown(static_cast<P>(b));
    for (int a = 0; a < static_cast<int>(bk::GamepadAxis::Count); ++a)
      padUsed = padUsed || std::abs(in.GetGamepadAxis(static_cast<bk::GamepadAxis>(a))) > 0.5f;
  }
  const glm::vec2 mouse = in.mousePosition();
  const bool mouseMoved = mouse != lastMouse_;
  lastMouse_ = mouse;
  if (runtime().Service<bk::PointerFeed>().heldFingers() > 0)
    SetMode(Mode::Touch);
  else if (in.anyKeyDown() || mouseMoved || padUsed)
    SetMode(Mode::Desktop);
  if (mode_ == Mode::Desktop) ShowTouchControls(false);

  const bool pausePressed = in.GetKeyDown(bk::Key::Escape) || in.GetGamepadButtonDown(P::Start);
  bk::GameObject* pause = hud->pausePanel.Get();
  bk::GameObject* open = OpenPanel();
  if (pausePressed && pause && open == pause) {
    hud->ResumeButtonClick();
    in.SetPointerLocked(lockedBeforePause_);
    open = nullptr;
  } else if (pausePressed && InPlay()) {
    lockedBeforePause_ = in.pointerLocked();
    hud->PauseButtonClick();
    open = OpenPanel();
  } else if (InPlay() && (in.GetKeyDown(bk::Key::H) || in.GetGamepadButtonDown(P::LeftShoulder))) {
    hud->HealPlayer();
  }

  if (open && in.gamepadConnected())
    NavigatePanel(open);
  else if (bk::Image* ring = navRing_.Get(); ring && ring->gameObject().activeSelf())
    ring->gameObject().SetActive(false);
}

bk::Button* DesktopControls::highlighted() const {
  bk::GameObject* panel = navPanel_.Get();
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  std::vector<bk::Button*> buttons;
  CollectButtons(panel, buttons);
  if (buttons.empty()) return nullptr;
  return buttons[static_cast<size_t>(std::clamp(navIndex_, 0, static_cast<int>(buttons.size()) - 1))];
}

void DesktopControls::NavigatePanel(bk::GameObject* panel) {
  bk::Input& in = runtime().Service<bk::Input>();
  using P = bk::GamepadButton;
  if (navPanel_.Get() != panel) {
    navPanel_ = panel;
    navIndex_ = 0;
  }
  std::vector<bk::Button*> buttons;
  CollectButtons(panel, buttons);
  if (buttons.empty()) return;
  const int n = static_cast<int>(buttons.size());

  // The d-pad steps once a press; the stick steps, then repeats while held.
  int step = 0;
  if (in.GetGamepadButtonDown(P::DpadDown) || in.GetGamepadButtonDown(P::DpadRight)) step = 1;
  if (in.GetGamepadButtonDown(P::DpadUp) || in.GetGamepadButtonDown(P::DpadLeft)) step = -1;
  const float stick = std::abs(in.GetGamepadAxis(bk::GamepadAxis::LeftY)) > std::abs(in.GetGamepadAxis(bk::GamepadAxis::LeftX))
                          ? -in.GetGamepadAxis(bk::GamepadAxis::LeftY)
                          : in.GetGamepadAxis(bk::GamepadAxis::LeftX);
  stickRepeat_ -= runtime().time.unscaledDeltaTime;
  if (std::abs(stick) < 0.5f) {
    stickRepeat_ = 0;
  } else if (stickRepeat_ <= 0) {
    step = stick > 0 ? 1 : -1;
    stickRepeat_ = 0.3f;
  }
  navIndex_ = ((std::clamp(navIndex_, 0, n - 1) + step) % n + n) % n;
  bk::Button* chosen = buttons[static_cast<size_t>(navIndex_)];

  // The highlight: an outline over the chosen button, one per button, made when first chosen.
  bk::GameObject* outline = FindUnder(&chosen->gameObject(), "padHighlight");
  if (!outline) {
    bk::Image* img = bk::MakeImage(runtime(), "padHighlight", &chosen->gameObject(), {0, 0}, {16, 16}, kRing,
                                   bk::StandardSprite(runtime(), kOutline), bk::Anchors::Stretch());
    img->raycastTarget = false;
    outline = &img->gameObject();
  }
  if (bk::Image* old = navRing_.Get(); old && &old->gameObject() != outline) old->gameObject().SetActive(false);
  outline->SetActive(true);
  navRing_ = outline->GetComponent<bk::Image>();
  auto* rect = chosen->gameObject().GetComponent<bk::RectTransform>();

  if (in.GetGamepadButtonDown(P::South)) {
    const glm::vec2 at = rect ? rect->ScreenRect().center() : glm::vec2(0.f);
    runtime().events().PointerDown(kPadPointer, at);
    runtime().events().PointerUp(kPadPointer, at);
  } else if (in.GetGamepadButtonDown(P::East) && panel == hud_.Get()->pausePanel.Get()) {
    hud_.Get()->ResumeButtonClick();
  }
}
