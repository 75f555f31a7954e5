#pragma once
// The engine's text field: a selectable holding a text that is edited while it is focused. A
// click (or submit) focuses it; text arrives through the edit operations (the platform's keyboard
// stands outside this engine); losing the selection, or Submit while focused, ends the edit and
// raises onEndEdit. The character limit counts code points (0: none).
#include <string>

#include "engine/ui/Selectable.h"

namespace Engine::UI {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Handle<Text> textComponent, placeholder;
  int characterLimit = 0;
  bool readOnly = false;
  UnsharedEvent<const std::string&> onValueChanged, onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);  // cut to the limit; raises onValueChanged when it changed
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typing: appends at the end (a focused, writable field only); Backspace removes the last code point.
  void Append(std::string_view typed);
  void Backspace();

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

 private:
  void Show();
  std::string text_;
  bool focused_ = false;
};

// The engine's drop-down: a caption showing the chosen option and, while shown, a list made from
// its template (a copy named "Dropdown List" under the drop-down), one toggle a option; choosing
// one sets the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<const Sprite> image;
  };
  std::vector<OptionData> options;
  Handle<Text> captionText;
  Handle<SceneObject> templateObject;  // holds a Toggle (the item) with a Text in it; kept inactive
  UnsharedEvent<int> onValueChanged;

  Dropdown() = default;
  // A copy takes the options and references, closed and with no listeners.
  Dropdown(const Dropdown& other)
      : Selectable(other), options(other.options), captionText(other.captionText),
        templateObject(other.templateObject), value_(other.value_) {}

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  SceneObject* List() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;
  void OnCancel(BaseEventData& data) override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Handle<SceneObject> list_;
  std::vector<Subscription> itemSubscriptions_;
};

}  // namespace Engine::UI
