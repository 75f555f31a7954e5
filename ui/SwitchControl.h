#pragma once
// The visuals of an on/off switch button: a click on the button of its object flips it; the thumb
// sits at half its width right when on and left when off, and onSprite shows exactly when on,
// offSprite exactly when off. Any of the three objects may be unset. It notifies nobody.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Subscription.h"

class SwitchControl : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> thumbSprite, onSprite, offSprite;
  bool m_isOn = true;
  float m_nOnPosition = 0, m_nOffPosition = 0;

  SwitchControl() = default;
  SwitchControl(const SwitchControl& other)
      : Component(other), thumbSprite(other.thumbSprite), onSprite(other.onSprite), offSprite(other.offSprite),
        m_isOn(other.m_isOn) {}

  void OnStart() override;
  void SetIsOn(bool isOn);

 private:
  void Refresh();
  Engine::Subscription click_;
};
