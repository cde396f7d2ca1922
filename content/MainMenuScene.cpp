// "MainMenu": the hub every screen returns to. For now a title over the menu background; the
// menu screens fill it as they arrive.
#include "content/Content.h"
#include "content/Palette.h"
#include "content/SceneBuilders.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiBuild.h"

namespace content {

void BuildMainMenu(bk::Runtime& rt, bk::Scene&) {
  rt.SetTimeScale(1);
  bk::GameObject* canvas = bk::MakeCanvas(rt, "MainMenuCanvas");
  bk::MakeImage(rt, "background", canvas, {0, 0}, {0, 0}, palette::kSteel, 0, bk::Anchors::Stretch());
  bk::Text* title = bk::MakeText(rt, "MainMenuTitle", canvas, {0, 380}, {1400, 160}, "BRAKKENFALL", 110);
  title->color = palette::kEmber;
  title->bold = true;
}

}  // namespace content
