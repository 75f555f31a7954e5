// Text fields and drop-downs.
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

class FieldsTest : public UITest {
 protected:
  // Press and release get a frame each, so they are handled as separate steps of one click. The
  // point is an offset from the screen's centre.
  void Click(Vector2 at) {
    pointers_.Press(0, Screen(at));
    Frame();
    pointers_.Release(0);
    Frame();
  }
};

TEST_F(FieldsTest, TextFieldEditsWhileFocusedAndEndsOnDeselect) {
  auto& object = Ui("Field", nullptr, {}, {200, 40});
  object.AddComponent<Image>();
  Text& shown = Target<Text>("Text", &object);
  // The label lies over the field, so it is kept out of raycasts and the press lands on the
  // field's own image.
  shown.raycastTarget = false;
  InputField& field = object.AddComponent<InputField>();
  field.textComponent = shown;
  field.characterLimit = 3;
  std::vector<std::string> ends;
  auto sub = field.onEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
  field.Append("ignored");  // not focused
  EXPECT_EQ(field.text(), "");
  Click({0, 0});
  EXPECT_TRUE(field.isFocused());
  EXPECT_EQ(events_->currentSelectedGameObject(), &object);
  field.Append("h\xC3\xA9llo");  // cut at three code points
  EXPECT_EQ(field.text(), "h\xC3\xA9l");
  // The accented letter is two bytes but one code point: the two calls remove "l", then the whole
  // letter. Taking single bytes would leave half a character after the "h".
  field.Backspace();
  field.Backspace();
  EXPECT_EQ(shown.text(), "h");
  Click({500, 300});  // a press elsewhere takes the selection: the edit ends
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"h"}));
}

TEST_F(FieldsTest, DropdownShowsItsOptionsAndTakesTheChosenOne) {
  auto& object = Ui("Dropdown", nullptr, {}, {200, 40});
  object.AddComponent<Image>();
  Text& caption = Target<Text>("Label", &object);
  caption.raycastTarget = false;
  auto& tpl = Ui("Template", &object, {0, -100}, {200, 150});
  auto& item = Ui("Item", &tpl, {0, 0}, {200, 30});
  item.AddComponent<Image>();
  item.AddComponent<Toggle>();
  Target<Text>("Item Label", &item).raycastTarget = false;
  // Switched off once built, so the template itself is not in the way of the clicks below.
  tpl.SetActive(false);
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.captionText = caption;
  dropdown.templateObject = tpl;
  dropdown.options = {{"Low", nullptr}, {"High", nullptr}};
  // The options were assigned straight to the member, so the caption is brought in line with them
  // by this call.
  dropdown.RefreshShownValue();
  EXPECT_EQ(caption.text(), "Low");
  std::vector<int> values;
  auto sub = dropdown.onValueChanged.Subscribe([&](int v) { values.push_back(v); });
  Click({0, 0});
  ASSERT_TRUE(dropdown.IsExpanded());
  Engine::SceneObject* list = dropdown.List();
  EXPECT_EQ(list->Name(), "Dropdown List");
  // The copies sit where the template item was; the second one is moved below the first.
  Engine::SceneObject* high = list->FindChild("Item 1: High");
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->GetComponentInChildren<Text>()->text(), "High");
  // The list is centred at y -100 and its items are 30 high. Moved down by 40, the second spans
  // -155 to -125 while the first stays at -115 to -85, so the click at -140 can land on just one
  // of them.
  RectOf(*high).SetAnchoredPosition({0, -40});
  Click({0, -140});
  EXPECT_EQ(values, (std::vector<int>{1}));
  EXPECT_EQ(caption.text(), "High");
  EXPECT_FALSE(dropdown.IsExpanded());
  dropdown.SetValue(7);  // clamped to the options
  EXPECT_EQ(dropdown.value(), 1);
}

}  // namespace
}  // namespace UITests
