// The F1 developer overlay, drawn with ImGui's own widgets: frame times, the time scale, the
// scene tree with active flags (tick to switch an object on or off), the read-outs other
// layers add (DevStatus: the ad networks) and the profile store.
#pragma once

namespace bk {
class Runtime;
class GameObject;
}  // namespace bk

namespace bk::sdl {

class FrameTimes;

struct OverlayStats {
  const FrameTimes* frame = nullptr;   // whole frames, ms
  const FrameTimes* render = nullptr;  // the drawing part, ms
  int drawCalls = 0;
  int culled = 0;
  int uiImages = 0;
  int uiTexts = 0;
  int audioChannels = 0;
  const char* audioDriver = "";
};

class DevOverlay {
 public:
  bool visible = false;
  void Draw(Runtime& runtime, const OverlayStats& stats);

 private:
  void Tree(GameObject& object);
};

}  // namespace bk::sdl
