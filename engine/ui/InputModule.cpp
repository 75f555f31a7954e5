/*
 * Turns each frame's pointer samples into calls on the handlers of scene objects. Process reads
 * the samples, raycasts under each pointer, and then runs the press, followed by either the
 * release or hover, drag and scroll. The steps share one event data object per pointer, which
 * lasts between frames and carries the press and drag targets, the hovered chain and the click
 * count. Targets are held as handles and looked up again between steps, since a handler may
 * destroy objects.
 */
#include "engine/ui/InputModule.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputPointerSource.h"

namespace Engine::UI {

namespace {

const UICamera* CameraOf(const SceneObject* object) {
  Canvas* canvas = object ? Canvas::NearestCanvas(*object) : nullptr;
  return canvas ? canvas->EventCamera() : nullptr;
}

// Climbs from a and returns the first object that is also on b's chain, so the result is the
// innermost shared one and may be a or b itself. Moving from a panel to its own child gives the
// panel, which then gets no exit.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x; x = x->Parent()) {
    for (SceneObject* y = b; y; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

}  // namespace

EventSystem* BaseInputModule::eventSystem() const { return sceneObject().GetComponent<EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
  for (const auto& r : results) {
    if (r.IsValid()) return r;
  }
  return {};
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
  SceneObject* oldEnter = data.pointerEnter.Get();
  // Null to null does not return here: pointerEnter also reads null once its object is destroyed,
  // and the ancestors still listed in hovered must then get their exit.
  if (oldEnter == newEnter && newEnter) return;
  // Exit from the innermost object outwards, up to (not including) what old and new share.
  SceneObject* common = oldEnter && newEnter ? FindCommonRoot(oldEnter, newEnter) : nullptr;
  // With A holding B and D, and C inside B, a move from C to D sends exit to C and B, then enter
  // to D; A is shared and hears nothing.
  for (SceneObject* t = oldEnter; t && t != common; t = t->Parent()) {
    Handle<SceneObject> held = *t;
    ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
    std::erase(data.hovered, held);
    if (!held) break;  // destroyed by its handler: its parents are not known any more
  }
  if (!newEnter) {
    // Whatever is still hovered (moved out of the chain since it was entered) is left too.
    for (auto& h : data.hovered) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    data.pointerEnter = nullptr;
    return;
  }
  // Stored before the enter calls, so handlers already see the new object and its camera in the
  // data.
  data.pointerEnter = *newEnter;
  data.enterEventCamera = CameraOf(newEnter);
  for (SceneObject* t = newEnter; t && t != common; t = t->Parent()) {
    Handle<SceneObject> held = *t;
    ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.push_back(held);
    if (!held) break;
  }
}

// Each pointer's data has its own allocation, so a returned reference stays valid when the vector
// grows. It ends when Process drops the pointer.
PointerEventData& StandaloneInputModule::DataFor(int pointerId) {
  if (PointerEventData* d = GetPointerData(pointerId)) return *d;
  auto fresh = std::make_unique<PointerEventData>(eventSystem());
  fresh->pointerId = pointerId;
  fresh->hovered.reserve(16);
  pointers_.push_back(std::move(fresh));
  return *pointers_.back();
}

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) {
  for (auto& p : pointers_) {
    if (p->pointerId == pointerId) return p.get();
  }
  return nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
  for (const auto& p : pointers_) {
    if (p->pointerId == pointerId) return p->pointerEnter.Get() != nullptr;
  }
  return false;
}

// The selected object gets its update before the pointers are read, so a press in this frame
// cannot change who receives it.
void StandaloneInputModule::Process() {
  EventSystem* system = eventSystem();
  if (!system) return;
  if (SceneObject* selected = system->currentSelectedGameObject()) {
    BaseEventData data(system);
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
  // Made on the first frame that has no source set, then kept; a source set later takes precedence
  // over it.
  if (!source_ && !engineInput_) engineInput_ = std::make_unique<InputPointerSource>(runtime().input());
  (source_ ? source_ : engineInput_.get())->Read(samples_);
  for (const PointerSample& sample : samples_) {
    PointerEventData& data = DataFor(sample.id);
    data.eventSystem = system;
    data.Reset();
    // A press has no earlier position to measure from: a new touch would otherwise report a jump
    // from wherever its data started.
    data.delta = sample.pressed ? Vector2{} : sample.position - data.position;
    data.position = sample.position;
    data.scrollDelta = sample.scrollDelta;
    data.button = InputButton::Left;
    system->RaycastAll(data, hits_);
    data.pointerCurrentRaycast = FindFirstRaycast(hits_);
    hits_.clear();

    if (sample.pressed) PressPointer(data, true);  // a touch enters where it lands
    if (sample.released) {
      ProcessRelease(data, sample);
      continue;
    }
    // Moving: enter and exit; then the drag.
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    if (sample.held) DragPointer(data);
    if (data.IsScrolling()) {
      SceneObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
      ExecuteEvents::Execute(target, data, &IScrollHandler::OnScroll);
    }
  }
  // A released touch is gone: forget its data.
  std::erase_if(pointers_, [&](const std::unique_ptr<PointerEventData>& p) {
    // Data stays only while this frame has a sample of its id that is not a released touch. A
    // released mouse therefore keeps its data, and with it the last press and time that click
    // counting needs, while a pointer without a sample loses them.
    return std::none_of(samples_.begin(), samples_.end(), [&](const PointerSample& s) {
      return s.id == p->pointerId && !(s.released && s.isTouch);
    });
  });
}

// Only clears the selection; selecting the new object is left to handlers. PressPointer calls it
// before the down event, so a selection made by a down handler is not undone.
void BaseInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
  EventSystem* system = eventSystem();
  if (!system) return;
  SceneObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (selectable != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &data);
}

void BaseInputModule::PressPointer(PointerEventData& data, bool enter) {
  SceneObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  // Reset on each press and before the potential-drag call below, so a drag handler can switch the
  // threshold off for this one drag.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  DeselectIfSelectionChanged(currentOverGo, data);
  if (enter && data.pointerEnter.Get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);
  SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not down still becomes the press target, without which
  // ReleasePointer could not click it.
  if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  double now = runtime().time().UnscaledTimeSinceStart();
  // The time runs from press to press, and lastPress is written on release. Presses of one target
  // at 1.0, 1.2 and 1.4 seconds count 1, 2, 3; a next one at 1.9 starts again at 1.
  if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < kClickInterval) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = newPressed ? Handle<SceneObject>(*newPressed) : Handle<SceneObject>();
  data.rawPointerPress = currentOverGo ? Handle<SceneObject>(*currentOverGo) : Handle<SceneObject>();
  data.pressEventCamera = CameraOf(currentOverGo);
  SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
  data.pointerDrag = drag ? Handle<SceneObject>(*drag) : Handle<SceneObject>();
  if (drag) ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void BaseInputModule::ReleasePointer(PointerEventData& data, SceneObject* currentOverGo, bool dropOnlyWithoutClick) {
  ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  // The press target must itself be the click handler under the release. If a child took the down
  // and only its parent handles clicks, the two differ and no click is sent.
  bool clicked = data.pointerPress.Get() && data.pointerPress.Get() == clickHandler && data.eligibleForClick;
  if (clicked) ExecuteEvents::Execute(clickHandler, data, &IPointerClickHandler::OnPointerClick);
  if (data.pointerDrag.Get() && data.dragging && !(clicked && dropOnlyWithoutClick)) {
    ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IDropHandler::OnDrop);
  }
  data.eligibleForClick = false;
  // Must come before pointerPress is cleared, as the next press compares its target with this.
  data.lastPress = data.pointerPress;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.pointerDrag.Get() && data.dragging) {
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
  }
  // Cleared last, so the drop and end-drag handlers still see the data as dragging.
  data.dragging = false;
  data.pointerDrag = nullptr;
}

void StandaloneInputModule::ProcessRelease(PointerEventData& data, const PointerSample& sample) {
  // A release may come with movement: drag to where the pointer let go first.
  if (!sample.pressed) DragPointer(data);
  // Looked up after the drag step, whose handlers may have destroyed the object. Enter and exit
  // follow the release, so up and click arrive before any exit it causes.
  SceneObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
  ReleasePointer(data, currentOverGo, false);
  if (sample.isTouch) {
    HandlePointerExitAndEnter(data, nullptr);  // a lifted finger is over nothing
  } else if (data.pointerEnter.Get() != currentOverGo) {
    HandlePointerExitAndEnter(data, currentOverGo);
  }
}

void BaseInputModule::DragPointer(PointerEventData& data) {
  SceneObject* drag = data.pointerDrag.Get();
  if (!drag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(eventSystem() ? eventSystem()->pixelDragThreshold : 10);
    // Squared lengths spare a root, and the distance must exceed the threshold: with 10, an offset
    // of (6, 8) gives 100 and waits, while (6, 9) gives 117 and starts the drag.
    bool far = (data.pressPosition - data.position).SqrMagnitude() > threshold * threshold;
    if (data.useDragThreshold && !far) return;
    ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // Dragging a list by a button inside it takes the press away from the button: it gets its up
  // now, and with pointerPress null the release finds nothing to click. An object that is both
  // press and drag target keeps its press.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read again because the begin-drag and up handlers may have destroyed the target.
  if (SceneObject* target = data.pointerDrag.Get()) ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag);
}

}  // namespace Engine::UI
