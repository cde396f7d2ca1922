// Being hurt on the level HUD: the edge flash grows with the hit, a marker points at the
// attacker wherever the player faces, the water points nowhere, low health pulses.
#include <cmath>

#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/DamageFeedback.h"
#include "kit/player/LookCamera.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using hudtest::HudFixture;

class DamageFeedbackTest : public HudFixture {
 protected:
  DamageFeedback& feedback() { return *Under("damageFeedback")->GetComponent<DamageFeedback>(); }
  // A shot from `from` (world), as the kit delivers an NPC's.
  void ShotFrom(glm::vec3 from, float amount) {
    kit::DamageInfo info;
    info.amount = amount;
    info.attackerPosition = from;
    info.point = player().FeetPosition() + glm::vec3(0, 1.2f, 0);
    player().ApplyDamage(info);
  }
  float AngleDiff(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }
};

TEST_F(DamageFeedbackTest, MarkerPointsAtTheAttackerRelativeToTheView) {
  Load();
  Run(2);
  const glm::vec3 p = player().FeetPosition();
  struct Case {
    float yaw;         // where the player faces
    glm::vec3 from;    // the attacker, relative to the player
    float wantDegrees; // clockwise from straight ahead
  };
  const Case cases[] = {
      {0.f, {10, 1, 0}, 90.f},     // facing +Z, shot from +X: the right
      {0.f, {-10, 1, 0}, -90.f},   // the left
      {0.f, {0, 1, -10}, 180.f},   // behind
      {90.f, {10, 1, 0}, 0.f},     // facing +X: ahead
      {90.f, {0, 1, 10}, -90.f},   // +Z is then on the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    player().look->SetLook(c.yaw, 0);
    Run(1);
    player().health = 100;
    ShotFrom(p + c.from, 5);
    EXPECT_LT(AngleDiff(feedback().newestMarkerDegrees(), c.wantDegrees), 2.f) << feedback().newestMarkerDegrees();
    Run(1);
    EXPECT_GE(feedback().markersShown(), 1);
  }
}

TEST_F(DamageFeedbackTest, FlashScalesWithTheHitAndFades) {
  Load();
  Run(2);
  const glm::vec3 p = player().FeetPosition();
  ShotFrom(p + glm::vec3(8, 1, 0), 5);
  const float small = feedback().flash();
  Run(120);  // two seconds: gone
  EXPECT_EQ(feedback().flash(), 0.f);
  EXPECT_EQ(feedback().markersShown(), 0);
  EXPECT_FALSE(Under("damageEdges")->activeSelf());
  ShotFrom(p + glm::vec3(8, 1, 0), 20);
  EXPECT_GT(feedback().flash(), small);
  Run(1);
  EXPECT_TRUE(Under("damageEdges")->activeSelf());
  EXPECT_GT(Under("damageEdges")->GetComponent<bk::Image>()->color.a, 0.5f);

  // Drowning hurts from nowhere: a flash, no marker.
  Run(120);
  player().Damage(5, kit::DamageCause::Drown);
  EXPECT_GT(feedback().flash(), 0.f);
  Run(1);
  EXPECT_EQ(feedback().markersShown(), 0);
}

TEST_F(DamageFeedbackTest, LowHealthPulsesUntilHealed) {
  Load();
  Run(2);
  struct Case {
    float health;
    bool pulses;
  };
  for (const Case c : {Case{100, false}, Case{26, false}, Case{24, true}, Case{5, true}, Case{60, false}}) {
    SCOPED_TRACE(c.health);
    player().health = c.health;
    Run(120);  // past any flash
    float least = 1, most = 0;
    for (int i = 0; i < 60; ++i) {  // a whole beat
      Run(1);
      least = std::min(least, feedback().edgeAlpha());
      most = std::max(most, feedback().edgeAlpha());
    }
    if (c.pulses) {
      EXPECT_GT(least, 0.2f);
      EXPECT_GT(most - least, 0.15f) << "it beats";
    } else {
      EXPECT_EQ(most, 0.f);
    }
  }
}

// The red edge is one soft radial ramp: no band or corner with a step in it, clear in the
// middle, full at the rim; after a hit it leans to the shooter's side and back to the middle.
TEST_F(DamageFeedbackTest, TheEdgeIsASmoothGradientLeaningToTheShooter) {
  Load();
  Run(2);
  const auto* recipe = rt.Service<bk::SpriteRecipes>().Find("hud/vignette");
  ASSERT_NE(recipe, nullptr);
  bk::SpriteCanvas canvas(recipe->size, recipe->size);
  recipe->draw(canvas);
  const std::vector<uint8_t> rgba = canvas.Rgba();
  const int n = recipe->size;
  auto alpha = [&](int x, int y) { return static_cast<int>(rgba[static_cast<size_t>((y * n + x) * 4 + 3)]); };
  EXPECT_EQ(alpha(n / 2, n / 2), 0);
  EXPECT_GT(alpha(0, n / 2), 240);
  EXPECT_GT(alpha(n / 2, 0), 240);
  int steepest = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 1; x < n; ++x) steepest = std::max({steepest, std::abs(alpha(x, y) - alpha(x - 1, y)), std::abs(alpha(y, x) - alpha(y, x - 1))});
  EXPECT_LE(steepest, 12) << "a step of " << steepest << " in 255 between neighbouring pixels reads as an edge";
  // Radial: as red at 0.8 of the way out towards an edge's middle as towards a corner.
  auto at = [&](float u, float v) { return alpha(static_cast<int>((u + 1.f) * 0.5f * n), static_cast<int>((v + 1.f) * 0.5f * n)); };
  EXPECT_NEAR(at(0.8f, 0.f), at(0.566f, 0.566f), 6);
  EXPECT_NEAR(at(0.f, -0.8f), at(-0.566f, 0.566f), 6);

  auto* edges = Under("damageEdges")->GetComponent<bk::RectTransform>();
  const glm::vec3 p = player().FeetPosition();
  player().look->SetLook(0, 0);
  Run(1);
  ShotFrom(p + glm::vec3(-10, 1, 0), 10);  // from the left: the picture moves right
  Run(1);
  EXPECT_GT(edges->anchoredPosition.x, 100.f);
  EXPECT_NEAR(edges->anchoredPosition.y, 0.f, 1.f);
  Run(120);
  ShotFrom(p + glm::vec3(0, 1, -10), 10);  // from behind: it moves up, the bottom reddens
  Run(1);
  EXPECT_GT(edges->anchoredPosition.y, 50.f);
  Run(120);
  EXPECT_NEAR(glm::length(edges->anchoredPosition), 0.f, 1.f);
}

}  // namespace
