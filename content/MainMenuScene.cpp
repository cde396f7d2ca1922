// "MainMenu": the hub every screen returns to. The menu itself (bars, panels, play area) is
// built in MenuPanels.cpp; the screens it leads to are built here or in their own files.
#include "content/Content.h"
#include "content/LevelArt.h"
#include "content/LevelProps.h"
#include "content/MainMenuHub.h"
#include "content/Palette.h"
#include "content/RoundedButton.h"
#include "content/QuickMatchScreen.h"
#include "content/SceneBuilders.h"
#include "content/UICustomizerScene.h"
#include "content/WeaponShop.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/frontend/LoadingPanels.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/MenuPadNavigation.h"
#include "game/frontend/QuickMatchlevels.h"
#include "game/frontend/StoryModeLevels.h"
#include "game/frontend/UICustomizer.h"

namespace content {
namespace {

using bk::Anchors;

bk::Button* StyledButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos, glm::vec2 size,
                         const char* label, glm::vec4 colour = palette::kEmber, Anchors anchors = {}) {
  return RoundedButton(rt, name, parent, pos, size, label, colour, 44, anchors);
}

// A level button: picture, caption bar "levelTextBG/text", and the "lock" cover.
bk::Prefab LevelButtonPrefab() {
  // The lambda builds the children on the root it is given and takes the runtime from that root,
  // so it captures nothing and the prefab can outlive this call.
  return {"levelButton", [](bk::GameObject& root) {
            bk::Runtime& rt = root.runtime();
            auto* rect = root.AddComponent<bk::RectTransform>();
            rect->sizeDelta = {300, 190};
            root.AddComponent<bk::Image>()->color = glm::vec4(1.f);
            root.AddComponent<bk::Button>();
            // The anchors span the bottom edge, so a width of 0 means the full width of the button
            // and 52 is the bar's height.
            bk::Image* bar = bk::MakeImage(rt, "levelTextBG", &root, {0, 0}, {0, 52}, glm::vec4(0, 0, 0, 0.65f), 0,
                                           Anchors{{0, 0}, {1, 0}, {0.5f, 0}});
            // Keeps the bar from taking pointer hits meant for the button beneath; the caption and
            // the lock icon do the same.
            bar->raycastTarget = false;
            bk::Text* caption = bk::MakeText(rt, "text", &bar->gameObject(), {0, 0}, {0, 0}, "level", 34);
            caption->gameObject().GetComponent<bk::RectTransform>()->Stretch();
            caption->color = palette::kBone;
            caption->raycastTarget = false;
            // Made after the picture and caption so that it covers them both.
            bk::Image* lock = bk::MakeImage(rt, "lock", &root, {0, 0}, {0, 0}, glm::vec4(0.02f, 0.02f, 0.03f, 0.72f));
            lock->gameObject().GetComponent<bk::RectTransform>()->Stretch();
            bk::Image* icon = bk::MakeImage(rt, "icon", &lock->gameObject(), {0, 14}, {72, 72}, palette::kAsh,
                                            bk::StandardSprite(rt, "icon/lock"));
            icon->raycastTarget = false;
          }};
}

void BuildStoryScreen(bk::Runtime& rt, bk::GameObject* canvas) {
  // Laid out to fit the 966 units of height a 20:9 phone leaves the canvas.
  bk::Image* panelBg = bk::MakeImage(rt, "StoryModeLevels", canvas, {0, 0}, {0, 0}, palette::kNight, 0, Anchors::Stretch());
  bk::GameObject* panel = &panelBg->gameObject();
  // Inactive until opened: the screen is created (and builds its buttons) the first time.
  panel->SetActive(false);
  auto* screen = panel->AddComponent<StoryModeLevels>();
  screen->sceneToLoad = "StoryMode";
  screen->levelButton = LevelButtonPrefab();
  screen->levelImages = StoryLevelPictures(rt);

  bk::Text* heading = bk::MakeText(rt, "StoryHeading", panel, {0, 430}, {1200, 80}, "STORY", 72);
  heading->color = palette::kEmber;
  heading->bold = true;
  bk::Text* mode = bk::MakeText(rt, "singleOrMultiText", panel, {0, 355}, {800, 60}, "single player", 42);
  mode->color = palette::kBone;
  screen->singleOrMultiText = mode;
  // The chosen player mode is lit; the other waits in steel. The screen starts in single player
  // every time it is created.
  bk::Button* single = StyledButton(rt, "SinglePlayerButtonClick", panel, {-250, 285}, {420, 80}, "single player");
  bk::Button* multi = StyledButton(rt, "MultiplayerButtonClick", panel, {250, 285}, {420, 80}, "multiplayer",
                                   palette::kSteel);
  bk::Handle<bk::GameObject> singleH(&single->gameObject()), multiH(&multi->gameObject());
  auto light = [singleH, multiH](bool singleChosen) {
    auto paint = [](bk::GameObject* b, bool chosen) {
      if (!b) return;
      if (auto* i = b->GetComponent<bk::Image>()) i->color = chosen ? palette::kEmber : palette::kSteel;
      if (bk::GameObject* label = b->Find("Text")) label->GetComponent<bk::Text>()->color = chosen ? palette::kNight : palette::kBone;
    };
    paint(singleH.Get(), singleChosen);
    paint(multiH.Get(), !singleChosen);
  };
  light(true);
  single->onClick.AddListener([screen, light] {
    screen->SinglePlayerButtonClick();
    light(true);
  });
  multi->onClick.AddListener([screen, light] {
    screen->MultiplayerButtonClick();
    light(false);
  });

  // Clear of the mode buttons above and the team cards below.
  bk::RectTransform* content = bk::MakeRect(rt, "contentParent", panel, {0, -5}, {1400, 440});
  auto* grid = content->gameObject().AddComponent<bk::GridLayoutGroup>();
  grid->cellSize = {300, 190};
  grid->spacing = {36, 40};
  grid->columns = 4;
  screen->contentParent = &content->transform();

  struct TeamButton {
    const char* name;
    const char* label;
    void (StoryModeLevels::*click)();
    float x;
  };
  const TeamButton teams[] = {{"FreeForAllButtonClick", "free for all", &StoryModeLevels::FreeForAllButtonClick, -470},
                              {"GunGameButtonClick", "gun game", &StoryModeLevels::GunGameButtonClick, 0},
                              {"TDMButtonClick", "team deathmatch", &StoryModeLevels::TDMButtonClick, 470}};
  for (int i = 0; i < 3; ++i) {
    const TeamButton& t = teams[i];
    bk::Button* b = StyledButton(rt, t.name, panel, {t.x, -330}, {420, 150}, t.label, palette::kSteel);
    auto click = t.click;
    b->onClick.AddListener([screen, click] { (screen->*click)(); });
    if (bk::GameObject* label = b->gameObject().Find("Text")) {
      auto* r = label->GetComponent<bk::RectTransform>();
      r->anchorMin = {0, 0};
      r->anchorMax = {1, 0.4f};
      r->sizeDelta = {-40, 0};  // a margin from the card's rounded edges
      label->GetComponent<bk::Text>()->color = palette::kBone;
      label->GetComponent<bk::Text>()->fontSize = 38;
    }
    // Above the label, which takes the lower 40 % of the button.
    bk::Image* picture = bk::MakeImage(rt, "tmdImages" + std::to_string(i), &b->gameObject(), {0, 28}, {380, 80});
    picture->raycastTarget = false;
    screen->tmdImages.emplace_back(picture);
  }

  StyledButton(rt, "CloseStoryModeLevels", panel, {40, -40}, {200, 80}, "back", palette::kAsh, Anchors::At({0, 1}))
      ->onClick.AddListener([panel] { panel->SetActive(false); });

  bk::Image* loading = bk::MakeImage(rt, "loadingPanel", panel, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.92f), 0,
                                     Anchors::Stretch());
  loading->gameObject().AddComponent<LoadingPanels>();
  bk::Text* loadingText = bk::MakeText(rt, "loadingText", &loading->gameObject(), {0, 0}, {900, 100}, "loading...", 64);
  loadingText->color = palette::kBone;
  loading->gameObject().SetActive(false);
  screen->loadingPanel = &loading->gameObject();
}

}  // namespace

void BuildMainMenu(bk::Runtime& rt, bk::Scene&) {
  bk::GameObject* canvas = bk::MakeCanvas(rt, "MainMenuCanvas");
  bk::MakeImage(rt, "background", canvas, {0, 0}, {0, 0}, palette::kSteel, 0, Anchors::Stretch());

  // The hub: MenuManager's object holds its widgets, the bars, the panels and the play area.
  bk::RectTransform* root = bk::MakeRect(rt, "MenuManager", canvas, {0, 0}, {0, 0}, Anchors::Stretch());
  auto* menu = root->gameObject().AddComponent<MenuManager>();
  bk::GameObject* playArea = BuildMenuHub(rt, root->gameObject(), *menu);

  BuildStoryScreen(rt, canvas);
  bk::GameObject* story = canvas->Find("StoryModeLevels");

  // Play area: one card per screen, in this order. A screen built elsewhere adds its card
  // here with AddPlayAreaButton (see MainMenuHub.h); until it exists it has no card.
  AddPlayAreaButton(rt, *playArea, {"OpenStoryModeLevels", "STORY", "chapters and team battles", "icon/play"},
                    [story] { story->SetActive(true); });
  // The weapon shop and its preview stand; created with the menu so the catalogue is
  // published on every visit.
  BuildWeaponShop(rt, canvas, playArea);

  // The control layout customizer, and the turning scene behind the menu.
  UICustomizer* customizer = BuildUICustomizerEntry(rt, canvas);
  AddPlayAreaButton(rt, *playArea, {"OpenUICustomizer", "CONTROLS", "move, size and fade buttons", "icon/settings",
                                    palette::kAsh},
                    [customizer] { customizer->LoadScene(kUICustomizerScene); });
  BuildMenuBackdrop(rt);

  // The story screen draws over the menu: keep it last among the canvas's children.
  story->SetAsLastSibling();

  // Quick matches: the screen always opens through a scenario entry, so its selection is set
  // before any of its buttons can be pressed.
  QuickMatchlevels* quick = BuildQuickMatchScreen(rt, canvas);
  bk::Handle<QuickMatchlevels> quickScreen = quick;
  AddPlayAreaButton(rt, *playArea, {"OpenQuickMatchlevels", "QUICK MATCH", "arcade, timer and bomb rules", "icon/crosshair"},
                    [quickScreen] {
                      if (QuickMatchlevels* q = quickScreen.Get()) {
                        q->gameObject().SetActive(true);
                        q->QuickMatch();
                      }
                    });
  AddPlayAreaButton(rt, *playArea,
                    {"OpenZombieMode", "ZOMBIES", "hold off the dead", "icon/skull", glm::vec4(0.46f, 0.72f, 0.32f, 1.f)},
                    [quickScreen] {
                      if (QuickMatchlevels* q = quickScreen.Get()) {
                        q->gameObject().SetActive(true);
                        q->ZombieMode();
                      }
                    });
  quick->gameObject().SetAsLastSibling();

  // The gamepad: the focus starts on the story card, and follows every screen and panel.
  bk::Button* storyCard = playArea->Find("OpenStoryModeLevels")->GetComponent<bk::Button>();
  AddMenuPadNavigator(*canvas, {storyCard});
}

}  // namespace content
