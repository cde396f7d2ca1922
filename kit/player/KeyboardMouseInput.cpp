// Keyboard and mouse bindings of the player.
#include "kit/player/KeyboardMouseInput.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/player/PlayerInput.h"

namespace kit {

void KeyboardMouseInput::Awake() {
  if (!input) input = gameObject().GetComponent<PlayerInput>();
}

// Merges into the shared frame instead of overwriting it: buttons are or-ed and look is added, so
// what another source has already set there survives.
void KeyboardMouseInput::Update() {
  PlayerInput* in = input.Get();
  if (!in) return;
  bk::Input& keys = runtime().Service<bk::Input>();
  InputFrame& f = in->frame;

  if (escapeFreesPointer && keys.GetKeyDown(bk::Key::Escape)) keys.SetPointerLocked(false);
  if (lockPointerOnClick && !keys.pointerLocked() && keys.GetMouseButtonDown(bk::MouseButton::Left)) {
    keys.SetPointerLocked(true);
    // Remembers that this press was spent on locking the pointer. The flag falls only once the
    // button is up, so holding the click on never turns into fire.
    captureClickHeld_ = true;
  }
  if (captureClickHeld_ && !keys.GetMouseButton(bk::MouseButton::Left)) captureClickHeld_ = false;

  in->AddMove({keys.GetAxis("Horizontal"), keys.GetAxis("Vertical")});
  // With settleFrames at 3, the first three updates throw the mouse movement away and the fourth
  // is the first to turn the view.
  if (updates_ < settleFrames)
    ++updates_;
  else
    f.look += glm::vec2(keys.GetAxis("Mouse X"), keys.GetAxis("Mouse Y"));
  // The mouse buttons act only in mouse-look mode: the click that locks the pointer is no shot.
  if (keys.pointerLocked() && !captureClickHeld_) {
    f.fire = f.fire || keys.GetMouseButton(bk::MouseButton::Left);
    f.aim = f.aim || keys.GetMouseButton(bk::MouseButton::Right);
  }
  f.sprint = f.sprint || keys.GetKey(bk::Key::LeftShift) || keys.GetKey(bk::Key::RightShift);
  f.jump = f.jump || keys.GetKeyDown(bk::Key::Space);
  f.jumpHeld = f.jumpHeld || keys.GetKey(bk::Key::Space);
  f.crouch = f.crouch || keys.GetKeyDown(bk::Key::C);
  f.reload = f.reload || keys.GetKeyDown(bk::Key::R);
  f.grenade = f.grenade || keys.GetKeyDown(bk::Key::G);

  if (keys.gamepadConnected()) {
    using P = bk::GamepadButton;
    // Triggers are analogue and count as pressed past half travel. Unlike the mouse buttons, they
    // work whether or not the pointer is locked.
    f.fire = f.fire || keys.GetGamepadAxis(bk::GamepadAxis::RightTrigger) > 0.5f;
    f.aim = f.aim || keys.GetGamepadAxis(bk::GamepadAxis::LeftTrigger) > 0.5f;
    f.sprint = f.sprint || keys.GetGamepadButton(P::LeftStick);
    f.jump = f.jump || keys.GetGamepadButtonDown(P::South);
    f.jumpHeld = f.jumpHeld || keys.GetGamepadButton(P::South);
    f.crouch = f.crouch || keys.GetGamepadButtonDown(P::East);
    f.reload = f.reload || keys.GetGamepadButtonDown(P::West);
    f.grenade = f.grenade || keys.GetGamepadButtonDown(P::RightShoulder);
    if (keys.GetGamepadButtonDown(P::North)) f.cycle = 1;
  }

  static constexpr bk::Key kDigits[] = {bk::Key::Alpha1, bk::Key::Alpha2, bk::Key::Alpha3,
                                        bk::Key::Alpha4, bk::Key::Alpha5, bk::Key::Alpha6,
                                        bk::Key::Alpha7, bk::Key::Alpha8, bk::Key::Alpha9};
  // Slots count from 0, so key 1 selects 0 and key 9 selects 8. If several go down in one frame,
  // the highest digit wins.
  for (int i = 0; i < 9; ++i)
    if (keys.GetKeyDown(kDigits[i])) f.selectHeld = i;
  const float wheel = keys.GetAxis("Mouse ScrollWheel");
  // Read after the gamepad, so a wheel movement in the same frame replaces its cycle request.
  if (wheel > 0.f) f.cycle = -1;  // away from the player: back through the list, as most shooters do
  if (wheel < 0.f) f.cycle = 1;
}

}  // namespace kit
