/*
 * Rebuild runs at start and every frame: it gathers the marker positions, finds or adds the
 * renderer and filter, and triangulates again only if the corners differ from the last build or
 * the filter holds another mesh.
 */
#include "ui/layout/PolygonDrawer.h"

#include "ui/layout/Triangulate.h"

namespace Pax {

void PolygonDrawer::Rebuild() {
  corners_.clear();
  for (const auto& marker : vertices) {
    if (const Engine::SceneObject* m = marker.Get()) corners_.push_back(m->LocalPosition());
  }
  if (!mRenderer.Get()) {
    auto* r = sceneObject().GetComponent<Engine::MeshRenderer>();
    mRenderer = r ? *r : sceneObject().AddComponent<Engine::MeshRenderer>();
  }
  if (!mFilter.Get()) {
    auto* f = sceneObject().GetComponent<Engine::MeshFilter>();
    mFilter = f ? *f : sceneObject().AddComponent<Engine::MeshFilter>();
  }
  // Set before the early return, so a swapped material shows without a rebuild.
  mRenderer->material = material;
  if (mesh_ && corners_ == built_ && mFilter->mesh == mesh_) return;
  if (!mesh_) mesh_ = std::make_shared<PolygonMesh>();
  flat_.clear();
  for (const auto& c : corners_) flat_.push_back({c.x, c.z});
  // Same order as flat_, so the triangle indices fit these vertices; a marker that is gone is
  // absent from both.
  mesh_->vertices = corners_;
  mesh_->vertexCount = static_cast<int>(corners_.size());
  Triangulate(flat_, mesh_->triangles, scratch_);
  mFilter->mesh = mesh_;
  built_ = corners_;
  ++builds_;
}

}  // namespace Pax
