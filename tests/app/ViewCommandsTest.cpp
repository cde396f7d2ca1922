// The view and runner commands: their bad lines are refused before anything runs, set-active
// switches an object, and a runner with no player to run fails instead of passing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autopilot.h"
#include "app/Driver.h"
#include "app/ViewCommands.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DriverFixture.h"

namespace {

// Runs short driver scripts against a scene holding one object, Crate, and reads the result from
// the exit code and the text in out. SetUp loads that scene before it registers the view and
// autopilot commands on the driver, so the scripts can use both sets. The scene has no player on
// purpose: that is what makes the runner commands fail once they run.
struct ViewCommandsTest : bk::test::DriverFixture {
  void SetUp() override {
    LoadTestScene([](bk::Runtime& r, bk::Scene&) { r.CreateObject("Crate"); });
    bk::RegisterViewCommands(driver);
    bk::RegisterAutopilotCommands(driver);
  }
};

TEST_F(ViewCommandsTest, BadLinesAreRefused) {
  // The last case passes a word where seconds belong; the two before it show that both a negative
  // and a non-numeric distance are refused with the same message.
  const std::pair<const char*, const char*> cases[] = {
      {"set-active //Crate maybe\n", "'maybe' is not true or false"},
      {"set-active Crate false\n", "a path starts with //"},
      {"player-face //Crate -3\n", "'-3' is not a distance"},
      {"player-face //Crate far\n", "'far' is not a distance"},
      {"autopilot-run soon\n", "'soon' is not a number"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(out.str().find(message), std::string::npos) << out.str();
  }
}

TEST_F(ViewCommandsTest, SetActiveSwitchesAndTheRunnerNeedsAPlayer) {
  EXPECT_EQ(Run("set-active //Crate false\nexpect-active //Crate false\nset-active //Crate true\n"
                "expect-active //Crate true\n"),
            0)
      << out.str();
  // The line is well formed, so it gets past the check that returns 2 and fails with 1 while
  // running.
  EXPECT_EQ(Run("player-face //Crate\n"), 1);
  EXPECT_NE(out.str().find("no player"), std::string::npos) << out.str();
  EXPECT_EQ(Run("autopilot-run 1\n"), 1) << "nobody ran, so nothing was won";
  EXPECT_NE(out.str().find("the player died"), std::string::npos) << out.str();
}

}  // namespace
