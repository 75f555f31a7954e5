/*
 * Passes event-system callbacks on to delegates, together with the object the listener sits on.
 * Callers get the listener from GetEventTriggerListener and add their handlers to its fields. Only
 * drag and pointer down hand the event data on.
 */
#include "input/touch/EventTriggrListener.h"

#include "engine/Log.h"

namespace Game {

EventTriggrListener* EventTriggrListener::GetEventTriggerListener(Engine::SceneObject* go) {
  if (!go) {
    Engine::Log::Error("Event Trigger listener is NULL");
    return nullptr;
  }
  // Reusing the present listener lets several callers share one set of delegates on an object.
  if (auto* listener = go->GetComponent<EventTriggrListener>()) return listener;
  return &go->AddComponent<EventTriggrListener>();
}

void EventTriggrListener::OnPointerClick(Engine::UI::PointerEventData&) { OnClickDelegate(sceneObject()); }
void EventTriggrListener::OnDrag(Engine::UI::PointerEventData& data) { OnDragDelegate(sceneObject(), data); }
void EventTriggrListener::OnEndDrag(Engine::UI::PointerEventData&) { OnDragEndDelegate(sceneObject()); }
// The data goes on by reference, so handlers see the event system's own object and not a copy.
void EventTriggrListener::OnPointerDown(Engine::UI::PointerEventData& data) { OnPointDownDelegate(sceneObject(), data); }
void EventTriggrListener::OnPointerUp(Engine::UI::PointerEventData&) { OnPointUpDelegate(sceneObject()); }
void EventTriggrListener::OnPointerEnter(Engine::UI::PointerEventData&) { OnPoinitEnterDelegate(sceneObject()); }
void EventTriggrListener::OnPointerExit(Engine::UI::PointerEventData&) { OnPoinitExitDelegate(sceneObject()); }
void EventTriggrListener::OnUpdateSelected(Engine::UI::BaseEventData&) { OnUpdateSelectDelegate(sceneObject()); }

}  // namespace Game
