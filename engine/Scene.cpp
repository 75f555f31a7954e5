/*
 * Builds a scene and hands out its roots by checked index.
 */
#include "engine/Scene.h"

#include <stdexcept>

#include "engine/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name, bool keptAcrossLoads) : name_(std::move(name)), keptAcrossLoads_(keptAcrossLoads) {}

// Needs the complete SceneObject type to destroy what roots_ owns.
Scene::~Scene() = default;

SceneObject& Scene::Root(int index) const {
  if (index < 0 || index >= RootCount()) throw std::out_of_range("scene " + name_ + " has no root " + std::to_string(index));
  return *roots_[static_cast<std::size_t>(index)];
}

}  // namespace Engine
