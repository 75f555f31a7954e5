#pragma once
// Hands out one input device detector per name, each a component on the manager's own object
// (a scene singleton under "Boot"). A detector that was destroyed is made again on the next Get.
#include <map>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/SceneSingleton.h"
#include "input/InputDeviceDetector.h"

namespace Game {

class InputDeviceDetectorManager : public Engine::SceneSingleton<InputDeviceDetectorManager> {
 public:
  InputDeviceDetector& Get(const std::string& name);

  std::map<std::string, Engine::Handle<InputDeviceDetector>, std::less<>> inputDeviceDetectors;
};

}  // namespace Game
