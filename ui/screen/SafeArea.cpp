/*
 * Works out the rectangle that the notch insets leave and fits an element to it, by scale or by
 * anchors. The overloads without arguments read the screen and the device and pass plain numbers
 * on to the others, which do the arithmetic.
 */
#include "ui/screen/SafeArea.h"

#include "app/native/PlatformHelper.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace Pax {

// 2340 x 1080 with insets 44 and 0 gives x 44, width 2252, height 1080.
Engine::UI::Rect SafeAreaUtils::Get(float W, float H, float nw, float nh) { return {nw, nh, W - 2 * nw, H - 2 * nh}; }

Engine::UI::Rect SafeAreaUtils::Get() {
  const Engine::Screen& screen = Engine::Runtime::Current().screen();
  return Get(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()),
             static_cast<float>(App::PlatformHelper::GetNotchfitWidth()),
             static_cast<float>(App::PlatformHelper::GetNotchfitHeight()));
}

bool SafeAreaUtils::IsNotchfit() { return App::PlatformHelper::IsNotchfitEnable(); }

void SafeAreaAdaptation::ApplySafeArea() {
  ApplySafeArea(static_cast<float>(runtime().screen().Width()), SafeAreaUtils::Get());
}

void SafeAreaAdaptation::ApplySafeArea(float W, Engine::UI::Rect S) {
  target = Engine::UI::RectOf(sceneObject());
  Engine::UI::RectTransform& rt = *target.Get();
  // W is a divisor below.
  if (W <= 0) return;
  if (ISScale) {
    float s = S.width / W;
    sceneObject().SetLocalScale({s, s, s});
    return;
  }
  float a = (W - S.width) / 2;
  Engine::UI::Vector2 mn = rt.AnchorMin(), mx = rt.AnchorMax();
  Engine::Vector3 p = sceneObject().LocalPosition();
  // Anchors that match none of these cases, such as a centred 0.5, leave the element alone.
  if (mn.x == 0 && mx.x == 0) {
    sceneObject().SetLocalPosition({p.x + a, p.y, p.z});
  } else if (mn.x == 1 && mx.x == 1) {
    sceneObject().SetLocalPosition({p.x - a, p.y, p.z});
  } else if (mn.x == 0 && mx.x == 1) {
    // Anchors are fractions of the width: 44 / 2340 and 2296 / 2340.
    rt.SetAnchorMin({S.x / W, mn.y});
    rt.SetAnchorMax({(S.x + S.width) / W, mx.y});
  }
}

}  // namespace Pax
