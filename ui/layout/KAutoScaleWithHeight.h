#pragma once
// Scales an object down on narrow or short screens: a = 1280 / (W - 1.8 N) * H / 720 for a W x H
// screen with a notch inset N; below 0.96 the object's recorded scale is multiplied by
// a * scalePre. A mirroring done by another script (the sign of x) survives the rescale.
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Pax {

class KAutoScaleWithHeight : public Engine::Component {
 public:
  float scalePre = 1;
  Engine::Vector3 rectScale = Engine::Vector3::One(), tranScale = Engine::Vector3::One();

  static float Factor(float screenWidth, float screenHeight, float notchWidth);
  void OnStart() override;
  void OnFrame() override;
  void ResetScale() { OnFrame(); }

 private:
  void Apply();
};

}  // namespace Pax
