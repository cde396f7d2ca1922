// The monkey's moves.
#include "app/Monkey.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace bk {
namespace {

// Pointer ids: the mouse has 0 and the fingers 1 to 3. They must not overlap, or the release that
// ends a click would also end a finger's drag.
constexpr int kMouse = 0;
constexpr int kFirstFinger = 1;
constexpr int kFingers = 3;

// Keys a player of this game presses; each held for a while.
constexpr Key kKeys[] = {Key::W, Key::A, Key::S, Key::D, Key::Space, Key::C, Key::R, Key::G, Key::H,
                         Key::LeftShift, Key::Escape, Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::F1};

// Buttons whose press ends the run rather than exercising the game.
bool Skipped(const GameObject& o) { return o.name == "Quit"; }

// Makes up input and remembers what it holds down, so that every press gets its release. Act runs
// before each frame, ReleaseEverything after the last. All choices come from one seeded generator,
// so the number and order of draws are part of what a seed means: adding, dropping or swapping one
// changes every run that follows from it.
class Monkey {
 public:
  Monkey(Driver& d, uint64_t seed) : d_(d), rt_(d.runtime()), random_(seed) {}

  // One frame's worth of decisions, fed before the frame runs.
  void Act() {
    InputFeed& feed = rt_.Service<InputFeed>();
    const glm::vec2 screen(static_cast<float>(rt_.screenWidth), static_cast<float>(rt_.screenHeight));
    // Release what was held long enough.
    for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
      // Counted down before new presses are made, so a key given 1 frame is down for exactly one
      // frame and released in the next Act.
      if (--it->second <= 0) {
        feed.SetKey(it->first, false);
        it = heldKeys_.erase(it);
      } else {
        ++it;
      }
    }
    // The first test stops the count at 0, so the release is sent once. 0 also means the button is
    // free to be pressed again below.
    if (fireFrames_ > 0 && --fireFrames_ == 0) feed.SetMouseButton(MouseButton::Left, false);
    for (Finger& f : fingers_) {
      if (f.frames <= 0) continue;
      // Kept on the screen: on one 1280 wide, a finger at 1275 moving by 12 stops at 1279 and
      // stays at the edge until its time is up.
      f.at = glm::round(glm::clamp(f.at + f.velocity, glm::vec2(0.f), screen - 1.f));
      if (--f.frames == 0)
        feed.PointerUp(f.id, f.at);
      else
        feed.PointerMove(f.id, f.at);
    }

    // One draw picks at most one of the actions below: under 0.05 a click, then a key up to 0.09,
    // a finger up to 0.12, fire up to 0.14, text up to 0.145 and a scene load up to 0.1455, about
    // one frame in 2000. Anything higher does nothing.
    const float roll = random_.Value();
    if (roll < 0.05f) {
      ClickSomething(feed);
    } else if (roll < 0.09f) {
      const Key k = kKeys[random_.RangeExclusive(0, static_cast<int>(std::size(kKeys)))];
      // A key already down keeps the time it has left, and no length is drawn for it.
      if (!heldKeys_.count(k)) {
        feed.SetKey(k, true);
        heldKeys_[k] = random_.RangeInclusive(1, 90);
      }
    } else if (roll < 0.12f) {
      StartFinger();
    } else if (roll < 0.14f && fireFrames_ == 0) {
      // While the button is held this branch is passed over, and a roll from 0.12 to 0.14 goes on
      // to the text branch.
      feed.SetMouseButton(MouseButton::Left, true);
      fireFrames_ = random_.RangeInclusive(1, 60);
    } else if (roll < 0.145f) {
      // A plain name, blanks, characters of several bytes, control characters and an overlong
      // text. The 5 in the draw below must match their number.
      const char* texts[] = {"Rook", "  ", "ä火🎯", "\t\x01", "a very long name that will not fit"};
      feed.TextInput(texts[random_.RangeExclusive(0, 5)]);
    } else if (roll < 0.1455f) {
      // Now and then somewhere else entirely, as a player leaving a screen would.
      const std::vector<std::string> names = rt_.SceneNames();
      if (!names.empty()) {
        const std::string& name = names[random_.RangeExclusive(0, static_cast<int>(names.size()))];
        // Not input but an action of ours: handed to a recording as the command that does it.
        if (d_.onCommand) d_.onCommand("load " + name);
        rt_.LoadSceneAsync(name);
      }
    }
    // Whole pixels, as a mouse reports them.
    // Each draw in a statement of its own, here and below: the order in which a call's
    // arguments are worked out is the compiler's, and it differs between CPUs.
    if (random_.Value() < 0.3f) {
      // Drawn apart from the roll above, so a look can come in the same frame as a click or a key.
      const int dy = random_.RangeInclusive(-10, 10);
      const int dx = random_.RangeInclusive(-25, 25);
      feed.AddMouseDelta(glm::vec2(dx, dy));
    }
  }

  // Meant as the last call on a Monkey: it sends the releases still owed but clears only the list
  // of keys, not the fire and finger counts.
  void ReleaseEverything() {
    InputFeed& feed = rt_.Service<InputFeed>();
    for (auto& [k, frames] : heldKeys_) feed.SetKey(k, false);
    heldKeys_.clear();
    if (fireFrames_ > 0) feed.SetMouseButton(MouseButton::Left, false);
    for (Finger& f : fingers_)
      if (f.frames > 0) feed.PointerUp(f.id, f.at);
  }

 private:
  // `frames` counts the frames left, and 0 marks a free slot. `velocity` is in pixels per frame.
  struct Finger {
    int id = 0;
    int frames = 0;
    glm::vec2 at{0.f}, velocity{0.f};
  };

  // Gathers the centre of every usable widget in the loaded scenes, then draws one. The draw is an
  // index, so the order in which scenes and objects are walked decides what a seed clicks.
  void ClickSomething(InputFeed& feed) {
    std::vector<glm::vec2> targets;
    for (Scene* scene : rt_.LoadedScenes())
      for (const auto& object : scene->Objects()) {
        if (!object->activeInHierarchy() || Skipped(*object)) continue;
        auto* widget = object->GetComponent<Selectable>();
        auto* rect = object->GetComponent<RectTransform>();
        if (widget && rect && widget->IsInteractable()) targets.push_back(rect->ScreenRect().center());
      }
    if (targets.empty()) return;
    const glm::vec2 at = targets[random_.RangeExclusive(0, static_cast<int>(targets.size()))];
    // The pointer moves first, then presses and releases on the same spot before the next frame
    // runs.
    feed.SetMousePosition(at);
    feed.PointerDown(kMouse, at);
    feed.PointerUp(kMouse, at);
  }

  // Takes the first free slot. With all fingers down it does nothing and draws nothing.
  void StartFinger() {
    for (int n = 0; n < kFingers; ++n) {
      Finger& f = fingers_[n];
      if (f.frames > 0) continue;
      f.id = kFirstFinger + n;
      const int y = random_.RangeExclusive(0, rt_.screenHeight);
      const int x = random_.RangeExclusive(0, rt_.screenWidth);
      f.at = glm::vec2(x, y);
      const int vy = random_.RangeInclusive(-12, 12);
      const int vx = random_.RangeInclusive(-12, 12);
      f.velocity = glm::vec2(vx, vy);
      f.frames = random_.RangeInclusive(1, 120);
      // Act has already moved its fingers by now, so this one's first move or release comes a
      // frame after its press.
      rt_.Service<InputFeed>().PointerDown(f.id, f.at);
      return;
    }
  }

  Driver& d_;
  Runtime& rt_;
  Random random_;
  // Ordered by key, so releases that fall in the same frame go out in the same order in every run.
  std::map<Key, int> heldKeys_;  // key -> frames left
  int fireFrames_ = 0;
  Finger fingers_[kFingers];
};

}  // namespace

// Returns 0 for a clean run and 1 at the first new error. Errors logged before the start are
// counted first and do not fail it.
int RunMonkey(Driver& driver, double seconds, uint64_t seed) {
  Runtime& rt = driver.runtime();
  std::ostream& out = driver.out();
  out << "monkey: seed " << seed << " for " << seconds << " s (run again with --seed " << seed << ")\n";
  Monkey monkey(driver, seed);
  const int64_t errorsBefore = rt.log().Count(LogLevel::Error);
  const int64_t frames = Driver::FramesFor(seconds);
  for (int64_t i = 0; i < frames; ++i) {
    monkey.Act();
    driver.RunFrames(1);
    if (rt.log().Count(LogLevel::Error) > errorsBefore) {
      std::string last;
      // Searched from the end, for the newest error; lines of other levels may have followed it.
      for (auto it = rt.log().Lines().rbegin(); it != rt.log().Lines().rend(); ++it)
        if (it->level == LogLevel::Error) {
          last = it->text;
          break;
        }
      out << "monkey: an error after " << i + 1 << " frames in scene \"" << rt.ActiveSceneName() << "\": " << last
          << "\nmonkey: seed " << seed << "\n0 passed, 1 failed\n";
      return 1;
    }
    // Tested after the errors, so an error in the frame that asks to quit still fails the run.
    if (rt.platform().quitRequested) break;
  }
  monkey.ReleaseEverything();
  // The releases are only fed so far; it takes one more frame to run with them.
  driver.RunFrames(1);
  out << "monkey: " << frames << " frames, no error (seed " << seed << ")\n1 passed, 0 failed\n";
  return 0;
}

}  // namespace bk
