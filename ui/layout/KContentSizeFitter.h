#pragma once
// Grows a rect to its content every frame, or follows a target's size. With a target: the target's
// size plus `offsetSize` in the fitted directions, whenever it differs. Without one: the widest and
// tallest of its descendants (a label's preferred size, any other node's rect), each plus
// `offsetSize`, and its own label's preferred size when it carries one; the rect only grows. Then
// clamped by `maxSize` and `minSize` when those are on.
//
// The object's own rect is not part of its own measure: counting it would grow the rect by
// `offsetSize` every frame.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

class KContentSizeFitter : public Engine::Component {
 public:
  bool horizontalFit = false, verticalFit = false;
  Engine::Handle<Engine::UI::RectTransform> target;
  Engine::UI::Vector2 offsetSize{0, 0};
  bool isMaxSize = false;
  Engine::UI::Vector2 maxSize{1920, 720};
  bool isMinSize = false;
  Engine::UI::Vector2 minSize{0, 0};
  Engine::Handle<Engine::UI::RectTransform> rt;
  bool isChange = false;
  float width = 0, height = 0;

  void OnFrame() override { Fit(); }
  void Fit();

 private:
  void Measure(const Engine::SceneObject& node, bool isRoot);
};

}  // namespace Pax
