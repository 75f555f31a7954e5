#pragma once
// A test of the head-image path: OpenCamera fetches the test image of the object storage (the
// settings' testHeadImageUrl) and hands its bytes to the object named by testHeadImageObject as
// the message "SetImageBytes" (a std::vector<std::uint8_t>). A failed fetch is logged; without
// the settings, nothing starts.
#include "engine/SceneSingleton.h"

namespace App {

class RoutineUtils : public Engine::SceneSingleton<RoutineUtils> {
 public:
  void OpenCamera();
};

}  // namespace App
