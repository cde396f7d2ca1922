// Keyboard, mouse and gamepad on the level HUD.
#include "game/hud/DesktopControls.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/Input.h"
#include "engine/input/PointerFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/MenuPadNavigation.h"
#include "game/hud/UiManager.h"
#include "kit/player/KeyboardMouseInput.h"
#include "kit/player/PlayerController.h"

namespace {

// The controls only a touch screen needs; the medkit and grenade buttons stay as read-outs of
// their counts, the pause and auto-shoot buttons as buttons for the free mouse pointer.
constexpr const char* kTouchOnly[] = {"LookPad", "MoveStick", "Fire", "Aim", "Jump", "Crouch", "Reload", "SwitchWeapon"};

bk::GameObject* FindUnder(bk::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (bk::GameObject* c : root->children()) {
    if (c->name == name) return c;
    if (bk::GameObject* f = FindUnder(c, name)) return f;
  }
  return nullptr;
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
      {"pick up", "E", "d-pad up"},
      {"pause", "Esc", "Start"},
  };
  return kBindings;
}

void DesktopControls::Awake() {
  hud_ = gameObject().GetComponent<UiManager>();
  for (const char* name : kTouchOnly)
    if (bk::GameObject* o = FindUnder(&gameObject(), name)) touchOnly_.emplace_back(o);
  BuildBindingsCard();
  // The panels' gamepad focus; pointed at the open panel while one is up.
  auto* nav = gameObject().AddComponent<bk::PadNavigator>();
  nav->isBack = IsCloseButton;
  nav_ = nav;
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
  for (const auto* panel :
       {&hud->revivePanel, &hud->lootBoxPanel, &hud->pausePanel, &hud->gameWinPanel, &hud->gameLosePanel})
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
    padUsed = in.anyGamepadButtonDown();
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

  // B on the pause panel resumes as Start does; on the other panels it presses their close
  // button through the navigator.
  const bool pausePressed = in.GetKeyDown(bk::Key::Escape) || in.GetGamepadButtonDown(P::Start);
  bk::GameObject* pause = hud->pausePanel.Get();
  bk::GameObject* open = OpenPanel();
  if ((pausePressed || in.GetGamepadButtonDown(P::East)) && pause && open == pause) {
    hud->ResumeButtonClick();
    in.SetPointerLocked(lockedBeforePause_);
  } else if (pausePressed && InPlay()) {
    lockedBeforePause_ = in.pointerLocked();
    hud->PauseButtonClick();
  } else if (InPlay() && (in.GetKeyDown(bk::Key::H) || in.GetGamepadButtonDown(P::LeftShoulder))) {
    hud->HealPlayer();
  } else if (InPlay() && (in.GetKeyDown(bk::Key::E) || in.GetGamepadButtonDown(P::DpadUp))) {
    // The touch screen's PICK UP button, for hands on keys or a pad.
    if (bk::GameObject* pick = hud->weaponPickUpButton.Get(); pick && pick->activeInHierarchy()) hud->PickUpWeaponClick();
  }
  if (bk::PadNavigator* nav = nav_.Get()) nav->root = OpenPanel();
}

bk::Button* DesktopControls::highlighted() const {
  bk::PadNavigator* nav = nav_.Get();
  return nav && nav->root.Get() ? dynamic_cast<bk::Button*>(nav->focused()) : nullptr;
}
