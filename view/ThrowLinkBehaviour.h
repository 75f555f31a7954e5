#pragma once
// The link line of a thrown object tied to its thrower: a two-point line and the far end's offset
// from the object (scene units; x mirrored by the object's facing). Both are set in the model asset.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector3.h"
#include "engine/present/Renderer.h"

namespace GameView {

class ThrowLinkBehaviour : public Engine::Component {
 public:
  ThrowLinkBehaviour() = default;
  ThrowLinkBehaviour(const ThrowLinkBehaviour&) = default;

  Engine::Vector3 vecLink;
  Engine::Handle<Engine::LineRenderer> lineRenderer;
};

}  // namespace GameView
