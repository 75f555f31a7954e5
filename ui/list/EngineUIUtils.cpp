/*
 * Turns a world point into the normalized scroll position that centres it, and answers canvas and
 * touch queries on the scene. The overloads for the two kinds of scroll view only look up the
 * content and viewport, then hand over to the one that does the arithmetic.
 * LocateScrollViewWithWorldPoint is the one function here that writes to a view. Nothing is kept
 * between calls.
 */
#include "ui/list/EngineUIUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "ui/list/RecyclerRect.h"

namespace Pax {

using Engine::UI::RectTransform;

EngineUIUtils::Vector2 EngineUIUtils::ComputeScrollViewWithWorldPoint(const RectTransform& content,
                                                                      const RectTransform& viewport,
                                                                      Engine::Vector3 worldPoint,
                                                                      const Engine::UI::UICamera* camera) {
  Vector2 screen = RectTransform::WorldToScreenPoint(camera, worldPoint);
  Vector2 local;
  if (!viewport.ScreenPointToLocalPoint(screen, camera, local)) return {0, 0};
  Vector2 d = local - viewport.GetRect().Center();
  Engine::Vector3 at = content.sceneObject().LocalPosition();
  // The local position the content would need for the point to sit at the viewport's centre. The
  // code reads x as 0 at the left end and negative when scrolled right, y as 0 at the top and
  // positive when scrolled down.
  Vector2 p = Vector2{at.x, at.y} - d;
  float hiddenX = content.Size().x - viewport.Size().x;
  float hiddenY = content.Size().y - viewport.Size().y;
  // With content 1000 wide in a viewport of 400, 600 is hidden, so p.x = -150 gives 0.25. A
  // positive p.x would pull the content past its left end and counts as 0. Nothing here caps the
  // result at 1.
  float x = hiddenX > 0 ? std::fabs(std::min(p.x, 0.0f)) / hiddenX : 0.0f;
  // Runs the other way from x: with 600 hidden, p.y = 150 gives 1 - 0.25 = 0.75.
  float y = hiddenY > 0 ? 1 - std::max(p.y, 0.0f) / hiddenY : 1.0f;
  return {Engine::UI::Finite(x), Engine::UI::Finite(y, 1)};
}

EngineUIUtils::Vector2 EngineUIUtils::ComputeScrollViewWithWorldPoint(const Engine::UI::ScrollRect& scrollRect,
                                                                      Engine::Vector3 worldPoint,
                                                                      const Engine::UI::UICamera* camera) {
  const RectTransform* content = scrollRect.content.Get();
  if (!content) return {0, 0};
  const RectTransform* view = scrollRect.viewport.Get();
  // A scroll view with no viewport set is measured by its own rectangle.
  if (!view) view = RectTransform::Of(scrollRect.sceneObject());
  if (!view) return {0, 0};
  return ComputeScrollViewWithWorldPoint(*content, *view, worldPoint, camera);
}

EngineUIUtils::Vector2 EngineUIUtils::ComputeScrollViewWithWorldPoint(const RecyclerRect& scrollRect,
                                                                      Engine::Vector3 worldPoint,
                                                                      const Engine::UI::UICamera* camera) {
  const RectTransform* content = scrollRect.content.Get();
  if (!content) return {0, 0};
  return ComputeScrollViewWithWorldPoint(*content, scrollRect.viewport(), worldPoint, camera);
}

void EngineUIUtils::LocateScrollViewWithWorldPoint(Engine::UI::ScrollRect& scrollRect, Engine::Vector3 worldPoint,
                                                   const Engine::UI::UICamera* camera) {
  scrollRect.SetNormalizedPosition(ComputeScrollViewWithWorldPoint(scrollRect, worldPoint, camera));
}

Engine::UI::Canvas* EngineUIUtils::GetObjectCanvas(const Engine::SceneObject& object) {
  // The walk starts at the object itself, so its own canvas wins over an ancestor's.
  for (const Engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Engine::UI::Canvas>()) return canvas;
  }
  return nullptr;
}

bool EngineUIUtils::IsTouchUI() {
  if (!Engine::Runtime::Exists()) return false;
  const Engine::Input& input = Engine::Runtime::Current().input();
  if (input.TouchCount() == 0) return false;
  Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
  if (!system) return false;
  return system->IsPointerOverGameObject(input.GetTouch(0).fingerId) && system->currentSelectedGameObject() != nullptr;
}

}  // namespace Pax
