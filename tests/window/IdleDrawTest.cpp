// The game loop as a player's device runs it draws a screen again only when something on it
// changed (or input arrived), and a scene that asks for it (a menu) drops to a few frames a
// second while it is left alone, whatever its backdrop does.
#include <gtest/gtest.h>

#include "engine/ui/UiBuild.h"
#include "tests/window/WindowTestSupport.h"

namespace bk::test {
namespace {

TEST_F(WindowTest, AStillScreenIsNotDrawnAgainAndALeftAloneMenuDrawsAtItsOwnRate) {
  struct Case {
    const char* name;
    bool moves;      // something turns every step
    float idleRate;  // the scene's idle draw rate
    int atLeast, atMost;  // frames drawn in 0.6 s
  };
  // At 60 frames a second 0.6 s is 36 frames; a loaded machine may draw fewer, never more.
  const Case cases[] = {
      {"still", false, 0.f, 1, 3},         // the first frame, and one more after half a second
      {"moving", true, 0.f, 15, 40},       // every frame
      {"moving menu", true, 10.f, 3, 9},  // ten a second
  };
  bool moves = false;
  float idleRate = 0;
  rt.RegisterScene("Screen", [&idleRate](Runtime& r, Scene& s) {
    s.idleDrawRate = idleRate;
    GameObject* canvas = MakeCanvas(r, "Canvas");
    MakeImage(r, "spinner", canvas, {0, 0}, {200, 200}, glm::vec4(1, 0, 0, 1));
  });
  rt.JoinPhase(FramePhase::MainThreadQueue, [&] {
    if (GameObject* spinner = moves ? rt.FindObject("spinner") : nullptr) spinner->transform().localScale.x += 0.001f;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    moves = c.moves;
    idleRate = c.idleRate;
    rt.LoadSceneAsync("Screen");
    host->Frame();
    const int64_t drawn = host->RunPaced(0.6);
    EXPECT_GE(drawn, c.atLeast);
    EXPECT_LE(drawn, c.atMost);
  }
}

}  // namespace
}  // namespace bk::test
