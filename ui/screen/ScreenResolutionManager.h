#pragma once
// Full screen on and off on the desktop players: F5 (on Windows and macOS only) or the scripts'
// SetResolution() switch a full-screen game to a 1280 x 720 window, and a windowed one to the
// display's last listed resolution, full screen. Made on first use, kept across scene loads.
#include "engine/SceneSingleton.h"

namespace Pax {

class ScreenResolutionManager : public Engine::SceneSingleton<ScreenResolutionManager> {
 public:
  void OnFrame() override;
  // A display that lists no resolution leaves a windowed game as it is.
  void SetResolution();
};

}  // namespace Pax
