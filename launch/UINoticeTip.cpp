/*
 * Drives a notice dialog on a scene object it is given and reports which button was pressed.
 * SetUIObject finds the labels and buttons; each Show call then goes through Begin, which resets
 * the view and writes the title and message, and through BindCallback, which turns on and
 * subscribes the buttons in use. A press updates lastClickIndex_, shared by all instances, and
 * presses_, kept for this one; WaitForResponse watches the latter. A live scene object must be set
 * before a Show call, or the call logs an error and does nothing more.
 */
#include "launch/UINoticeTip.h"

#include "app/log/Logger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Launch {
namespace {

constexpr const char* kButtonPaths[3] = {"ContentRoot/ButtonOne", "ContentRoot/ButtonTwo", "ContentRoot/ButtonThree"};

// A missing child or component gives an empty handle, and the users of these handles test Get(),
// so a template lacking one part still works with the rest.
template <class T>
Engine::Handle<T> Find(Engine::SceneObject& root, const std::string& path) {
  Engine::SceneObject* child = root.FindChild(path);
  T* component = child ? child->GetComponent<T>() : nullptr;
  return component ? Engine::Handle<T>(*component) : Engine::Handle<T>();
}

void SetLabel(const Engine::Handle<Engine::UI::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

void UINoticeTip::SetUIObject(Engine::SceneObject* object) {
  if (object == go.Get()) return;
  go = object ? Engine::Handle<Engine::SceneObject>(*object) : Engine::Handle<Engine::SceneObject>();
  InitGo(object);
}

void UINoticeTip::InitGo(Engine::SceneObject* object) {
  if (!object) return;
  titleText = Find<Engine::UI::Text>(*object, "ContentRoot/Image_Bottom/Text_Title");
  noticeText = Find<Engine::UI::Text>(*object, "ContentRoot/NoticeInfo");
  for (int i = 0; i < 3; ++i) {
    Slot& slot = slots_[std::size_t(i)];
    const std::string path = kButtonPaths[i];
    Engine::SceneObject* buttonObject = object->FindChild(path);
    slot.object = buttonObject ? Engine::Handle<Engine::SceneObject>(*buttonObject) : Engine::Handle<Engine::SceneObject>();
    slot.button = Find<Engine::UI::Button>(*object, path + "/Button");
    slot.text = Find<Engine::UI::Text>(*object, path + "/Button/text");
    // Drops the subscription made on the previous object's button.
    slot.click = {};
  }
  // Brings the new object to the current shown state, with its button groups off until the next
  // Show call binds them.
  ResetView(isShowing_);
}

void UINoticeTip::ResetView(bool isShow) {
  isShowing_ = isShow;
  // Reset on showing but not on hiding: after a close the index stays, so LastClickIndex still
  // gives the answer.
  if (isShow) lastClickIndex_ = -1;
  Engine::SceneObject* object = go.Get();
  if (!object) return;
  object->SetActive(isShow);
  for (auto& slot : slots_) {
    if (auto* o = slot.object.Get()) o->SetActive(false);
  }
  for (auto& slot : slots_) {
    slot.click = {};  // the listener this dialog added; what the template carries stays
    // With click already dropped, this Raise reaches the remaining listeners and is not counted as
    // a press.
    if (auto* b = slot.button.Get()) b->onClick.Raise();
  }
}

bool UINoticeTip::Begin(bool isClickOverClose, const std::string& title, const std::string& content) {
  // Fails before any state changes, so the index and flags of an earlier dialog survive.
  if (!go.Get()) {
    App::Logger::LogError(App::Logger::LogType::OtherError, true,
                          "UINoticeTip: set the dialog's scene object (UIObject) before showing a dialog", {});
    return false;
  }
  isClickOverClose_ = isClickOverClose;
  ResetView(true);
  SetLabel(titleText, title);
  SetLabel(noticeText, content);
  return true;
}

// The index is the number reported to callers, not the slot's position: in a two-button dialog
// slots_[2] reports 1. A slot without a button component is still shown but gets no listener.
void UINoticeTip::BindCallback(int index, Slot& slot, Callback callback) {
  if (auto* o = slot.object.Get()) o->SetActive(true);
  auto* button = slot.button.Get();
  if (!button) return;
  slot.click = button->onClick.Subscribe([this, index, callback = std::move(callback)] {
    if (callback) callback();
    lastClickIndex_ = index;
    ++presses_;
    if (isClickOverClose_) ResetView(false);
  });
}

void UINoticeTip::ShowOneButtonTip(const std::string& title, const std::string& content, const std::string& btnText,
                                   Callback callback, bool isClickOverClose) {
  if (!Begin(isClickOverClose, title, content)) return;
  SetLabel(slots_[1].text, btnText);
  BindCallback(0, slots_[1], std::move(callback));
}

void UINoticeTip::ShowTwoButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                                   const std::string& btnText2, Callback callback1, Callback callback2,
                                   bool isClickOverClose) {
  if (!Begin(isClickOverClose, title, content)) return;
  SetLabel(slots_[0].text, btnText1);
  SetLabel(slots_[2].text, btnText2);
  BindCallback(0, slots_[0], std::move(callback1));
  BindCallback(1, slots_[2], std::move(callback2));
}

void UINoticeTip::ShowThreeButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                                     const std::string& btnText2, const std::string& btnText3, Callback callback1,
                                     Callback callback2, Callback callback3, bool isClickOverClose) {
  if (!Begin(isClickOverClose, title, content)) return;
  SetLabel(slots_[0].text, btnText1);
  SetLabel(slots_[1].text, btnText2);
  SetLabel(slots_[2].text, btnText3);
  BindCallback(0, slots_[0], std::move(callback1));
  BindCallback(1, slots_[1], std::move(callback2));
  BindCallback(2, slots_[2], std::move(callback3));
}

void UINoticeTip::CloseNoticeTip() {
  isClickOverClose_ = true;
  ResetView(false);
}

void UINoticeTip::HideTip() {
  // Just the object is switched off; isShowing_ and the subscriptions stay as they were.
  if (auto* o = go.Get()) o->SetActive(false);
}

Engine::Routine UINoticeTip::WaitForResponse() {
  // Counted presses, not the shared index: a stale index never ends the wait.
  const std::uint64_t before = presses_;
  Engine::Handle<UINoticeTip> self(*this);
  co_await Engine::WaitUntil([self, before] {
    const UINoticeTip* tip = self.Get();
    return !tip || tip->presses_ > before;
  });
}

// Showing a dialog writes -1 and a press replaces it, so -1 marks a dialog still waiting for its
// answer.
bool UINoticeTip::isDone() const { return go.Get() && lastClickIndex_ != -1; }

std::string UINoticeTip::Title() const { return titleText.Get() ? titleText->text() : std::string(); }
std::string UINoticeTip::Content() const { return noticeText.Get() ? noticeText->text() : std::string(); }

void UINoticeTip::Dispose() {
  // The listeners capture this, so they are dropped before the scene object is destroyed.
  for (auto& slot : slots_) slot.click = {};
  if (auto* o = go.Get()) runtime().Destroy(*o);
}

}  // namespace Launch
