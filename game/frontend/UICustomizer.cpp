// The layout customizer screen.
#include "game/frontend/UICustomizer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/UIDrag.h"
#include "game/state/TimeHolds.h"

namespace {

// Collects the enabled controls under this object once, at creation, and then saves or resets them
// as a group, while the sliders act on the one in iDrag. An inactive object ends the walk for its
// whole subtree, so controls under it are neither saved nor reset.
void GatherActive(bk::GameObject& o, std::vector<bk::Handle<UIDrag>>& out) {
  if (!o.activeInHierarchy()) return;
  for (UIDrag* d : o.GetComponents<UIDrag>())
    if (d->enabled()) out.emplace_back(d);
  for (bk::GameObject* c : o.children()) GatherActive(*c, out);
}

}  // namespace

void UICustomizer::Awake() {
  TimeHolds::FreshScene(runtime());
  if (bk::GameObject* p = loadinPanel.Get()) p->SetActive(false);
  uIDrags.clear();
  GatherActive(gameObject(), uIDrags);
}

// SetValue runs the handlers: SetSize first pairs the new size with the old transparency, then
// SetTrans applies both new values, so the selected control must be set beforehand.
void UICustomizer::SetButtonData(float size, float trans) {
  if (bk::Slider* s = buttonSizeSlider.Get()) s->SetValue(size);
  if (bk::Slider* t = buttonTransparacnySlider.Get()) t->SetValue(trans);
}

void UICustomizer::SetSize(float sizeValue) {
  UIDrag* d = iDrag.Get();
  if (!d) return;
  const bk::Slider* t = buttonTransparacnySlider.Get();
  // Both values are applied together, so without the other slider the control's own current value
  // is passed back and stays unchanged.
  d->SetSizeAndTransparacny(sizeValue, t ? t->value : d->Alpha());
}

void UICustomizer::SetTrans(float transValue) {
  UIDrag* d = iDrag.Get();
  if (!d) return;
  const bk::Slider* s = buttonSizeSlider.Get();
  d->SetSizeAndTransparacny(s ? s->value : d->SizeFactor(), transValue);
}

void UICustomizer::SaveData() {
  for (auto& h : uIDrags)
    if (UIDrag* d = h.Get()) d->SaveData();
  if (bk::Text* m = msgPanel.Get()) m->text = "Done!";
  // A close still waiting would hide the new message early: after a save at 0 s and a reset at 0.3
  // s, the panel would close at 0.5 s, not 0.8 s.
  StopRoutine(closing_);
  closing_ = StartRoutine(WaitThenClose(kMessageSeconds));
}

void UICustomizer::ResetData() {
  for (auto& h : uIDrags)
    if (UIDrag* d = h.Get()) d->ResetUI();
  if (bk::Text* m = msgPanel.Get()) m->text = "Reset UI!";
  StopRoutine(closing_);
  closing_ = StartRoutine(WaitThenClose(kMessageSeconds));
}

bk::Routine UICustomizer::WaitThenClose(float waitTime) {
  if (bk::GameObject* p = donePanel.Get()) p->SetActive(true);
  co_await bk::WaitForSeconds(waitTime);
  if (bk::GameObject* p = donePanel.Get()) p->SetActive(false);
}

void UICustomizer::LoadScene(const std::string& name) {
  // A loading cover over a load that never happens would leave the player stuck.
  if (!runtime().HasScene(name)) {
    runtime().log().Error("UICustomizer: no scene named '" + name + "'");
    return;
  }
  if (bk::GameObject* p = loadinPanel.Get()) p->SetActive(true);
  runtime().LoadSceneAsync(name);
}
