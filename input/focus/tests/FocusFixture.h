#pragma once
// A scene for the focus tests: a canvas on a 1280x720 screen, the "EventSystem" object with the
// event system, the keyboard UI input module and the focus manager; items made as buttons, keys
// tapped through the real keyboard module on the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/InputHooks.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "input/ui/KeyBoardInputModule.h"

namespace FocusTests {

using Engine::KeyCode;
using Engine::SceneObject;
using Game::JoystickControlUI;
using Game::JoystickControlUIManager;
using namespace Engine::UI;

class FocusTest : public EngineTests::EngineTest {
 protected:
  FocusTest() {
    runtime_.screen().SetResolution(1280, 720, false);
    runtime_.application().SetPlatform(Engine::Platform::Linux);
    canvas_ = &runtime_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    eventObject_ = &runtime_.CreateObject("EventSystem");
    events_ = &eventObject_->AddComponent<EventSystem>();
    keyboard_ = &eventObject_->AddComponent<Game::KeyBoardInputModule>();
    manager_ = &eventObject_->AddComponent<JoystickControlUIManager>();
    JoystickControlUI::IsKeyMove = false;
    JoystickControlUI::isEnableSelectUI = false;
    JoystickControlUI::selectUIList.clear();
    JoystickControlUI::curSelectUI = JoystickControlUI::curGo = nullptr;
  }
  ~FocusTest() override { Game::InputHooks::PostEvent = nullptr; }

  SceneObject& Ui(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size = {90, 90}) {
    SceneObject& o = runtime_.CreateObject(name);
    RectTransform& rt = RectOf(o);
    rt.SetParent(parent ? parent : canvas_, false);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return o;
  }
  Button& Btn(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size = {90, 90}) {
    SceneObject& o = Ui(name, parent, at, size);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  // Frames until the rebuild countdowns (12 fixed steps) and a highlight request (3 late frames) are
  // surely through.
  void Settle() { Frame(20); }
  void Tap(KeyCode key) {
    runtime_.input().Injector().Press(key);
    Frame();
    runtime_.input().Injector().Release(key);
    Frame(6);
  }
  std::string Selected() const {
    SceneObject* s = events_->currentSelectedGameObject();
    return s ? s->Name() : "-";
  }
  static std::string NameOf(const Engine::Handle<Selectable>& s) { return s ? s->Name() : "-"; }
  // "up down left right" of an item's navigation record, "none" for mode none.
  static std::string Links(const Selectable& s) {
    const Navigation& n = s.navigation;
    if (n.mode == Navigation::Mode::None) return "none";
    return NameOf(n.selectOnUp) + " " + NameOf(n.selectOnDown) + " " + NameOf(n.selectOnLeft) + " " +
           NameOf(n.selectOnRight);
  }

  SceneObject* canvas_ = nullptr;
  SceneObject* eventObject_ = nullptr;
  EventSystem* events_ = nullptr;
  Game::KeyBoardInputModule* keyboard_ = nullptr;
  JoystickControlUIManager* manager_ = nullptr;
};

}  // namespace FocusTests
