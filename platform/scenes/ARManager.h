#pragma once
// The AR facade that the scripts talk to: it forwards to the session manager set in the scene or
// by the scripts. Without one the getters answer false, 1 for both scale values and none for
// objects, and the operations do nothing.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "platform/scenes/IARSessionManager.h"

namespace Pax {

class ARManager : public Engine::Component {
 public:
  static inline Engine::Handle<ARManager> Instance;  // set on creation, cleared on destruction
  Engine::Handle<IARSessionManager> arSessionManager;

  void OnCreate() override { Instance = *this; }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance = nullptr;
  }

  static bool IsSupportAR();
  bool IsInit() const { return static_cast<bool>(arSessionManager); }
  bool IsCameraPermissionGranted() const;
  bool IsOpenAR() const;

  void OpenAR();
  void CloseAR();
  void CheckARSupport(std::function<void(bool)> callBack);
  void CheckAROtherSupport(std::function<void(bool)> callBack);

  float DisplayScale() const;
  void SetDisplayScale(float value);
  float DisplayScaleRate() const;
  void SetDisplayScaleRate(float value);
  void SetOnARStatus(std::function<void(std::int32_t)> callBack);
  Engine::SceneObject* Anchor() const;

  void SetContent(Engine::SceneObject& go, std::function<void()> cb);
  void SetContent(Engine::SceneObject& go, Engine::Vector3 position, Engine::Vector3 scale, Engine::Vector3 eulerAngles,
                  std::function<void()> cb);
  Engine::SceneObject* GetContent() const;
};

}  // namespace Pax
