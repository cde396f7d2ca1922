// What the player must know about the profile, over every screen: a small strip while progress
// is not being saved (the file cannot be used, or saving fails, a full disk too) that goes as
// soon as saving works, and, when another game already runs on this profile, a panel that says
// so and offers to quit.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {

class GameObject;
class Runtime;

class ProfileNotice : public Behaviour {
 public:
  Handle<GameObject> savingNotice;         // the strip: "Progress is not being saved"
  Handle<GameObject> alreadyRunningPanel;  // quit, or play on without saving
  bool askAboutOtherGame = false;          // the window game asks; scripts stop before this

  // Builds the notice on its own canvas above every scene's, kept across scene loads.
  static ProfileNotice* Create(Runtime& rt, bool askAboutOtherGame);

  void Update() override;
  void PlayWithoutSaving();  // closes the panel; the strip stays

 private:
  bool dismissed_ = false;
};

}  // namespace bk
