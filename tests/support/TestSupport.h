// Helpers every test binary shares: a private temporary folder, and running the frame loop
// for a number of frames or seconds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/scene/Runtime.h"

namespace bk::test {

// A fresh folder under the system's temporary directory, removed with its contents when the
// object goes (unless Keep() was called, to look at what a test wrote).
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "bk-test") {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temporary folder " << pattern;
      return;
    }
    dir_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!keep_ && !dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  const std::filesystem::path& Dir() const { return dir_; }
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path dir_;
  bool keep_ = false;
};

// Frames that cover `seconds` at the fixed 1/60 s step, to the nearest frame.
inline int64_t FramesFor(double seconds) { return std::llround(seconds / Time::kStep); }

inline void RunFrames(Runtime& rt, int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) rt.Step();
}

inline void RunSeconds(Runtime& rt, double seconds) { RunFrames(rt, FramesFor(seconds)); }

// Runs frames until `done` holds (checked before each frame) or `seconds` pass; true if it held.
template <class F>
bool RunUntil(Runtime& rt, F done, double seconds) {
  for (int64_t i = 0, n = FramesFor(seconds); i < n; ++i) {
    if (done()) return true;
    rt.Step();
  }
  return done();
}

}  // namespace bk::test
