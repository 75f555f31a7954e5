#pragma once
// A ground polygon drawn from marker objects: their local positions are the corners, in order;
// the (x, z) points are triangulated by ear clipping into a mesh on the object's mesh filter, with
// `material` on its mesh renderer (both added when missing). One mesh is kept and rebuilt only
// when a marker moves or the markers change.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Renderer.h"
#include "engine/ui/Geometry.h"

namespace Pax {

// A mesh built in code: its corners and its triangles as index triples.
struct PolygonMesh : Engine::Mesh {
  std::vector<Engine::Vector3> vertices;
  std::vector<int> triangles;
};

class PolygonDrawer : public Engine::Component {
 public:
  std::shared_ptr<Engine::Material> material;
  std::vector<Engine::Handle<Engine::SceneObject>> vertices;
  Engine::Handle<Engine::MeshRenderer> mRenderer;
  Engine::Handle<Engine::MeshFilter> mFilter;

  void OnStart() override { Rebuild(); }
  void OnFrame() override { Rebuild(); }
  // How many times the mesh was built (for tests and tools).
  int builds() const { return builds_; }
  const PolygonMesh* mesh() const { return mesh_.get(); }

 private:
  void Rebuild();
  std::vector<Engine::Vector3> corners_, built_;
  std::vector<Engine::UI::Vector2> flat_;
  std::vector<int> scratch_;
  std::shared_ptr<PolygonMesh> mesh_;
  int builds_ = 0;
};

}  // namespace Pax
