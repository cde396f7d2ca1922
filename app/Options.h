// Command-line options of the brakkenfall executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bk {

struct Options {
  bool headless = false;   // no window, no GL
  bool offscreen = false;  // real rendering without a display (SDL's offscreen video driver)
  bool drawEveryFrame = false;  // offscreen: draw every frame, not only those screenshots take
  float renderScale = 0;        // the 3D scene's share of the window's size per side; 0: the default
  bool demo = false;       // the autopilot
  bool fullscreen = false;
  bool verbose = false;    // echo script commands as they run, and the log's developer lines
  int width = 1280;
  int height = 720;
  // --safe-area LEFT,TOP,RIGHT,BOTTOM: pixels a cut-out or rounded corners hide along each edge
  // (instead of the platform's own safe area).
  bool safeAreaGiven = false;
  int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  std::string script;      // playscript to run
  std::string profile;     // profile store path; empty = default (a fresh temp one for scripts)
  std::string scene;       // start scene instead of "Splash"
  std::string record;      // write every frame's input and state digests here
  std::string replay;      // play a recording back and compare its digests
  std::string traceState;  // with --record or --replay: the state as text every frame, for comparing two runs
  double monkey = 0;       // seconds of seeded random input (0: none)
  uint64_t seed = 0;
  bool seedGiven = false;
  bool help = false;
};

// Parses argv; nullopt with a message for bad options.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
const char* UsageText();

}  // namespace bk
