#pragma once
// Scroll and canvas helpers for the scripts and the focus navigation.
//
// ComputeScrollViewWithWorldPoint answers the normalized position (x 0 at the left, y 1 at the
// top, as the engine's scroll view has it) that brings a world point to the middle of a scroll
// view; (0, 0) when the point cannot be taken into the viewport's space. On an axis where the
// content fits the viewport there is nothing to scroll: x is 0 and y is 1 there.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UICamera.h"

namespace Pax {

class RecyclerRect;

class EngineUIUtils {
 public:
  using Vector2 = Engine::UI::Vector2;

  static Vector2 ComputeScrollViewWithWorldPoint(const Engine::UI::RectTransform& content,
                                                 const Engine::UI::RectTransform& viewport, Engine::Vector3 worldPoint,
                                                 const Engine::UI::UICamera* camera);
  // Null without a content.
  static Vector2 ComputeScrollViewWithWorldPoint(const Engine::UI::ScrollRect& scrollRect, Engine::Vector3 worldPoint,
                                                 const Engine::UI::UICamera* camera);
  static Vector2 ComputeScrollViewWithWorldPoint(const RecyclerRect& scrollRect, Engine::Vector3 worldPoint,
                                                 const Engine::UI::UICamera* camera);
  // Writes the computed pair into the scroll view's normalized positions.
  static void LocateScrollViewWithWorldPoint(Engine::UI::ScrollRect& scrollRect, Engine::Vector3 worldPoint,
                                             const Engine::UI::UICamera* camera);

  // The first canvas on the object or one of its ancestors (enabled or not), or null.
  static Engine::UI::Canvas* GetObjectCanvas(const Engine::SceneObject& object);
  static Engine::UI::Canvas* GetParentCanvas(const Engine::SceneObject& object) { return GetObjectCanvas(object); }

  // Whether the first touch is over a UI object and the event system has a selected object.
  static bool IsTouchUI();
};

}  // namespace Pax
