/*
 * Each entry holds a handle that can go empty, so finding a name is not enough: a dead entry
 * counts as missing and is overwritten.
 */
#include "input/InputDeviceDetectorManager.h"

#include "engine/SceneObject.h"

namespace Game {

InputDeviceDetector& InputDeviceDetectorManager::Get(const std::string& name) {
  auto found = inputDeviceDetectors.find(name);
  if (found != inputDeviceDetectors.end()) {
    if (InputDeviceDetector* detector = found->second.Get()) return *detector;
  }
  InputDeviceDetector& detector = sceneObject().AddComponent<InputDeviceDetector>();
  detector.name = name;
  inputDeviceDetectors[name] = detector;
  return detector;
}

}  // namespace Game
