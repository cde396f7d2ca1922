// A single-line text box. A click focuses it (one field at a time, kept by the EventSystem);
// typed text goes in at the end within characterLimit, with control characters and invalid
// UTF-8 dropped; Submit, a press elsewhere or focusing another field ends the edit and fires
// onEndEdit. The text component shows the text; the placeholder is enabled only while the
// text is empty.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace bk {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  // Read freely; change it through SetText or the editing calls (a direct write is shown at
  // the next late update and skips the limit and the checks).
  std::string text;
  int characterLimit = 0;  // code points; 0 or less = unlimited
  Handle<Text> textComponent;
  Handle<Text> placeholder;
  Signal<std::string> onValueChanged;
  Signal<std::string> onEndEdit;
  bool isFocused = false;  // read-only: set by ActivateInputField / DeactivateInputField

  // For code: sanitised and cut to the limit like typed text; fires onValueChanged when the
  // text changes.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  // Editing as the keyboard does it (the EventSystem sends keys to the focused field only).
  // Inserts at the end; false when nothing changed.
  bool InsertText(std::string_view utf8);
  // Removes the last code point.
  bool Backspace();
  // Ends the edit: unfocuses and fires onEndEdit. Nothing happens when not focused.
  void Submit();

  // Takes the focus from whichever field has it (ending that edit) when interactable.
  void ActivateInputField();
  // Gives up the focus; fires onEndEdit when `notify` and the field was focused.
  void DeactivateInputField(bool notify = true);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;  // loses the focus without onEndEdit (the panel closed under it)
  void LateUpdate() override;

 private:
  void Assign(std::string value, bool notify);
  std::string Limited(std::string value) const;
  void UpdateLabel();
};

}  // namespace bk
