#pragma once
// Sending a UI event to an object, or to the first object up its parents that handles the kind.
//
//   ExecuteEvents::Execute(object, data, &IPointerDownHandler::OnPointerDown);
//   SceneObject* taker = ExecuteEvents::ExecuteHierarchy(object, data, &IDragHandler::OnDrag);
//
// Every enabled component of the object that derives from the handler class gets the event, in
// component order. A handler may destroy objects: the handlers are held by weak handles while the
// event goes round. An exception from a handler is logged and the others still get the event.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace Engine::UI::ExecuteEvents {

template <class Handler>
bool Handles(const Component& c) {
  return c.IsActiveAndEnabled() && dynamic_cast<const Handler*>(&c) != nullptr;
}

template <class Handler>
bool CanHandle(const SceneObject& object) {
  bool found = false;
  object.ForEachComponent([&](const Component& c) { found = found || Handles<Handler>(c); });
  return found;
}

// The object itself or its nearest ancestor that handles the kind, or null.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent()) {
    if (CanHandle<Handler>(*o)) return o;
  }
  return nullptr;
}

template <class Handler, class Param, class Data>
bool Execute(SceneObject* target, Data& data, void (Handler::*call)(Param&)) {
  if (!target) return false;
  constexpr std::size_t kInline = 8;
  std::array<Handle<Component>, kInline> inlineTakers;
  std::vector<Handle<Component>> moreTakers;
  std::size_t count = 0;
  target->ForEachComponent([&](Component& c) {
    if (!Handles<Handler>(c)) return;
    if (count < kInline) {
      inlineTakers[count] = c;
    } else {
      moreTakers.emplace_back(c);
    }
    ++count;
  });
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = i < kInline ? inlineTakers[i].Get() : moreTakers[i - kInline].Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    try {
      (dynamic_cast<Handler*>(c)->*call)(data);
    } catch (const std::exception& e) {
      Log::Exception(std::string("UI event handler: ") + e.what());
    }
  }
  return count > 0;
}

template <class Handler, class Param, class Data>
SceneObject* ExecuteHierarchy(SceneObject* root, Data& data, void (Handler::*call)(Param&)) {
  SceneObject* target = GetEventHandler<Handler>(root);
  if (target) Execute(target, data, call);
  return target;
}

}  // namespace Engine::UI::ExecuteEvents
