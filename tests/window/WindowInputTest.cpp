// Input through the window's real event path: SDL events pushed into SDL's queue, pumped by
// the host into Input, the EventSystem and the platform, observed from inside the frame.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/ui/UiBuild.h"
#include "tests/window/WindowTestSupport.h"

namespace bk::test {
namespace {

// What game code sees during each Update.
struct Seen {
  // The first three follow the W key, so one entry can hold a press and a release from the same
  // step.
  bool down = false, held = false, up = false, escapeDown = false;
  float mouseX = 0;
};

// Each Update appends one entry, so the index into frames counts the steps since the probe was
// made. A test that adds or drops a host->Frame() call shifts every later index.
class InputProbe : public Behaviour {
 public:
  std::vector<Seen> frames;

 protected:
  void Update() override {
    const Input& in = runtime().Service<Input>();
    frames.push_back({in.GetKeyDown(Key::W), in.GetKey(Key::W), in.GetKeyUp(Key::W), in.GetKeyDown(Key::Escape),
                      in.GetAxis("Mouse X")});
  }
};

// The event only waits in SDL's queue; game code can see it no earlier than the next
// host->Frame(). The key symbol is looked up from the scancode, so the two agree under the current
// keyboard layout.
void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

// x and y place the pointer in the window, while dx and dy are the movement since the last event.
// SDL does not derive one from the other for a pushed event, so the caller supplies both.
void PushMouseMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

// Fractions of a pixel are cut off, so a centre of 320.5 is sent as 320.
void PushMouseButton(glm::vec2 at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

// Fingers come normalised to the window.
void PushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 at, glm::vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  // With a 640 pixel wide screen, at.x = 320 is sent as 0.5. Passing pixels straight through would
  // put the finger far outside the window's 0..1 range.
  e.tfinger.x = at.x / screen.x;
  e.tfinger.y = at.y / screen.y;
  SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// In screen pixels, the unit the mouse and finger helpers take. The component's object must have a
// RectTransform, as the result of the lookup is used unchecked.
glm::vec2 CentreOf(Component* c) { return c->gameObject().GetComponent<RectTransform>()->ScreenRect().center(); }

class WindowInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    host->Frame();  // builds nothing yet; settles the drawable size
    // Made after the settling frame, so frames[0] is the first frame a test runs itself.
    probe = rt.CreateObject("Probe")->AddComponent<InputProbe>();
    canvas = MakeCanvas(rt, "Canvas");
  }
  // Read from the runtime on each call rather than stored, so it follows the current drawable
  // size.
  glm::vec2 Screen() const { return {static_cast<float>(rt.screenWidth), static_cast<float>(rt.screenHeight)}; }

  InputProbe* probe = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(WindowInputTest, KeyEdgesAndMouseLookReachExactlyOneStep) {
  PushKey(SDL_SCANCODE_W, true);
  host->Frame();
  host->Frame();
  PushKey(SDL_SCANCODE_W, false);
  host->Frame();
  // Three frames must give exactly three steps. This is an ASSERT because the lines below index
  // into the vector.
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_TRUE(probe->frames[0].down && probe->frames[0].held);
  EXPECT_TRUE(!probe->frames[1].down && probe->frames[1].held) << "a press is seen by one step only";
  EXPECT_TRUE(probe->frames[2].up && !probe->frames[2].held);

  // A tap between two frames (down and up in one batch) still counts as a press.
  PushKey(SDL_SCANCODE_W, true);
  PushKey(SDL_SCANCODE_W, false);
  host->Frame();
  EXPECT_TRUE(probe->frames[3].down && probe->frames[3].up && !probe->frames[3].held);

  // Mouse look: movement counts only while the pointer is locked, for one step.
  PushMouseMotion(100, 100, 10, 0);
  host->Frame();
  EXPECT_EQ(probe->frames[4].mouseX, 0.f);
  rt.Service<Input>().SetPointerLocked(true);
  // The 10 pixels sideways must read as 1.0 on the axis, a tenth per pixel. The 4 pixels of
  // vertical movement must not leak into it.
  PushMouseMotion(110, 100, 10, 4);
  host->Frame();
  // A second frame without new motion shows that the axis falls back to zero instead of keeping
  // its last value.
  host->Frame();
  EXPECT_FLOAT_EQ(probe->frames[5].mouseX, 1.f);
  EXPECT_EQ(probe->frames[6].mouseX, 0.f);
}

// Each finger id must keep its own pressed button from touch to lift. The centres are 1000 units
// apart and the buttons 300 wide, so neither finger can land on the other's button.
TEST_F(WindowInputTest, TwoFingersHoldTwoButtonsAtOnce) {
  int leftClicks = 0, rightClicks = 0;
  Button* left = MakeButton(rt, "Left", canvas, {-500, 0}, {300, 300}, "L");
  Button* right = MakeButton(rt, "Right", canvas, {500, 0}, {300, 300}, "R");
  left->onClick.AddListener([&] { ++leftClicks; });
  right->onClick.AddListener([&] { ++rightClicks; });
  host->Frame();

  PushFinger(SDL_FINGERDOWN, 71, CentreOf(left), Screen());
  PushFinger(SDL_FINGERDOWN, 72, CentreOf(right), Screen());
  host->Frame();
  EXPECT_TRUE(left->IsPressed());
  EXPECT_TRUE(right->IsPressed()) << "the second finger is its own pointer";
  // A drift of 3 pixels stays inside the button, so it must neither release the press nor count as
  // a click. It shares a batch with the other finger's lift, which must click the left button
  // alone.
  PushFinger(SDL_FINGERMOTION, 72, CentreOf(right) + glm::vec2(3, 0), Screen());
  PushFinger(SDL_FINGERUP, 71, CentreOf(left), Screen());
  host->Frame();
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 0);
  EXPECT_TRUE(right->IsPressed());
  PushFinger(SDL_FINGERUP, 72, CentreOf(right), Screen());
  host->Frame();
  EXPECT_EQ(rightClicks, 1);

  // The mouse is a pointer too, but not while it is locked for looking.
  PushMouseButton(CentreOf(left), true);
  // Press and release arrive in one batch and must still make a click, taking the count from 1 to
  // 2. The same pair under the lock leaves it at 2.
  PushMouseButton(CentreOf(left), false);
  host->Frame();
  EXPECT_EQ(leftClicks, 2);
  rt.Service<Input>().SetPointerLocked(true);
  PushMouseButton(CentreOf(left), true);
  PushMouseButton(CentreOf(left), false);
  host->Frame();
  EXPECT_EQ(leftClicks, 2);
}

TEST_F(WindowInputTest, LosingFocusLiftsHeldTouchesAndKeys) {
  Button* button = MakeButton(rt, "Fire", canvas, {0, 0}, {300, 300}, "F");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  std::vector<bool> focus;
  rt.platform().onFocusChanged = [&](bool f) { focus.push_back(f); };
  host->Frame();
  // The key and the finger go down in the same frame, so one focus loss has to lift both.
  PushKey(SDL_SCANCODE_W, true);
  PushFinger(SDL_FINGERDOWN, 5, CentreOf(button), Screen());
  host->Frame();
  // Without a press that took hold, the checks after the focus loss would pass while proving
  // nothing.
  ASSERT_TRUE(button->IsPressed());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  host->Frame();
  EXPECT_FALSE(button->IsPressed()) << "a held fire button must not stay held while away";
  EXPECT_EQ(clicks, 0) << "a cancelled press is no click";
  PushFinger(SDL_FINGERUP, 5, CentreOf(button), Screen());  // the lift SDL may still send
  host->Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(rt.Service<Input>().GetKey(Key::W));
  EXPECT_FALSE(rt.platform().hasFocus);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  host->Frame();
  // Exactly one call per change: a repeated notification for the same state would lengthen the
  // list and fail here.
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

// The last argument of MakeInputField limits the text to 5 characters, and the typed text is
// chosen to tell characters from bytes.
TEST_F(WindowInputTest, TypingGoesToTheFocusedField) {
  InputField* field = MakeInputField(rt, "Name", canvas, {0, 0}, {600, 120}, "your name", 5);
  std::string ended;
  field->onEndEdit.AddListener([&](std::string s) { ended = s; });
  host->Frame();
  PushMouseButton(CentreOf(field), true);
  PushMouseButton(CentreOf(field), false);
  // The click is still in the queue at this point, so the field cannot have taken focus yet.
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard before a field is chosen";
  host->Frame();
  ASSERT_TRUE(field->isFocused);
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The é takes two bytes, so the accepted "héllo" is 5 characters but 6 bytes; a limit counted in
  // bytes would cut it short. The escape ends at A9 because the l after it is no hex digit,
  // whereas a letter from a to f there would be read as part of it.
  std::strcpy(text.text.text, "h\xC3\xA9llo!");  // "héllo!", one past the limit
  SDL_PushEvent(&text);
  host->Frame();
  EXPECT_EQ(field->text, "h\xC3\xA9llo");
  PushKey(SDL_SCANCODE_BACKSPACE, true);
  PushKey(SDL_SCANCODE_BACKSPACE, false);
  host->Frame();
  EXPECT_EQ(field->text, "h\xC3\xA9ll");
  // Zero frames: the picture is taken of the state just checked, without another step.
  Shoot("caret.png", 0);  // kept with BK_KEEP_SHOTS=1 to look at the caret
  PushKey(SDL_SCANCODE_RETURN, true);
  PushKey(SDL_SCANCODE_RETURN, false);
  host->Frame();
  EXPECT_FALSE(field->isFocused);
  EXPECT_EQ(ended, "h\xC3\xA9ll");
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInputTest, ShareSheetHoldsFocusUntilClosed) {
  std::vector<bool> focus;
  rt.platform().onFocusChanged = [&](bool f) { focus.push_back(f); };
  // The list of shares belongs to the desktop platform, not to the interface the runtime hands
  // out.
  auto* desktop = dynamic_cast<sdl::DesktopPlatform*>(&rt.platform());
  ASSERT_NE(desktop, nullptr);
  rt.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.8f, 1.f};
  const Png before = Shoot("no-sheet.png", 1);
  rt.platform().Share({"android.intent.action.SEND", "text/plain", "Brakkenfall", "Beat my score!", "Share via"});
  // Focus is lost inside Share itself, before another frame runs.
  EXPECT_EQ(focus, std::vector<bool>{false});
  const Png sheet = Shoot("sheet.png", 1);
  // The game dims behind the sheet.
  EXPECT_LT(sheet.At(8, kHeight - 8).b, before.At(8, kHeight - 8).b - 0.05f);

  // Regaining window focus does not give the game focus while the sheet is up.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  host->Frame();
  EXPECT_FALSE(rt.platform().hasFocus);
  // Escape closes it and is not the game's.
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  host->Frame();
  EXPECT_TRUE(rt.platform().hasFocus);
  EXPECT_EQ(focus.back(), true);
  // The last entry is the step of the very frame in which Escape closed the sheet, where a leaked
  // key press would show.
  EXPECT_FALSE(probe->frames.back().escapeDown);
  ASSERT_EQ(desktop->shares.size(), 1u) << "shares are recorded for scripts";
  EXPECT_EQ(desktop->shares[0].text, "Beat my score!");

  // A gamepad's B closes it too.
  rt.platform().Share({"android.intent.action.SEND", "text/plain", "Brakkenfall", "Again!", "Share via"});
  host->Frame();
  EXPECT_FALSE(rt.platform().hasFocus);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  SDL_PushEvent(&pad);
  host->Frame();
  EXPECT_TRUE(rt.platform().hasFocus);
}

TEST_F(WindowInputTest, F1TogglesTheOverlayFromTheKeyboardAndFromTheInputFeed) {
  EXPECT_FALSE(host->overlayVisible());
  PushKey(SDL_SCANCODE_F1, true);
  PushKey(SDL_SCANCODE_F1, false);
  host->Frame();
  EXPECT_TRUE(host->overlayVisible()) << "once for one press";
  host->Frame();
  EXPECT_TRUE(host->overlayVisible());
  // A script's or a replay's F1 arrives through the feed, not as an SDL event.
  rt.Service<InputFeed>().SetKey(Key::F1, true);
  host->Frame();
  // Press and release fall in separate frames here. Toggling on both would leave the overlay
  // visible, so the final check also shows that only one of them counts.
  rt.Service<InputFeed>().SetKey(Key::F1, false);
  host->Frame();
  EXPECT_FALSE(host->overlayVisible());
}

TEST_F(WindowInputTest, AudioSourcesPlayOnTheMixer) {
  ASSERT_TRUE(host->audioActive());
  EXPECT_TRUE(rt.log().Contains("dummy"));
  AudioClips& clips = rt.Service<AudioClips>();
  clips.Add(synth::MakeClip("tick", synth::Click(0.06f, 2000.f, 1u, 0.4f)));
  clips.Add(synth::MakeClip("ding", synth::Bell(0.5f, {{0, 1760.f, 1.f, 9.f}})));
  auto* source = rt.CreateObject("Speaker")->AddComponent<AudioSource>();
  ASSERT_TRUE(source->SetClip("tick"));
  // The loop keeps this voice sounding, so it is still there to be counted when the one-shot joins
  // it.
  source->loop = true;
  // The device's thread takes up each frame's voices at its next buffer.
  auto heard = [&](int want) {
    // Polls every 5 ms, up to 200 times, so for about a second at least before giving up. The
    // count is then read again and returned, so a failure reports the number really playing.
    for (int i = 0; i < 200 && host->audioChannelsPlaying() != want; ++i) SDL_Delay(5);
    return host->audioChannelsPlaying();
  };
  source->Play();
  host->Frame();
  EXPECT_EQ(heard(1), 1);
  source->PlayOneShot("ding");
  host->Frame();
  EXPECT_EQ(heard(2), 2);
  source->Stop();
  host->Frame();
  // The looping voice would never end by itself, so zero needs Stop to have worked; the one-shot
  // may be stopped too or run out during the wait.
  EXPECT_EQ(heard(0), 0);
}

// The listener is set before Open, which the fixture would already have called, hence a plain
// TEST. Opening must not replace the listener, and one focus change must reach it exactly once.
TEST(WindowHostTest, OpeningKeepsTheGamesFocusListener) {
  Runtime rt;
  rt.log().SetEcho(false);
  int calls = 0;
  rt.platform().onFocusChanged = [&](bool) { ++calls; };
  sdl::WindowOptions options;
  options.offscreen = true;
  options.width = 320;
  options.height = 200;
  // Declared after the runtime it refers to, so it is destroyed first.
  sdl::WindowHost host(rt, options);
  std::string error;
  ASSERT_TRUE(host.Open(&error)) << error;
  EXPECT_EQ(rt.screenWidth, 320);
  EXPECT_EQ(rt.screenHeight, 200);
  rt.platform().SetFocus(false);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(rt.log().Contains("offscreen"));
}

// Clearing the variables changes the whole process, so tests that run later in it do not see them
// either.
TEST(WindowHostTest, WithoutADisplayOpenFailsSoTheGameCanRunHeadless) {
  // As on a server: no X, no Wayland, nobody asking for a particular driver.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  Runtime rt;
  rt.log().SetEcho(false);
  // Default options, without the offscreen flag the other tests set, so Open has to look for a
  // real display.
  sdl::WindowHost host(rt, sdl::WindowOptions{});
  std::string error;
  EXPECT_FALSE(host.Open(&error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  host.Frame();  // still steps, as the headless host would
  EXPECT_EQ(rt.time.frameCount, 1);
  // With no window open there is no picture to write, and the call must report that by returning
  // false.
  EXPECT_FALSE(host.Screenshot("never.png", &error));
}

}  // namespace
}  // namespace bk::test
