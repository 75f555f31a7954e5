#pragma once
// Start-up of the buffer library: the persistent helper object that start-up makes before the
// game starts.
#include "engine/SceneSingleton.h"
#include "engine/Subscription.h"

namespace Networks {

// The library's persistent helper object: a scene singleton under "Boot", kept across scene
// loads, subscribed to scene loads while it is enabled.
class HelperObject : public Engine::SceneSingleton<HelperObject> {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription sceneLoaded_;
};

class Helper {
 public:
  // Makes sure the helper object exists. Main thread, with a runtime.
  static void Startup();
  // The clean-up of the library's other pools; the buffer library here has none, so it does nothing.
  static void Cleanup() {}
};

}  // namespace Networks
