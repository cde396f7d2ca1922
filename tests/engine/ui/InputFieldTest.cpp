// Text entry: the character limit in code points, what typed text may contain, backspace over
// multi-byte characters, and focus moving between fields and away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace bk {
namespace {

class InputFieldTest : public test::UiFixture {
 protected:
  InputField* Make(const std::string& name, float y, int limit = 0) {
    InputField* f = MakeInputField(rt, name, canvas, {0, y}, {500, 80}, "Enter name", limit);
    f->onValueChanged.AddListener([this, name](const std::string& t) { changes.push_back(name + ":" + t); });
    f->onEndEdit.AddListener([this, name](const std::string& t) { ended.push_back(name + ":" + t); });
    return f;
  }
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypedTextKeepsTheLimitInCodePointsAndDropsWhatCannotBeTyped) {
  struct Case {
    const char* name;
    int limit;
    std::vector<std::string> typed;
    std::string text;
    size_t changes;
  };
  const Case cases[] = {
      {"ascii over the limit", 5, {"abc", "defg"}, "abcde", 2},
      {"two-byte letters count once", 5, {"h\xC3\xA9llo w\xC3\xB6rld"}, "h\xC3\xA9llo", 1},
      {"three-byte CJK", 3, {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86"}, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 1},
      {"four-byte emoji", 2, {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "x"}, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2},
      {"control characters and DEL", 0, {"a\nb\tc\x7F\r", "\x1B"}, "abc", 1},
      {"invalid bytes, truncated sequence", 0, {"a\xFF" "b\xC3", "\x80z"}, "abz", 2},
      {"overlong slash and a surrogate", 0, {"\xC0\xAF/\xED\xA0\x80!"}, "/!", 1},
      {"past U+10FFFF", 0, {"\xF4\x90\x80\x80ok"}, "ok", 1},
      {"unlimited", 0, {std::string(300, 'x')}, std::string(300, 'x'), 1},
  };
  for (const Case& c : cases) {
    test::UiWorld w;
    InputField* f = MakeInputField(w.rt, "Name", w.canvas, {0, 0}, {500, 80}, "", c.limit);
    size_t count = 0;
    f->onValueChanged.AddListener([&count](const std::string&) { ++count; });
    w.Tap(f);
    ASSERT_TRUE(f->isFocused) << c.name;
    for (const std::string& s : c.typed) w.events().TextInput(s);
    EXPECT_EQ(f->text, c.text) << c.name;
    EXPECT_EQ(count, c.changes) << c.name;
    EXPECT_EQ(f->textComponent->text, c.text) << c.name;
  }
}

TEST_F(InputFieldTest, BackspaceRemovesOneCodePoint) {
  InputField* f = Make("Name", 0);
  Tap(f);
  events().TextInput("a\xC3\xA9\xF0\x9F\x98\x80");  // a, é, 😀
  events().Backspace();
  EXPECT_EQ(f->text, "a\xC3\xA9");
  events().Backspace();
  EXPECT_EQ(f->text, "a");
  events().Backspace();
  events().Backspace();  // empty: nothing to report
  EXPECT_EQ(f->text, "");
  EXPECT_EQ(changes, (std::vector<std::string>{"Name:a\xC3\xA9\xF0\x9F\x98\x80", "Name:a\xC3\xA9", "Name:a", "Name:"}));
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
  InputField* f = Make("Name", 0);
  Text* hint = f->placeholder.Get();
  EXPECT_TRUE(hint->enabled());
  f->SetText("Rook");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(f->textComponent->text, "Rook");
  f->SetText("");
  EXPECT_TRUE(hint->enabled());
  f->text = "direct";  // a plain write shows up after the frame's late update
  rt.Step();
  EXPECT_EQ(f->textComponent->text, "direct");
  EXPECT_FALSE(hint->enabled());
}

TEST_F(InputFieldTest, SetTextAppliesTheLimitAndFiresOnlyOnChange) {
  InputField* f = Make("Name", 0, 4);
  f->SetText("Sp\xC3\xA4tzle\n");
  f->SetText("Sp\xC3\xA4t");  // the same after the cut
  f->SetTextWithoutNotify("abc");
  EXPECT_EQ(f->text, "abc");
  EXPECT_EQ(changes, (std::vector<std::string>{"Name:Sp\xC3\xA4t"}));
  EXPECT_TRUE(ended.empty());  // code edits never end an edit
}

TEST_F(InputFieldTest, FocusMovesWithClicksAndEndsWithSubmitOrAPressElsewhere) {
  InputField* a = Make("A", 150);
  InputField* b = Make("B", -150);
  EXPECT_EQ(events().focused(), nullptr);
  events().TextInput("lost");  // nothing focused
  EXPECT_EQ(a->text, "");

  Tap(a);
  EXPECT_TRUE(a->isFocused);
  EXPECT_EQ(events().focused(), &a->gameObject());
  events().TextInput("one");
  Tap(a);  // tapping the field again keeps editing
  EXPECT_TRUE(ended.empty());

  Tap(b);  // focus moves: A's edit ends first
  EXPECT_FALSE(a->isFocused);
  EXPECT_TRUE(b->isFocused);
  events().TextInput("two");
  events().Submit();
  EXPECT_FALSE(b->isFocused);
  events().TextInput("ignored");

  Tap(a);
  events().PointerDown(0, {10, 10});  // a press on empty screen ends the edit at once
  EXPECT_EQ(events().focused(), nullptr);
  events().PointerUp(0, {10, 10});

  int clicks = 0;
  Button* ok = CountingButton("OK", {0, -300}, &clicks);
  Tap(b);
  Tap(ok);  // so does a press on any other widget, before that widget hears it
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isFocused);
  EXPECT_EQ(ended, (std::vector<std::string>{"A:one", "B:two", "A:one", "B:two"}));
  EXPECT_EQ(b->text, "two");
}

TEST_F(InputFieldTest, FieldThatCannotTakeInputNeverHoldsTheFocus) {
  InputField* f = Make("Name", 0);
  f->interactable = false;
  Tap(f);
  EXPECT_FALSE(f->isFocused);

  f->interactable = true;
  Tap(f);
  f->interactable = false;  // greyed out while editing: keys no longer reach it
  events().TextInput("x");
  EXPECT_EQ(f->text, "");

  f->interactable = true;
  f->gameObject().SetActive(false);  // its panel closed: focus gone, no end-edit report
  EXPECT_FALSE(f->isFocused);
  EXPECT_EQ(events().focused(), nullptr);
  EXPECT_TRUE(ended.empty());

  f->gameObject().SetActive(true);
  Tap(f);
  rt.Destroy(&f->gameObject());
  rt.Step();
  events().TextInput("after");
  events().Submit();
  EXPECT_EQ(events().focused(), nullptr);
}

}  // namespace
}  // namespace bk
