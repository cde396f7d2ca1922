// The game in a window: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context, the 3D
// and UI renderers, the audio device, input, the desktop platform and the F1 overlay.
//
//   Frame()           pump events, run exactly one Runtime::Step, draw and present — for
//                     scripted runs, which go as fast as they can (no vsync wait); with
//                     drawEveryFrame off it only steps, and a screenshot draws its frame.
//   RunInteractive()  the game loop: one drawn frame per display refresh, as many fixed
//                     1/60 s steps as real time asks for (at most 4 per drawn frame, so a
//                     stall drops time instead of spiralling).
//
// Closing the window (or SIGINT / SIGTERM, which SDL turns into a quit) sets
// runtime.platform().quitRequested, which ends RunInteractive and tells a script runner to stop.
// F1 shows the developer overlay. The mouse is UI pointer 0, fingers 1, 2, … (SdlInput.h).
//
// With `offscreen` SDL's offscreen video driver gives a real GL context and no display (CI,
// screenshots); audio then goes to SDL's dummy driver and URLs are recorded, not opened.
// One WindowHost at a time per process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"

struct SDL_Window;
union SDL_Event;

namespace bk::sdl {

struct WindowOptions {
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;  // desktop-resolution fullscreen
  bool offscreen = false;   // SDL offscreen video driver: no display needed
  bool vsync = true;        // RunInteractive waits for the display refresh
  // The runtime's safe-area insets follow what SDL reports of the display (off: they were set
  // by hand, as --safe-area does).
  bool platformSafeArea = true;
  bool drawEveryFrame = true;  // Frame() draws and presents; off, only screenshots draw
  // The 3D scene's resolution as a share of the window's along each side (0.5 to 1; the UI is
  // always drawn at full size); 0 takes the renderer's default.
  float renderScale = 0;
  std::string title = "Brakkenfall";
};

class DesktopPlatform;

class WindowHost : public FrameHost {
 public:
  WindowHost(Runtime& runtime, WindowOptions options = {});
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Creates the window, GL context, renderers and audio and installs the DesktopPlatform
  // (keeping the old platform's focus listener). False with the reason when there is no
  // video device or no usable GL; the caller then runs headless.
  bool Open(std::string* error);
  bool isOpen() const;

  void Frame() override;
  bool CanRender() const override { return true; }
  bool DrawsEveryFrame() const override { return options_.drawEveryFrame; }
  void SetDrawEveryFrame(bool on) override { options_.drawEveryFrame = on; }
  // Draws the current state again (no step) and writes it as PNG, creating missing folders.
  bool Screenshot(const std::string& path, std::string* error) override;
  int RunInteractive();
  int64_t RunPaced(double seconds) override;

  // --- parts of a frame, for tools and tests ---
  // SDL events into Input, the EventSystem, the platform and the overlay.
  void PumpEvents();
  // Draws 3D and UI into the back buffer (no present).
  void Render();
  void Present();
  // The composed frame as RGBA rows, top row first (draws it first).
  bool ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height);
  // Waits for the GPU to finish (benchmarks time whole frames with it).
  void FinishGpu();

  bool closeRequested() const { return closeRequested_; }
  bool overlayVisible() const;
  void SetOverlayVisible(bool visible);
  DesktopPlatform* desktopPlatform() const { return platform_; }
  bool audioActive() const;
  int audioChannelsPlaying() const;  // voices the audio device last mixed
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  const char* glVersion() const;

  struct Timing {
    float stepMs = 0;    // the last frame's simulation steps
    float renderMs = 0;  // the last frame's drawing (CPU side)
  };
  const Timing& lastTiming() const { return timing_; }

 private:
  struct Impl;
  void UpdateDrawableSize();
  void UpdateSafeArea();
  void ApplyInputState();  // pointer lock, cursor, text input follow what the game asks
  void HandleWindowEvent(const SDL_Event& e);
  // The game loop, for `seconds` of real time (or until closed); returns the frames drawn.
  int64_t RunLoop(double seconds);

  Runtime& runtime_;
  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
  DesktopPlatform* platform_ = nullptr;  // owned by the runtime once installed
  bool closeRequested_ = false;
  int drawableW_ = 0;
  int drawableH_ = 0;
  int windowW_ = 0;
  int windowH_ = 0;
  Timing timing_;
};

}  // namespace bk::sdl
