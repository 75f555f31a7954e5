/*
 * Follows one edit through two flags: a click sets _isFocus, the first frame with a keyboard sets
 * _isPoping and may raise the container, and EndEdit clears both and takes offsetY back.
 */
#include "ui/screen/LInputfield.h"

#include "engine/ui/InputField.h"

namespace Pax {

void LInputfield::OnStart() {
  if (!container.Get()) container = sceneObject();
  if (auto* field = sceneObject().GetComponent<Engine::UI::InputField>()) {
    endEdit_ = field->onEndEdit.Subscribe([this](const std::string&) { EndEdit(); });
  }
}

void LInputfield::OnPointerClick(Engine::UI::PointerEventData&) { _isFocus = true; }

void LInputfield::OnFrame() {
  if (!_isFocus || _isPoping) return;
  int k = keyboardHeight ? keyboardHeight() : 0;
  if (k <= 0) return;
  // Set even when no lift is needed, so the height is judged once per edit.
  _isPoping = true;
  float y = sceneObject().Position().y;
  float line = static_cast<float>(k) + 130;
  if (y < line && container.Get()) {
    // With k = 600 and y = 200: 730 - 200 = 530.
    offsetY = line - y;
    Engine::Vector3 p = container->Position();
    container->SetPosition({p.x, p.y + offsetY, 0});
  }
}

void LInputfield::EndEdit() {
  _isPoping = false;
  _isFocus = false;
  if (container.Get()) {
    Engine::Vector3 p = container->Position();
    container->SetPosition({p.x, p.y - offsetY, 0});
  }
  offsetY = 0;
}

}  // namespace Pax
