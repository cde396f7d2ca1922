// Scene registry: names to builders.
#include "content/Content.h"
#include "content/GameIcons.h"
#include "content/GameSounds.h"
#include "content/HudRange.h"
#include "content/NpcArena.h"
#include "content/SceneBuilders.h"
#include "content/UICustomizerScene.h"
#include "content/samples/EngineSamples.h"
#include "content/TDMModeScene.h"
#include "engine/scene/Runtime.h"
#include "game/modes/NpcHooks.h"
#include "game/modes/PlayerHooks.h"

namespace content {

void RegisterScenes(bk::Runtime& rt) {
  // The game's rules for the combat kit, for every level this runtime builds.
  InstallPlayerHooks(rt);
  InstallNpcHooks(rt);
  // The game's sounds and icons, for every scene (and for whatever the engine draws by name).
  AddGameSounds(rt);
  AddGameIcons(rt);

  // The menus are looked at more than played with: left alone, they draw their slowly turning
  // backdrop at a few frames a second, which is most of what they cost a phone's battery. At
  // ten a software renderer spent a fifth of a core; the backdrop sits behind a dark shade.
  constexpr float kMenuIdleDrawRate = 5.f;
  auto menu = [](bk::SceneBuilder build) {
    return [build = std::move(build)](bk::Runtime& r, bk::Scene& s) {
      s.idleDrawRate = kMenuIdleDrawRate;
      build(r, s);
    };
  };
  rt.RegisterScene(kStartScene, menu(BuildSplash));
  rt.RegisterScene(kMainMenuScene, menu(BuildMainMenu));
  rt.RegisterScene(kStoryScene, BuildStoryMode);
  rt.RegisterScene(kUICustomizerScene, menu(BuildUICustomizer));
  rt.RegisterScene(kQuickMatchScene, BuildQuickMatch);
  rt.RegisterScene(kTDMScene, BuildTDMMode);
  // Test and practice scenes (reachable with --scene and from the developer overlay).
  rt.RegisterScene("KitRange", BuildKitRange);
  rt.RegisterScene("NpcArena", BuildNpcArena);
  rt.RegisterScene("HudRange", BuildHudRange);
  // One small example per engine module (content/samples).
  RegisterEngineSamples(rt);
}

}  // namespace content
