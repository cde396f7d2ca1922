// The F1 developer overlay, drawn with ImGui's own widgets on a dark, nearly opaque window:
// the frame-time graph (bars on a fixed 0-50 ms scale, green within a 60 Hz frame, amber
// within a 30 Hz one, red beyond, both budget lines labelled, the current, median and 99th
// percentile frame as text), the time scale, the scene tree with active flags (tick to switch
// an object on or off), the read-outs other layers add (DevStatus: the ad networks) and the
// profile store. F1 toggles it, from the keyboard or through Input (a script's key-tap F1).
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
