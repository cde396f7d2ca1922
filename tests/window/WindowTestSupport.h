// Shared pieces of the window tests: an offscreen window over a fresh runtime, and PNG
// pixels read back from the screenshots it writes.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Runtime.h"
#include "engine/sdl/WindowHost.h"
#include "tests/support/TestSupport.h"

namespace bk::test {

struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  static Png Load(const std::string& path) {
    Png p;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4)) {
      p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
      stbi_image_free(data);
    }
    return p;
  }
  // 0..1 colour of a pixel (origin top-left).
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.f;
  }
  glm::vec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels inside [x0,x1) x [y0,y1) further than `tolerance` (per channel) from `colour`.
  int CountDiffering(int x0, int y0, int x1, int y1, glm::vec3 colour, float tolerance = 0.05f) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec3 d = glm::abs(At(x, y) - colour);
        if (d.r > tolerance || d.g > tolerance || d.b > tolerance) ++n;
      }
    return n;
  }
};

inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.03f) {
  const glm::vec3 d = glm::abs(a - b);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

inline ::testing::AssertionResult ColourNear(glm::vec3 found, glm::vec3 want, float tolerance = 0.03f) {
  if (Near(found, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << found.r << ", " << found.g << ", " << found.b
                                       << ") is not within " << tolerance << " of (" << want.r << ", " << want.g
                                       << ", " << want.b << ")";
}

// A runtime and an offscreen window of 640x360 pixels, opened in SetUp.
class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  void SetUp() override {
    rt.log().SetEcho(false);
    sdl::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    host = std::make_unique<sdl::WindowHost>(rt, options);
    std::string error;
    ASSERT_TRUE(host->Open(&error)) << error;
    shots = std::make_unique<TempDir>(std::string("bk-window-") +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    dir = shots->Dir();
  }
  void TearDown() override {
    host.reset();
    // BK_KEEP_SHOTS=1 keeps the screenshots to look at.
    if (const char* keep = std::getenv("BK_KEEP_SHOTS"); keep && *keep == '1' && shots) {
      shots->Keep();
      std::printf("screenshots kept in %s\n", dir.string().c_str());
    }
    shots.reset();
  }

  // Runs `frames` frames (the first builds a scene loaded before), then screenshots.
  Png Shoot(const std::string& name, int frames = 2) {
    for (int i = 0; i < frames; ++i) host->Frame();
    const std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(host->Screenshot(path, &error)) << error;
    return Png::Load(path);
  }

  Runtime rt;
  std::unique_ptr<sdl::WindowHost> host;
  std::unique_ptr<TempDir> shots;
  std::filesystem::path dir;
};

}  // namespace bk::test
