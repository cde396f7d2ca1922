// The driver's tests share one set-up: a runtime with a small scene of the test's own, the
// headless frame host, and a driver writing to a string. Run() plays a script from text and
// keeps what the driver printed in `out`.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"

namespace bk::test {

class DriverFixture : public ::testing::Test {
 protected:
  DriverFixture() { rt.log().SetEcho(false); }

  // Registers the scene "Test" with `build` and runs the frame that builds it.
  void LoadTestScene(std::function<void(Runtime&, Scene&)> build) {
    rt.RegisterScene("Test", std::move(build));
    rt.LoadSceneAsync("Test");
    rt.Step();
  }

  int Run(const std::string& script) {
    out.str("");
    return driver.RunText(script, "t.play");
  }
  bool Printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }

  Runtime rt;
  HeadlessHost host{rt};
  std::ostringstream out;
  Driver driver{rt, host, out};
};

}  // namespace bk::test
