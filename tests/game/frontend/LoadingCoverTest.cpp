// A loading cover goes up with its load, and down again when the runtime refuses the load,
// unless it was already up for a load still on its way; no screen is left covered with no way
// out, and a cover for a load that happens stays up until the swap.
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

TEST(LoadingCover, ComesDownWhenTheLoadIsRefusedAndStaysForARealOne) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.RegisterScene("Here", [](bk::Runtime&, bk::Scene&) {});
  rt.RegisterScene("There", [](bk::Runtime&, bk::Scene&) {});
  rt.LoadSceneAsync("Here");
  rt.Step();
  bk::GameObject* cover = rt.CreateObject("loadingPanel");
  cover->SetActive(false);

  EXPECT_FALSE(LoadBehindCover(rt, cover, "Nowhere"));
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_TRUE(rt.log().Contains("loading cover 'loadingPanel' hidden again: the load of 'Nowhere' was refused"));
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "Here");

  // A cover that was already up (another load under way) is not taken down by a refusal.
  cover->SetActive(true);
  EXPECT_FALSE(LoadBehindCover(rt, cover, "Nowhere"));
  EXPECT_TRUE(cover->activeSelf());

  cover->SetActive(false);
  EXPECT_TRUE(LoadBehindCover(rt, cover, "There"));
  EXPECT_TRUE(cover->activeSelf());
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "There");
}

}  // namespace
