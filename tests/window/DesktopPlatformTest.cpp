// URLs reach the opener program as one argument, never through a shell, and only web URLs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/sdl/DesktopPlatform.h"
#include "tests/support/TestSupport.h"

namespace bk::test {
namespace {

// A small shell script stands in for the browser: the fixture writes it into a temporary folder,
// the platform under test starts it, and Args() reads back what it recorded. Each test gets its
// own folder, so whether `args` exists tells if that test started anything.
class DesktopPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    // The stand-in browser writes its argument count, then each argument on its own line.
    opener = (dir / "opener.sh").string();
    // The script fills args.part and renames it last, so Args(), which polls for `args`, cannot
    // read a half-written file.
    std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                                 (dir / "args.part").string() + "\"\nmv \"" + (dir / "args.part").string() +
                                 "\" \"" + (dir / "args").string() + "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }
  // What the opener was given, waiting for it (it runs detached).
  std::string Args() {
    const auto path = dir / "args";
    // Waits at most 500 x 10 ms, about five seconds; if the file never appears the result is empty
    // and the comparison fails instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Log log;
  TempDir temp{"bk-opener"};
  // Must stay below `temp`, since members are initialised in declaration order.
  std::filesystem::path dir = temp.Dir();
  std::string opener;
};

TEST_F(DesktopPlatformTest, ShellCharactersStayInsideTheOneArgument) {
  sdl::DesktopPlatform platform(log, true, opener);
  // A shell would end the command at `;`, expand ${IFS} to a space and create `pwned`.
  const std::string url = "https://example.com/a?b=1;touch${IFS}" + (dir / "pwned").string() + "&c=$(id)|'\"`x`";
  EXPECT_TRUE(platform.OpenUrl(url));
  EXPECT_EQ(Args(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_EQ(platform.openedUrls, std::vector<std::string>{url});
}

TEST_F(DesktopPlatformTest, RefusesWhatIsNotAWebUrlAndReportsAMissingOpener) {
  sdl::DesktopPlatform platform(log, true, opener);
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "-https://x"})
    EXPECT_FALSE(platform.OpenUrl(bad)) << bad;
  EXPECT_TRUE(platform.openedUrls.empty());
  EXPECT_TRUE(log.Contains("only http and https"));
  // A detached opener needs a moment to leave its file; checking at once could miss it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "nothing was started";

  sdl::DesktopPlatform missing(log, true, (dir / "no-such-browser").string());
  // The URL is acceptable, so the refusal comes from the failed start.
  EXPECT_FALSE(missing.OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("could not start"));

  // Offscreen runs record without starting anything.
  sdl::DesktopPlatform quiet(log, false, opener);
  EXPECT_TRUE(quiet.OpenUrl("https://example.com"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

}  // namespace
}  // namespace bk::test
