// The menu's play area: each screen that adds its card gets a place in rows of three, the
// rows and the block centred, so a new screen never moves the layout by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MainMenuHub.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"

namespace {

TEST(PlayArea, CardsFillRowsOfThreeCentredInTheOrderAdded) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* canvas = bk::MakeCanvas(rt, "canvas");
  bk::GameObject* area = &bk::MakeRect(rt, "playArea", canvas, {0, 0}, {1600, 900})->gameObject();
  int clicked = -1;
  struct Want {
    int cards;
    std::vector<glm::vec2> at;  // every card's anchored position after that many were added
  };
  const Want table[] = {
      {1, {{0, 0}}},
      {2, {{-250, 0}, {250, 0}}},
      {3, {{-500, 0}, {0, 0}, {500, 0}}},
      {4, {{-500, 180}, {0, 180}, {500, 180}, {0, -180}}},
      {5, {{-500, 180}, {0, 180}, {500, 180}, {-250, -180}, {250, -180}}},
  };
  for (const Want& w : table) {
    const int i = w.cards - 1;
    bk::Button* b = content::AddPlayAreaButton(rt, *area, {"Open" + std::to_string(i), "CARD", "caption"},
                                               [&clicked, i] { clicked = i; });
    b->onClick.Invoke();
    EXPECT_EQ(clicked, i);
    ASSERT_EQ(static_cast<int>(area->children().size()), w.cards);
    for (int c = 0; c < w.cards; ++c) {
      const glm::vec2 at = area->children()[c]->GetComponent<bk::RectTransform>()->anchoredPosition;
      EXPECT_EQ(at, w.at[c]) << w.cards << " cards, card " << c;
      EXPECT_EQ(area->children()[c]->name, "Open" + std::to_string(c));
    }
  }
}

}  // namespace
