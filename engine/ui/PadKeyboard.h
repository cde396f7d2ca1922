// An on-screen letter grid for typing into a text field with a gamepad alone, where no system
// keyboard comes up: digits, A–Z, space, a case key, delete and done, over a backdrop that
// covers everything else under its parent. The keys are plain buttons, so the gamepad
// navigator moves over them like over any screen (and a finger or the mouse can press them
// too). Each key types through the field's own editing calls, so its character limit and
// filtering apply as they do for a keyboard; "done" ends the edit as Return does.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {

class Button;
class GameObject;
class InputField;
class Runtime;
class Text;

class PadKeyboard : public Behaviour {
 public:
  // Builds the grid as the last child of `parent` (drawn over the rest of it) for `field`.
  static PadKeyboard* Open(Runtime& rt, GameObject& parent, InputField& field);

  Handle<InputField> field;
  bool upperCase = true;

  // What a key does, by its name after "key": a digit or a letter (typed in the grid's case),
  // "Space", "Delete", "Case" (upper to lower case and back) or "Done".
  void Press(std::string_view key);
  // Takes the grid away; `endEdit` fires the field's onEndEdit, as Return ends an edit.
  void Close(bool endEdit);
  bool closing() const { return closing_; }

  // The key whose object is named "key" + `id` ("keyA", "key7", "keySpace", "keyDone").
  Button* Key(std::string_view id) const;
  // Where the focus starts: the first letter.
  Button* FirstKey() const { return Key("A"); }

 protected:
  void LateUpdate() override;

 private:
  void Refresh();
  Handle<Text> typed_;  // the field's text as it grows, with a cursor
  bool closing_ = false;
};

}  // namespace bk
