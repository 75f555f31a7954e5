#pragma once
// The size an object's layout asks for, at once: its layout is rebuilt now, then each axis gives
// the minimum size when the object's content size fitter fits that axis to its minimum, else the
// preferred size. For the scripts, which need a size before the next layout pass.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

class KContentImmediate : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::RectTransform> m_Rect;           // found on first use
  Engine::Handle<Engine::UI::ContentSizeFitter> m_SizeFitter;  // found on first use

  Engine::UI::Vector2 GetPreferredSize();
};

}  // namespace Pax
