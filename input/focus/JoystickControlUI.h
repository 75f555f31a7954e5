#pragma once
// A focus window: the focusable items of a UI window, their neighbours for key and gamepad
// navigation, the remembered selection and its history, the highlight around the selected item,
// and scrolling a selected item into view.
//
// Items are gathered from the window's tree at creation; a scroll view among them becomes an inner
// window that gathers its own content. Changes only reset two countdowns; the navigation is
// rebuilt 12 fixed steps after the last change, once. Every reference to a scene object is a weak
// handle: a destroyed item stays in the cache until the next rebuild and reads as null meanwhile.
// Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "input/focus/CacheData.h"
#include "input/ui/InputModuleBase.h"

namespace Engine {
class Animator;
}

namespace Engine::UI {
class ScrollRect;
class UICamera;
}  // namespace Engine::UI

namespace Pax {
class RecyclerRect;
class LoopPageView;
class KPageView;
class KScrollViewLocate;
class ScrollIndexCallback;
}  // namespace Pax

namespace Game {

class JoystickControlUI;

// Brings a selected item of a scrolling window into view.
class ScrollViewLocate {
 public:
  Engine::Handle<Engine::UI::UICamera> UICamera;
  Engine::Handle<Engine::UI::ScrollRect> scrollRect;
  Engine::Handle<Pax::RecyclerRect> lpscrollRect;
  Engine::Handle<Pax::LoopPageView> lpPageView;
  Engine::Handle<Pax::KPageView> kPageView;
  Engine::Handle<Pax::KScrollViewLocate> scrollViewLocate;

  void Init(Engine::SceneObject& window);
  void LocateTo(Engine::SceneObject* go);
  Engine::UI::RectTransform* scrollViewport() const;
  bool horizontal() const;
  bool vertical() const;
  static Pax::ScrollIndexCallback* GetScrollIndexCallback(Engine::SceneObject& go);
};

class JoystickControlUI : public Engine::Component {
 public:
  static constexpr std::size_t kStackLimit = 10;
  static constexpr int kRebuildSteps = 10;  // a countdown fires on the step after it passed this

  // The item cache in the order items were added.
  struct Entry {
    Engine::Handle<Engine::SceneObject> key;
    CacheData data;
  };
  std::vector<Entry> dic;
  std::vector<Engine::Handle<Engine::SceneObject>> firstSelectable;
  std::vector<CacheData> firstSelectableCD;
  struct Inside {
    Engine::Handle<Engine::SceneObject> key;
    Engine::Handle<JoystickControlUI> window;
  };
  std::vector<Inside> insideControllUI;
  Engine::Handle<Engine::SceneObject> parentWindow;
  Engine::Handle<JoystickControlUI> parent;
  Engine::Handle<Engine::SceneObject> lastSelectObject;
  bool selectUIMask = true;
  Engine::Handle<Engine::SceneObject> selectUI;
  std::vector<Engine::Handle<Engine::SceneObject>> selectStack;
  ScrollViewLocate locate;
  std::vector<Engine::Handle<JoystickControlUI>> joystickControlUIStack;
  bool isPlayAnimation = false;
  std::int32_t upTime = -1;
  std::int32_t computeSelectableCountTime = -1;
  std::int32_t oldCount = 0;
  Engine::Handle<Engine::UI::RectTransform> selectUIPosRt;
  Engine::Handle<Engine::SceneObject> selectGo;
  std::int32_t selectableActiveCount = 0;

  // Key or gamepad navigation in progress: set by a move, cleared by a pointer press.
  static inline bool IsKeyMove = false;

  JoystickControlUI() = default;
  JoystickControlUI(const JoystickControlUI&) = delete;

  // ---- items and state ----
  Engine::SceneObject* currentSelectObject();
  void SetCurrentSelectObject(Engine::SceneObject* go);
  Engine::SceneObject* LastSelectObject();
  void PushSelectStack(JoystickControlUI* ui);
  JoystickControlUI* LastJoystickControlUI(bool isRemove);
  bool IsTopWindow(JoystickControlUI* jc);
  void InitParentWindow();
  void SelectableEnable(Engine::SceneObject& item);
  void SelectableDisable() { ResetCountdowns(); }
  void CollectionDirty() { ResetCountdowns(); }
  void ResetCountdowns() { upTime = computeSelectableCountTime = 0; }
  bool AddSelectable(Engine::SceneObject& t);
  void InitSelectable(Engine::SceneObject& t);
  bool ComputeSelectableCount();
  bool firstEnableWindow();
  void SetFirstEnableWindow(bool value);
  const CacheData* Find(const Engine::SceneObject& item) const;
  JoystickControlUI* Inner(const Engine::SceneObject& key) const;

  // ---- neighbours ----
  void Refresh();

  // ---- moves, presses and selection ----
  void MoveEvent(InputState state, MoveDirection dir, Engine::SceneObject* lastSelectGo);
  void MouseDownEvent(InputState state, Engine::SceneObject* go);
  void MouseDown();
  void SetSelectedObject(bool select);
  Engine::SceneObject* GetScrollRectCenterGo();
  JoystickControlUI* GetJoystickControllUI(Engine::SceneObject* go);
  Engine::UI::BaseEventData GetBaseEventData();
  void OnSelectDelegate(Engine::SceneObject* go);
  void OnSubmitDelegate(Engine::SceneObject* go);

  // ---- highlight ----
  static void EnableSelectUI(bool enable, Engine::SceneObject* go);
  void YieldEnableSelectUI(bool enable, Engine::SceneObject* go);
  void UpdateSelectUIPos();
  // Waits a frame, then until the animator's layer-0 state has played once (its normalised time
  // reached 1; a looping state, which wraps, after one clip length), then calls `done`.
  Engine::Routine YieldAniFinish(Engine::Handle<Engine::Animator> animator, std::function<void()> done);
  static inline std::vector<Engine::Handle<Engine::SceneObject>> selectUIList;
  static inline Engine::Handle<Engine::SceneObject> curSelectUI, curGo, temp_go;
  static inline bool curSelectUIEnable = false, isEnableSelectUI = false, temp_enable = false;
  static inline std::int32_t frame = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFixedStep() override;
  void OnLateFrame() override;

 private:
  void Push(Engine::SceneObject* go);
  void Pop();
  void EndMove(MoveDirection dir, Engine::SceneObject* lastSelectGo);
  bool Owns(Engine::SceneObject& go) const;
  bool Usable() const;
  Engine::UI::EventSystem* Events() const;
  void MakeHighlightCopy();

  Engine::Handle<Engine::SceneObject> m_currentSelectObject;
  bool firstEnableWindow_ = false;
};

}  // namespace Game
