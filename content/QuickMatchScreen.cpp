// Quick-match screen layout, for the 1920x1080 reference screen: scenario tabs and player-mode
// switch at the top, the three rule-set pictures in the middle, the level row below. Kept
// within 400 units of the centre vertically, so a 20:9 phone (which shows less of the
// reference height) sees all of it.
#include "content/QuickMatchScreen.h"

#include <string>

#include "content/LevelMap.h"
#include "content/Palette.h"
#include "content/QuickMatchArt.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/LoadingPanels.h"
#include "game/frontend/QuickMatchlevels.h"
#include "game/state/CommonInfo.h"

namespace content {
namespace {

using bk::Anchors;

// Builds the whole panel in code and wires it to a QuickMatchlevels component, which holds the
// current choices. A press on a tab calls a method of that component; a separate behaviour on the
// same panel reads the choices back each update and recolours the tabs, so the buttons never track
// their own state. The panel is switched off before its components are added, and the sprites,
// texts, image slots and level-button prefab are handed over while it is still off. Later siblings
// lie over earlier ones, which is why the loading cover is made last.
constexpr glm::vec4 kIdle{0.26f, 0.30f, 0.37f, 1.f};
constexpr glm::vec4 kChosen = palette::kEmber;

// Makes a stock button, then restyles its plate and its "Text" child. Each lookup is checked, so a
// button lacking either part is still returned, just without that styling.
bk::Button* TabButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                      const char* label, int fontSize = 40, Anchors anchors = {}) {
  bk::Button* b = bk::MakeButton(rt, name, parent, pos, size, label, anchors);
  if (auto* img = b->gameObject().GetComponent<bk::Image>()) {
    img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    img->color = kIdle;
  }
  if (bk::GameObject* t = b->gameObject().Find("Text"))
    if (auto* text = t->GetComponent<bk::Text>()) {
      text->fontSize = fontSize;
      text->bold = true;
      text->color = palette::kBone;
      // The label lies over the plate, so it must let presses through to the button.
      text->raycastTarget = false;
    }
  return b;
}

// Lights up the tab of the chosen scenario, player mode and rule set, so the player sees the
// combination whose levels the row shows.
class QuickMatchTabs : public bk::Behaviour {
 public:
  bk::Handle<QuickMatchlevels> screen;
  // One tab's plate, the choice it reflects and the value that lights it. The member pointer lets
  // a single list serve scenario, player mode and rule set alike. The value is a bare pointer, so
  // its text has to outlive the tab.
  struct Tab {
    bk::Handle<bk::Image> image;
    std::string QuickMatchlevels::*field;
    const char* value;
  };
  std::vector<Tab> tabs;

 protected:
  // Polls instead of being told of changes, so a choice altered by something other than a tab
  // press shows up too. Handles that no longer resolve are skipped.
  void Update() override {
    QuickMatchlevels* s = screen.Get();
    if (!s) return;
    // Compares the text, not the pointer, because the field is a std::string. Tabs sharing a field
    // have different values, so picking one turns its neighbours idle in the same pass.
    for (auto& t : tabs)
      if (bk::Image* img = t.image.Get()) img->color = s->*t.field == t.value ? kChosen : kIdle;
  }
};

// A level button: the number on a plate, and the "lock" cover over a locked level.
bk::Prefab QuickLevelButton() {
  return {"levelButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            auto* rect = root.AddComponent<bk::RectTransform>();
            // Same size as the cells of the level grid in BuildQuickMatchScreen; change both
            // together.
            rect->sizeDelta = {116, 116};
            auto* plate = root.AddComponent<bk::Image>();
            plate->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
            plate->color = palette::kBone;
            root.AddComponent<bk::Button>()->targetGraphic = plate;
            bk::Text* number = bk::MakeText(rt, "text", &root, {0, 0}, {0, 0}, "", 56);
            // Created with no size and then stretched, so the number takes its area from the
            // plate. The cover below is handled the same way.
            number->gameObject().GetComponent<bk::RectTransform>()->Stretch();
            number->color = palette::kNight;
            number->bold = true;
            number->raycastTarget = false;
            // Made after the number so that it lies on top; at 0.8 opacity it dims the number
            // without quite hiding it.
            bk::Image* lock = bk::MakeImage(rt, "lock", &root, {0, 0}, {0, 0}, glm::vec4(0.02f, 0.02f, 0.03f, 0.8f),
                                            bk::StandardSprite(rt, bk::sprites::kRounded));
            lock->gameObject().GetComponent<bk::RectTransform>()->Stretch();
            bk::Image* icon = bk::MakeImage(rt, "icon", &lock->gameObject(), {0, 0}, {56, 56}, palette::kAsh,
                                            bk::StandardSprite(rt, "icon/lock"));
            icon->raycastTarget = false;
          }};
}

}  // namespace

QuickMatchlevels* BuildQuickMatchScreen(bk::Runtime& rt, bk::GameObject* canvas) {
  bk::Image* panelBg = bk::MakeImage(rt, "QuickMatchlevels", canvas, {0, 0}, {0, 0}, palette::kNight, 0, Anchors::Stretch());
  bk::GameObject* panel = &panelBg->gameObject();
  // Inactive until opened: the screen is created (and builds its buttons) the first time.
  panel->SetActive(false);
  // Added while the panel is off, so the fields set below are in place before the component first
  // wakes. Activating the panel earlier would let it start half filled.
  auto* screen = panel->AddComponent<QuickMatchlevels>();
  screen->sceneToLoad = "QuickMatch";
  screen->levelButton = QuickLevelButton();
  // As many buttons as the quick-match scene has levels: both come from the same sheets.
  screen->numberOfLevels = static_cast<int32_t>(QuickMapSources().size());
  using R = QuickRule;
  // The flags are zombies, then multiplayer. These calls only register names or find existing
  // ones; QuickMatchArt paints a picture when it is first shown, so asking for all twelve here is
  // cheap.
  screen->normalSinglePlayer = QuickMatchPicture(rt, false, false, R::Normal);
  screen->timerSinglePlayer = QuickMatchPicture(rt, false, false, R::Timer);
  screen->bombSinglePlayer = QuickMatchPicture(rt, false, false, R::Bomb);
  screen->normalMultiPlayer = QuickMatchPicture(rt, false, true, R::Normal);
  screen->timerMultiPlayer = QuickMatchPicture(rt, false, true, R::Timer);
  screen->bombMultiPlayer = QuickMatchPicture(rt, false, true, R::Bomb);
  screen->normalSinglePlayerZombie = QuickMatchPicture(rt, true, false, R::Normal);
  screen->timerSinglePlayerZombie = QuickMatchPicture(rt, true, false, R::Timer);
  screen->bombSinglePlayerZombie = QuickMatchPicture(rt, true, false, R::Bomb);
  screen->normalMultiPlayerZombie = QuickMatchPicture(rt, true, true, R::Normal);
  screen->timerMultiPlayerZombie = QuickMatchPicture(rt, true, true, R::Timer);
  screen->bombMultiPlayerZombie = QuickMatchPicture(rt, true, true, R::Bomb);

  bk::Text* heading = bk::MakeText(rt, "QuickHeading", panel, {0, 380}, {1200, 80}, "QUICK MATCH", 64);
  heading->color = palette::kEmber;
  heading->bold = true;

  auto* tabs = panel->AddComponent<QuickMatchTabs>();
  tabs->screen = screen;
  // Makes a button, hooks up its press and enters it in the highlight list. It captures locals by
  // reference, so it may only be called inside this function.
  auto tab = [&](const char* name, glm::vec2 pos, glm::vec2 size, const char* label, void (QuickMatchlevels::*op)(),
                 std::string QuickMatchlevels::*field, const char* value) {
    bk::Button* b = TabButton(rt, name, panel, pos, size, label);
    // The listener outlives this function, so it copies a handle and the method pointer instead of
    // using the captured references. If the screen is gone, a press does nothing.
    bk::Handle<QuickMatchlevels> h = screen;
    b->onClick.AddListener([h, op] {
      if (QuickMatchlevels* s = h.Get()) (s->*op)();
    });
    tabs->tabs.push_back({b->gameObject().GetComponent<bk::Image>(), field, value});
    return b;
  };
  tab("QuickMatch", {-250, 295}, {440, 84}, "ARCADE", &QuickMatchlevels::QuickMatch, &QuickMatchlevels::matchScenario,
      CommonInfo::QUICK_MODE);
  tab("ZombieMode", {250, 295}, {440, 84}, "ZOMBIES", &QuickMatchlevels::ZombieMode, &QuickMatchlevels::matchScenario,
      CommonInfo::ZOMBIE_MODE);
  // The buttons say what the read-outs say.
  tab("Singleplayer", {-250, 200}, {440, 76}, "SINGLE PLAYER", &QuickMatchlevels::Singleplayer, &QuickMatchlevels::singleOrMulti,
      CommonInfo::SINGLE_PLAYER);
  tab("Mulitplayer", {250, 200}, {440, 76}, "MULTI PLAYER", &QuickMatchlevels::Mulitplayer, &QuickMatchlevels::singleOrMulti,
      CommonInfo::MULTI_PLAYER);

  // What is chosen, in words: the rule set and the player mode.
  bk::Text* rules = bk::MakeText(rt, "matchScenerio", panel, {-250, 128}, {480, 56}, "", 44);
  rules->color = palette::kBone;
  rules->bold = true;
  screen->matchScenerio = rules;
  bk::Text* players = bk::MakeText(rt, "mode", panel, {250, 128}, {480, 56}, "", 44);
  players->color = palette::kAsh;
  screen->mode = players;

  // One row of the table below. The image member names the slot of the screen that receives this
  // rule's picture, so the loop can fill three different fields with the same code.
  struct Rule {
    const char* name;
    const char* label;
    void (QuickMatchlevels::*op)();
    const char* value;
    bk::Handle<bk::Image> QuickMatchlevels::*image;
    const char* pictureName;
    float x;
  };
  const Rule ruleSets[] = {
      {"NormalMode", "ARCADE MODE", &QuickMatchlevels::NormalMode, CommonInfo::NORMAL_MODE, &QuickMatchlevels::normalImage,
       "normalImage", -470},
      {"TimerMode", "TIMER MODE", &QuickMatchlevels::TimerMode, CommonInfo::TIMER_MODE, &QuickMatchlevels::timerImage,
       "timerImage", 0},
      {"BombMode", "BOMB MODE", &QuickMatchlevels::BombMode, CommonInfo::BOMB_MODE, &QuickMatchlevels::bomdImage,
       "bomdImage", 470},
  };
  // Going through tab puts the picture buttons in the highlight list too, matched on currentMode.
  // They are 430 wide at a pitch of 470, which leaves gaps of 40.
  for (const Rule& r : ruleSets) {
    bk::Button* b = tab(r.name, {r.x, -50}, {430, 270}, r.label, r.op, &QuickMatchlevels::currentMode, r.value);
    // Moves the label into the bottom fifth of the button, 54 of its 270 units. With the anchors
    // apart, a zero sizeDelta means exactly that band.
    if (bk::GameObject* label = b->gameObject().Find("Text")) {
      auto* rect = label->GetComponent<bk::RectTransform>();
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 0.2f};
      rect->sizeDelta = {0, 0};
    }
    // Raised by 24, the 205-high picture ends 78.5 below the button's centre, while the label band
    // starts at 81, so they don't touch. No sprite is set here; the screen has the twelve sprites
    // and gets this slot.
    bk::Image* picture = bk::MakeImage(rt, r.pictureName, &b->gameObject(), {0, 24}, {390, 205});
    picture->raycastTarget = false;
    // The art is 256 by 160, so in this 390 by 205 box it shows at 328 by 205 instead of being
    // stretched sideways.
    picture->preserveAspect = true;
    screen->*r.image = picture;
  }

  // The combination a level button starts, over the row of levels.
  bk::Text* selection = bk::MakeText(rt, "selectionText", panel, {0, -222}, {1400, 52}, "", 38);
  selection->color = palette::kEmber;
  selection->bold = true;
  selection->raycastTarget = false;
  screen->selectionText = selection;

  bk::RectTransform* content = bk::MakeRect(rt, "contentParent", panel, {0, -320}, {1700, 130});
  auto* grid = content->gameObject().AddComponent<bk::GridLayoutGroup>();
  grid->cellSize = {116, 116};
  grid->spacing = {24, 24};
  // Twelve cells and eleven gaps take 12 * 116 + 11 * 24 = 1656 of the 1700 units. A thirteenth
  // level would wrap to a row 140 lower, outside this 130-high strip.
  grid->columns = 12;
  screen->contentParent = &content->transform();

  bk::GameObject* panelObject = panel;
  // Calls TabButton directly, not tab, so it stays out of the highlight list. Its offset is
  // measured from the top left corner. Closing only hides the panel, so the screen and its choices
  // are kept for the next opening.
  TabButton(rt, "CloseQuickMatchlevels", panel, {40, -40}, {200, 80}, "back", 40, Anchors::At({0, 1}))
      ->onClick.AddListener([panelObject] { panelObject->SetActive(false); });

  // Stretched over the panel and created last, so it covers all the controls above when shown.
  bk::Image* loading = bk::MakeImage(rt, "loadingPanel", panel, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.92f), 0,
                                     Anchors::Stretch());
  loading->gameObject().AddComponent<LoadingPanels>();
  bk::Text* loadingText = bk::MakeText(rt, "loadingText", &loading->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  loadingText->color = palette::kBone;
  // Needs switching off in its own right: the panel's inactive state ends when the screen is
  // opened, and the cover would appear with it.
  loading->gameObject().SetActive(false);
  screen->loadingPanel = &loading->gameObject();
  return screen;
}

}  // namespace content
