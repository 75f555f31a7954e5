#pragma once
// What draws, as data: materials by name, meshes, the renderers that show them with their sorting
// layer and order, and a two-point line. Nothing is drawn; the values are kept for tests and
// tools. Meshes and materials are held by the renderers that use them and freed with them.
#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine {

struct Material {
  std::string name;
  int renderQueue = 2000;
};

struct Mesh {
  std::string name;
  int vertexCount = 0;
};

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = default;

  std::shared_ptr<Material> material;  // this renderer's own copy (see OwnMaterial)
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool enabled = true;

  // Gives the renderer a material of its own (a copy of the shared one, or a new one), the way
  // reading a renderer's material detaches it from its asset.
  Material& OwnMaterial();
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
};

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter&) = default;
  std::shared_ptr<Mesh> mesh;
};

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
  std::shared_ptr<const Mesh> sharedMesh;
  // The current pose as a new mesh of its own (same vertex count, named after the renderer's object).
  std::shared_ptr<Mesh> BakeMesh() const;
};

// A line through two points (the battle's link line); positions in world units.
class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer&) = default;
  std::array<Vector3, 2> positions{};
  void SetPosition(int index, Vector3 point) { positions.at(static_cast<std::size_t>(index)) = point; }
  Vector3 GetPosition(int index) const { return positions.at(static_cast<std::size_t>(index)); }
};

}  // namespace Engine
