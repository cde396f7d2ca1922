// The HUD's part of bomb defusal: the defuse countdown with its panel, fill and seconds, the
// once-a-second tick, and what a completed defuse does (the last one wins the match).
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/UiManager.h"
#include "game/modes/MatchMode.h"
#include "services/minimap/MinimapMarker.h"

namespace {
constexpr double kTickSeconds = 1.0;     // scaled game time between ticks
constexpr double kDoneMessage = 1.0;     // scaled game time the done message stays
}  // namespace

void UiManager::StartBombDiffuseTimer(float timer) {
  // One defuse at a time: a second bomb entered while one counts down takes over.
  StopRoutine(bombCouroutine);
  StopRoutine(iBombTick);
  bombCouroutine = StartRoutine(DiffusingBomb(timer));
  // A countdown of 0 or less has already finished: no ticks for a bomb that is defused.
  if (bombCouroutine) iBombTick = StartRoutine(BombTickSound());
}

void UiManager::StopBombTimer() {
  StopRoutine(iBombTick);
  Show(grenadePanel, false);
  StopRoutine(bombCouroutine);
}

bk::Routine UiManager::DiffusingBomb(float time) {
  Show(grenadePanel, true);
  currentTimer = time;
  // The check comes before the subtraction: a countdown of 0 or less completes at once.
  while (currentTimer > 0) {
    currentTimer -= runtime().time.deltaTime;
    UpdateBombInfo(time);
    co_await bk::NextFrame();
  }
  StopRoutine(iBombTick);
  Show(grenadePanel, false);
  if (bk::AudioSource* source = audioSource.Get()) {
    source->clip = doneSFX;
    source->Play();
  }
  Show(doneMsgPanel, true);
  bk::GameObject* defused = currentBomb.Get();
  if (defused) defused->SetActive(false);
  StartRoutine(WaitThenHidePanel());
  runtime().log().Info("Done");
  if (defused)
    if (auto* marker = defused->GetComponent<services::MinimapMarker>()) runtime().Destroy(marker);
  // The mode counts the defuse and decides; the win comes back as its event.
  MatchMode::BombDefusedCurrent(runtime());
}

bk::Routine UiManager::BombTickSound() {
  for (;;) {
    co_await bk::WaitForSeconds(kTickSeconds);
    if (bk::AudioSource* source = audioSource.Get()) {
      source->clip = bombTick;
      source->Play();
    }
  }
}

bk::Routine UiManager::WaitThenHidePanel() {
  co_await bk::WaitForSeconds(kDoneMessage);
  Show(doneMsgPanel, false);
}

void UiManager::UpdateBombInfo(float timer) {
  char text[24];
  std::snprintf(text, sizeof text, "%02ds", static_cast<int>(std::ceil(currentTimer)));
  if (bk::Text* t = bombTimerText.Get()) t->text = text;
  if (bk::Image* fill = filledImage.Get()) fill->SetFillAmount(timer > 0 ? currentTimer / timer : 0.f);
}
