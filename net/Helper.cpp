#include "net/Helper.h"

#include "engine/Runtime.h"

namespace Networks {

void HelperObject::OnEnable() {
  sceneLoaded_ = runtime().SceneLoaded().Subscribe([](const Engine::Scene&, Engine::LoadMode) {
    // Nothing to do on a scene load: the pools live for the whole process.
  });
}

void HelperObject::OnDisable() { sceneLoaded_.Cancel(); }

void Helper::Startup() { HelperObject::Instance().Startup(); }

}  // namespace Networks
