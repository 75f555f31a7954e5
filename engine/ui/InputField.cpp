/*
 * Runs the editing of a text field and the opening, filling and closing of a drop-down list. Edits
 * of the field go through SetText, which limits, stores, shows and then announces the text, while
 * the focus flag gates typing and lets an edit end only once. The drop-down copies its template
 * when opened, and a toggle in that copy leads back through SetValue and Hide.
 */
#include "engine/ui/InputField.h"

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

namespace {

// The bytes of the first `limit` code points.
std::size_t PrefixOf(std::string_view text, int limit) {
  std::size_t pos = 0;
  for (int n = 0; pos < text.size() && n < limit; ++n) NextCodePoint(text, pos);
  return pos;
}

}  // namespace

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->SetText(text_);
  if (Text* p = placeholder.Get()) p->sceneObject().SetActive(text_.empty());
}

void InputField::SetText(std::string text) {
  // The cut falls between code points, so a multi-byte character is kept whole or dropped. The
  // comparison below sees the cut text, so typing into a field already at its limit raises
  // nothing.
  if (characterLimit > 0) text.resize(PrefixOf(text, characterLimit));
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  // Set before Select, so the field already counts as focused in whatever selecting it calls.
  focused_ = true;
  Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends the edit again stops at the guard above.
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::Append(std::string_view typed) {
  if (!focused_ || readOnly) return;
  SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
  if (!focused_ || readOnly || text_.empty()) return;
  // Code points differ in length, so the text is walked from the front; last ends as the start of
  // the final one. For a one-byte letter followed by a two-byte one it is 1, and one byte is kept.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text_.size();) {
    last = pos;
    NextCodePoint(text_, pos);
  }
  SetText(text_.substr(0, last));
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (focused_) {
    DeactivateInputField();
  } else {
    ActivateInputField();
  }
}

void InputField::OnDeselect(BaseEventData& data) {
  DeactivateInputField();
  Selectable::OnDeselect(data);
}

void Dropdown::Set(int v, bool notify) {
  int count = static_cast<int>(options.size());
  // With three options, 7 becomes 2 and -4 becomes 0. No options is a case of its own because
  // std::clamp needs a low bound that is not above the high one.
  v = count == 0 ? 0 : std::clamp(v, 0, count - 1);
  if (v == value_) {
    RefreshShownValue();
    return;
  }
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  caption->SetText(value_ < static_cast<int>(options.size()) ? options[value_].text : std::string());
}

void Dropdown::Show() {
  SceneObject* tpl = templateObject.Get();
  if (IsExpanded() || !tpl || !IsInteractable()) return;
  SceneObject& list = runtime().Instantiate(*tpl, &sceneObject());
  list.SetName("Dropdown List");
  list.SetActive(true);
  list_ = list;
  Toggle* item = list.GetComponentInChildren<Toggle>(true);
  if (!item) return;
  SceneObject& itemObject = item->sceneObject();
  SceneObject* container = itemObject.Parent();
  itemSubscriptions_.clear();
  // The listeners hold a handle, so a toggle that changes after the drop-down is gone does
  // nothing.
  Handle<Dropdown> self = *this;
  for (std::size_t i = 0; i < options.size(); ++i) {
    SceneObject& copy = runtime().Instantiate(itemObject, container);
    copy.SetName("Item " + std::to_string(i) + ": " + options[i].text);
    copy.SetActive(true);
    if (Text* label = copy.GetComponentInChildren<Text>(true)) label->SetText(options[i].text);
    Toggle& toggle = *copy.GetComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(static_cast<int>(i) == value_);
    int index = static_cast<int>(i);
    itemSubscriptions_.push_back(toggle.onValueChanged.Subscribe([self, index](bool) {
      if (Dropdown* d = self.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    }));
  }
  // This item was the pattern for the rows, so it is hidden once they are made.
  itemObject.SetActive(false);
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) runtime().Destroy(*list);
  // IsExpanded reads this handle; clearing it lets Show open a new list.
  list_ = nullptr;
  Select();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button == InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace Engine::UI
