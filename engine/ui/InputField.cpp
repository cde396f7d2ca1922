// Input field editing, limits and focus.
#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace bk {

// Edits build a complete new string and hand it to Assign, which stores it, refreshes the label
// and placeholder, and fires onValueChanged if asked. Focus is requested and released through the
// EventSystem rather than set here. The label is also refreshed on enable and at each late update,
// so direct writes to text still appear.
std::string InputField::Limited(std::string value) const {
  if (characterLimit > 0) value.resize(utf8::PrefixBytes(value, static_cast<size_t>(characterLimit)));
  return value;
}

void InputField::Assign(std::string value, bool notify) {
  if (value == text) {
    UpdateLabel();
    return;
  }
  text = std::move(value);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string value) { Assign(Limited(utf8::Sanitize(value, true)), true); }

void InputField::SetTextWithoutNotify(std::string value) { Assign(Limited(utf8::Sanitize(value, true)), false); }

bool InputField::InsertText(std::string_view utf8In) {
  const std::string clean = utf8::Sanitize(utf8In, true);
  if (clean.empty()) return false;
  std::string next = text;
  if (characterLimit > 0) {
    const size_t have = utf8::CountCodePoints(next);
    const size_t limit = static_cast<size_t>(characterLimit);
    if (have >= limit) return false;
    // With a limit of 5 and 3 code points held, inserting 4 appends only the first 2.
    next.append(clean, 0, utf8::PrefixBytes(clean, limit - have));
  } else {
    next += clean;
  }
  if (next == text) return false;
  Assign(std::move(next), true);
  return true;
}

bool InputField::Backspace() {
  std::string next = text;
  // Works on a copy because Assign compares the new value with text; shortening text in place
  // would look like no change and skip the signal.
  if (!utf8::PopBack(next)) return false;
  Assign(std::move(next), true);
  return true;
}

void InputField::Submit() { DeactivateInputField(true); }

void InputField::ActivateInputField() {
  if (isFocused || !IsInteractable()) return;
  runtime().events().SetFocus(this);
}

void InputField::DeactivateInputField(bool notify) {
  if (!isFocused) return;
  // Through the EventSystem, which clears isFocused before onEndEdit runs.
  runtime().events().ClearFocus(this, notify);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::UpdateLabel() {
  if (Text* t = textComponent.Get()) t->text = text;
  if (Text* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
  if (isFocused) runtime().events().ClearFocus(this, false);
  Selectable::OnDisable();
}

void InputField::LateUpdate() { UpdateLabel(); }

}  // namespace bk
