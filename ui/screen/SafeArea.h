#pragma once
// The safe rectangle of a notched screen, and an element kept out of the notch.
//
// The safe rectangle starts at the notch insets and is the screen less twice each inset: a
// stretched element is inset on both sides alike, and an element anchored to one edge moves in by
// one inset. ApplySafeArea moves an edge-anchored element again on every call: call it once.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

class SafeAreaUtils {
 public:
  // For a W x H screen with notch insets (nw, nh).
  static Engine::UI::Rect Get(float W, float H, float nw, float nh);
  // For the current screen and the device's insets.
  static Engine::UI::Rect Get();
  static bool IsNotchfit();
};

class SafeAreaAdaptation : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::RectTransform> target;
  bool ISScale = false;

  void OnCreate() override { ApplySafeArea(); }
  void ApplySafeArea();
  // The step itself, for a screen W pixels wide and its safe rectangle S.
  void ApplySafeArea(float W, Engine::UI::Rect S);
};

}  // namespace Pax
