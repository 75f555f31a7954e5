/*
 * Gives renderers objects of their own: a detached material and a baked mesh.
 */
#include "engine/present/Renderer.h"

#include "engine/SceneObject.h"

namespace Engine {

Material& Renderer::OwnMaterial() {
  // Each call copies again, so don't keep the reference from an earlier call.
  material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
  return *material;
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::BakeMesh() const {
  auto baked = std::make_shared<Mesh>();
  baked->name = sceneObject().Name();
  baked->vertexCount = sharedMesh ? sharedMesh->vertexCount : 0;
  return baked;
}

}  // namespace Engine
