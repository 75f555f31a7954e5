#pragma once
// Forwards eight pointer events of the UI event system on its object to delegate fields: click,
// drag, end of drag, pointer down, up, enter, exit and update-selected. A field without handlers
// drops its event. Other event kinds are not taken (they go on up the hierarchy).
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "input/touch/UIDelegate.h"

namespace Game {

class EventTriggrListener : public Engine::Component,
                            public Engine::UI::IPointerClickHandler,
                            public Engine::UI::IDragHandler,
                            public Engine::UI::IEndDragHandler,
                            public Engine::UI::IPointerDownHandler,
                            public Engine::UI::IPointerUpHandler,
                            public Engine::UI::IPointerEnterHandler,
                            public Engine::UI::IPointerExitHandler,
                            public Engine::UI::IUpdateSelectedHandler {
 public:
  using UIDelegate = Game::UIDelegate<Engine::SceneObject&>;
  using UIVectorDelegate = Game::UIDelegate<Engine::SceneObject&, Engine::UI::PointerEventData&>;

  UIDelegate OnClickDelegate, OnPointUpDelegate, OnPoinitEnterDelegate, OnPoinitExitDelegate, OnUpdateSelectDelegate,
      OnDragEndDelegate;
  UIVectorDelegate OnDragDelegate, OnPointDownDelegate;

  EventTriggrListener() = default;
  // A copy starts without handlers: they belong to whoever added them at run time.
  EventTriggrListener(const EventTriggrListener& other) : Component(other) {}

  // The listener of an object, added when it has none; null (with the error "Event Trigger
  // listener is NULL") for no object.
  static EventTriggrListener* GetEventTriggerListener(Engine::SceneObject* go);

  void OnPointerClick(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void OnPointerEnter(Engine::UI::PointerEventData& data) override;
  void OnPointerExit(Engine::UI::PointerEventData& data) override;
  void OnUpdateSelected(Engine::UI::BaseEventData& data) override;
};

}  // namespace Game
