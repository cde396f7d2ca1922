// The profile notice: a strip at the top while nothing is saved, and the panel for a profile
// that another running game holds.
#include "app/ProfileNotice.h"

#include "content/Palette.h"
#include "content/RoundedButton.h"
#include "engine/render/SpriteArt.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/UiBuild.h"

namespace bk {

namespace palette = content::palette;

ProfileNotice* ProfileNotice::Create(Runtime& rt, bool askAboutOtherGame) {
  // Above every scene's canvases and their overlays, drawn last and hit first.
  GameObject* canvas = MakeCanvas(rt, "ProfileNotice", nullptr, 1000);
  rt.DontDestroyOnLoad(canvas);
  auto* notice = canvas->AddComponent<ProfileNotice>();
  notice->askAboutOtherGame = askAboutOtherGame;

  // Small and out of the way in the bottom-left corner (the menus' titles and balances, the
  // match clock and the ammo read-out take the top and the bottom centre; the stick sits above
  // this corner), but always there while true.
  Image* strip = MakeImage(rt, "savingNotice", canvas, {12, 8}, {420, 40}, glm::vec4(0.45f, 0.08f, 0.06f, 0.85f),
                           StandardSprite(rt, sprites::kRounded), Anchors::At({0.f, 0.f}));
  strip->raycastTarget = false;  // never takes a press meant for the screen below
  Text* stripText = MakeText(rt, "text", &strip->gameObject(), {0, 0}, {400, 40}, "Progress is not being saved", 24);
  stripText->color = palette::kBone;
  stripText->bold = true;
  stripText->raycastTarget = false;
  notice->savingNotice = Handle<GameObject>(&strip->gameObject());

  // The panel covers the screen (its dim background takes every press) until the player picks.
  Image* dim = MakeImage(rt, "alreadyRunningPanel", canvas, {0, 0}, {0, 0}, glm::vec4(0.f, 0.f, 0.f, 0.7f), 0,
                         Anchors::Stretch());
  Image* box = MakeImage(rt, "box", &dim->gameObject(), {0, 0}, {1100, 460}, palette::kSteel,
                         StandardSprite(rt, sprites::kRounded));
  Text* title = MakeText(rt, "title", &box->gameObject(), {0, 150}, {1000, 80},
                         "The game is already running on this profile", 44);
  title->color = palette::kEmber;
  title->bold = true;
  Text* body = MakeText(rt, "text", &box->gameObject(), {0, 40}, {1000, 110},
                        "Close the other game to keep your progress.\nThis window saves nothing.", 32);
  body->color = palette::kBone;
  Button* quit = content::RoundedButton(rt, "ProfileNoticeQuit", &box->gameObject(), {-230, -130}, {400, 100}, "Quit",
                                        palette::kEmber, 36);
  quit->onClick.AddListener([&rt] { rt.platform().Quit(); });
  Button* play = content::RoundedButton(rt, "ProfileNoticePlayWithoutSaving", &box->gameObject(), {230, -130},
                                        {400, 100}, "Play without saving", palette::kAsh, 32);
  Handle<ProfileNotice> self(notice);
  play->onClick.AddListener([self] {
    if (ProfileNotice* n = self.Get()) n->PlayWithoutSaving();
  });
  notice->alreadyRunningPanel = Handle<GameObject>(&dim->gameObject());

  strip->gameObject().SetActive(false);
  dim->gameObject().SetActive(false);
  notice->Update();  // right from the first frame
  return notice;
}

void ProfileNotice::Update() {
  const ProfileStore* store = runtime().store();
  if (GameObject* strip = savingNotice.Get())
    if (strip->activeSelf() != store->Unsaved()) strip->SetActive(store->Unsaved());
  if (GameObject* panel = alreadyRunningPanel.Get()) {
    const bool show = askAboutOtherGame && !dismissed_ && store->HeldByAnotherGame();
    if (panel->activeSelf() != show) panel->SetActive(show);
  }
}

void ProfileNotice::PlayWithoutSaving() {
  dismissed_ = true;
  Update();
}

}  // namespace bk
