#pragma once
// The start-up's modal notice dialog: a title, a message and one, two or three buttons, each with
// its own callback. It works on a scene object with the fixed child layout of the dialog template
// ("ContentRoot/Image_Bottom/Text_Title", "ContentRoot/NoticeInfo", "ContentRoot/ButtonOne",
// ".../ButtonTwo", ".../ButtonThree", each with "Button" and "Button/text"); the launch makes that
// object from the template and hands it over through SetUIObject.
//
// The buttons a dialog uses: one button: ButtonTwo (index 0); two: ButtonOne (0), ButtonThree (1);
// three: ButtonOne (0), ButtonTwo (1), ButtonThree (2). A press runs the callback, sets
// LastClickIndex and, when the dialog was shown with isClickOverClose, hides it.
//
// WaitForResponse ends on the first press of one of this dialog's buttons after the wait began:
// an index left over from an earlier dialog (or the start value 0) does not end it. A new dialog
// shown while a caller waits makes the caller wait for the new dialog's press. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SceneSingleton.h"
#include "engine/Subscription.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Launch {

class UINoticeTip : public Engine::SceneSingleton<UINoticeTip> {
 public:
  using Callback = std::function<void()>;

  Engine::SceneObject* UIObject() const { return go.Get(); }
  // A different object is taken and looked through; the same one again changes nothing.
  void SetUIObject(Engine::SceneObject* object);

  void ShowOneButtonTip(const std::string& title, const std::string& content, const std::string& btnText,
                        Callback callback, bool isClickOverClose);
  void ShowTwoButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                        const std::string& btnText2, Callback callback1, Callback callback2, bool isClickOverClose);
  void ShowThreeButtonTip(const std::string& title, const std::string& content, const std::string& btnText1,
                          const std::string& btnText2, const std::string& btnText3, Callback callback1,
                          Callback callback2, Callback callback3, bool isClickOverClose);
  void CloseNoticeTip();
  void HideTip();
  Engine::Routine WaitForResponse();

  bool isDone() const;
  float progress() const { return 0; }
  static int LastClickIndex() { return lastClickIndex_; }
  bool IsShowing() const { return isShowing_; }
  bool IsClickOverClose() const { return isClickOverClose_; }
  // Presses of this dialog's buttons so far.
  std::uint64_t PressCount() const { return presses_; }
  // What the dialog shows, for the tools and tests that have no screen.
  std::string Title() const;
  std::string Content() const;

  void Dispose() override;
  static void ResetForTests() { lastClickIndex_ = 0; }

 private:
  struct Slot {
    Engine::Handle<Engine::SceneObject> object;
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<Engine::UI::Text> text;
    Engine::Subscription click;
  };
  void InitGo(Engine::SceneObject* object);
  void ResetView(bool isShow);
  void BindCallback(int index, Slot& slot, Callback callback);
  bool Begin(bool isClickOverClose, const std::string& title, const std::string& content);

  Engine::Handle<Engine::SceneObject> go;
  Engine::Handle<Engine::UI::Text> titleText, noticeText;
  std::array<Slot, 3> slots_;  // ButtonOne, ButtonTwo, ButtonThree
  bool isShowing_ = false, isClickOverClose_ = false;
  std::uint64_t presses_ = 0;
  static inline int lastClickIndex_ = 0;
};

}  // namespace Launch
