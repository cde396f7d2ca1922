// A loading cover shown for a load that is refused comes down again, so no screen is left
// covered with no way out; one shown for a load that happens stays up until the swap.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/frontend/LoadingCover.h"

namespace {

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
