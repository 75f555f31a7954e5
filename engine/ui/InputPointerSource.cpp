/*
 * Translates the engine's touches, or failing those its mouse, into one list of pointer samples,
 * rebuilt on each read.
 */
#include "engine/ui/InputPointerSource.h"

#include "engine/input/Input.h"

namespace Engine::UI {

void InputPointerSource::Read(std::vector<PointerSample>& out) {
  out.clear();
  for (const Touch& t : input_->Touches()) {
    PointerSample s;
    s.id = t.fingerId;
    s.position = t.position;
    s.pressed = t.phase == TouchPhase::Began;
    s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // True from the first frame of a touch until the one before its release, so pressed and held
    // come together at the start.
    s.held = !s.released;
    s.isTouch = true;
    out.push_back(s);
  }
  // The list was emptied above, so anything in it is a touch of this frame.
  if (!out.empty() || !input_->MousePresent()) return;
  PointerSample mouse;
  mouse.id = -1;
  mouse.position = input_->MousePosition();
  mouse.pressed = input_->GetMouseButtonDown(0);
  mouse.released = input_->GetMouseButtonUp(0);
  mouse.held = input_->GetMouseButton(0);
  mouse.scrollDelta = input_->MouseScrollDelta();
  out.push_back(mouse);
}

}  // namespace Engine::UI
