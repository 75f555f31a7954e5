// Key and gamepad focus navigation as the scripts see it (namespace Game): the focus manager on the
// "EventSystem" object, the focus windows, the triggers on their items (whose delegate fields the
// scripts may set or replace) and custom neighbours. Windows and items are weak handles.
#include "engine/ui/Selectable.h"
#include "input/InputDeviceType.h"
#include "input/focus/CacheData.h"
#include "input/focus/JoystickControlEventTriggr.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "script/bindings/UiBindings.h"

namespace Script {

namespace {

using Engine::SceneObject;
using Engine::UI::MoveDirection;
using Engine::UI::Selectable;
using Game::CustomNavigation;
using Game::InputState;
using Game::JoystickControlEventTriggr;
using Game::JoystickControlUI;
using Game::JoystickControlUIManager;

// ---- the manager ----
JoystickControlUIManager* ManagerInstance() { return &JoystickControlUIManager::Instance(); }
// Counts the stored handles without testing them, so GetWindow can still give nil for an index
// below this count.
int WindowCount(JoystickControlUIManager& m) { return static_cast<int>(m.windowOpenStack.size()); }
// The window at that place of the stack (0 is the newest); nil outside the stack.
JoystickControlUI* WindowAt(JoystickControlUIManager& m, int index) {
  // Places count from 0, unlike Lua's own tables: with three windows open, 0, 1 and 2 are
  // accepted, while -1 and 3 give nil. The negative test comes first, so the cast to an unsigned
  // type is made on a valid number.
  if (index < 0 || static_cast<std::size_t>(index) >= m.windowOpenStack.size()) return nullptr;
  // The stack holds weak handles, so nil here can also mean that the window at this place has been
  // destroyed. A script that walks the stack should not take the first nil for its end, but count
  // up to WindowCount.
  return m.windowOpenStack[static_cast<std::size_t>(index)].Get();
}
// The window is passed on untested, so the answer for a null one is up to the manager's
// IsTopWindow.
bool ManagerIsTop(JoystickControlUIManager& m, JoystickControlUI* jc) { return m.IsTopWindow(jc); }

// ---- the windows ----
SceneObject* LastJoystickControlUIObject(JoystickControlUI& w, bool isRemove) {
  // One call serves both the null test and the object. Calling it again for the return value would
  // run the lookup twice with isRemove set.
  JoystickControlUI* found = w.LastJoystickControlUI(isRemove);
  return found ? &found->sceneObject() : nullptr;
}
// The same lookup as the wrapper above, but it hands back the window component instead of its
// scene object. Both pass isRemove through unchanged.
JoystickControlUI* LastJoystickControlUI(JoystickControlUI& w, bool isRemove) { return w.LastJoystickControlUI(isRemove); }
bool WindowIsTop(JoystickControlUI& w, JoystickControlUI* jc) { return w.IsTopWindow(jc); }
// The number of entries in the window's dic. It is a separate figure from selectableActiveCount,
// which is bound below from its own field.
int ItemCount(JoystickControlUI& w) { return static_cast<int>(w.dic.size()); }
// The flag is a static member, so there is one value for the whole class and not one for each
// window.
bool IsKeyMove() { return JoystickControlUI::IsKeyMove; }
// A static setter is called with the class table first, then the value.
int SetIsKeyMoveRaw(lua_State* L) {
  // Lua's own truth rule applies: nil, false or a missing value turn the flag off, and anything
  // else turns it on, so the number 0 sets it to true.
  JoystickControlUI::IsKeyMove = lua_toboolean(L, 2) != 0;
  return 0;
}

// A direct call to the trigger's method. Nothing here checks the trigger's present state, so a
// script that calls it twice runs OnEnable twice. The same holds for OnDisable below.
void SetTriggerOnEnable(JoystickControlEventTriggr& t) { t.OnEnable(); }
void SetTriggerOnDisable(JoystickControlEventTriggr& t) { t.OnDisable(); }

// Takes the address of a reference, so this wrapper itself never yields null.
SceneObject* SelectableObject(Selectable& s) { return &s.sceneObject(); }

}  // namespace

// Binding hands over the addresses of functions and members only. The manager's Instance is not
// called until a script asks for it, so this can run before the focus manager is needed.
void BindUiFocus(lua_State* L) {
  // The numbers in these tables are written out by hand and not read from the C++ enums, so a
  // change to an enumerator has to be repeated here. This one starts at 1, so 0 has no name in it.
  BindEnum(L, "Game.InputState", {{"Began", 1}, {"End", 2}});
  // None is 4, after the four directions, so it is not the zero value: a 0 means Left.
  BindEnum(L, "Engine.UI.MoveDirection", {{"Left", 0}, {"Up", 1}, {"Right", 2}, {"Down", 3}, {"None", 4}});
  // Max is one past Touch, so its value, 5, is also the number of kinds listed before it.
  BindEnum(L, "Game.InputDeviceType",
           {{"MouseKeyboard", 0}, {"Joystick", 1}, {"XboxJoystick", 2}, {"Ps4Joystick", 3}, {"Touch", 4}, {"Max", 5}});
  {
    LuaClass<Selectable> selectable(L, "Engine.UI.Selectable");
    selectable.Property("interactable", Function<&Selectable::interactable>, Function<&Selectable::SetInteractable>)
        .Property("gameObject", Function<&SelectableObject>);
    WithComponentAccess(selectable);
  }
  // This class gets no WithComponentAccess call, unlike the component classes around it, so it is
  // not made addable here. Scripts reach the manager through the static Instance.
  LuaClass<JoystickControlUIManager>(L, "Game.JoystickControlUIManager")
      .Static("Instance", Function<&ManagerInstance>)
      .Static("IsEnableControlUI", Function<&JoystickControlUIManager::IsEnableControlUI>)
      .Property("selectUI", Getter<&JoystickControlUIManager::selectUI>, Setter<&JoystickControlUIManager::selectUI>)
      .Property("IsActiveJoystickControl", Getter<&JoystickControlUIManager::IsActiveJoystickControl>,
                Setter<&JoystickControlUIManager::IsActiveJoystickControl>)
      .Property("Current", Function<&JoystickControlUIManager::Current>, Function<&JoystickControlUIManager::SetCurrent>)
      .Property("isActive", Function<&JoystickControlUIManager::IsActive>, Function<&JoystickControlUIManager::SetIsActive>)
      .Method("CanControlUI", Function<&JoystickControlUIManager::CanControlUI>)
      .Method("AddWindow", Function<&JoystickControlUIManager::AddWindow>)
      .Method("RemoveWindow", Function<&JoystickControlUIManager::RemoveWindow>)
      .Method("IsTopWindow", Function<&ManagerIsTop>)
      .Method("ExitControlUI", Function<&JoystickControlUIManager::ExitControlUI>)
      .Method("MouseDownEvent", Function<&JoystickControlUIManager::MouseDownEvent>)
      .Method("MoveEvent", Function<&JoystickControlUIManager::MoveEvent>)
      .Method("OnDeviceKind", Function<&JoystickControlUIManager::OnDeviceKind>)
      .Method("SwitchModule", Function<&JoystickControlUIManager::SwitchModule>)
      .Method("WindowCount", Function<&WindowCount>)
      .Method("GetWindow", Function<&WindowAt>);
  {
    LuaClass<JoystickControlUI> window(L, "Game.JoystickControlUI");
    // Properties made with Getter and Setter reach the field directly, so assigning selectUI or
    // parentWindow runs no window code, while currentSelectObject and firstEnableWindow go through
    // setter functions. The properties parent and selectableActiveCount have no setter and are
    // read-only for scripts.
    window.StaticProperty("IsKeyMove", Function<&IsKeyMove>, Guarded<SetIsKeyMoveRaw>)
        .Static("EnableSelectUI", Function<&JoystickControlUI::EnableSelectUI>)
        .Property("parentWindow", Getter<&JoystickControlUI::parentWindow>, Setter<&JoystickControlUI::parentWindow>)
        .Property("parent", Getter<&JoystickControlUI::parent>)
        .Property("selectUIMask", Getter<&JoystickControlUI::selectUIMask>, Setter<&JoystickControlUI::selectUIMask>)
        .Property("selectUI", Getter<&JoystickControlUI::selectUI>, Setter<&JoystickControlUI::selectUI>)
        .Property("isPlayAnimation", Getter<&JoystickControlUI::isPlayAnimation>, Setter<&JoystickControlUI::isPlayAnimation>)
        .Property("selectableActiveCount", Getter<&JoystickControlUI::selectableActiveCount>)
        .Property("currentSelectObject", Function<&JoystickControlUI::currentSelectObject>,
                  Function<&JoystickControlUI::SetCurrentSelectObject>)
        .Property("firstEnableWindow", Function<&JoystickControlUI::firstEnableWindow>,
                  Function<&JoystickControlUI::SetFirstEnableWindow>)
        .Method("LastSelectObject", Function<&JoystickControlUI::LastSelectObject>)
        .Method("PushSelectStack", Function<&JoystickControlUI::PushSelectStack>)
        .Method("LastJoystickControlUI", Function<&LastJoystickControlUI>)
        .Method("LastJoystickControlUIObject", Function<&LastJoystickControlUIObject>)
        .Method("IsTopWindow", Function<&WindowIsTop>)
        .Method("InitParentWindow", Function<&JoystickControlUI::InitParentWindow>)
        .Method("SelectableEnable", Function<&JoystickControlUI::SelectableEnable>)
        .Method("SelectableDisable", Function<&JoystickControlUI::SelectableDisable>)
        .Method("CollectionDirty", Function<&JoystickControlUI::CollectionDirty>)
        .Method("AddSelectable", Function<&JoystickControlUI::AddSelectable>)
        .Method("InitSelectable", Function<&JoystickControlUI::InitSelectable>)
        .Method("ComputeSelectableCount", Function<&JoystickControlUI::ComputeSelectableCount>)
        .Method("ItemCount", Function<&ItemCount>)
        .Method("Refresh", Function<&JoystickControlUI::Refresh>)
        .Method("MoveEvent", Function<&JoystickControlUI::MoveEvent>)
        .Method("MouseDownEvent", Function<&JoystickControlUI::MouseDownEvent>)
        .Method("MouseDown", Function<&JoystickControlUI::MouseDown>)
        .Method("SetSelectedObject", Function<&JoystickControlUI::SetSelectedObject>)
        .Method("GetScrollRectCenterGo", Function<&JoystickControlUI::GetScrollRectCenterGo>)
        .Method("GetJoystickControllUI", Function<&JoystickControlUI::GetJoystickControllUI>)
        .Method("OnSelectDelegate", Function<&JoystickControlUI::OnSelectDelegate>)
        .Method("OnSubmitDelegate", Function<&JoystickControlUI::OnSubmitDelegate>)
        .Method("YieldEnableSelectUI", Function<&JoystickControlUI::YieldEnableSelectUI>)
        .Method("UpdateSelectUIPos", Function<&JoystickControlUI::UpdateSelectUIPos>);
    WithComponentAccess(window);
  }
  {
    using T = JoystickControlEventTriggr;
    LuaClass<T> trigger(L, "Game.JoystickControlEventTriggr");
    // The delegates here are fields that a script reads or replaces by assignment.
    // OnSelectDelegate and OnSubmitDelegate also exist on the window class, but there they are
    // methods that a script calls.
    trigger.Property("joystickControllUI", Getter<&T::joystickControllUI>, Setter<&T::joystickControllUI>)
        .Property("OnSelectDelegate", Getter<&T::OnSelectDelegate>, Setter<&T::OnSelectDelegate>)
        .Property("OnUpdateSelectedDelegate", Getter<&T::OnUpdateSelectedDelegate>, Setter<&T::OnUpdateSelectedDelegate>)
        .Property("OnDeselectDelegate", Getter<&T::OnDeselectDelegate>, Setter<&T::OnDeselectDelegate>)
        .Property("OnCancelDelegate", Getter<&T::OnCancelDelegate>, Setter<&T::OnCancelDelegate>)
        .Property("OnSubmitDelegate", Getter<&T::OnSubmitDelegate>, Setter<&T::OnSubmitDelegate>)
        .Method("OnEnable", Function<&SetTriggerOnEnable>)
        .Method("OnDisable", Function<&SetTriggerOnDisable>);
    WithComponentAccess(trigger);
  }
  {
    LuaClass<CustomNavigation> custom(L, "Game.CustomNavigation");
    // The four neighbours and the switch isNavigation are independent plain fields: setting a
    // neighbour does not turn isNavigation on, so a script that needs it on assigns it as well.
    custom.Property("isNavigation", Getter<&CustomNavigation::isNavigation>, Setter<&CustomNavigation::isNavigation>)
        .Property("up", Getter<&CustomNavigation::up>, Setter<&CustomNavigation::up>)
        .Property("down", Getter<&CustomNavigation::down>, Setter<&CustomNavigation::down>)
        .Property("left", Getter<&CustomNavigation::left>, Setter<&CustomNavigation::left>)
        .Property("right", Getter<&CustomNavigation::right>, Setter<&CustomNavigation::right>);
    WithComponentAccess(custom);
  }
}

}  // namespace Script
