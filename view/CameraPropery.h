#pragma once
// The scene's holder of the battle camera's view width (logic units) and its height above the
// fighters' centre (scene units). A scene singleton; the values come from the scene (the defaults
// are the battle's camera width and a height of 1.5).
#include "battle/base/Fps.h"
#include "engine/SceneSingleton.h"

namespace Game {

class CameraPropery : public Engine::SceneSingleton<CameraPropery> {
 public:
  CameraPropery() = default;
  CameraPropery(const CameraPropery&) = delete;
  int cameraWidth = Fps::CAMERAWIDTH;
  float cameraHeigh = 1.5f;
};

}  // namespace Game
