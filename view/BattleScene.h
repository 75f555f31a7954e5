#pragma once
// The scene objects a battle view expects, for tools, tests and benchmarks that have no battle
// scene asset: "AR" (the parent of every model and effect) and the cameras "Main Camera" and
// "UpCamera" at z -10.
#include "engine/Runtime.h"
#include "engine/present/Camera.h"

namespace GameView {

inline void BuildBattleScene(Engine::Runtime& runtime, bool orthographic = false) {
  runtime.CreateObject("AR");
  for (const char* name : {"Main Camera", "UpCamera"}) {
    Engine::SceneObject& camera = runtime.CreateObject(name);
    camera.SetPosition({0, 1, -10});
    camera.AddComponent<Engine::Camera>().orthographic = orthographic;
  }
}

}  // namespace GameView
