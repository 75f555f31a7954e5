#pragma once
// The least of a raw image that the GIF player drives: a component showing one texture. Nothing
// is drawn here; the texture it holds is what a renderer would show.
#include <memory>

#include "engine/Component.h"
#include "engine/packs/Asset.h"

namespace Game {

class RawImage : public Engine::Component {
 public:
  std::shared_ptr<const Engine::Packs::Texture2D> texture;
};

}  // namespace Game
