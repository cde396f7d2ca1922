// The profile notice as a player meets it: the strip is up exactly while progress is not being
// saved, and a profile held by another running game brings up the panel that offers to quit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/ProfileNotice.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/UiBuild.h"
#include "tests/engine/store/FaultyVfs.h"
#include "tests/support/TestSupport.h"

namespace {

struct ProfileNoticeTest : ::testing::Test {
  void Start(const std::string& profile, bool ask) {
    rt.log().SetEcho(false);
    rt.RegisterScene("Menu", [](bk::Runtime& r, bk::Scene&) {
      bk::GameObject* canvas = bk::MakeCanvas(r, "Canvas");
      bk::MakeButton(r, "Play", canvas, {0, 0}, {300, 100}, "play");
    });
    rt.SetStore(std::make_unique<bk::ProfileStore>(profile, &rt.log(), bk::ProfileStore::Retry{0.1, 0.0}));
    rt.LoadSceneAsync("Menu");
    rt.Step();
    bk::ProfileNotice::Create(rt, ask);
  }
  int Run(const std::string& script) { return driver.RunText(script, "t.play"); }
  bool StripShown() { return rt.FindObject("savingNotice")->activeInHierarchy(); }
  bool PanelShown() { return rt.FindObject("alreadyRunningPanel")->activeInHierarchy(); }

  bk::test::TempDir dir;
  bk::storetest::FaultyVfs vfs;  // outlives the store's files; fails nothing until told
  bk::Runtime rt;
  bk::HeadlessHost host{rt};
  std::ostringstream out;
  bk::Driver driver{rt, host, out};
};

TEST_F(ProfileNoticeTest, StripShowsWhileSavingFailsAndGoesWhenItWorks) {
  Start(dir.File("profile.db"), true);
  rt.Step();
  EXPECT_FALSE(StripShown());
  EXPECT_FALSE(PanelShown());

  vfs.faults.writeError = SQLITE_FULL;  // the disk fills up
  vfs.faults.writes = -1;
  rt.store()->SetInt("Coins", 100);
  rt.Step();
  rt.Step();
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(Run("load Menu\nwait-scene Menu\nexpect-active //savingNotice true\nclick //Play\n"), 0)
      << out.str() << "the strip stays over a new scene and takes no press";

  vfs.faults.writes = 0;
  rt.Step();
  rt.Step();
  EXPECT_FALSE(StripShown());
}

TEST_F(ProfileNoticeTest, ProfileOfAnotherGameOffersToQuit) {
  const std::string path = dir.File("profile.db");
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {  // the game that was there first
    bk::ProfileStore store(path);
    char c = 'y';
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  auto platform = std::make_unique<bk::RecordingPlatform>();
  bk::RecordingPlatform* recorded = platform.get();
  rt.SetPlatform(std::move(platform));
  Start(path, true);
  rt.Step();
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(Run("expect-text //alreadyRunningPanel//title \"The game is already running on this profile\"\n"), 0)
      << out.str();
  Run("click //ProfileNoticeQuit\n");  // the driver stops with the game
  EXPECT_TRUE(recorded->quitRequested) << out.str();
  recorded->quitRequested = false;  // the other answer, as if it had been picked instead
  EXPECT_EQ(Run("click //ProfileNoticePlayWithoutSaving\n"
                "expect-active //alreadyRunningPanel false\nexpect-active //savingNotice true\n"),
            0)
      << out.str();
  rt.store()->SetInt("Gems", 5);
  rt.Step();
  EXPECT_TRUE(StripShown());

  ASSERT_EQ(write(go[1], "x", 1), 1);
  int status = 0;
  waitpid(other, &status, 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

}  // namespace
