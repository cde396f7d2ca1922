// Splash wait and load.
#include "game/frontend/Splash.h"

#include "engine/scene/Runtime.h"

// Starts a coroutine that waits `waitTime` seconds, then requests the scene load.
void Splash::Start() { StartRoutine(LoadAfterWait()); }

bk::Routine Splash::LoadAfterWait() {
  co_await bk::WaitForSeconds(waitTime);
  runtime().LoadSceneAsync(sceneToLoad);
}
