// Who runs frames: the headless host just steps the runtime; the window host also pumps
// input, draws and presents. The playscript driver talks only to this interface.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Runtime.h"

namespace bk {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Runs exactly one fixed 1/60 s frame of the runtime.
  virtual void Frame() = 0;
  // True when frames are drawn, so screenshots can be taken.
  virtual bool CanRender() const = 0;
  // Whether Frame() draws and presents every frame. A scripted run that only needs pictures
  // for its screenshots turns this off: the simulation never depends on what is drawn, and a
  // screenshot draws the frame it takes.
  virtual bool DrawsEveryFrame() const { return false; }
  virtual void SetDrawEveryFrame(bool) {}
  // Writes a PNG of the composed frame (3D and UI). False with a reason when it cannot.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
  // Plays on for that many seconds of real time as the game loop does for a player: frames at
  // the display's rate, fixed steps as time asks for them, idle in between (what a battery
  // pays for). Returns the frames drawn, or -1 where frames are not paced (a headless host
  // runs them flat out).
  virtual int64_t RunPaced(double seconds) {
    (void)seconds;
    return -1;
  }
};

class HeadlessHost : public FrameHost {
 public:
  explicit HeadlessHost(Runtime& runtime) : runtime_(runtime) {}
  void Frame() override { runtime_.Step(); }
  bool CanRender() const override { return false; }
  bool Screenshot(const std::string&, std::string* error) override {
    if (error) *error = "headless run: nothing is drawn";
    return false;
  }

 private:
  Runtime& runtime_;
};

}  // namespace bk
