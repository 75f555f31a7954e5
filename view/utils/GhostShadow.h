#pragma once
// An afterimage trail: while its object moves, every `interval` seconds each skinned mesh renderer
// of the object leaves a still copy of its pose (a GhostItem object with the baked mesh and the
// renderer's material) that disappears after `duration` seconds. The baked mesh and the material
// belong to the afterimage and go with it.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "engine/present/Renderer.h"

namespace GameView {

class GhostItem : public Engine::Component {
 public:
  GhostItem() = default;
  GhostItem(const GhostItem&) = default;
  float duration = 0;
  float deleteTime = 0;
  Engine::Handle<Engine::MeshRenderer> meshRenderer;
  void OnFrame() override;
};

class GhostShadow : public Engine::Component {
 public:
  GhostShadow() = default;
  GhostShadow(const GhostShadow&) = default;
  float duration = 0.2f;
  float interval = 0.1f;
  float Intension = 1;
  std::vector<Engine::Handle<Engine::SkinnedMeshRenderer>> meshRender;
  Engine::Handle<Engine::SceneObject> objectflo;
  float lastTime = 0;
  Engine::Vector3 lastPos;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace GameView
