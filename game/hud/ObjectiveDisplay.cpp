// The objective line, the edge arrow and the door's guard count.
#include "game/hud/ObjectiveDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/modes/MatchMode.h"
#include "game/props/LevelDoor.h"
#include "kit/KitMath.h"
#include "kit/player/PlayerController.h"

namespace {

constexpr char kObjectiveArrow[] = "hud/objective_arrow";
constexpr float kPi = 3.14159265f;

// A slim arrowhead pointing up.
void ObjectiveArrow(bk::SpriteCanvas& c) { c.FillPolygon({{64, 6}, {118, 110}, {64, 84}, {10, 110}}, glm::vec4(1.f)); }

// The objective the arrow leads to: the nearest place among the first kind that has one.
const MatchObjective* Leading(const std::vector<MatchObjective>& objectives, const glm::vec3& from) {
  // The first objective with a place fixes the kind, and only that kind competes on distance.
  // Given one without a place, two bombs 30 and 12 units away and a goal 5 units away, the bomb at
  // 12 wins. The result points into the caller's vector, so it lives no longer than that.
  const MatchObjective* best = nullptr;
  for (const MatchObjective& o : objectives) {
    if (!o.position) continue;
    if (best && best->kind != o.kind) continue;
    if (!best || glm::distance(from, *o.position) < glm::distance(from, *best->position)) best = &o;
  }
  return best;
}

}  // namespace

std::string ObjectiveDisplay::Line(const MatchObjective& o) {
  switch (o.kind) {
    case MatchObjective::Kind::ReachGoal:
      return o.text;
    case MatchObjective::Kind::DefuseBombs:
      return o.text + " " + std::to_string(o.current) + "/" + std::to_string(o.target);
    case MatchObjective::Kind::KillCount:
      // With a target of 20 the line ends in "20" before the first kill and in "20 (3 down)" after
      // three.
      return o.current > 0 ? o.text + " " + std::to_string(o.target) + " (" + std::to_string(o.current) + " down)"
                           : o.text + " " + std::to_string(o.target);
    case MatchObjective::Kind::SurviveClock:
    case MatchObjective::Kind::TeamScore:
      break;
  }
  return o.text + " " + std::to_string(o.current) + "/" + std::to_string(o.target);
}

void ObjectiveDisplay::Awake() {
  runtime().Service<bk::SpriteRecipes>().Add(kObjectiveArrow, 128, ObjectiveArrow);
  // The recipe is added first because this asks for the sprite by the same name.
  if (bk::Image* a = arrow.Get()) a->sprite = bk::StandardSprite(runtime(), kObjectiveArrow);
}

void ObjectiveDisplay::Update() {
  const MatchMode* mode = MatchMode::Current(runtime());
  // With no mode running the list is empty, which hides both the objective line and the arrow
  // below.
  const std::vector<MatchObjective> objectives = mode ? mode->Objectives() : std::vector<MatchObjective>{};
  if (bk::Text* t = objectiveText.Get()) {
    // The mode's first objective is its main one (the clock and the team's losses have read-outs
    // of their own).
    const std::string line = objectives.empty() ? std::string() : Line(objectives.front());
    if (t->text != line) t->text = line;
    if (t->gameObject().activeSelf() != !line.empty()) t->gameObject().SetActive(!line.empty());
  }
  PlaceArrow(objectives);
  ShowDoor();
}

void ObjectiveDisplay::PlaceArrow(const std::vector<MatchObjective>& objectives) {
  bk::Image* img = arrow.Get();
  if (!img) return;
  const kit::PlayerController* p = player.Get();
  // A dead or absent player has no lead, so the arrow is hidden.
  const MatchObjective* lead = p && !p->isDead() ? Leading(objectives, p->transform().position()) : nullptr;
  bool show = false;
  if (lead) {
    const glm::vec3 to = *lead->position - p->transform().position();
    const float yaw = glm::radians(kit::math::YawPitchOf(p->transform().rotation()).x);
    // Turns the offset into the player's frame. At yaw 90 the player faces +X: a target 10 units
    // along +X gives right 0, ahead 10 and angle 0, while one 10 units along +Z gives right -10,
    // ahead 0 and angle -90, to the left.
    const float right = to.x * std::cos(yaw) - to.z * std::sin(yaw);
    const float ahead = to.x * std::sin(yaw) + to.z * std::cos(yaw);
    const float angle = (right == 0.f && ahead == 0.f) ? 0.f : std::atan2(right, ahead);  // clockwise from ahead
    arrowDegrees_ = angle * 180.f / kPi;
    // A target within `onScreenDegrees` of straight ahead, on either side, needs no arrow.
    show = std::fabs(arrowDegrees_) > onScreenDegrees;
    if (show) {
      // On an ellipse round the crosshair that follows the screen's shape.
      glm::vec2 screen{1920.f, 1080.f};
      if (auto* own = gameObject().GetComponent<bk::RectTransform>()) screen = own->Size();
      auto* r = img->gameObject().GetComponent<bk::RectTransform>();
      // Both half-axes keep the same margin to the screen's edge. On 1920 by 1080 with an
      // `arrowRadius` of 0.4, the vertical one is 432 (540 less 108) and the horizontal one 852
      // (960 less 108).
      r->anchoredPosition = glm::vec2(std::sin(angle) * (screen.x * 0.5f - screen.y * (0.5f - arrowRadius)),
                                      std::cos(angle) * screen.y * arrowRadius);
      // Negated because the angle is clockwise from ahead and the image turns the other way; the
      // sprite itself points up, which matches angle 0.
      img->rotation = -arrowDegrees_;
    }
  }
  if (img->gameObject().activeSelf() != show) img->gameObject().SetActive(show);
}

void ObjectiveDisplay::ShowDoor() {
  bk::Text* t = doorText.Get();
  if (!t) return;
  const kit::PlayerController* p = player.Get();
  int left = 0;
  if (p && !p->isDead()) {
    // The scan through all objects runs once, the first time a living player is there. Later
    // frames go through the stored handles, which are tested for null as a door may be gone.
    if (!doorsFound_) {
      // The doors are built with their level, before the HUD's first frame.
      doorsFound_ = true;
      for (bk::Scene* s : runtime().LoadedScenes())
        for (const auto& o : s->Objects())
          if (LevelDoor* door = o->GetComponent<LevelDoor>()) doors_.emplace_back(door);
    }
    const glm::vec3 at = p->transform().position();
    for (const auto& h : doors_) {
      const LevelDoor* door = h.Get();
      if (!door || !door->gameObject().activeInHierarchy() || door->IsOpen() || door->IsOpening()) continue;
      const glm::vec3 d = door->transform().position() - at;
      // Distance is along the floor, so height does not matter. With several shut doors in range
      // the largest count is shown, not the sum or the nearest: 3 and 1 give 3.
      if (std::sqrt(d.x * d.x + d.z * d.z) <= doorRange) left = std::max(left, door->GuardsLeft());
    }
  }
  // Zero stands for no door in range, a door with no guards left and a dead player alike; the
  // empty line then hides the text.
  const std::string line = left <= 0 ? std::string()
                           : left == 1 ? "The door opens when its last guard falls"
                                       : "The door opens when its guards fall: " + std::to_string(left) + " left";
  if (t->text != line) t->text = line;
  if (t->gameObject().activeSelf() != !line.empty()) t->gameObject().SetActive(!line.empty());
}
