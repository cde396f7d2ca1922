// Defuse panel layout, for the 1920x1080 reference screen: just below the crosshair, so the
// player keeps an eye on the level while the ring drains.
#include "content/HudBombPanel.h"

#include "content/GameIcons.h"
#include "content/GameSounds.h"
#include "content/Palette.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/UiManager.h"

namespace content {
namespace {

constexpr glm::vec4 kBombRed{0.92f, 0.26f, 0.20f, 1.f};
constexpr glm::vec4 kDefused{0.30f, 0.82f, 0.36f, 1.f};

bk::Image* Picture(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   glm::vec4 colour, const char* sprite) {
  bk::Image* img = bk::MakeImage(rt, std::move(name), parent, pos, size, colour, bk::StandardSprite(rt, sprite));
  img->raycastTarget = false;  // a read-out: touches go on to the controls beneath
  return img;
}

bk::Text* Caption(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                  std::string text, int fontSize, glm::vec4 colour) {
  bk::Text* t = bk::MakeText(rt, std::move(name), parent, pos, size, std::move(text), fontSize);
  t->color = colour;
  t->bold = true;
  t->raycastTarget = false;
  return t;
}

}  // namespace

void BuildHudBombPanels(bk::Runtime& rt, bk::GameObject* root, UiManager* hud) {
  bk::Image* panel = Picture(rt, "grenadePanel", root, {0, -230}, {430, 170}, glm::vec4(0, 0, 0, 0.6f),
                             bk::sprites::kRounded);
  bk::GameObject* p = &panel->gameObject();
  Picture(rt, "ringBack", p, {-130, 0}, {130, 130}, glm::vec4(1, 1, 1, 0.18f), bk::sprites::kRing);
  bk::Image* fill = Picture(rt, "filledImage", p, {-130, 0}, {130, 130}, kBombRed, bk::sprites::kRing);
  fill->type = bk::ImageType::Filled;
  fill->fillMethod = bk::FillMethod::Radial360;
  fill->fillOrigin = 2;  // drains from the top, like a clock hand
  Picture(rt, "icon", p, {-130, 0}, {62, 62}, palette::kBone, icons::kBomb);
  Caption(rt, "caption", p, {70, 34}, {260, 50}, "DEFUSING", 34, palette::kAsh);
  hud->bombTimerText = Caption(rt, "bombTimerText", p, {70, -32}, {260, 80}, "05s", 64, palette::kBone);
  hud->filledImage = fill;
  hud->grenadePanel = p;
  p->SetActive(false);

  bk::Image* done = Picture(rt, "doneMsgPanel", root, {0, 140}, {620, 110}, glm::vec4(0.06f, 0.30f, 0.10f, 0.88f),
                            bk::sprites::kRounded);
  Picture(rt, "icon", &done->gameObject(), {-230, 0}, {70, 70}, kDefused, "icon/check");
  Caption(rt, "text", &done->gameObject(), {40, 0}, {480, 100}, "BOMB DEFUSED", 58, palette::kBone);
  hud->doneMsgPanel = &done->gameObject();
  done->gameObject().SetActive(false);

  // The HUD may be built before the scene's player, which is what adds the game's clips.
  AddGameSounds(rt);
  auto& clips = rt.Service<bk::AudioClips>();
  hud->doneSFX = clips.Find(sounds::kDoneChime);
  hud->bombTick = clips.Find(sounds::kBombTick);
}

}  // namespace content
