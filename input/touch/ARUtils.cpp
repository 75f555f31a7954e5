/*
 * Answers questions about touch 0 from the current runtime's input. The queries keep no state
 * except IsTouchUI, which remembers its answer in a static flag between calls.
 */
#include "input/touch/ARUtils.h"

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace Game {

namespace {

const Engine::Input& In() { return Engine::Runtime::Current().input(); }

}  // namespace

std::int32_t ARUtils::GetTouchCount() { return In().TouchCount(); }

std::int32_t ARUtils::GetTouchPhase() {
  const Engine::Input& in = In();
  return in.TouchCount() > 0 ? static_cast<std::int32_t>(in.GetTouch(0).phase)
                             : static_cast<std::int32_t>(Engine::TouchPhase::Stationary);
}

Engine::Vector2 ARUtils::GetTouchPosition() {
  const Engine::Input& in = In();
  return in.TouchCount() > 0 ? in.GetTouch(0).position : Engine::Vector2{};
}

bool ARUtils::IsTouchUI() {
  const Engine::Input& in = In();
  if (in.TouchCount() > 0) {
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    // Tested on every call with a finger down, not only at the start, so a touch that slides onto
    // UI can set the flag too.
    if (system && system->IsPointerOverGameObject(in.GetTouch(0).fingerId) && system->currentSelectedGameObject()) {
      isTouchUI = true;
    }
  }
  std::int32_t phase = GetTouchPhase();
  // The flag is cleared only by a call made while the phase reads ended or canceled, so callers
  // have to poll every frame.
  if (isTouchUI && (phase == static_cast<std::int32_t>(Engine::TouchPhase::Ended) ||
                    phase == static_cast<std::int32_t>(Engine::TouchPhase::Canceled))) {
    isTouchUI = false;
  }
  return isTouchUI;
}

}  // namespace Game
