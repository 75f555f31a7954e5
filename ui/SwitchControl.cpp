/*
 * Keeps a switch's thumb and its two state sprites in step with m_isOn: OnStart measures the thumb
 * and hooks up the button, and both clicks and SetIsOn end in Refresh.
 */
#include "ui/SwitchControl.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

void SwitchControl::OnStart() {
  if (Engine::SceneObject* thumb = thumbSprite.Get()) {
    Engine::UI::RectTransform* rt = Engine::UI::RectTransform::Of(*thumb);
    float width = rt ? rt->Size().x : 0;
    // Half the width each way: a thumb 80 wide sits at 40 or -40. Without a rect the width is 0
    // and x is 0 in both states.
    m_nOnPosition = width * 0.5f;
    m_nOffPosition = width * -0.5f;
  }
  if (auto* button = sceneObject().GetComponent<Engine::UI::Button>()) {
    click_ = button->onClick.Subscribe([this] { SetIsOn(!m_isOn); });
  } else {
    Engine::Log::Warning("SwitchControl on \"" + Name() + "\": no button to click");
  }
  Refresh();
}

void SwitchControl::SetIsOn(bool isOn) {
  m_isOn = isOn;
  Refresh();
}

void SwitchControl::Refresh() {
  if (Engine::SceneObject* thumb = thumbSprite.Get()) {
    Engine::Vector3 p = thumb->LocalPosition();
    p.x = m_isOn ? m_nOnPosition : m_nOffPosition;
    thumb->SetLocalPosition(p);
  }
  if (Engine::SceneObject* on = onSprite.Get()) on->SetActive(m_isOn);
  if (Engine::SceneObject* off = offSprite.Get()) off->SetActive(!m_isOn);
}
