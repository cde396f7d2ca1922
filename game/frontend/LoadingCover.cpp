// Loading cover up, load, cover down again on a refusal.
#include "game/frontend/LoadingCover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

// Raises the cover before asking for the load, and after a refusal lowers it only if this call
// raised it, so a cover already up stays up.
bool LoadBehindCover(bk::Runtime& rt, bk::GameObject* cover, const std::string& scene) {
  const bool wasUp = cover && cover->activeSelf();
  if (cover) cover->SetActive(true);
  if (rt.LoadSceneAsync(scene)) return true;
  if (cover && !wasUp) {
    cover->SetActive(false);
    rt.log().Warning("loading cover '" + cover->name + "' hidden again: the load of '" + scene + "' was refused");
  }
  return false;
}
