#pragma once
// The base of the scene-level services that exist once for the whole app and survive scene loads:
//
//   class AudioController : public Engine::SceneSingleton<AudioController> { ... };
//   AudioController::Instance().Startup();   // makes it now, if it does not exist yet
//
// Instance() returns the live instance; else the first live T found in the loaded scenes (which
// becomes the instance and stays where it is); else it makes one: a new object named after T (its
// plain class name) with a T added, whose creation makes it the instance and runs Init, then puts
// that object under the root object "Boot", made and kept across scene loads when there is none.
// The instance test counts a destroyed T as missing, so the next Instance() after a destruction
// finds or makes another. Main thread only.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"

namespace Engine {

template <class T>
class SceneSingleton : public Component {
 public:
  static constexpr const char* kRootName = "Boot";

  static T& Instance() {
    if (T* instance = mInstance.Get()) return *instance;
    Runtime& runtime = Runtime::Current();
    if (T* found = runtime.FindObjectOfType<T>()) {
      mInstance = *found;
      return *found;
    }
    SceneObject& object = runtime.CreateObject(TypeName<T>());
    // Kept from the start: in a scene still being built its OnCreate would wait for the load.
    runtime.KeepAcrossLoads(object);
    T& created = object.AddComponent<T>();  // its OnCreate registers it and runs Init
    mInstance = created;
    SceneObject* boot = runtime.Find(kRootName);
    if (!boot) {
      boot = &runtime.CreateObject(kRootName);
      runtime.KeepAcrossLoads(*boot);
    }
    object.SetParent(boot);
    return created;
  }

  // Does nothing: T::Instance().Startup() makes the service at a chosen moment.
  void Startup() {}

  // Runs Dispose, forgets the instance and destroys this component's object at the end of the frame.
  void DestroySelf() {
    Dispose();
    mInstance = nullptr;
    runtime().Destroy(sceneObject());
  }

  // The creation step: the first T to be created becomes the instance; every T runs Init.
  void OnCreate() final {
    if (!mInstance) mInstance = static_cast<T&>(*this);
    Init();
  }

 protected:
  SceneSingleton() = default;

  virtual void Init() {}
  virtual void Dispose() {}

 private:
  static inline Handle<T> mInstance;
};

}  // namespace Engine
