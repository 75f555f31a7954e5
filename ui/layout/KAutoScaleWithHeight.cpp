/*
 * Records the object's starting scale, shrinks it by a screen-dependent factor, and checks each
 * frame whether the current x scale differs from the record; rescaling starts from the recorded
 * scale, so repeats do not compound.
 */
#include "ui/layout/KAutoScaleWithHeight.h"

#include "app/native/PlatformHelper.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace Pax {

float KAutoScaleWithHeight::Factor(float W, float H, float N) { return 1280.0f / (W - 1.8f * N) * H / 720.0f; }

void KAutoScaleWithHeight::OnStart() {
  rectScale = tranScale = sceneObject().LocalScale();
  Apply();
}

void KAutoScaleWithHeight::Apply() {
  const Engine::Screen& screen = runtime().screen();
  float a = Factor(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()),
                   static_cast<float>(App::PlatformHelper::GetNotchfitWidth()));
  if (a >= 0.96f) return;
  float f = a * scalePre;
  sceneObject().SetLocalScale(tranScale * f);
}

void KAutoScaleWithHeight::OnFrame() {
  float x = sceneObject().LocalScale().x;
  if (x == rectScale.x) return;
  if ((x < 0) != (rectScale.x < 0)) {
    // Both records flip together, so after a mirror from 1 to -1 the next frame sees equal signs
    // and does not flip again.
    rectScale.x = -rectScale.x;
    tranScale.x = -tranScale.x;
  }
  Apply();
}

}  // namespace Pax
