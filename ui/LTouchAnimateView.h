#pragma once
// Reports where on the tip layer's touch image the primary pointer went down this frame, in that
// image's local space (through the camera of the tip layer's canvas). Destroying it raises
// nothing.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Geometry.h"

class TouchAnimateEndEvent : public Engine::Event<Engine::UI::Vector2> {};

namespace Pax {

class LTouchAnimateView : public Engine::Component {
 public:
  static constexpr const char* kLayerPath = "UIRoot/TipLayer";
  static constexpr const char* kImagePath = "UIRoot/TipLayer/UITouchAnimate/Image_Bg";

  TouchAnimateEndEvent onClickHandler;

  LTouchAnimateView() = default;
  LTouchAnimateView(const LTouchAnimateView& other) : Component(other) {}  // listeners are not copied

  // After the frame's input was processed.
  void OnLateFrame() override;
};

}  // namespace Pax
