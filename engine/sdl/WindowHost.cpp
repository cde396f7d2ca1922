// Window, context, frame loop and screenshots.
#include "engine/sdl/WindowHost.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/input/Input.h"
#include "engine/sdl/DesktopPlatform.h"
#include "engine/sdl/DevOverlay.h"
#include "engine/sdl/FrameTimes.h"
#include "engine/sdl/GlApi.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/ShareSheet.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/sdl/ViewDigest.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace bk::sdl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxStepsPerFrame = 4;

// The backend uploads the font atlas as RGBA; glyphs only need coverage. Specifying the
// backend's texture as one 8-bit channel read back as (1, 1, 1, coverage) keeps a quarter of
// the memory, which pays for sharper large bakes. The backend still owns (and deletes) it.
void StoreFontAtlasAsAlpha(ImGuiIO& io, ImTextureID texture) {
  unsigned char* alpha = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsAlpha8(&alpha, &w, &h);  // a build forgets the texture: named after it
  io.Fonts->SetTexID(texture);
  const GLuint tex = static_cast<GLuint>(reinterpret_cast<intptr_t>(texture));
  if (!alpha || !tex) return;
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Keeps the GL driver's libraries mapped for the rest of the process. SDL unloads them when
// the window closes, which gains nothing just before exit and hides the driver's own
// allocations (and their names) from leak checkers.
int PinDriverModule(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (!name || !*name) return 0;
  for (const char* part : {"_dri", "mesa", "LLVM", "libEGL", "libGLX", "glapi", "libGLdispatch"})
    if (std::strstr(name, part)) {
      dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
      break;
    }
  return 0;
}

float MsSince(Clock::time_point t0) {
  return std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
}

}  // namespace

struct WindowHost::Impl {
  explicit Impl(Runtime& rt) : input(rt), audio(rt) {}

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  bool imguiSdl = false, imguiGl = false;
  uint32_t subsystems = 0;  // what we initialised, to quit exactly that
  SceneRenderer scene;
  UiRenderer ui;
  SdlInput input;
  SdlAudio audio;
  DevOverlay overlay;
  ShareSheet shareSheet;
  FrameTimes frameTimes{240}, renderTimes{240};
  int swapInterval = -2;  // unknown
  GLsync inFlight[2] = {nullptr, nullptr};  // fences of the frames the GPU may still be drawing
  int nextFence = 0;
  bool relative = false;
  int cursorShown = -1;
  int64_t f1Frame = -1;  // the frame whose F1 press toggled the overlay
  uint64_t eventsPumped = 0;  // SDL events taken in, ever
};

WindowHost::WindowHost(Runtime& runtime, WindowOptions options)
    : runtime_(runtime), options_(std::move(options)), impl_(std::make_unique<Impl>(runtime)) {}

WindowHost::~WindowHost() {
  Impl& m = *impl_;
  if (m.context) SDL_GL_MakeCurrent(m.window, m.context);
  if (m.imgui) {
    ImGui::SetCurrentContext(m.imgui);
    if (m.imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (m.imguiSdl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(m.imgui);
  }
  if (m.context) {
    for (GLsync& f : m.inFlight)
      if (f) glDeleteSync(f);
    m.ui.Shutdown();
    m.scene.Shutdown();
  }
  m.audio.Close();
  if (m.relative) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (m.context) SDL_GL_DeleteContext(m.context);
  if (m.window) SDL_DestroyWindow(m.window);
  const uint32_t subsystems = m.subsystems;
  impl_.reset();  // closes the gamepad while its subsystem is up
  for (uint32_t sub : {SDL_INIT_GAMECONTROLLER, SDL_INIT_VIDEO | SDL_INIT_EVENTS})
    if (subsystems & sub) SDL_QuitSubSystem(sub);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool WindowHost::isOpen() const { return impl_->window != nullptr; }

bool WindowHost::Open(std::string* error) {
  Impl& m = *impl_;
  if (m.window) return true;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    if (m.context) SDL_GL_DeleteContext(m.context);
    if (m.window) SDL_DestroyWindow(m.window);
    m.context = nullptr;
    m.window = nullptr;
    if (m.subsystems & SDL_INIT_VIDEO) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m.subsystems = 0;
    return false;
  };

  if (options_.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // Fingers arrive as finger events only; the mouse only as the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("video: ") + SDL_GetError());
  m.subsystems |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // Without a display SDL quietly falls back to a driver nobody can see; a player's run then
  // belongs to the headless host (unless SDL_VIDEODRIVER asked for exactly that).
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!options_.offscreen && (videoDriver == "offscreen" || videoDriver == "dummy") && !(asked && videoDriver == asked))
    return fail("no display (SDL found only its " + videoDriver + " video driver)");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = std::clamp(options_.width, 64, 16384), h = std::clamp(options_.height, 64, 16384);
  m.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m.window) return fail(std::string("window: ") + SDL_GetError());
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) return fail(std::string(kGles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(m.window, m.context);
  dl_iterate_phdr(PinDriverModule, nullptr);
  const int version = epoxy_gl_version();
  if (version < (kGles ? 30 : 33) || epoxy_is_desktop_gl() == kGles)
    return fail("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old");

  std::string why;
  if (!m.scene.Init(&why)) return fail("3D shaders: " + why);
  if (options_.renderScale > 0) m.scene.SetRenderScale(options_.renderScale);

  IMGUI_CHECKVERSION();
  m.imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(m.imgui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the player's working directory
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game owns the cursor
  ImGui::StyleColorsDark();
  m.imguiSdl = ImGui_ImplSDL2_InitForOpenGL(m.window, m.context);
  m.imguiGl = ImGui_ImplOpenGL3_Init(kImGuiGlslVersion);
  if (!m.imguiSdl || !m.imguiGl) return fail("Dear ImGui backends failed to start");
  // The backend makes its font texture as RGBA, through a four-byte copy of the atlas: let it
  // make it from ImGui's small built-in font, then bake ours, only as tall as it needs, and
  // give that same texture our atlas's one-byte coverage, never expanded. Then drop the
  // atlas's pixels and the font files: done before the first scene's shaders compile, the
  // two peaks never add up.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return fail("Dear ImGui could not make its GL objects");
  const ImTextureID fontTexture = io.Fonts->TexID;
  io.Fonts->Clear();
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  m.ui.LoadFonts(runtime_.log());
  io.FontDefault = m.ui.fonts().overlay();
  StoreFontAtlasAsAlpha(io, fontTexture);
  io.Fonts->ClearTexData();
  io.Fonts->ClearInputData();
  m.ui.fonts().ReleaseFiles();

  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    m.subsystems |= SDL_INIT_GAMECONTROLLER;
    m.input.OpenFirstGamepad();
  }
  m.audio.Open(options_.offscreen);

  auto platform = std::make_unique<DesktopPlatform>(runtime_.log(), !options_.offscreen);
  platform->onFocusChanged = runtime_.platform().onFocusChanged;
  platform_ = platform.get();
  runtime_.SetPlatform(std::move(platform));

  SDL_StopTextInput();  // until a field takes the focus
  UpdateDrawableSize();
  const char* driver = SDL_GetCurrentVideoDriver();
  runtime_.log().Info("window " + std::to_string(windowW_) + "x" + std::to_string(windowH_) + " (" +
                      std::to_string(drawableW_) + "x" + std::to_string(drawableH_) + " pixels) on " +
                      (driver ? driver : "?") + ", " + glVersion() + " — " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

const char* WindowHost::glVersion() const {
  return impl_->context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : "";
}

bool WindowHost::overlayVisible() const { return impl_->overlay.visible; }
void WindowHost::SetOverlayVisible(bool visible) { impl_->overlay.visible = visible; }
bool WindowHost::audioActive() const { return impl_->audio.active(); }
int WindowHost::audioChannelsPlaying() const { return impl_->audio.channelsPlaying(); }

void WindowHost::UpdateDrawableSize() {
  if (!impl_->window) return;
  SDL_GL_GetDrawableSize(impl_->window, &drawableW_, &drawableH_);
  SDL_GetWindowSize(impl_->window, &windowW_, &windowH_);
  if (drawableW_ > 0 && drawableH_ > 0) {
    runtime_.screenWidth = drawableW_;
    runtime_.screenHeight = drawableH_;
  }
  if (options_.platformSafeArea) UpdateSafeArea();
}

void WindowHost::UpdateSafeArea() {
  // SDL 2 reports no cut-outs as such; what it has is the display's usable bounds (the screen
  // less the system's bars and, on a phone, the cut-out). A fullscreen window covers the whole
  // display, so the part of it outside those bounds is what the UI must keep clear of.
  Runtime::ScreenInsets in;
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  const bool fullscreen = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullscreen && display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && windowW_ > 0 &&
      windowH_ > 0) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    // Window coordinates to drawable pixels (high-DPI screens have more of the latter).
    const double sx = static_cast<double>(drawableW_) / windowW_, sy = static_cast<double>(drawableH_) / windowH_;
    in.left = static_cast<int>(std::max(0, usable.x - x) * sx);
    in.top = static_cast<int>(std::max(0, usable.y - y) * sy);
    in.right = static_cast<int>(std::max(0, x + windowW_ - usable.x - usable.w) * sx);
    in.bottom = static_cast<int>(std::max(0, y + windowH_ - usable.y - usable.h) * sy);
  }
  runtime_.safeAreaInsets = in;
}

void WindowHost::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: platform_->SetWindowFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      impl_->input.ReleaseAll();
      platform_->SetWindowFocus(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateDrawableSize(); break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    default: break;
  }
}

void WindowHost::PumpEvents() {
  Impl& m = *impl_;
  if (!m.window) return;
  ImGui::SetCurrentContext(m.imgui);
  const ImGuiIO& io = ImGui::GetIO();
  const bool sheet = platform_->shownShare() != nullptr;
  // What ImGui claimed in the last drawn frame; a share sheet takes everything.
  SdlInput::Capture capture{io.WantCaptureMouse || sheet, io.WantCaptureKeyboard || io.WantTextInput || sheet};
  const glm::vec2 ppp(windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.f,
                      windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.f);
  const glm::vec2 drawable(static_cast<float>(drawableW_), static_cast<float>(drawableH_));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++m.eventsPumped;
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) closeRequested_ = true;
    if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      // F1 reaches the overlay through Input (so a script's or a replay's F1 works too),
      // except while the overlay holds the keyboard and Input never hears it.
      if (e.key.keysym.scancode == SDL_SCANCODE_F1 && capture.keyboard) m.overlay.visible = !m.overlay.visible;
      if (sheet && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        platform_->CloseShareSheet();
        continue;
      }
    }
    // The share sheet takes the gamepad as it takes the keys: B closes it, the rest waits.
    if (sheet && (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP)) {
      if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_B) platform_->CloseShareSheet();
      continue;
    }
    m.input.Handle(e, capture, ppp, drawable);
  }
  // A press stays "down" until a step has seen it: a display frame with no step must not
  // toggle it back.
  if (runtime_.Service<Input>().GetKeyDown(Key::F1) && m.f1Frame != runtime_.time.frameCount) {
    m.overlay.visible = !m.overlay.visible;
    m.f1Frame = runtime_.time.frameCount;
  }
  if (closeRequested_) runtime_.platform().quitRequested = true;
  ApplyInputState();
}

void WindowHost::ApplyInputState() {
  Impl& m = *impl_;
  // Text input (and a phone's on-screen keyboard) only while a field is being edited.
  const InputField* field = runtime_.events().focusedField();
  const bool text = field || ImGui::GetIO().WantTextInput;
  if (text != static_cast<bool>(SDL_IsTextInputActive())) {
    if (text) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (field && windowW_ > 0 && windowH_ > 0) {
    // Where the field is, in window coordinates, so an input method places its box near it.
    if (const auto* rect = field->gameObject().GetComponent<RectTransform>()) {
      const Rect r = rect->ScreenRect();
      const float sx = static_cast<float>(windowW_) / static_cast<float>(std::max(drawableW_, 1));
      const float sy = static_cast<float>(windowH_) / static_cast<float>(std::max(drawableH_, 1));
      SDL_Rect box{static_cast<int>(r.min.x * sx), static_cast<int>(r.min.y * sy), static_cast<int>(r.width() * sx),
                   static_cast<int>(r.height() * sy)};
      SDL_SetTextInputRect(&box);
    }
  }
  const Input& in = runtime_.Service<Input>();
  const bool modal = m.overlay.visible || platform_->shownShare() != nullptr;
  // The overlay and the share sheet need a free cursor; the lock comes back when they go.
  const bool lock = in.pointerLocked() && platform_->windowFocused() && !modal;
  if (lock != m.relative) {
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    m.relative = lock;
  }
  const int show = !lock && (in.cursorVisible() || modal) ? SDL_ENABLE : SDL_DISABLE;
  if (show != m.cursorShown) {
    SDL_ShowCursor(show);
    m.cursorShown = show;
  }
}

void WindowHost::Render() {
  Impl& m = *impl_;
  if (!m.window) return;
  const Clock::time_point t0 = Clock::now();
  UpdateDrawableSize();
  ImGui::SetCurrentContext(m.imgui);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Under a full-screen cover (an ad's shade) the 3D view is not drawn: black shows through.
  m.ui.Prepare(runtime_, drawableW_, drawableH_);
  if (m.ui.hidesWorld()) {
    glViewport(0, 0, drawableW_, drawableH_);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    m.scene.Render(runtime_, drawableW_, drawableH_);
  }

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // ImGui works in drawable pixels like the game UI; the SDL backend speaks window points.
  ImGuiIO& io = ImGui::GetIO();
  const ImVec2 ppp(windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.f,
                   windowH_ > 0 ? static_cast<float>(drawableH_) / static_cast<float>(windowH_) : 1.f);
  io.DisplaySize = ImVec2(static_cast<float>(drawableW_), static_cast<float>(drawableH_));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * ppp.x, io.MousePos.y * ppp.y);
  io.FontGlobalScale = ppp.y;
  io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
  ImGui::NewFrame();
  m.ui.Draw(runtime_, *ImGui::GetBackgroundDrawList());
  m.shareSheet.Draw(*platform_, io.DisplaySize.x, io.DisplaySize.y);
  OverlayStats stats;
  stats.frame = &m.frameTimes;
  stats.render = &m.renderTimes;
  stats.drawCalls = m.scene.stats().drawCalls;
  stats.culled = m.scene.stats().culled;
  stats.uiImages = m.ui.stats().images;
  stats.uiTexts = m.ui.stats().texts;
  stats.audioChannels = m.audio.channelsPlaying();
  stats.audioDriver = m.audio.active() ? m.audio.driver().c_str() : "silent";
  m.overlay.Draw(runtime_, stats);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  timing_.renderMs = MsSince(t0);
  m.renderTimes.Add(timing_.renderMs);
}

void WindowHost::Present() {
  Impl& m = *impl_;
  if (!m.window) return;
  SDL_GL_SwapWindow(m.window);
  // At most two frames in flight. A software rasteriser otherwise lets a script that draws
  // as fast as it can queue dozens of frames, each holding megabytes of binned work; and a
  // swap of the offscreen driver's pbuffer does not even flush.
  GLsync& oldest = m.inFlight[m.nextFence];
  if (oldest) {
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);  // 1 s: never hang on a lost GPU
    glDeleteSync(oldest);
  }
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  m.nextFence = (m.nextFence + 1) % 2;
  glFlush();
}

void WindowHost::FinishGpu() {
  if (impl_->context) glFinish();
}

void WindowHost::Frame() {
  Impl& m = *impl_;
  if (!m.window) {
    runtime_.Step();
    return;
  }
  const Clock::time_point t0 = Clock::now();
  // Scripted runs go as fast as they can; only RunInteractive waits for the display.
  if (m.swapInterval != 0) m.swapInterval = SDL_GL_SetSwapInterval(0) == 0 ? 0 : -1;
  PumpEvents();
  UpdateDrawableSize();
  const Clock::time_point s0 = Clock::now();
  runtime_.Step();
  timing_.stepMs = MsSince(s0);
  if (options_.drawEveryFrame) Render();
  m.audio.Sync();
  if (!options_.drawEveryFrame) return;
  Present();
  m.frameTimes.Add(MsSince(t0));
}

bool WindowHost::ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
  if (!impl_->window || !rgba) return false;
  Render();
  const int w = drawableW_, h = drawableH_;
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows run bottom-up; images top-down. A screenshot is opaque whatever alpha the
  // framebuffer kept.
  rgba->resize(raw.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(rgba->data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(h - 1 - y) * row, row);
  for (size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool WindowHost::Screenshot(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!impl_->window) return fail("the window is not open");
  if (path.empty()) return fail("no file name");
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(&pixels, &w, &h)) return fail("could not read the frame back from OpenGL");
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) return fail("cannot write " + path);
  runtime_.log().Info("screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

int WindowHost::RunInteractive() {
  if (!impl_->window) return 1;
  const Clock::time_point start = Clock::now();
  const int64_t firstStep = runtime_.time.frameCount;
  const int64_t drawn = RunLoop(std::numeric_limits<double>::infinity());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  char summary[160];
  std::snprintf(summary, sizeof summary, "window closed after %.1f s: %lld steps, %lld frames drawn (median %.1f ms)",
                seconds, static_cast<long long>(runtime_.time.frameCount - firstStep), static_cast<long long>(drawn),
                static_cast<double>(impl_->frameTimes.Percentile(50)));
  runtime_.log().Info(summary);
  runtime_.store()->Flush();
  return 0;
}

int64_t WindowHost::RunPaced(double seconds) { return impl_->window ? RunLoop(seconds) : -1; }

int64_t WindowHost::RunLoop(double seconds) {
  Impl& m = *impl_;
  if (options_.vsync) {
    // Adaptive sync where the driver has it, else plain vsync.
    m.swapInterval = SDL_GL_SetSwapInterval(-1) == 0 ? -1 : (SDL_GL_SetSwapInterval(1) == 0 ? 1 : 0);
  } else {
    m.swapInterval = SDL_GL_SetSwapInterval(0) == 0 ? 0 : -1;
  }
  // Never draw faster than the display refreshes, even where a swap does not wait (no vsync
  // asked for, or a display such as Xvfb that has none): sleep off what is left of the frame.
  SDL_DisplayMode mode{};
  const int hz = SDL_GetWindowDisplayMode(m.window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const std::chrono::duration<double> displayFrame(1.0 / hz);
  const std::chrono::duration<double> step(Time::kStep);
  const Clock::time_point start = Clock::now();
  int64_t drawn = 0;
  Clock::time_point last = start;
  std::chrono::duration<double> owed(0);
  const std::chrono::duration<double> length(seconds);
  // A screen where nothing moves is not drawn again (what it showed stays on the display), but
  // at least this often, for the odd change the view digest does not see.
  const std::chrono::milliseconds idleRedraw(500);
  // Input keeps the screen at the full rate for a while after it; then a scene may ask for less.
  const std::chrono::milliseconds inputAwake(1000);
  uint64_t drawnView = 0;
  Clock::time_point lastDrawn = start - idleRedraw, lastInput = start - inputAwake;
  while (!closeRequested_ && !runtime_.platform().quitRequested && Clock::now() - start < length) {
    const Clock::time_point t0 = Clock::now();
    const uint64_t eventsBefore = m.eventsPumped;
    PumpEvents();
    owed += t0 - last;
    last = t0;
    int steps = 0;
    const Clock::time_point s0 = Clock::now();
    while (owed >= step && steps < kMaxStepsPerFrame && !runtime_.platform().quitRequested) {
      runtime_.Step();
      owed -= step;
      ++steps;
    }
    if (owed >= step) owed = std::chrono::duration<double>(0);  // a stall: drop the backlog
    timing_.stepMs = MsSince(s0);
    if (runtime_.platform().quitRequested) break;
    if (SDL_GetWindowFlags(m.window) & SDL_WINDOW_MINIMIZED) {
      m.audio.Sync();
      SDL_Delay(16);
      continue;
    }
    if (m.eventsPumped != eventsBefore || m.overlay.visible || platform_->shownShare()) lastInput = t0;
    const uint64_t view = ViewDigest(runtime_);
    const Scene* scene = runtime_.ActiveScene();
    const float idleRate = scene && t0 - lastInput >= inputAwake ? scene->idleDrawRate : 0.f;
    const bool due = t0 - lastDrawn >= idleRedraw ||
                     (view != drawnView &&
                      (idleRate <= 0.f || t0 - lastDrawn >= std::chrono::duration<double>(1.0 / idleRate)));
    if (due || t0 == lastInput) {
      Render();
      m.audio.Sync();
      Present();
      ++drawn;
      drawnView = view;
      lastDrawn = t0;
      m.frameTimes.Add(MsSince(t0));
    } else {
      m.audio.Sync();
    }
    const auto spare = displayFrame - (Clock::now() - t0);
    if (spare > std::chrono::milliseconds(1)) std::this_thread::sleep_for(spare - std::chrono::milliseconds(1));
  }
  return drawn;
}

}  // namespace bk::sdl
