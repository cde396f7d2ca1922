// The playscript driver: exit codes, failure messages, paths and widget commands against a
// small scene, run headless through the real runtime and event system.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "app/ObjectPath.h"
#include "app/Playscript.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "tests/support/DriverFixture.h"

namespace {

// Builds one small menu for all the driver tests. Two buttons share the name Play under different
// parents, which makes //Play ambiguous while //Menu/Play stays unique. The listeners write to the
// fixture's fields, so a test can tell that a widget's event really fired and not merely that the
// command returned 0.
struct DriverTest : bk::test::DriverFixture {
  void SetUp() override {
    LoadTestScene([this](bk::Runtime& r, bk::Scene&) {
      bk::GameObject* canvas = bk::MakeCanvas(r, "Canvas");
      bk::GameObject* menu = r.CreateObject("Menu", canvas);
      bk::Button* play = bk::MakeButton(r, "Play", menu, {0, 0}, {300, 100}, "play");
      play->onClick.AddListener([this] { ++clicks; });
      bk::GameObject* other = r.CreateObject("Other", canvas);
      bk::MakeButton(r, "Play", other, {0, 300}, {300, 100}, "again");
      bk::MakeSlider(r, "Volume", menu, {0, -200}, {400, 40})->onValueChanged.AddListener([this](float v) {
        lastSlider = v;
      });
      bk::MakeToggle(r, "Auto", menu, {300, -200}, {60, 60}, "auto");
      // The last argument limits the text to five characters; the typing test relies on it to see
      // a longer name cut short.
      bk::MakeInputField(r, "Name", menu, {0, -350}, {500, 80}, "name", 5);
    });
  }
  int clicks = 0;
  // Starts at a value that no script here sets, so a listener that never ran cannot be mistaken
  // for one that received the right number.
  float lastSlider = -1;
};

TEST_F(DriverTest, PassingScriptCountsChecksAndEndsWithTheSummaryLine) {
  // Four lines do something, but the summary counts two: the expectations are counted, while
  // frames and wait are not. Blank lines and comments are passed over.
  EXPECT_EQ(Run("frames 2\nexpect-scene Test  # a comment\n\n# only a comment\nexpect-count //Play 2\nwait 0.5\n"), 0);
  EXPECT_EQ(out.str(), "2 passed, 0 failed\n");
  // One frame has already run when the script starts, "frames 2" adds two, and "wait 0.5" adds 30
  // at 60 frames a second.
  EXPECT_EQ(rt.time.frameCount, 1 + 2 + 30);
}

TEST_F(DriverTest, MalformedLinesExitTwoWithTheLineNumberBeforeAnythingRuns) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nfly-to //Play\n", "t.play:2: malformed line: unknown command 'fly-to'"},
      {"wait\n", "t.play:1: malformed line: wrong number of arguments"},
      {"\n\nwait soon\n", "t.play:3: malformed line: 'soon' is not a number"},
      {"expect-active Play true\n", "t.play:1: malformed line: a path starts with //"},
      {"expect-active //Play maybe\n", "is not one of true|false"},
      {"expect-text //Play \"unterminated\n", "t.play:1: malformed line: unterminated \" quote"},
      {"profile-set Coins int 12.5\n", "'12.5' is not an integer"},
      {"expect-state noSuchField 1\n", "no shared-state field named 'noSuchField'"},
      // Times past any frame count a run can hold are refused, not converted.
      {"wait 1e300\n", "'1e300' is not a time from 0 to"},
      {"wait-scene Test 1e300\n", "'1e300' is not a time"},
      {"wait-for //Play active 1e300\n", "'1e300' is not a time"},
      {"wait -1\n", "'-1' is not a time"},
      // Frame counts are bounded as wait's seconds are: no line runs for ever.
      {"frames 2147483647\n", "'2147483647' is not a number of frames from 0 to 60000000"},
      {"frames 60000001\n", "is not a number of frames"},
      {"frames -1\n", "is not a number of frames"},
      {"drag //Menu/Play 10 10 2147483647\n", "'2147483647' is not a number of frames from 1 to 60000000"},
      {"drag //Menu/Play 10 10 0\n", "'0' is not a number of frames from 1"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    // Read afresh for each case, so a script that did advance the game is reported under its own
    // trace and does not upset the cases after it.
    const int64_t frames = rt.time.frameCount;
    EXPECT_EQ(Run(script), 2);
    EXPECT_NE(out.str().find(message), std::string::npos) << out.str();
    EXPECT_EQ(rt.time.frameCount, frames) << "a malformed script runs nothing";
  }
}

TEST_F(DriverTest, AByteOrderMarkIsSkippedAndAFolderIsNoScript) {
  // The literal is split after \xBF on purpose. A hex escape takes in every hex digit that
  // follows, so the "e" of "expect" would otherwise become part of it.
  EXPECT_EQ(Run("\xEF\xBB\xBF" "expect-scene Test\n"), 0) << out.str();
  EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
  // Emptied so that the text searched for below can come only from the RunFile call.
  out.str("");
  EXPECT_EQ(driver.RunFile(::testing::TempDir()), 2);
  EXPECT_NE(out.str().find("is a folder"), std::string::npos) << out.str();
}

TEST_F(DriverTest, FailedExpectationExitsOneNamingLineExpectedAndFound) {
  // The second line fails and ends the run, so the third is neither counted nor mentioned: one
  // passed, one failed, and "Never" is absent from the output.
  EXPECT_EQ(Run("expect-scene Test\nexpect-scene MainMenu\nexpect-scene Never\n"), 1);
  EXPECT_NE(out.str().find("t.play:2: FAILED: expect-scene MainMenu"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("expected scene \"MainMenu\", found \"Test\""), std::string::npos);
  EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos);
  EXPECT_EQ(out.str().find("Never"), std::string::npos) << "the run stops at the first failure";
}

TEST_F(DriverTest, PathsFindAnywhereUnderOrDirectChildrenAndAmbiguityFails) {
  // A single slash means a direct child and a double slash any depth below. //Canvas/Play
  // therefore finds 0, as both buttons sit one level further down, while //Canvas//Play finds 2.
  // Finding nothing is a valid answer for expect-count.
  EXPECT_EQ(Run("expect-count //Play 2\nexpect-count //Menu//Play 1\nexpect-count //Canvas/Play 0\n"
                "expect-count //Canvas//Play 2\nexpect-count //Menu/Play/Text 1\nexpect-count //Nope 0\n"),
            0)
      << out.str();
  // Unlike expect-count, a click needs exactly one match, so both two matches and none fail while
  // running, with exit code 1 and not 2.
  EXPECT_EQ(Run("click //Play\n"), 1);
  EXPECT_NE(out.str().find("2 objects match //Play where one is needed"), std::string::npos) << out.str();
  EXPECT_EQ(Run("click //Missing\n"), 1);
  EXPECT_NE(out.str().find("no object matches //Missing"), std::string::npos);
}

TEST_F(DriverTest, ClickGoesThroughTheEventSystem) {
  EXPECT_EQ(Run("click //Menu/Play\n"), 0);
  EXPECT_EQ(clicks, 1);
  // Hides the button through its parent. The path still finds inactive objects, so the next click
  // runs and returns 0, but the count stays at 1.
  rt.FindObject("Menu")->SetActive(false);
  EXPECT_EQ(Run("click //Menu/Play\n"), 0) << "the click happens, nothing receives it";
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, WidgetCommandsChangeWidgetsAsAPlayerWould) {
  // "Zoë Kowalski" is cut to "Zoë K", which is five characters but six bytes in UTF-8. A limit
  // that counted bytes would stop after the space and fail here.
  EXPECT_EQ(Run("set-slider //Volume 0.25\nexpect-value //Volume 0.25\n"
                "set-toggle //Auto on\nexpect-value //Auto on\n"
                "type //Name \"Zoë Kowalski\"\nexpect-text //Name \"Zoë K\"\n"),
            0)
      << out.str();
  // Shows that set-slider raised onValueChanged and did not just store the number.
  EXPECT_FLOAT_EQ(lastSlider, 0.25f);
  EXPECT_EQ(Run("expect-value //Volume 0.5\n"), 1);
  EXPECT_NE(out.str().find("expected slider value 0.5, found 0.25"), std::string::npos) << out.str();
}

TEST_F(DriverTest, WaitsTimeOutAsFailures) {
  EXPECT_EQ(Run("wait-scene Elsewhere 0.5\n"), 1);
  EXPECT_NE(out.str().find("expected scene \"Elsewhere\" within 0.5 s, still in \"Test\""), std::string::npos)
      << out.str();
  rt.FindObject("Menu")->SetActive(false);
  // The first two waits are already true and pass; one of them is for an object that does not
  // exist, which counts as absent. Nothing switches Menu on again, so the third uses up its 0.2 s
  // and reports the state it last found.
  EXPECT_EQ(Run("wait-for //Menu inactive 1\nwait-for //Missing absent\nwait-for //Menu active 0.2\n"), 1);
  EXPECT_NE(out.str().find("expected //Menu active within 0.2 s, found inactive"), std::string::npos) << out.str();
}

TEST_F(DriverTest, ProfileChecksUseTheMemoryStoreWithoutAFileAndLogChecksFailClearly) {
  EXPECT_EQ(Run("profile-set Coins int 5\nexpect-profile Coins 5\nexpect-profile Gems absent\n"), 0) << out.str();
  // The profile values above live in memory, so the test leaves no file behind for a later run to
  // read.
  EXPECT_FALSE(rt.store()->Persistent());
  // Logged before the script runs, since expect-log searches all lines since the start. "GameWin"
  // is found as part of this longer word, so matching is by substring.
  rt.log().Info("GameWinTriiger");
  EXPECT_EQ(Run("expect-log GameWin\nexpect-log Nothing-like-it\n"), 1);
  EXPECT_NE(out.str().find("no log line since start contains \"Nothing-like-it\""), std::string::npos);
}

TEST(Playscript, SplitsLikeAShell) {
  std::string err;
  // A raw string, so the backslashes reach the splitter unchanged. Adjacent quoted pieces join
  // into one word ('it''s' gives its), an escaped space keeps "a b" together, \" inside double
  // quotes gives a plain quote, and everything from # on is dropped.
  auto w = bk::SplitWords(R"(type //Name "two words" 'it''s' a\ b "q\"x" # tail)", &err);
  // Has to be an ASSERT: the next line dereferences the result, which is empty when splitting
  // fails.
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, (std::vector<std::string>{"type", "//Name", "two words", "its", "a b", "q\"x"}));
  EXPECT_FALSE(bk::SplitWords("say 'open", &err));
}

}  // namespace

namespace {
TEST_F(DriverTest, AGameThatQuitsStopsTheScript) {
  // The quit is requested before the script starts. The script itself is well formed, so this ends
  // as a failure with code 1, not as a malformed script with code 2.
  rt.platform().Quit();
  EXPECT_EQ(Run("frames 5\nexpect-scene Test\n"), 1);
  EXPECT_NE(out.str().find("the game quit"), std::string::npos) << out.str();
}
}  // namespace
