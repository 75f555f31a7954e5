#pragma once
// The least of a scene sprite renderer: the sprite it would draw. Nothing is drawn here.
#include <memory>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace Pax {

class SpriteRenderer : public Engine::Component {
 public:
  std::shared_ptr<const Engine::UI::Sprite> sprite;
};

}  // namespace Pax
