// The control layout customizer screen: two sliders (size, transparency) that act on the
// selected control, save and reset buttons with a short confirmation, a loading panel and
// scene changes by name. The controls themselves are UIDrags under this object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class GameObject;
class Slider;
class Text;
}  // namespace bk

class UIDrag;

class UICustomizer : public bk::Behaviour {
 public:
  // --- in declared order (the first five set in the scene) ---
  bk::Handle<bk::GameObject> donePanel;   // shown briefly after save or reset
  bk::Handle<bk::Text> msgPanel;          // that panel's message
  bk::Handle<bk::GameObject> loadinPanel;  // shown while a scene change loads
  bk::Handle<bk::Slider> buttonSizeSlider;
  bk::Handle<bk::Slider> buttonTransparacnySlider;  // 0 transparent .. 1 opaque
  bk::Handle<UIDrag> iDrag;               // the selected control: the last one pressed
  std::vector<bk::Handle<UIDrag>> uIDrags;  // every active control, gathered when created

  // Puts the sliders at `size` and `trans` (each fires its handler, as a player's move does).
  void SetButtonData(float size, float trans);
  // The sliders' handlers: each applies both sliders' values to the selected control.
  void SetSize(float sizeValue);
  void SetTrans(float transValue);
  // Writes every control's layout; "Done!" for half a second.
  void SaveData();
  // Every control back to its scene layout without writing anything; "Reset UI!" for half a
  // second.
  void ResetData();
  // Shows the loading panel and starts loading `name`.
  void LoadScene(const std::string& name);

  static constexpr float kMessageSeconds = 0.5f;  // scaled game time

 protected:
  void Awake() override;

 private:
  bk::Routine WaitThenClose(float waitTime);
  bk::RoutineHandle closing_;
};
