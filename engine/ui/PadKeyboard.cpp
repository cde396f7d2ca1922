// The gamepad's letter grid: its layout, and each key typed into the field.
#include "engine/ui/PadKeyboard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/Utf8.h"

namespace bk {
namespace {

// Canvas units. Ten keys a row: it fits the 966 units of height of a 20:9 phone's canvas.
constexpr glm::vec2 kKey{104, 92};
constexpr float kGap = 10.f;
constexpr float kMargin = 28.f;
constexpr float kReadout = 100.f;
constexpr float kHint = 50.f;
// The panel width is computed from this, so the cell widths in a row of Rows() should add up to 10
// for its right edge to line up.
constexpr int kColumns = 10;
constexpr glm::vec4 kBox{0.06f, 0.07f, 0.09f, 0.97f};
constexpr glm::vec4 kKeyColour{0.17f, 0.19f, 0.23f, 1.f};
constexpr glm::vec4 kDoneColour{1.f, 0.86f, 0.3f, 1.f};
constexpr glm::vec4 kInk{0.95f, 0.95f, 0.92f, 1.f};
constexpr glm::vec4 kDark{0.05f, 0.06f, 0.08f, 1.f};

struct KeySpec {
  std::string id;    // the key's name after "key", and what Press() is given
  int columns = 1;   // how many cells wide
};

// Letters fill rows 1 to 3 ten at a time: A to J, K to T, then U to Z. Those last six plus the
// four-cell space key make ten, as do 2 + 4 + 4 in the bottom row.
std::vector<std::vector<KeySpec>> Rows() {
  std::vector<std::vector<KeySpec>> rows(5);
  for (const char* c = "1234567890"; *c; ++c) rows[0].push_back({std::string(1, *c)});
  for (char c = 'A'; c <= 'Z'; ++c) rows[1 + (c - 'A') / kColumns].push_back({std::string(1, c)});
  rows[3].push_back({"Space", 4});
  rows[4] = {{"Case", 2}, {"Delete", 4}, {"Done", 4}};
  return rows;
}

// Key ids are upper case whatever the grid shows, so only A to Z is tested. Digits fail, which
// keeps the case key from affecting them.
bool IsLetter(std::string_view id) { return id.size() == 1 && id[0] >= 'A' && id[0] <= 'Z'; }

// What a key shows: its letter in the grid's case, the case it switches to, or its word.
std::string Caption(std::string_view id, bool upper) {
  if (id == "Case") return upper ? "abc" : "ABC";
  if (IsLetter(id) && !upper) return std::string(1, static_cast<char>(id[0] - 'A' + 'a'));
  if (id == "Space") return "space";
  if (id == "Delete") return "delete";
  if (id == "Done") return "done";
  return std::string(id);
}

}  // namespace

PadKeyboard* PadKeyboard::Open(Runtime& rt, GameObject& parent, InputField& field) {
  PadKeyboard* kb = nullptr;
  {
    Runtime::BuildScope scope(rt);
    // The backdrop takes every press that misses the grid, so nothing under it can be reached.
    Image* back = MakeImage(rt, "padKeyboard", &parent, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.6f), 0, Anchors::Stretch());
    GameObject* root = &back->gameObject();
    const auto rows = Rows();
    // Ten keys, nine gaps and two margins give 1040 + 90 + 56 = 1186 wide. Five rows with their
    // gaps give 100 + 510 + 50 + 56 = 716 high.
    const glm::vec2 size{kColumns * kKey.x + (kColumns - 1) * kGap + 2 * kMargin,
                         kReadout + rows.size() * (kKey.y + kGap) + kHint + 2 * kMargin};
    const SpriteId rounded = StandardSprite(rt, sprites::kRounded);
    Image* box = MakeImage(rt, "box", root, {0, 0}, size, kBox, rounded);
    GameObject* b = &box->gameObject();

    Image* line = MakeImage(rt, "readout", b, {0, size.y * 0.5f - kMargin - kReadout * 0.5f},
                            {size.x - 2 * kMargin, kReadout}, kDark, rounded);
    line->raycastTarget = false;
    Text* typed = MakeText(rt, "typed", &line->gameObject(), {0, 0}, {0, 0}, "", 48, TextAnchor::MiddleLeft,
                           Anchors::Stretch());
    typed->gameObject().GetComponent<RectTransform>()->Stretch(24, 0, 24, 0);
    typed->color = kInk;
    typed->raycastTarget = false;

    Text* hint = MakeText(rt, "hint", b, {0, -size.y * 0.5f + kMargin + kHint * 0.5f - kGap * 0.5f},
                          {size.x - 2 * kMargin, kHint}, "A types   X deletes   B or done finishes", 30);
    hint->color = glm::vec4(kInk.r, kInk.g, kInk.b, 0.6f);
    hint->raycastTarget = false;

    kb = root->AddComponent<PadKeyboard>();
    kb->field = &field;
    kb->typed_ = typed;
    // The key listeners hold this handle rather than a raw pointer, so a click arriving after the
    // grid is gone finds null and does nothing.
    Handle<PadKeyboard> self(kb);
    // Centre of the top key row, with y pointing up from the box's centre: 358 - 28 - 100 - 10 -
    // 46 = 174. Each further row lies 102 lower.
    float y = size.y * 0.5f - kMargin - kReadout - kGap - kKey.y * 0.5f;
    for (const auto& row : rows) {
      float x = -size.x * 0.5f + kMargin;
      for (const KeySpec& k : row) {
        // A wide key also covers the gaps between the cells it spans: two cells give 218 and four
        // give 446, so the bottom row with its two gaps fills the 1130 between the margins.
        const float w = k.columns * kKey.x + (k.columns - 1) * kGap;
        Button* key = MakeButton(rt, "key" + k.id, b, {x + w * 0.5f, y}, {w, kKey.y}, Caption(k.id, true));
        auto* img = key->gameObject().GetComponent<Image>();
        img->sprite = rounded;
        img->color = k.id == "Done" ? kDoneColour : kKeyColour;
        if (GameObject* t = key->gameObject().Find("Text")) {
          auto* text = t->GetComponent<Text>();
          text->color = k.id == "Done" ? kDark : kInk;
          text->fontSize = k.columns > 1 ? 36 : 44;
          text->raycastTarget = false;
        }
        // Copied for the listener, because k refers into the local rows, which end with this
        // function.
        const std::string id = k.id;
        key->onClick.AddListener([self, id] {
          if (PadKeyboard* p = self.Get()) p->Press(id);
        });
        x += w + kGap;
      }
      y -= kKey.y + kGap;
    }
  }
  kb->Refresh();
  return kb;
}

// Keys are found by object name, so the "key" prefix given in Open must match this one. An unknown
// id returns null.
Button* PadKeyboard::Key(std::string_view id) const {
  const GameObject* box = gameObject().Find("box");
  GameObject* key = box ? box->Find("key" + std::string(id)) : nullptr;
  return key ? key->GetComponent<Button>() : nullptr;
}

// Edits the field directly, without needing it to have the focus. That matters for pointer presses
// on the grid, since pressing outside the field ends its edit.
void PadKeyboard::Press(std::string_view key) {
  InputField* f = field.Get();
  if (closing_ || !f) return;
  if (key == "Done") {
    Close(true);
  } else if (key == "Delete") {
    f->Backspace();
  } else if (key == "Space") {
    f->InsertText(" ");
  } else if (key == "Case") {
    upperCase = !upperCase;
  } else if (key.size() == 1) {
    // Letters go in as their keys currently show them: "A" types "a" once upperCase is off. Digits
    // pass through Caption unchanged.
    f->InsertText(Caption(std::string(key), upperCase));
  }
  Refresh();
}

void PadKeyboard::Close(bool endEdit) {
  if (closing_) return;
  closing_ = true;
  // The same signal a typed edit ends with, so whatever waits for a finished name hears it.
  if (InputField* f = field.Get(); f && endEdit) {
    // Submit does nothing on an unfocused field, so the focus is taken first; otherwise onEndEdit
    // would not fire after the focus had moved away.
    f->ActivateInputField();
    f->Submit();
  }
  // Destroys the backdrop object, which carries this component and has the box and keys below it.
  runtime().Destroy(&gameObject());
}

void PadKeyboard::Refresh() {
  const InputField* f = field.Get();
  if (Text* t = typed_.Get(); t && f) {
    // Counted in code points, as the limit is: with a limit of 5, "Zoé" counts as 3 though it
    // takes 4 bytes. At the limit the cursor disappears, showing that no more fits.
    const bool full = f->characterLimit > 0 && utf8::CountCodePoints(f->text) >= static_cast<size_t>(f->characterLimit);
    t->text = f->text + (full ? "" : "_");
  }
  if (const GameObject* box = gameObject().Find("box"))
    for (const GameObject* key : box->children()) {
      // Drops the "key" prefix to recover the id. The start is capped at the name's length because
      // substr throws when it lies beyond the end.
      const std::string_view id = std::string_view(key->name).substr(std::min<size_t>(3, key->name.size()));
      if (IsLetter(id) || id == "Case")
        if (GameObject* t = key->Find("Text")) t->GetComponent<Text>()->text = Caption(id, upperCase);
    }
}

void PadKeyboard::LateUpdate() {
  // The field went with its panel: nothing left to type into.
  const InputField* f = field.Get();
  if (!f || !f->IsInteractable()) {
    Close(false);
    return;
  }
  // Refreshing at each late update also shows changes to the field's text that didn't come from
  // this grid.
  Refresh();
}

}  // namespace bk
