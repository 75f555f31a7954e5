/*
 * Toggles between a fixed-size window and full screen; the platform check guards only the F5 key,
 * so a direct call to SetResolution works on any platform.
 */
#include "ui/screen/ScreenResolutionManager.h"

#include "engine/Runtime.h"

namespace Pax {

void ScreenResolutionManager::OnFrame() {
  Engine::Runtime& rt = runtime();
  Engine::Platform platform = rt.application().GetPlatform();
  if (platform != Engine::Platform::Windows && platform != Engine::Platform::OSX) return;
  if (rt.input().GetKeyDown(Engine::KeyCode::F5)) SetResolution();
}

void ScreenResolutionManager::SetResolution() {
  Engine::Screen& screen = runtime().screen();
  if (screen.FullScreen()) {
    screen.SetResolution(1280, 720, false);
    return;
  }
  // Has to precede back(), which is undefined on an empty list.
  if (screen.Resolutions().empty()) return;
  Engine::Resolution last = screen.Resolutions().back();
  screen.SetResolution(last.width, last.height, true);
}

}  // namespace Pax
