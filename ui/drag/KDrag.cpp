/*
 * Runs an item's drag from press to drop. A press picks the item up at once, or after PickupWait
 * or a move in its direction, and BeginDrag then makes or reuses the icon that MoveIcon keeps
 * under the finger. isClickDrag marks a picked-up item and decides whether OnDrag moves the icon
 * or hands the movement on. Pointer up puts the icon away but leaves isClickDrag set, because
 * OnDrop on the target reads it from the source; an accepted drop or OnEndDrag clears it.
 */
#include "ui/drag/KDrag.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Tween.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;

// IEventSystemHandler is a virtual base, so the copy has to name it here. The icon, canvas and
// group handles stay empty, and a copy finds or makes its own.
KDrag::KDrag(const KDrag& other)
    : Engine::UI::IEventSystemHandler(other),
      Component(other),
      strData(other.strData),
      isNewDrag(other.isNewDrag),
      isCanDrag(other.isCanDrag),
      isCanBeDrop(other.isCanBeDrop),
      isExchangePos(other.isExchangePos),
      matching(other.matching),
      scale(other.scale),
      dragingAlpha(other.dragingAlpha),
      directionType(other.directionType),
      triggerDragDuration(other.triggerDragDuration),
      curTriggerDragDuration(other.curTriggerDragDuration) {}

void KDrag::OnStart() { FindParts(); }

void KDrag::OnDestroy() { RemoveAllListeners(); }

// Fills just the handles that are empty, so parts assigned beforehand are kept. BeginDrag calls it
// again, for parts that have gone since OnStart.
void KDrag::FindParts() {
  if (!canvasTrans.Get()) {
    for (SceneObject* o = sceneObject().Parent(); o; o = o->Parent()) {
      if (auto* c = o->GetComponent<Engine::UI::Canvas>()) {
        canvasTrans = *c;
        break;
      }
    }
  }
  if (!dragParent.Get() && canvasTrans.Get()) {
    SceneObject& canvas = canvasTrans->sceneObject();
    SceneObject* layer = nullptr;
    for (int i = 0; i < canvas.ChildCount() && !layer; ++i) {
      if (canvas.Child(i).Name() == "DragParent") layer = &canvas.Child(i);
    }
    if (!layer) {
      layer = &runtime().CreateObject("DragParent");
      Engine::UI::RectOf(*layer).SetParent(&canvas, false);
      layer->SetLocalPosition({});
      layer->SetLocalScale(Engine::Vector3::One());
    }
    dragParent = *layer;
  }
  if (!canvasGroup.Get()) {
    if (auto* g = sceneObject().GetComponent<Engine::UI::CanvasGroup>()) canvasGroup = *g;
  }
}

// The first object under the pointer, other than the one it is over and this item's own tree,
// gets the same event (its own handlers of the kind only).
template <class Handler, class Param>
void KDrag::PassEvent(PointerEventData& data, void (Handler::*call)(Param&)) {
  // A handler reached below may pass the event back here; the flag stops that loop. Catching the
  // exception lets the reset at the end run, without which this item would pass nothing on again.
  if (passing_) return;
  passing_ = true;
  try {
    Engine::UI::EventSystem* system = data.eventSystem ? data.eventSystem : Engine::UI::EventSystem::current();
    if (system) {
      system->RaycastAll(data, hits_);
      SceneObject* current = data.pointerCurrentRaycast.gameObject.Get();
      for (const auto& hit : hits_) {
        SceneObject* o = hit.gameObject.Get();
        if (!o || o == current || o->IsChildOf(sceneObject())) continue;
        Engine::UI::ExecuteEvents::Execute(o, data, call);
        break;
      }
    }
  } catch (const std::exception& e) {
    Engine::Log::Error("Exception Occurred :" + std::string(e.what()) + "," + "");
  }
  passing_ = false;
}

void KDrag::OnPointerDown(PointerEventData& data) {
  PassEvent(data, &Engine::UI::IPointerDownHandler::OnPointerDown);
  vecStart = {data.position.x, data.position.y, 0};
  if (!isCanDrag) return;
  if (directionType == KDragDirectionType::All) {
    isClickDrag = true;
    BeginDrag(data);
    return;
  }
  StopPickupWait();
  // Copied because the wait can end in a later frame, when the caller's event data may be gone or
  // changed.
  pressData_ = data;
  ++pickups_;
  Engine::RoutineHandle h = StartRoutine(PickupWait(pickups_));
  // With a duration of 0, PickupWait runs to its end inside StartRoutine and sets waiting_ back to
  // 0, so the handle of a finished routine is not stored.
  if (waiting_ == pickups_) pickupRoutine = h;  // not when it picked up at once
}

Engine::Routine KDrag::PickupWait(std::uint64_t pickup) {
  waiting_ = pickup;
  if (triggerDragDuration > 0) {
    if (!wait || triggerDragDuration != curTriggerDragDuration) {
      curTriggerDragDuration = triggerDragDuration;
      wait.emplace(triggerDragDuration);
    }
    co_await *wait;
  }
  waiting_ = 0;
  pickupRoutine.reset();
  // A finger drag that has already begun is being passed on, so the item is not picked up in the
  // middle of it.
  if (isDrag) co_return;
  isClickDrag = true;
  BeginDrag(pressData_);
}

void KDrag::StopPickupWait() {
  if (pickupRoutine) {
    Engine::RoutineHandle h = *pickupRoutine;
    pickupRoutine.reset();
    StopRoutine(h);
  }
}

void KDrag::BeginDrag(PointerEventData& data) {
  FindParts();
  RectTransform* own = RectTransform::Of(sceneObject());
  if (!drag_icon.Get() && dragParent.Get()) {
    const SceneObject& original = dragingObject.Get() ? *dragingObject.Get() : sceneObject();
    SceneObject& icon = runtime().Instantiate(original);
    // The icon may be a clone of this item, and its KDrag must not act as a second item.
    if (auto* copy = icon.GetComponent<KDrag>()) copy->SetEnabled(false);
    RectTransform* iconRect = RectTransform::Of(icon);
    if (!iconRect) iconRect = &icon.AddComponent<RectTransform>();
    iconRect->SetParent(dragParent.Get(), false);
    if (own) {
      iconRect->SetSizeWithCurrentAnchors(0, own->Size().x);
      iconRect->SetSizeWithCurrentAnchors(1, own->Size().y);
    }
    drag_icon_rect = *iconRect;
    auto* group = icon.GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = &icon.AddComponent<Engine::UI::CanvasGroup>();
    // Otherwise the icon under the finger would take the raycasts meant for the drop target.
    group->blocksRaycasts = false;
    drag_icon = icon;
  }
  if (!drag_icon.Get()) return;
  SceneObject& icon = *drag_icon.Get();
  onDragStart.Raise(&icon);
  if (!drag_icon.Get()) return;  // a listener may destroy it
  dragParent->SetAsLastSibling();
  icon.SetActive(true);
  Engine::Vector3 s = sceneObject().LocalScale();
  // A reused icon still has the size of its last drag: it restarts at the item's scale, loses its
  // old tween and, with the default scale, grows from 1 to 1.2.
  icon.SetLocalScale(s);
  Engine::UI::Tweens::Kill(icon);
  Engine::UI::Tweens::Scale(icon, s * scale, 0.2f)->SetEase(Engine::UI::Ease::OutBack);
  MoveIcon(data);
  if (auto* g = canvasGroup.Get()) g->alpha = dragingAlpha;
}

void KDrag::MoveIcon(const PointerEventData& data) {
  RectTransform* r = drag_icon_rect.Get();
  if (!r) return;
  Engine::Vector3 world;
  if (r->ScreenPointToWorldPoint(data.position, data.pressEventCamera, world)) r->sceneObject().SetPosition(world);
}

void KDrag::OnBeginDrag(PointerEventData& data) {
  PassEvent(data, &Engine::UI::IBeginDragHandler::OnBeginDrag);
  isDrag = true;
  if (isClickDrag) return;
  float dx = std::fabs(vecStart.x - data.position.x), dy = std::fabs(vecStart.y - data.position.y);
  // Moving from (0, 0) to (30, 5) counts as horizontal, as 30 > 5. Equal distances such as (10,
  // 10) fit neither direction, and no pick-up follows.
  if ((directionType == KDragDirectionType::Vertical && dx < dy) ||
      (directionType == KDragDirectionType::Horizontal && dx > dy)) {
    isClickDrag = true;
    if (isCanDrag) BeginDrag(data);
  }
  StopPickupWait();
}

void KDrag::OnDrag(PointerEventData& data) {
  if (isClickDrag && isCanDrag) {
    MoveIcon(data);
    return;
  }
  isDrag = true;
  PassEvent(data, &Engine::UI::IDragHandler::OnDrag);
  StopPickupWait();
}

// A drag without a taker runs this from OnPointerUp and again from OnEndDrag; the second pass
// finds the icon already hidden or gone, so repeating it does no harm.
void KDrag::FinishIconDrag() {
  if (auto* g = canvasGroup.Get()) g->alpha = 1;
  if (SceneObject* icon = drag_icon.Get()) {
    if (isNewDrag) {
      runtime().Destroy(*icon);
      drag_icon = nullptr;
      drag_icon_rect = nullptr;
    } else {
      icon->SetActive(false);
    }
  }
}

void KDrag::OnEndDrag(PointerEventData& data) {
  PassEvent(data, &Engine::UI::IEndDragHandler::OnEndDrag);
  isDrag = false;
  if (isClickDrag && isCanDrag) FinishIconDrag();
  // The drop (delivered before this) has had its chance: a drag without a taker ends here.
  isClickDrag = false;
}

void KDrag::OnPointerUp(PointerEventData& data) {
  PassEvent(data, &Engine::UI::IPointerUpHandler::OnPointerUp);
  onPointUp.Raise(&sceneObject());
  if (!isCanDrag) return;
  StopPickupWait();
  if (isClickDrag) FinishIconDrag();
}

void KDrag::OnDrop(PointerEventData& data) {
  PassEvent(data, &Engine::UI::IDropHandler::OnDrop);
  StopPickupWait();
  if (!isCanBeDrop) return;
  SceneObject* sourceObject = data.pointerDrag.Get();
  if (!sourceObject || sourceObject == &sceneObject()) return;
  KDrag* source = sourceObject->GetComponent<KDrag>();
  // isClickDrag turns away a source whose drag merely scrolled a list. Keys are compared as they
  // are, so two empty ones match.
  if (!source || !source->isCanDrag || !source->isClickDrag || source->matching != matching) return;
  if (isExchangePos) {
    Engine::Vector3 mine = sceneObject().LocalPosition();
    sceneObject().SetLocalPosition(sourceObject->LocalPosition());
    sourceObject->SetLocalPosition(mine);
    // Read before the first move, which shifts the neighbours: a target at 1 taking the source's 0
    // pushes the source to 1.
    int targetIndex = sceneObject().SiblingIndex();
    sceneObject().SetSiblingIndex(sourceObject->SiblingIndex());
    sourceObject->SetSiblingIndex(targetIndex);
  }
  // Listeners may destroy the source object; source is dereferenced below only while this handle
  // still finds it.
  Engine::Handle<SceneObject> keepSource(*sourceObject);
  onExchange.Raise(&sceneObject(), sourceObject);
  onDragEnd.Raise(sourceObject);
  if (keepSource.Get()) source->onDragEnd.Raise(&sceneObject());
  // With this cleared, the OnEndDrag that follows skips FinishIconDrag, which pointer up has
  // already run.
  if (keepSource.Get()) source->isClickDrag = false;
  isClickDrag = false;
}

KDragGroup::KDragGroup(std::string key) : matching(std::move(key)) {}

// Goes over the children present at creation and overwrites a key already set on a child's item.
// The CanvasGroup is what a drag dims.
void KDragGroup::OnCreate() {
  SceneObject& o = sceneObject();
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject& child = o.Child(i);
    KDrag* drag = child.GetComponent<KDrag>();
    if (!drag) drag = &child.AddComponent<KDrag>();
    if (!child.GetComponent<Engine::UI::CanvasGroup>()) child.AddComponent<Engine::UI::CanvasGroup>();
    drag->matching = matching;
  }
}

}  // namespace Pax
