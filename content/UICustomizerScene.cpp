// Building the layout customizer: the backdrop, the mock-up controls from the HUD's layout
// table, the toolbar with the sliders and buttons, and the confirmation and loading panels.
#include "content/UICustomizerScene.h"

#include <string>

#include "content/Content.h"
#include "content/HudControlLayout.h"
#include "content/LevelArt.h"
#include "content/Palette.h"
#include "content/RoundedButton.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/LoadingPanels.h"
#include "game/frontend/MenuPadNavigation.h"
#include "game/frontend/UICustomizer.h"
#include "game/frontend/UIDrag.h"

namespace content {
namespace {

using bk::Anchors;

constexpr glm::vec4 kControl{0.05f, 0.06f, 0.08f, 0.55f};  // as the level HUD draws them
constexpr glm::vec4 kIcon{0.95f, 0.95f, 0.92f, 0.95f};
constexpr glm::vec4 kAutoRed{0.85f, 0.2f, 0.2f, 1.f};
// Slider ranges: a control at a fifth of its size or nearly invisible is hard to find again.
constexpr float kMinSize = 0.5f, kMaxSize = 2.f;
constexpr float kMinOpacity = 0.1f;
constexpr float kOutline = 6.f;    // canvas units, thickness of the selection frame
constexpr float kOutlineGap = 8.f;  // canvas units between the control and its frame

constexpr char kTouchHelp[] = "drag a control to move it; the sliders size and fade the one you touched";
constexpr char kPadHelp[] = "A on a control picks it up to move it; the sliders size and fade the one picked";
constexpr char kHeldHelp[] = "the stick or d-pad moves it; A puts it down, B puts it down and goes to the sliders";

// The help line speaks of the gamepad while the gamepad is what the player uses.
class CustomizerHelp : public bk::Behaviour {
 public:
  bk::Handle<bk::Text> line;
  bk::Handle<bk::PadNavigator> pad;

 protected:
  void LateUpdate() override {
    bk::Text* t = line.Get();
    if (!t) return;
    const bk::PadNavigator* p = pad.Get();
    t->text = !p || !p->engaged() ? kTouchHelp : p->held() ? kHeldHelp : kPadHelp;
  }
};

bk::Image* Decor(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec4 colour, bk::SpriteId sprite = 0, Anchors anchors = {}) {
  bk::Image* img = bk::MakeImage(rt, std::move(name), parent, pos, size, colour, sprite, anchors);
  img->raycastTarget = false;
  return img;
}

bk::Text* Label(bk::Runtime& rt, std::string name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                std::string text, int fontSize, glm::vec4 colour = palette::kBone, Anchors anchors = {}) {
  bk::Text* t = bk::MakeText(rt, std::move(name), parent, pos, size, std::move(text), fontSize,
                             bk::TextAnchor::MiddleCenter, anchors);
  t->color = colour;
  t->raycastTarget = false;
  return t;
}

// The frame drawn around the selected control: four bars just outside its rect, inactive
// until the control is selected.
bk::GameObject* Outline(bk::Runtime& rt, bk::GameObject* control) {
  bk::RectTransform* frame = bk::MakeRect(rt, "outline", control);
  const float m = kOutlineGap + kOutline;
  frame->Stretch(-m, -m, -m, -m);
  bk::GameObject* f = &frame->gameObject();
  const glm::vec4 c = palette::kEmber;
  Decor(rt, "top", f, {0, 0}, {0, kOutline}, c, 0, {{0, 1}, {1, 1}, {0.5f, 1}});
  Decor(rt, "bottom", f, {0, 0}, {0, kOutline}, c, 0, {{0, 0}, {1, 0}, {0.5f, 0}});
  // The sides between the top and the bottom bars.
  Decor(rt, "left", f, {0, 0}, {kOutline, -2 * kOutline}, c, 0, {{0, 0}, {0, 1}, {0, 0.5f}});
  Decor(rt, "right", f, {0, 0}, {kOutline, -2 * kOutline}, c, 0, {{1, 0}, {1, 1}, {1, 0.5f}});
  f->SetActive(false);
  return f;
}

// One mock-up control: the HUD's look (disc and icon) on the HUD's name, anchors, pivot,
// position and size, with the canvas group and UIDrag the customizer moves.
void MockControl(bk::Runtime& rt, const HudControlLayout& at, bk::GameObject* parent) {
  const std::string name = at.name;
  glm::vec4 colour = kControl;
  bk::SpriteId sprite = bk::StandardSprite(rt, bk::sprites::kCircle);
  if (name == "LookPad") {
    colour = glm::vec4(1, 1, 1, 0.08f);
    sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
  } else if (name == "MoveStick") {
    colour = glm::vec4(1, 1, 1, 0.6f);
    sprite = bk::StandardSprite(rt, bk::sprites::kStickBase);
  } else if (name == "autoShootButton") {
    colour = kAutoRed;
    sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
  }
  bk::Image* bg = bk::MakeImage(rt, name, parent, at.pos, at.size, colour, sprite, at.anchors);
  bk::GameObject* o = &bg->gameObject();
  bk::Text* hint = nullptr;
  if (name == "LookPad") {
    // Above the action buttons (which reach 565 units up) and under the help line.
    hint = Label(rt, "hint", o, {0, 590}, {520, 70}, "look pad", 44, glm::vec4(1, 1, 1, 0.5f),
                 Anchors{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
  } else if (name == "MoveStick") {
    Decor(rt, "knob", o, {0, 0}, at.size * (150.f / 360.f), glm::vec4(1, 1, 1, 0.85f),
          bk::StandardSprite(rt, bk::sprites::kStickKnob));
  } else if (name == "autoShootButton") {
    Decor(rt, "icon", o, {-50, 0}, {42, 42}, palette::kNight, bk::StandardSprite(rt, "icon/crosshair"));
    Label(rt, "Text", o, {24, 0}, {96, 80}, "AUTO", 29, palette::kNight)->bold = true;
  } else if (*at.icon) {
    Decor(rt, "icon", o, {0, 0}, at.size * 0.5f, kIcon, bk::StandardSprite(rt, at.icon))->preserveAspect = true;
  }
  o->AddComponent<bk::CanvasGroup>();
  auto* drag = o->AddComponent<UIDrag>();
  drag->outline = Outline(rt, o);
  // The pad's focus steers to the pad by its label, not by the half screen behind the buttons.
  if (hint) drag->padFocusArea = hint->gameObject().GetComponent<bk::RectTransform>();
}

bk::Button* ToolButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                       const char* label, glm::vec4 colour, Anchors anchors = {}) {
  return RoundedButton(rt, name, parent, pos, size, label, colour, 40, anchors);
}

bk::Slider* ToolSlider(bk::Runtime& rt, const char* name, const char* caption, bk::GameObject* bar, float x,
                       float minValue, float maxValue) {
  Label(rt, std::string(name) + "Caption", bar, {x, 40}, {380, 50}, caption, 34, palette::kAsh);
  // 380 wide with the track's ends under the knob.
  bk::Slider* s = bk::MakeSlider(rt, name, bar, {x, -18}, {380 - 44, 44}, minValue, maxValue, 1.f);
  for (const char* part : {"Background", "Fill", "Handle"})
    if (bk::GameObject* p = s->gameObject().Find(part)) p->GetComponent<bk::Image>()->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
  s->gameObject().Find("Background")->GetComponent<bk::Image>()->color = glm::vec4(0, 0, 0, 0.6f);
  s->gameObject().Find("Fill")->GetComponent<bk::Image>()->color = palette::kEmber;
  s->gameObject().Find("Handle")->GetComponent<bk::Image>()->color = palette::kBone;
  TrackUnderKnob(*s);
  return s;
}

}  // namespace

void BuildUICustomizer(bk::Runtime& rt, bk::Scene&) {
  bk::GameObject* canvas = bk::MakeCanvas(rt, "UICustomizerCanvas");
  // The level behind the controls: a chapter's picture, darkened a little so the controls read.
  const auto pictures = StoryLevelPictures(rt);
  Decor(rt, "backdrop", canvas, {0, 0}, {0, 0}, glm::vec4(1.f), pictures.empty() ? 0 : pictures[0], Anchors::Stretch());
  Decor(rt, "shade", canvas, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.25f), 0, Anchors::Stretch());
  Decor(rt, "crosshair", canvas, {0, 0}, {40, 40}, glm::vec4(1.f), bk::StandardSprite(rt, "icon/crosshair"));

  bk::GameObject* root = &bk::MakeFullRect(rt, "UICustomizer", canvas)->gameObject();
  auto* customizer = root->AddComponent<UICustomizer>();
  for (const HudControlLayout& c : HudControlLayouts()) MockControl(rt, c, root);

  // The toolbar across the top, clear of the pause and auto-shoot buttons: back, the two
  // sliders, save and reset.
  bk::Image* bar = bk::MakeImage(rt, "toolbar", root, {-40, -30}, {1260, 170}, glm::vec4(0.04f, 0.05f, 0.07f, 0.85f),
                                 0, Anchors::At({0.5f, 1}));
  bk::GameObject* b = &bar->gameObject();
  ToolButton(rt, "CloseUICustomizer", b, {-555, 0}, {150, 100}, "back", palette::kAsh)
      ->onClick.AddListener([customizer] { customizer->LoadScene(kMainMenuScene); });
  bk::Slider* size = ToolSlider(rt, "buttonSizeSlider", "size", b, -250, kMinSize, kMaxSize);
  bk::Slider* trans = ToolSlider(rt, "buttonTransparacnySlider", "opacity", b, 170, kMinOpacity, 1.f);
  ToolButton(rt, "ResetData", b, {525, 40}, {190, 68}, "reset", palette::kBone)
      ->onClick.AddListener([customizer] { customizer->ResetData(); });
  bk::Button* save = ToolButton(rt, "SaveData", b, {525, -40}, {190, 68}, "save", palette::kEmber);
  save->onClick.AddListener([customizer] { customizer->SaveData(); });
  size->onValueChanged.AddListener([customizer](float v) { customizer->SetSize(v); });
  trans->onValueChanged.AddListener([customizer](float v) { customizer->SetTrans(v); });
  customizer->buttonSizeSlider = size;
  customizer->buttonTransparacnySlider = trans;
  bk::Text* help = Label(rt, "help", root, {0, -212}, {1200, 50}, kTouchHelp, 30, palette::kBone, Anchors::At({0.5f, 1}));

  // Under the help line, left of the look pad's hint and above the crosshair.
  bk::Image* done = Decor(rt, "donePanel", root, {0, -345}, {520, 150}, glm::vec4(0.04f, 0.05f, 0.07f, 0.9f),
                          bk::StandardSprite(rt, bk::sprites::kRounded), Anchors{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}});
  bk::Text* msg = Label(rt, "msgPanel", &done->gameObject(), {0, 0}, {480, 120}, "Done!", 64, palette::kEmber);
  msg->bold = true;
  done->gameObject().SetActive(false);
  customizer->donePanel = &done->gameObject();
  customizer->msgPanel = msg;

  bk::Image* loading = bk::MakeImage(rt, "loadinPanel", root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.92f), 0, Anchors::Stretch());
  loading->gameObject().AddComponent<LoadingPanels>();
  Label(rt, "loadingText", &loading->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  customizer->loadinPanel = &loading->gameObject();

  // The gamepad reaches the toolbar and the controls: A picks one up, the stick carries it, B
  // puts it down on the size slider.
  bk::PadNavigator* pad = AddMenuPadNavigator(*canvas, {save});
  auto* helpLine = help->gameObject().AddComponent<CustomizerHelp>();
  helpLine->line = help;
  helpLine->pad = pad;
}

UICustomizer* BuildUICustomizerEntry(bk::Runtime& rt, bk::GameObject* menuCanvas) {
  // The holder draws nothing, so it takes no touches of its own; its cover does while up.
  bk::GameObject* root = &bk::MakeFullRect(rt, "UICustomizer", menuCanvas)->gameObject();
  auto* customizer = root->AddComponent<UICustomizer>();
  bk::Image* loading = bk::MakeImage(rt, "loadinPanel", root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.92f), 0, Anchors::Stretch());
  loading->gameObject().AddComponent<LoadingPanels>();
  Label(rt, "loadingText", &loading->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  customizer->loadinPanel = &loading->gameObject();
  return customizer;
}

}  // namespace content
