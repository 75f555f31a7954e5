#pragma once
// An event member of a component that a copy of the component does not share: a copied control
// (Runtime::Instantiate) starts with no handlers, as runtime listeners are not part of a template.
#include "engine/Event.h"

namespace Engine::UI {

template <class... Args>
class UnsharedEvent : public Event<Args...> {
 public:
  UnsharedEvent() = default;
  UnsharedEvent(const UnsharedEvent&) : Event<Args...>() {}
  UnsharedEvent& operator=(const UnsharedEvent&) { return *this; }
};

}  // namespace Engine::UI
