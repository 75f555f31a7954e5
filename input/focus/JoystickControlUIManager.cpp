/*
 * Keeps one focus window current and routes input to it. OnStart binds the "UI" detector and hooks
 * both input modules; from then on a device announcement switches modules, a module's move or
 * press goes to the current window, and OnFrame looks for the pad's cancel. Opening or closing a
 * window edits the stack first and then settles which window is current. isActive_ gates the
 * forwarding and the back event, but not the module switch.
 */
#include "input/focus/JoystickControlUIManager.h"

#include <array>

#include "engine/Runtime.h"
#include "engine/ui/InputModule.h"
#include "input/InputDeviceDetectorManager.h"
#include "input/InputHooks.h"
#include "input/focus/JoystickControlUI.h"
#include "input/ui/JoystickInputModule.h"
#include "input/ui/KeyBoardInputModule.h"

namespace Game {

namespace {
InputDeviceDetector& UiDetector() { return InputDeviceDetectorManager::Instance().Get("UI"); }
}  // namespace

// Puts the detector manager on this same object, so UiDetector() has an instance to ask by
// OnStart, and removes the engine's standalone module, leaving UI input to the two game modules.
void JoystickControlUIManager::Init() {
  sceneObject().AddComponent<InputDeviceDetectorManager>();
  if (auto* standalone = sceneObject().GetComponent<Engine::UI::StandaloneInputModule>()) runtime().Destroy(*standalone);
}

bool JoystickControlUIManager::IsEnableControlUI() {
  Engine::SceneObject* o = Engine::Runtime::Current().Find("EventSystem");
  return o && o->GetComponent<JoystickControlUIManager>();
}

void JoystickControlUIManager::OnStart() {
  InputDeviceDetector& detector = UiDetector();
  if (IsEnableControlUI()) {
    std::vector<Engine::InputControlType> controls;
    // Starts at 1, so the control with value 0 is left unbound; kInputControlCount itself is
    // excluded.
    for (int c = 1; c < Engine::kInputControlCount; ++c) controls.push_back(static_cast<Engine::InputControlType>(c));
    detector.AddBinding(controls);
    using Engine::KeyCode;
    detector.AddBinding(std::array{KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow,
                                   KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::KeypadEnter});
    // The detector keeps the callback, so it captures a weak handle: once the manager is destroyed
    // the callback does nothing.
    Engine::Handle<JoystickControlUIManager> self(*this);
    detector.AddOnDeviceChanged([self](InputDeviceType type) {
      if (auto* m = self.Get()) m->OnDeviceKind(type);
    });
  }
  auto hookUp = [this](InputModuleBase& module) {
    Engine::Handle<JoystickControlUIManager> self(*this);
    module.MouseDownEvent = [self](InputState s, Engine::SceneObject* go) {
      auto* m = self.Get();
      return m ? m->MouseDownEvent(s, go) : true;
    };
    module.MoveEvent = [self](InputState s, MoveDirection d, Engine::SceneObject* last) {
      auto* m = self.Get();
      return m ? m->MoveEvent(s, d, last) : true;
    };
  };
  keyboard_ = sceneObject().GetComponent<KeyBoardInputModule>();
  if (auto* k = keyboard_.Get()) hookUp(*k);
  joystick_ = sceneObject().GetComponent<JoystickInputModule>();
  if (auto* j = joystick_.Get()) {
    // The pad module starts disabled, so Module() answers with the keyboard module until
    // SwitchModule enables the other.
    j->SetEnabled(false);
    hookUp(*j);
  }
  Engine::Handle<JoystickControlUIManager> self(*this);
  // Subscribed outside the condition above: modules switch even when no control or key was bound
  // here.
  detector.AddOnDeviceChanged([self](InputDeviceType type) {
    if (auto* m = self.Get()) m->SwitchModule(type);
  });
  SetIsActive(true);
}

void JoystickControlUIManager::OnDeviceKind(InputDeviceType type) {
  switch (type) {
    case InputDeviceType::MouseKeyboard:
    case InputDeviceType::XboxJoystick:
    case InputDeviceType::Ps4Joystick: IsActiveJoystickControl = true; break;
    case InputDeviceType::Touch:
      if (Current()) JoystickControlUI::EnableSelectUI(false, nullptr);
      break;
    default: break;
  }
}

void JoystickControlUIManager::SwitchModule(InputDeviceType type) {
  JoystickInputModule* j = joystick_.Get();
  KeyBoardInputModule* k = keyboard_.Get();
  // Every kind except MouseKeyboard, Touch included, selects the pad module. Without a pad module
  // neither branch disables the keyboard one, so input is not lost.
  if (j && !j->Enabled() && type != InputDeviceType::MouseKeyboard) {
    j->SetEnabled(true);
    if (k) k->SetEnabled(false);
  } else if (type == InputDeviceType::MouseKeyboard && k && !k->Enabled()) {
    if (j) j->SetEnabled(false);
    k->SetEnabled(true);
  }
}

void JoystickControlUIManager::OnFrame() {
  JoystickInputModule* j = joystick_.Get();
  if (!isActive_ || !j || !j->Enabled() || !j->CancelWasPressed() || !InputHooks::PostEvent) return;
  if (!IsEnableControlUI()) return;
  InputHooks::PostEvent(kBackEvent, kBackEvent);
}

InputModuleBase* JoystickControlUIManager::Module() const {
  // A disabled keyboard module is still returned when the pad module is off; null means there is
  // no keyboard module either.
  if (JoystickInputModule* j = joystick_.Get(); j && j->Enabled()) return j;
  return keyboard_.Get();
}

Engine::UI::EventSystem* JoystickControlUIManager::EventSystem() const {
  if (InputModuleBase* m = Module()) {
    if (Engine::UI::EventSystem* e = m->EventSystem()) return e;
  }
  return sceneObject().GetComponent<Engine::UI::EventSystem>();
}

void JoystickControlUIManager::SetCurrent(JoystickControlUI* jc) {
  current_ = jc;
  if (jc) jc->PushSelectStack(jc);
}

void JoystickControlUIManager::SetIsActive(bool value) {
  if (Engine::UI::EventSystem* e = Engine::UI::EventSystem::current()) e->sendNavigationEvents = value;
  isActive_ = value;
  if (Current()) JoystickControlUI::EnableSelectUI(value, nullptr);
  UiDetector().SetIsActive(value);
}

bool JoystickControlUIManager::CanControlUI() const {
  const auto& pad = UiDetector().JoystickDevice();
  // The null test comes first so that a missing pad does not match a missing active device.
  return pad && pad == runtime().input().ActiveDevice() && isActive_;
}

void JoystickControlUIManager::SendNavigation() {
  if (!isActive_) return;
  if (Engine::UI::EventSystem* e = EventSystem()) e->sendNavigationEvents = true;
}

void JoystickControlUIManager::AddWindow(JoystickControlUI& jc) {
  windowOpenStack.insert(windowOpenStack.begin(), Engine::Handle<JoystickControlUI>(jc));
  // A sub-window leaves the focus to InitParentWindow, which may find no parent; the current
  // window then stays as it was.
  if (jc.parentWindow) jc.InitParentWindow();
  else SetCurrent(&jc);
  jc.ResetCountdowns();
  SendNavigation();
}

void JoystickControlUIManager::RemoveWindow(int index) {
  if (index < 0 || index >= static_cast<int>(windowOpenStack.size())) return;
  windowOpenStack.erase(windowOpenStack.begin() + index);
  // The focus is settled from the front entry whichever index was removed. With an empty stack, or
  // a front window already destroyed, the current window is kept.
  if (!windowOpenStack.empty()) {
    if (JoystickControlUI* top = windowOpenStack.front().Get()) {
      JoystickControlUI* next = top->LastJoystickControlUI(true);
      SetCurrent(next);
      if (next) next->ResetCountdowns();
    }
  }
  SendNavigation();
}

bool JoystickControlUIManager::IsTopWindow(const JoystickControlUI* jc) const {
  // Without the test of jc, a null argument would match a front entry whose window has been
  // destroyed.
  return !windowOpenStack.empty() && jc && windowOpenStack.front().Get() == jc;
}

void JoystickControlUIManager::ExitControlUI() {
  // Forgets the remembered selection of each open window and its inner windows before clearing the
  // event system's; the stack and the current window stay.
  for (const auto& w : windowOpenStack) {
    JoystickControlUI* window = w.Get();
    if (!window) continue;
    window->SetCurrentSelectObject(nullptr);
    for (const auto& inner : window->insideControllUI) {
      if (JoystickControlUI* i = inner.window.Get()) i->SetCurrentSelectObject(nullptr);
    }
  }
  if (Engine::UI::EventSystem* e = EventSystem()) {
    e->SetSelectedGameObject(nullptr);
    e->firstSelectedGameObject = nullptr;
  }
}

bool JoystickControlUIManager::MouseDownEvent(InputState state, Engine::SceneObject* go) {
  if (isActive_) {
    if (JoystickControlUI* c = Current()) c->MouseDownEvent(state, go);
  }
  return true;
}

bool JoystickControlUIManager::MoveEvent(InputState state, MoveDirection dir, Engine::SceneObject* lastSelectGo) {
  if (isActive_) {
    if (JoystickControlUI* c = Current()) c->MoveEvent(state, dir, lastSelectGo);
  }
  return true;
}

}  // namespace Game
