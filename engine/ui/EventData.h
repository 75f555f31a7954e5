#pragma once
// The data that UI events carry.
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {

class EventSystem;
class UICamera;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem;
  // A handler that takes the event for itself marks it used; who sent it may then stop.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

// One object under a pointer, from a raycast.
struct RaycastResult {
  Handle<SceneObject> gameObject;
  int sortingOrder = 0;    // the effective sort order of its canvas
  int depth = 0;           // its place in drawing order: higher is drawn later, in front
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool IsValid() const { return gameObject.Get() != nullptr; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  int pointerId = -1;  // the mouse is -1; touches are their finger ids
  InputButton button = InputButton::Left;
  Vector2 position, delta, pressPosition, scrollDelta;
  Handle<SceneObject> pointerEnter;     // the object the pointer is over
  Handle<SceneObject> pointerPress;     // the object that took the down (or would take a click)
  Handle<SceneObject> lastPress;        // the previous press's object, for counting clicks
  Handle<SceneObject> rawPointerPress;  // the object under the press, handler or not
  Handle<SceneObject> pointerDrag;      // the object that gets drag events
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  std::vector<Handle<SceneObject>> hovered;  // every object the pointer has entered
  const UICamera* enterEventCamera = nullptr;
  const UICamera* pressEventCamera = nullptr;
  bool eligibleForClick = false;
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press
  bool dragging = false;
  bool useDragThreshold = true;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace Engine::UI
