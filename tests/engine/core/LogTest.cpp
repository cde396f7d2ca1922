// The log keeps memory bounded over a long run without losing what scripts and tools look for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Log, KeepsAWindowOfRecentLines) {
  bk::Log log;
  log.SetEcho(false);
  const size_t total = bk::Log::kWindow * 3;
  for (size_t n = 0; n < total; ++n) log.Info("line " + std::to_string(n));
  EXPECT_EQ(log.Lines().size(), bk::Log::kWindow);
  EXPECT_EQ(log.Lines().back().text, "line " + std::to_string(total - 1));
  EXPECT_TRUE(log.Contains("line " + std::to_string(total - 1)));
  EXPECT_FALSE(log.Contains("line 0\n"));
  EXPECT_EQ(log.Count(bk::LogLevel::Info), static_cast<int64_t>(total));
}

TEST(Log, ARepeatingLineIsWrittenAFewTimesThenCountedWithSummaries) {
  bk::Log log;
  log.SetEcho(false);
  log.Error("first");
  for (int n = 0; n < 2500; ++n) log.Warning("sensitivity is not a number");
  log.Error("last");
  int kept = 0;
  for (const bk::LogLine& line : log.Lines()) kept += line.text.find("sensitivity") != std::string::npos;
  EXPECT_EQ(kept, bk::Log::kRepeatsWritten + 2);  // the first few, then one per thousand
  EXPECT_TRUE(log.Contains("sensitivity is not a number (written 2000 times)"));
  EXPECT_EQ(log.Count(bk::LogLevel::Warning), 2500);
  EXPECT_EQ(log.Count(bk::LogLevel::Error), 2);
  EXPECT_EQ(log.Lines().back().text, "last");
}

// Developer lines reach the file and the window scripts read, and the terminal only when
// verbose; every other line goes everywhere.
TEST(Log, DeveloperLinesGoToTheFileAndToTheTerminalOnlyWhenVerbose) {
  bk::test::TempDir dir;
  const std::string path = dir.File("game.log");
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose);
    bk::Log log;
    ASSERT_TRUE(log.SetFile(path));
    log.SetVerbose(verbose);
    testing::internal::CaptureStderr();
    log.Debug("GameWinTriiger");
    log.Info("first frame");
    log.Warning("odd value");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal.find("GameWinTriiger") != std::string::npos, verbose) << terminal;
    EXPECT_NE(terminal.find("first frame"), std::string::npos);
    EXPECT_NE(terminal.find("warning: odd value"), std::string::npos);
    EXPECT_TRUE(log.Contains("GameWinTriiger"));
    EXPECT_EQ(log.Count(bk::LogLevel::Debug), 1);
  }
  std::ifstream in(path);
  std::stringstream file;
  file << in.rdbuf();
  // Appended: both runs' lines, each with its level.
  EXPECT_EQ(file.str(), "debug: GameWinTriiger\nfirst frame\nwarning: odd value\n"
                        "debug: GameWinTriiger\nfirst frame\nwarning: odd value\n");
  bk::Log unwritable;
  unwritable.SetEcho(false);
  EXPECT_FALSE(unwritable.SetFile(dir.File("no/such/folder/game.log")));
  EXPECT_TRUE(unwritable.Contains("cannot write the log file"));
}

}  // namespace
