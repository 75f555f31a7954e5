#pragma once
// A runtime on the manual clock with a 1280x720 screen, an overlay canvas, an event system whose
// standard module reads injected pointers, and the fixed-advance font as the default.
#include <memory>
#include <string>

#include "engine/tests/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RectTransform.h"

namespace UITests {

using namespace Engine::UI;

class UITest : public EngineTests::EngineTest {
 protected:
  UITest() {
    Font::SetDefault(std::make_shared<FixedAdvanceFont>());
    runtime_.screen().SetResolution(1280, 720, false);
    canvasObject_ = &runtime_.CreateObject("Canvas");
    canvas_ = &canvasObject_->AddComponent<Canvas>();
    Engine::SceneObject& es = runtime_.CreateObject("EventSystem");
    events_ = &es.AddComponent<EventSystem>();
    module_ = &es.AddComponent<StandaloneInputModule>();
    module_->SetPointerSource(&pointers_);
  }
  ~UITest() override { Font::SetDefault(nullptr); }

  // A child UI object with its rect: anchored at the parent's centre unless told otherwise.
  Engine::SceneObject& Ui(const std::string& name, Engine::SceneObject* parent, Vector2 position = {},
                          Vector2 size = {100, 100}) {
    Engine::SceneObject& o = runtime_.CreateObject(name);
    RectTransform& rt = RectOf(o);
    rt.SetParent(parent ? parent : canvasObject_, false);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
  }
  template <class G = Image>
  G& Target(const std::string& name, Engine::SceneObject* parent, Vector2 position = {}, Vector2 size = {100, 100}) {
    return Ui(name, parent, position, size).AddComponent<G>();
  }

  // Canvas centre is (640, 360) on the screen.
  static Vector2 Screen(Vector2 fromCentre) { return {640 + fromCentre.x, 360 + fromCentre.y}; }

  InjectedPointers pointers_;
  Engine::SceneObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
  EventSystem* events_ = nullptr;
  StandaloneInputModule* module_ = nullptr;
};

}  // namespace UITests
