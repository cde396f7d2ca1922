// Scene registry: names to builders.
#include "content/Content.h"
#include "content/SceneBuilders.h"
#include "engine/scene/Runtime.h"

namespace content {

void RegisterScenes(bk::Runtime& rt) {
  rt.RegisterScene(kStartScene, BuildSplash);
  rt.RegisterScene(kMainMenuScene, BuildMainMenu);
  rt.RegisterScene(kStoryScene, BuildStoryMode);
}

}  // namespace content
