// A loading cover goes up with its load, and down again when the runtime refuses the load,
// unless it was already up for a load still on its way.
#include "game/frontend/LoadingCover.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace {

TEST(LoadingCover, ARefusedLoadTakesDownOnlyTheCoverItPutUp) {
  struct Case {
    const char* name;
    bool coverUpBefore;
    const char* scene;
    bool accepted;
    bool coverUpAfter;
  };
  const Case cases[] = {
      {"known scene", false, "Level", true, true},
      {"unknown scene", false, "Nowhere", false, false},
      {"unknown scene while an earlier load is on its way", true, "Nowhere", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bk::Runtime rt;
    rt.log().SetEcho(false);
    rt.RegisterScene("Level", [](bk::Runtime&, bk::Scene&) {});
    bk::GameObject* cover = rt.CreateObject("loadingPanel");
    cover->SetActive(c.coverUpBefore);
    if (c.coverUpBefore) {
      ASSERT_TRUE(LoadBehindCover(rt, cover, "Level"));
    }
    EXPECT_EQ(LoadBehindCover(rt, cover, c.scene), c.accepted);
    EXPECT_EQ(cover->activeSelf(), c.coverUpAfter);
    EXPECT_EQ(rt.log().Contains("loading cover 'loadingPanel' hidden again: the load of 'Nowhere' was refused"),
              !c.accepted && !c.coverUpAfter);
    if (!c.accepted) {
      EXPECT_TRUE(rt.log().Contains("scene 'Nowhere' is not part of the build"));
    }
  }
}

TEST(LoadingCover, WorksWithoutACover) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  EXPECT_FALSE(LoadBehindCover(rt, nullptr, "Nowhere"));
  EXPECT_TRUE(rt.log().Contains("scene 'Nowhere' is not part of the build"));
}

}  // namespace
