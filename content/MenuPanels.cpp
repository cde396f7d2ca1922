// "MainMenu"'s hub: top bar, side rail, play area, the Settings, Profile, Rewards,
// DailyRewards and Share panels, and the loading cover. Laid out on the 1920x1080 reference
// canvas for a landscape phone: on wider screens the canvas is as low as 966 units, so
// everything fits 960 units of height, bars hug the edges and panels stay centred. A panel is
// at most 1320 units wide: the ad banner of 300 x 250 shown with it at the bottom-right corner
// then never covers it, on 16:9 (1920 units wide) or wider.
#include <cstdio>
#include <string>
#include <vector>

#include "content/GameIcons.h"
#include "content/LevelArt.h"
#include "content/MainMenuHub.h"
#include "content/MenuArt.h"
#include "content/Palette.h"
#include "content/RoundedButton.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/DailyRewardClaim.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/MenuPanel.h"
#include "game/frontend/RewardAvailability.h"
#include "services/daily_rewards/DailyRewardBadge.h"
#include "services/daily_rewards/DailyRewards.h"

namespace content {
namespace {

using bk::Anchors;

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.f};
constexpr glm::vec4 kCyan{0.35f, 0.85f, 1.0f, 1.f};
constexpr glm::vec4 kRed{0.95f, 0.30f, 0.28f, 1.f};
constexpr glm::vec4 kGreen{0.45f, 0.85f, 0.40f, 1.f};
constexpr glm::vec4 kRailButton{0.10f, 0.12f, 0.15f, 1.f};
// A full row is 3 * 460 + 2 * 40 = 1460 units wide, which fits the play area's 1580 on the
// 1920-unit canvas. Check that sum again before changing the size, the gap or the number of cards
// in a row.
constexpr glm::vec2 kCardSize{460, 320};
constexpr glm::vec2 kCardGap{40, 40};
constexpr int kCardsPerRow = 3;

// Anchor and pivot both lie on the parent's left edge, so an x position is the distance from that
// edge to the child's own left side.
Anchors LeftMiddle() { return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}; }
// The mirror case: x positions are negative here, and count inwards from the parent's right edge
// to the child's right side.
Anchors RightMiddle() { return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}; }

// Labels take no presses, so one laid over a button leaves the press to the button beneath it.
bk::Text* Label(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                const std::string& text, int font, glm::vec4 colour = palette::kBone, bool bold = false,
                bk::TextAnchor align = bk::TextAnchor::MiddleCenter, Anchors anchors = {}) {
  bk::Text* t = bk::MakeText(rt, name, parent, pos, size, text, font, align, anchors);
  t->color = colour;
  t->bold = bold;
  t->raycastTarget = false;
  return t;
}

// The box is square and the sprite keeps its proportions inside it. A sprite of 0 makes an image
// with no picture yet, as the avatar images and the day tiles use it.
bk::Image* Icon(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec2 pos, float size,
                bk::SpriteId sprite, glm::vec4 colour = glm::vec4(1.f), Anchors anchors = {}) {
  bk::Image* i = bk::MakeImage(rt, name, parent, pos, {size, size}, colour, sprite, anchors);
  i->raycastTarget = false;
  i->preserveAspect = true;
  return i;
}

// A button with a flat colour and a bold label in `ink`.
bk::Button* FlatButton(bk::Runtime& rt, const std::string& name, bk::GameObject* parent, glm::vec2 pos,
                       glm::vec2 size, const std::string& label, int font, glm::vec4 colour, glm::vec4 ink,
                       Anchors anchors = {}) {
  bk::Button* b = bk::MakeButton(rt, name, parent, pos, size, label, anchors);
  b->gameObject().GetComponent<bk::Image>()->color = colour;
  // The label sits in a child named "Text". Callers that pass an empty label put their own icon or
  // labels on the button instead.
  if (bk::GameObject* t = b->gameObject().Find("Text")) {
    auto* text = t->GetComponent<bk::Text>();
    text->fontSize = font;
    text->bold = true;
    text->color = ink;
    text->raycastTarget = false;
  }
  return b;
}

// An icon at the left of a button and its label moved to the right of it.
void IconAtLeft(bk::Runtime& rt, bk::Button* b, bk::SpriteId sprite, float size, glm::vec4 colour) {
  // The icon covers 16 to 16 + size from the left edge and the label starts at size + 30, which
  // leaves a gap of 14 units: with a 56-unit icon, 72 and 86.
  Icon(rt, "icon", &b->gameObject(), {16, 0}, size, sprite, colour, LeftMiddle());
  if (bk::GameObject* t = b->gameObject().Find("Text")) {
    t->GetComponent<bk::RectTransform>()->Stretch(size + 30, 0, 10, 0);
    t->GetComponent<bk::Text>()->alignment = bk::TextAnchor::MiddleLeft;
  }
}

// Shows its label only while none of `others` is shown: a hint that sits where they sit.
class ShownInsteadOf : public bk::Behaviour {
 public:
  bk::Handle<bk::Text> label;
  // Handles rather than pointers: one whose object is gone gives null and counts as not shown.
  std::vector<bk::Handle<bk::GameObject>> others;

 protected:
  void LateUpdate() override {
    bool anyShown = false;
    for (const auto& o : others)
      if (const bk::GameObject* g = o.Get()) anyShown = anyShown || g->activeInHierarchy();
    // The text is touched only when its state is wrong, that is when it is enabled while another
    // is shown, or disabled while none is. It switches the text component and not the game object,
    // because this behaviour may sit on that same object, as it does for the rename hint.
    if (bk::Text* t = label.Get(); t && t->enabled() == anyShown) t->SetEnabled(!anyShown);
  }
};

struct Panel {
  bk::GameObject* panel = nullptr;  // the dimmed full-screen layer (inactive until opened)
  bk::GameObject* box = nullptr;    // the frame the content sits in
};

// A modal panel under the menu: a backdrop that takes every press, a centred box with a
// title stripe, and its close button `Close<name>`. Opening and closing it asks the menu for
// the panel banner (MenuPanel).
Panel MakePanel(bk::Runtime& rt, bk::GameObject& root, const std::string& name, const std::string& title,
                glm::vec2 size) {
  // The panel is returned already inactive, and the Build functions go on filling its box in that
  // state. A new panel needs no hiding of its own, but it does need a button that activates it.
  Panel p;
  p.panel = &bk::MakeImage(rt, name, &root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.62f), 0, Anchors::Stretch())
                 ->gameObject();
  p.panel->AddComponent<MenuPanel>();
  p.box = &bk::MakeImage(rt, "frame", p.panel, {0, 0}, size, palette::kSteel)->gameObject();
  // The anchors span the whole width, so a size of 0 in x means as wide as the box, with 8 units
  // of height.
  bk::MakeImage(rt, "stripe", p.box, {0, 0}, {0, 8}, palette::kEmber, 0, {{0, 1}, {1, 1}, {0.5f, 1}})
      ->raycastTarget = false;
  // The title is centred and gives up 130 units on each side. The close button takes 20 + 96 = 116
  // at the right, so a long title still ends before it.
  Label(rt, "title", p.box, {0, -70}, {size.x - 260, 80}, title, 54, palette::kEmber, true,
        bk::TextAnchor::MiddleCenter, Anchors::At({0.5f, 1}));
  bk::Button* close = FlatButton(rt, "Close" + name, p.box, {-20, -20}, {96, 96}, "", 36, palette::kNight,
                                 palette::kBone, Anchors::At({1, 1}));
  Icon(rt, "icon", &close->gameObject(), {0, 0}, 56, bk::StandardSprite(rt, "icon/close"), palette::kBone);
  bk::GameObject* panel = p.panel;
  // The button is a child of the panel it hides, so the captured pointer serves no longer than the
  // panel itself does.
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  panel->SetActive(false);
  return p;
}

// --- top bar -----------------------------------------------------------------------------

void BuildTopBar(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu, bk::GameObject* profilePanel,
                            bk::GameObject* settingsPanel) {
  // Stretched over the full width at the top, 120 units high. The play area's inset and the side
  // rail's offset are both chosen to suit this height.
  bk::GameObject* bar = &bk::MakeImage(rt, "topBar", &root, {0, 0}, {0, 120}, glm::vec4(0.04f, 0.05f, 0.07f, 0.92f), 0,
                                       {{0, 1}, {1, 1}, {0.5f, 1}})
                             ->gameObject();

  bk::Button* profile = FlatButton(rt, "OpenProfile", bar, {24, 0}, {560, 100}, "", 30, palette::kSteel,
                                   palette::kBone, LeftMiddle());
  profile->onClick.AddListener([profilePanel] { profilePanel->SetActive(true); });
  bk::Image* avatar = Icon(rt, "playerIconsImages0", &profile->gameObject(), {10, 0}, 84, 0, glm::vec4(1.f), LeftMiddle());
  // These lists grow in build order, not by the number in the name: the profile panel is built
  // first, so its picture and name come before the ones added here.
  menu.playerIconsImages.emplace_back(avatar);
  // Wide enough for the longest name the input takes: 16 of the widest letter, about an em each.
  menu.playerNameTexts.emplace_back(Label(rt, "playerNameTexts0", &profile->gameObject(), {112, 14}, {436, 50},
                                          "", 26, palette::kBone, true, bk::TextAnchor::MiddleLeft, LeftMiddle()));
  Label(rt, "caption", &profile->gameObject(), {112, -28}, {436, 32}, "PROFILE", 22, palette::kAsh, false,
        bk::TextAnchor::MiddleLeft, LeftMiddle());

  // On a 1920-unit canvas the title covers 750 to 1170, between the profile button, which ends at
  // 584, and the coins badge, which starts at 1180. A wider title or badge would use up those last
  // 10 units.
  Label(rt, "MainMenuTitle", bar, {0, 0}, {420, 100}, "BRAKKENFALL", 52, palette::kEmber, true);

  bk::Button* settings = FlatButton(rt, "OpenSettings", bar, {-24, 0}, {96, 96}, "", 30, palette::kSteel,
                                    palette::kBone, RightMiddle());
  Icon(rt, "icon", &settings->gameObject(), {0, 0}, 60, bk::StandardSprite(rt, "icon/settings"), palette::kBone);
  settings->onClick.AddListener([settingsPanel] { settingsPanel->SetActive(true); });

  struct Badge {
    const char* name;
    const char* field;
    // x is the badge's right edge, counted from the bar's right edge. The settings button reaches
    // in to -120, the gems badge covers -140 to -430 and the coins badge starts at -450, so the
    // gaps are 20 units each.
    float x, width;
    bk::SpriteId icon;
    glm::vec4 colour;
    // Points at the menu's own list, so one loop can register each text where the menu keeps texts
    // of that currency.
    std::vector<bk::Handle<bk::Text>>* list;
  };
  const Badge badges[] = {
      {"gemsBadge", "gemsTexts0", -140, 290, GemIcon(rt), kCyan, &menu.gemsTexts},
      {"coinsBadge", "cashTexts0", -450, 290, bk::StandardSprite(rt, icons::kCoin), kGold, &menu.cashTexts},
  };
  for (const Badge& b : badges) {
    bk::GameObject* badge =
        &bk::MakeImage(rt, b.name, bar, {b.x, 0}, {b.width, 76}, palette::kSteel, 0, RightMiddle())->gameObject();
    Icon(rt, "icon", badge, {10, 0}, 56, b.icon, b.colour, LeftMiddle());
    // Ten digits, the largest balance, fit at this size.
    b.list->emplace_back(Label(rt, b.field, badge, {76, 0}, {b.width - 86, 60}, "0", 30, palette::kBone, true,
                               bk::TextAnchor::MiddleLeft, LeftMiddle()));
  }
}

// --- side rail ---------------------------------------------------------------------------

void BuildSideRail(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu, bk::GameObject* daily,
                   bk::GameObject* rewards, bk::GameObject* share) {
  // The height is that of five buttons at a step of 118: 4 * 118 + 96 = 568. Lowering the centre
  // by 60, half the top bar's height, centres the rail in the space under the bar. A sixth button
  // needs a new height.
  bk::GameObject* rail = &bk::MakeRect(rt, "sideRail", &root, {24, -60}, {250, 568}, LeftMiddle())->gameObject();
  // The click actions hold a handle and look the menu up at each press, so a press after the menu
  // is gone does nothing. The other builders follow the same pattern.
  bk::Handle<MenuManager> m(&menu);
  struct Entry {
    const char* name;
    const char* label;
    const char* icon;
    glm::vec4 colour;
    std::function<void()> click;
  };
  const Entry entries[] = {
      {"OpenDailyRewards", "DAILY", "icon/gift", kGold, [daily] { daily->SetActive(true); }},
      {"OpenRewards", "REWARDS", "icon/video", kGreen, [rewards] { rewards->SetActive(true); }},
      {"OpenShare", "SHARE", "icon/share", kCyan, [share] { share->SetActive(true); }},
      {"OpenLink", "RATE US", "icon/star", kGold,
       [m] {
         if (MenuManager* menu = m.Get()) menu->OpenLink(kStorePageLink);
       }},
      {"Quit", "QUIT", "icon/close", kRed,
       [m] {
         if (MenuManager* menu = m.Get()) menu->Quit();
       }},
  };
  float y = 0;
  for (const Entry& e : entries) {
    bk::Button* b = FlatButton(rt, e.name, rail, {0, y}, {250, 96}, e.label, 30, kRailButton, palette::kBone,
                               Anchors::At({0, 1}));
    IconAtLeft(rt, b, bk::StandardSprite(rt, e.icon), 56, e.colour);
    b->onClick.AddListener(e.click);
    // Buttons hang from the rail's top-left corner, so y runs downwards as 0, -118, -236 and so
    // on, with 22 units between one button of 96 and the next.
    y -= 118;
  }
  // A dot on the daily button's corner while a reward is waiting, clear of its label.
  bk::GameObject* dailyButton = rail->Find("OpenDailyRewards");
  // The dot is shifted 10 units out past the corner, so 20 of its 30 units lie over the button.
  bk::Image* dot = bk::MakeImage(rt, "rewardWaiting", dailyButton, {10, 10}, {30, 30}, kRed,
                                 bk::StandardSprite(rt, bk::sprites::kCircle), Anchors::At({1, 1}));
  dot->raycastTarget = false;
  // This sets the label's left inset to the same 86 that IconAtLeft gave it, and widens the right
  // one from 10 to 24 to clear the 20 units the dot takes up.
  dailyButton->Find("Text")->GetComponent<bk::RectTransform>()->Stretch(86, 0, 24, 0);
  auto* badge = dailyButton->AddComponent<services::DailyRewardBadge>();
  // The calendar component must already be on the daily panel, so BuildDailyRewards has to run
  // before the rail is built.
  badge->calendar = daily->GetComponent<services::DailyRewards>();
  badge->badge = &dot->gameObject();
}

// --- panels ------------------------------------------------------------------------------

std::string Percent(float v) { return std::to_string(static_cast<int>(v * 100.f + 0.5f)) + "%"; }
// std::to_string would print six decimals, 0.500000 for the lowest sensitivity, where the row
// should read 0.5.
std::string OneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

bk::GameObject* BuildSettings(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu) {
  Panel p = MakePanel(rt, root, "Settings", "SETTINGS", {1240, 700});
  bk::Handle<MenuManager> m(&menu);
  // Captures by reference, which is fine for a helper called during this build and not kept. The
  // listeners further down outlive the function and so capture by value.
  auto row = [&](const std::string& name, const char* caption, float y) {
    Label(rt, name, p.box, {-360, y}, {380, 60}, caption, 38, palette::kBone, true, bk::TextAnchor::MiddleLeft);
  };
  struct SliderRow {
    const char* field;
    const char* caption;
    float y, min, max;
    // Where the menu keeps this slider's handle; the loop fills it in once the slider is made.
    bk::Handle<bk::Slider>* slot;
    // The setter is a member function pointer, so both rows share one listener and differ just in
    // this table.
    void (MenuManager::*set)(float);
    std::string (*format)(float);
  };
  const SliderRow rows[] = {
      {"volSlider", "VOLUME", 110, 0.f, 1.f, &menu.volSlider, &MenuManager::SetVol, &Percent},
      {"sensitivitySlider", "SENSITIVITY", -20, 0.5f, 10.f, &menu.sensitivitySlider, &MenuManager::SetSensitivity,
       &OneDecimal},
  };
  for (const SliderRow& r : rows) {
    // Measured from the box's centre, a row runs caption -550 to -170, slider -140 to 380, value
    // 405 to 555, inside a half width of 620.
    row(std::string(r.field) + "Label", r.caption, r.y);
    // 520 wide with the track's ends under the knob.
    bk::Slider* s = bk::MakeSlider(rt, r.field, p.box, {120, r.y}, {520 - 48, 48}, r.min, r.max, r.min);
    s->gameObject().Find("Fill")->GetComponent<bk::Image>()->color = palette::kEmber;
    TrackUnderKnob(*s);
    bk::Text* value =
        Label(rt, std::string(r.field) + "Value", p.box, {480, r.y}, {150, 60}, r.format(r.min), 36, palette::kBone, true);
    bk::Handle<bk::Text> shown(value);
    // Copied out of the row, because r refers to a table local to this function, while the
    // listener is still called long after it returns.
    auto set = r.set;
    auto format = r.format;
    // Attached after the slider was made at its minimum, so making it doesn't call the setter. On
    // each change the readout is updated first and then the menu is told, each only if it still
    // exists.
    s->onValueChanged.AddListener([m, set, shown, format](float v) {
      if (bk::Text* t = shown.Get()) t->text = format(v);
      if (MenuManager* menu = m.Get()) (menu->*set)(v);
    });
    *r.slot = s;
  }
  row("autoShootLabel", "AUTO SHOOT", -150);
  // 700 units centred on 210 start at -140, in line with the left ends of the sliders above.
  bk::Toggle* toggle = bk::MakeToggle(rt, "autoShootToggle", p.box, {210, -150}, {700, 64}, "fire when an enemy is in the crosshair");
  toggle->gameObject().Find("Label")->GetComponent<bk::Text>()->fontSize = 28;
  toggle->gameObject().Find("Background")->GetComponent<bk::Image>()->color = glm::vec4(0.32f, 0.35f, 0.40f, 1.f);
  toggle->gameObject().Find("Background/Checkmark")->GetComponent<bk::Image>()->color = palette::kEmber;
  toggle->onValueChanged.AddListener([m](bool on) {
    if (MenuManager* menu = m.Get()) menu->AutoShoot(on);
  });
  menu.autoShootToggle = toggle;
  Label(rt, "settingsNote", p.box, {0, -270}, {1100, 44}, "Settings are kept on this device and used in every level",
        26, palette::kAsh);
  // Returns the full-screen layer rather than the box, since that is what the opening button
  // activates and the close button hides. The other panel builders do the same.
  return p.panel;
}

bk::Prefab AvatarButtonPrefab() {
  // A prefab is a name and a function that fills an empty root. The function captures nothing and
  // takes the runtime from the root, so it can be run for one button after another.
  return {"iconButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            root.AddComponent<bk::RectTransform>()->sizeDelta = {100, 100};
            auto* frame = root.AddComponent<bk::Image>();
            frame->color = palette::kNight;
            root.AddComponent<bk::Button>()->targetGraphic = frame;
            // 86 of the button's 100 units leave a margin of 7 on each side, just what the edges
            // of the selection frame need.
            bk::Image* icon = bk::MakeImage(rt, "icon", &root, {0, 0}, {86, 86});
            icon->raycastTarget = false;
            // The chosen one: an amber frame round the picture (the sides fit between top and bottom).
            bk::GameObject* selected = &bk::MakeRect(rt, "selected", &root, {0, 0}, {0, 0}, Anchors::Stretch())->gameObject();
            const Anchors edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}}, {{0, 0}, {1, 0}, {0.5f, 0}},
                                     {{0, 0}, {0, 1}, {0, 0.5f}}, {{1, 0}, {1, 1}, {1, 0.5f}}};
            for (int e = 0; e < 4; ++e) {
              // The first two edges are top and bottom: full width and 7 high. The other two are
              // the sides: 7 wide and 14 shorter than the button, 86 of 100, so they meet the
              // first two without overlapping at the corners.
              const glm::vec2 size = e < 2 ? glm::vec2(0, 7) : glm::vec2(7, -14);
              bk::MakeImage(rt, "edge" + std::to_string(e), selected, {0, 0}, size, palette::kEmber, 0, edges[e])
                  ->raycastTarget = false;
            }
            selected->SetActive(false);
          }};
}

bk::GameObject* BuildProfile(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu) {
  Panel p = MakePanel(rt, root, "Profile", "PROFILE", {1320, 800});
  bk::Handle<MenuManager> m(&menu);
  // Left: the chosen avatar and the name; right: the avatar grid, then renaming.
  bk::Image* big = Icon(rt, "playerIconsImages1", p.box, {-470, 60}, 220, 0);
  menu.playerIconsImages.emplace_back(big);
  menu.playerNameTexts.emplace_back(
      Label(rt, "playerNameTexts1", p.box, {-470, -90}, {340, 50}, "", 22, palette::kBone, true));

  Label(rt, "avatarCaption", p.box, {180, 215}, {900, 50}, "CHOOSE YOUR AVATAR", 30, palette::kAsh, true);
  // Sized for 16 avatars in two rows of eight: 8 * 100 + 7 * 14 = 898 wide and 2 * 100 + 14 = 214
  // high. A larger kAvatarCount needs a third row, and the caption of the name section lies not
  // far below.
  bk::RectTransform* grid = bk::MakeRect(rt, "iconParent", p.box, {180, 70}, {898, 214});
  auto* layout = grid->gameObject().AddComponent<bk::GridLayoutGroup>();
  layout->cellSize = {100, 100};
  layout->spacing = {14, 14};
  layout->columns = 8;
  menu.iconParent = &grid->transform();
  menu.iconButton = AvatarButtonPrefab();
  // A picture's place in this list is its avatar id, so the order must stay that of
  // AvatarPictures.
  menu.playerAvatars = AvatarPictures(rt);

  Label(rt, "nameCaption", p.box, {180, -90}, {900, 50}, "CHANGE YOUR NAME", 30, palette::kAsh, true);
  // The last argument is the limit of 16 characters that the name label in the top bar is sized
  // for; raise both together. The field ends at x = 240 and the rename buttons start at 250.
  bk::InputField* input = bk::MakeInputField(rt, "palyerNameInput", p.box, {-20, -190}, {520, 100}, "type a new name", 16);
  input->gameObject().GetComponent<bk::Image>()->color = palette::kNight;
  // The typed text and the placeholder are separate children, so both get the size; otherwise the
  // text would jump when typing starts.
  for (const char* part : {"Text", "Placeholder"})
    input->gameObject().Find(part)->GetComponent<bk::Text>()->fontSize = 36;
  menu.palyerNameInput = input;

  // Both rename buttons sit in one place: at most one of them shows at a time. The hint in
  // their place reads only when neither does (renamed before, and no video ready).
  bk::Text* hint = Label(rt, "renameHint", p.box, {430, -190}, {360, 100}, "no video ready to pay for a rename", 24,
                         palette::kAsh);
  bk::Button* free = FlatButton(rt, "changeNameButton", p.box, {430, -190}, {360, 100}, "RENAME FREE", 34,
                                palette::kEmber, palette::kNight);
  free->onClick.AddListener([m] {
    if (MenuManager* menu = m.Get()) menu->ChangeNameButtonClick();
  });
  menu.changeNameButton = &free->gameObject();
  bk::Button* byAd = FlatButton(rt, "changeNameButtonByAd", p.box, {430, -190}, {360, 100}, "RENAME", 34, kGreen,
                                palette::kNight);
  IconAtLeft(rt, byAd, bk::StandardSprite(rt, "icon/video"), 60, palette::kNight);
  byAd->onClick.AddListener([m] {
    if (MenuManager* menu = m.Get()) menu->ChangeNameByADButtonClick();
  });
  menu.changeNameButtonByAd = &byAd->gameObject();
  auto* hintShown = hint->gameObject().AddComponent<ShownInsteadOf>();
  hintShown->label = hint;
  // The hint watches the very objects handed to the menu as its two rename buttons, so it follows
  // them without the menu knowing of it.
  hintShown->others = {&free->gameObject(), &byAd->gameObject()};
  Label(rt, "renameRule", p.box, {130, -310}, {1000, 44},
        "Your first rename is free; after that each rename takes one video", 26, palette::kAsh);
  return p.panel;
}

bk::GameObject* BuildRewards(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu) {
  Panel p = MakePanel(rt, root, "Rewards", "FREE REWARDS", {1320, 780});
  bk::Handle<MenuManager> m(&menu);
  // The balances while the panel covers the top bar.
  struct Balance {
    const char* field;
    float x;
    bk::SpriteId icon;
    glm::vec4 colour;
    std::vector<bk::Handle<bk::Text>>* list;
  };
  // These texts join the same menu lists as the top bar's badges, so a balance has one list for
  // all the places that show it.
  const Balance balances[] = {{"cashTexts1", -260, bk::StandardSprite(rt, icons::kCoin), kGold, &menu.cashTexts},
                              {"gemsTexts1", 160, GemIcon(rt), kCyan, &menu.gemsTexts}};
  for (const Balance& b : balances) {
    // Under the title, over the cards.
    Icon(rt, std::string(b.field) + "Icon", p.box, {b.x - 130, 205}, 50, b.icon, b.colour);
    b.list->emplace_back(Label(rt, b.field, p.box, {b.x + 10, 205}, {220, 56}, "0", 34, palette::kBone, true,
                               bk::TextAnchor::MiddleLeft));
  }

  struct Card {
    const char* name;
    const char* amount;
    const char* unit;
    const char* icon;
    glm::vec4 colour;
    void (MenuManager::*click)();
  };
  const Card cards[] = {
      {"GetCoinsReward", "+1000", "COINS", icons::kCoin, kGold, &MenuManager::GetCoinsReward},
      {"GetGemsReward", "+150", "GEMS", "icon/gem", kCyan, &MenuManager::GetGemsReward},
      {"GetMedkitReward", "+5", "MEDKITS", "icon/health", kRed, &MenuManager::GetMedkitReward},
      {"GetGrenadeReward", "+5", "GRENADES", icons::kGrenade, kGreen, &MenuManager::GetGrenadeReward},
  };
  auto* availability = p.panel->AddComponent<RewardAvailability>();
  // Four cards of 280 at a step of 304 have centres at -456, -152, 152 and 456, symmetrical about
  // the middle with gaps of 24. Another card needs a new start and step.
  float x = -456;
  for (const Card& c : cards) {
    bk::Button* b = FlatButton(rt, c.name, p.box, {x, -30}, {280, 380}, "", 30, palette::kNight, palette::kBone);
    b->gameObject().AddComponent<bk::CanvasGroup>();
    // The icon and colour pairs match those in kUnits, so the cards and the daily calendar share
    // the same cached pictures.
    Icon(rt, "picture", &b->gameObject(), {0, 100}, 140, RewardPicture(rt, c.icon, c.colour));
    Label(rt, "amount", &b->gameObject(), {0, -10}, {260, 70}, c.amount, 56, palette::kBone, true);
    Label(rt, "unit", &b->gameObject(), {0, -66}, {260, 40}, c.unit, 28, palette::kAsh, true);
    bk::GameObject* watch =
        &bk::MakeImage(rt, "watch", &b->gameObject(), {0, -140}, {240, 60}, c.colour)->gameObject();
    // The strip looks like a button but is part of the card: letting presses through leaves them
    // to the card's own button.
    watch->GetComponent<bk::Image>()->raycastTarget = false;
    Icon(rt, "icon", watch, {14, 0}, 44, bk::StandardSprite(rt, "icon/video"), palette::kNight, LeftMiddle());
    Label(rt, "text", watch, {30, 0}, {180, 50}, "WATCH", 28, palette::kNight, true);
    auto click = c.click;
    // click is a copy of the table's member function pointer, since the table is gone by the time
    // a card is pressed.
    b->onClick.AddListener([m, click] {
      if (MenuManager* menu = m.Get()) (menu->*click)();
    });
    availability->buttons.emplace_back(b);
    x += 304;
  }
  availability->statusText = Label(rt, "adStatus", p.box, {0, -310}, {1200, 50}, "", 28, palette::kAsh);
  return p.panel;
}

struct DayUnit {
  const char* unit;
  const char* label;
  const char* icon;
  glm::vec4 colour;
};
// kWeek refers to these entries by position, so moving one changes what the days pay; add new
// units at the end.
const DayUnit kUnits[] = {{"Coins", "coins", icons::kCoin, kGold},
                          {"Gems", "gems", "icon/gem", kCyan},
                          {"Medkits", "medkits", "icon/health", kRed},
                          {"Grenade", "grenades", icons::kGrenade, kGreen}};

// The week of daily rewards (unit index into kUnits, amount).
constexpr std::pair<int, int32_t> kWeek[] = {{0, 500}, {1, 20}, {2, 2}, {0, 1000}, {3, 2}, {1, 50}, {0, 2500}};

bk::Prefab DayTilePrefab() {
  return {"dayButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            // The same size as the calendar grid's cells; the offsets below are counted from the
            // tile's centre, 135 units from its top and bottom.
            root.AddComponent<bk::RectTransform>()->sizeDelta = {170, 270};
            root.AddComponent<bk::Image>()->color = palette::kNight;
            Label(rt, "dayText", &root, {0, 94}, {160, 44}, "DAY", 30, palette::kBone, true);
            Icon(rt, "picture", &root, {0, 10}, 110, 0);
            Label(rt, "amountText", &root, {0, -92}, {160, 40}, "", 26, palette::kBone, true);
            // The claimed and locked layers are made after the day's texts and picture, so they
            // darken what lies beneath them, and each carries its own sign.
            bk::Image* claimed = bk::MakeImage(rt, "claimedMark", &root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.35f), 0,
                                               Anchors::Stretch());
            claimed->raycastTarget = false;
            Icon(rt, "check", &claimed->gameObject(), {0, 10}, 110, bk::StandardSprite(rt, "icon/check"), kGreen);
            bk::Image* lock =
                bk::MakeImage(rt, "lock", &root, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.45f), 0, Anchors::Stretch());
            lock->raycastTarget = false;
            Icon(rt, "icon", &lock->gameObject(), {0, 10}, 64, bk::StandardSprite(rt, "icon/lock"), palette::kAsh);
            // The tag is centred 138 units up on a tile whose top is at 135, so it spans 116 to
            // 160 and stands 25 units out above the tile.
            bk::Image* today = bk::MakeImage(rt, "highlight", &root, {0, 138}, {130, 44}, kGold);
            today->raycastTarget = false;
            Label(rt, "text", &today->gameObject(), {0, 0}, {120, 40}, "TODAY", 26, palette::kNight, true);
          }};
}

bk::GameObject* BuildDailyRewards(bk::Runtime& rt, bk::GameObject& root) {
  Panel p = MakePanel(rt, root, "DailyRewards", "DAILY REWARDS", {1320, 780});
  // The calendar lives on the panel object itself, which is where the side rail looks for it when
  // it wires up the waiting dot.
  auto* calendar = p.panel->AddComponent<services::DailyRewards>();
  for (const auto& [unit, amount] : kWeek) {
    const DayUnit& u = kUnits[unit];
    // Filled in order, one entry per day, so an entry's position is its day in the week.
    calendar->rewards.push_back({u.unit, amount, RewardPicture(rt, u.icon, u.colour), u.label});
  }
  calendar->statusText = Label(rt, "statusText", p.box, {0, 215}, {1200, 50}, "", 30, palette::kAsh);
  // Seven tiles with gaps of 10 make 7 * 170 + 6 * 10 = 1250, and the top padding with a tile
  // makes 30 + 270 = 300.
  bk::RectTransform* days = bk::MakeRect(rt, "days", p.box, {0, 10}, {1250, 300});
  auto* grid = days->gameObject().AddComponent<bk::GridLayoutGroup>();
  grid->cellSize = {170, 270};
  grid->spacing = {10, 0};
  grid->columns = 7;
  // Room for the TODAY tag, which stands 25 units above its tile.
  grid->paddingTop = 30;
  calendar->dayParent = &days->transform();
  calendar->dayButton = DayTilePrefab();
  calendar->claimButton = FlatButton(rt, "claimButton", p.box, {0, -270}, {500, 104}, "CLAIM", 40, palette::kEmber,
                                     palette::kNight);
  calendar->claimedColor = glm::vec4(0.17f, 0.36f, 0.22f, 1.f);
  calendar->claimableColor = glm::vec4(0.55f, 0.30f, 0.10f, 1.f);
  calendar->lockedColor = palette::kNight;
  bk::Runtime* runtime = &rt;
  // Paying out is left to PayDailyReward, so the calendar needs no link to the menu here. The
  // second argument isn't used.
  calendar->onClaim = [runtime](const services::DailyReward& reward, int) { PayDailyReward(*runtime, reward); };
  return p.panel;
}

bk::GameObject* BuildShare(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu) {
  Panel p = MakePanel(rt, root, "Share", "CHALLENGE A FRIEND", {1300, 680});
  // Uses the same colour as the task in MenuArtTasks, which matters because the library keeps the
  // first colour asked for.
  Icon(rt, "picture", p.box, {0, 115}, 130, RewardPicture(rt, "icon/share", kCyan));
  Label(rt, "shareSubject", p.box, {0, 10}, {1150, 60}, MenuManager::SHARE_SUBJECT, 38, palette::kBone, true);
  Label(rt, "shareInfo", p.box, {0, -60}, {1150, 50}, "Send the game to a friend, with its store link, and see who climbs higher",
        26, palette::kAsh);
  bk::Handle<MenuManager> m(&menu);
  bk::Button* share = FlatButton(rt, "ShareGame", p.box, {0, -190}, {440, 110}, "SHARE", 42, kCyan, palette::kNight);
  IconAtLeft(rt, share, bk::StandardSprite(rt, "icon/share"), 64, palette::kNight);
  share->onClick.AddListener([m] {
    if (MenuManager* menu = m.Get()) menu->ShareGame();
  });
  return p.panel;
}

}  // namespace

bk::Button* AddPlayAreaButton(bk::Runtime& rt, bk::GameObject& playArea, const PlayAreaEntry& entry,
                              std::function<void()> onClick) {
  // Made at the centre for now; the layout below gives this card its place and moves the earlier
  // ones, so cards can be added one at a time in any number.
  bk::Button* card = FlatButton(rt, entry.name, &playArea, {0, 0}, kCardSize, "", 30, entry.colour, palette::kNight);
  Icon(rt, "icon", &card->gameObject(), {0, 62}, 110, bk::StandardSprite(rt, entry.icon), palette::kNight);
  Label(rt, "label", &card->gameObject(), {0, -46}, {430, 72}, entry.label, 56, palette::kNight, true);
  Label(rt, "caption", &card->gameObject(), {0, -108}, {430, 40}, entry.caption, 26,
        glm::vec4(palette::kNight.r, palette::kNight.g, palette::kNight.b, 0.8f));
  card->onClick.AddListener(std::move(onClick));

  // Lay every card out again: rows of up to three, each row and the block centred.
  std::vector<bk::RectTransform*> cards;
  // Picks out the children that have both a rect and a button, so anything else placed in the play
  // area keeps its position and isn't counted.
  for (bk::GameObject* c : playArea.children())
    if (auto* r = c->GetComponent<bk::RectTransform>(); r && c->GetComponent<bk::Button>()) cards.push_back(r);
  const int n = static_cast<int>(cards.size());
  // Rounds up: four cards give (4 + 2) / 3 = 2 rows.
  const int rows = (n + kCardsPerRow - 1) / kCardsPerRow;
  for (int i = 0; i < n; ++i) {
    const int row = i / kCardsPerRow;
    // The last row may be short: with five cards, row 1 holds min(3, 5 - 3) = 2.
    const int inRow = std::min(kCardsPerRow, n - row * kCardsPerRow);
    // Columns are counted from the middle of the row. Three cards get -1, 0 and 1; a row of two
    // gets -0.5 and 0.5, which at a step of 500 is x = -250 and 250.
    const float col = static_cast<float>(i % kCardsPerRow) - (static_cast<float>(inRow) - 1.f) * 0.5f;
    // Rows are centred the same way, the first on top: with two rows and a step of 360, y is 180
    // and then -180.
    const float y = ((static_cast<float>(rows) - 1.f) * 0.5f - static_cast<float>(row)) * (kCardSize.y + kCardGap.y);
    cards[i]->anchoredPosition = {col * (kCardSize.x + kCardGap.x), y};
  }
  return card;
}

// Splits the menu's pictures into small jobs that a caller can spread out before building the hub.
// The builders later find the pictures in the library by name. The tasks keep a plain pointer to
// the runtime, so they must be run while it lives.
std::vector<std::function<void()>> MenuArtTasks(bk::Runtime& rt) {
  bk::Runtime* r = &rt;
  std::vector<std::function<void()>> tasks;
  for (int i = 0; i < kAvatarCount; ++i) tasks.emplace_back([r, i] { AvatarPicture(*r, i); });
  // Icon and colour come from the table the panels use, so whichever asks first, the cached
  // picture is the same. The gem's entry brings in the plain gem icon as well.
  for (const DayUnit& u : kUnits) tasks.emplace_back([r, u] { RewardPicture(*r, u.icon, u.colour); });
  tasks.emplace_back([r] { RewardPicture(*r, "icon/share", kCyan); });
  // The standard icons used by the hub's bars, panels and cards. An icon newly used there should
  // be added here too, or it is first asked for while the menu is being built.
  for (const char* icon : {"icon/close", "icon/settings", icons::kCoin, "icon/gift", "icon/video", "icon/share",
                           "icon/star", "icon/play", "icon/check", "icon/lock", "icon/health", icons::kGrenade,
                           bk::sprites::kCircle, bk::sprites::kRounded})
    tasks.emplace_back([r, icon] { bk::StandardSprite(*r, icon); });
  tasks.emplace_back([r] { StoryLevelPictures(*r); });
  return tasks;
}

bk::GameObject* BuildMenuHub(bk::Runtime& rt, bk::GameObject& root, MenuManager& menu) {
  menu.storePageLink = kStorePageLink;
  // Built in draw order: the play area and bars first, the panels over them, the cover last.
  bk::GameObject* playArea = &bk::MakeRect(rt, "playArea", &root, {0, 0}, {0, 0}, Anchors::Stretch())->gameObject();
  // The left inset of 300 clears the side rail, which ends at 24 + 250 = 274, and the inset of 140
  // clears the top bar's 120.
  playArea->GetComponent<bk::RectTransform>()->Stretch(300, 40, 40, 140);
  // The panels come before the bars because the bars' buttons capture the panel pointers; the
  // stacking is put right afterwards by moving the panels to the end.
  bk::GameObject* settings = BuildSettings(rt, root, menu);
  bk::GameObject* profile = BuildProfile(rt, root, menu);
  bk::GameObject* rewards = BuildRewards(rt, root, menu);
  bk::GameObject* daily = BuildDailyRewards(rt, root);
  bk::GameObject* share = BuildShare(rt, root, menu);
  // Where a link goes when no browser opened it: the address, to type in by hand.
  Panel link = MakePanel(rt, root, "LinkNotice", "OPEN IN YOUR BROWSER", {1240, 460});
  // Left empty here: the address is known only when a link is opened. The label is named "Text" so
  // that it can be found under the panel.
  Label(rt, "Text", link.box, {0, -40}, {1120, 200}, "", 36, palette::kBone);
  menu.linkNotice = link.panel;
  BuildTopBar(rt, root, menu, profile, settings);
  BuildSideRail(rt, root, menu, daily, rewards, share);
  // The bars sit under the panels.
  for (bk::GameObject* panel : {settings, profile, rewards, daily, share, link.panel}) panel->SetAsLastSibling();

  // The cover while the menu builds itself; it only covers (presses go through to the menu).
  bk::Image* cover = bk::MakeImage(rt, "loadingPanel", &root, {0, 0}, {0, 0}, glm::vec4(0.03f, 0.035f, 0.045f, 0.94f),
                                   0, Anchors::Stretch());
  cover->raycastTarget = false;
  Label(rt, "loadingText", &cover->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  // Made after the panels were moved to the end, so the cover lies over them too. It is left
  // active, and the menu gets it here to take it away.
  menu.loadingPanel = &cover->gameObject();
  // The play area is returned empty; AddPlayAreaButton takes it to add the cards.
  return playArea;
}

}  // namespace content
