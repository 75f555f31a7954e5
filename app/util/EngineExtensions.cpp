#include "app/util/EngineExtensions.h"

#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace App {

Engine::SceneObject& FindOrAddChildObject(Engine::SceneObject& parent, std::string_view name) {
  if (Engine::SceneObject* found = parent.FindChild(name)) return *found;
  Engine::SceneObject& child = parent.runtime().CreateObject(std::string(name));
  child.SetParent(&parent, false);
  child.SetLocalPosition({});
  child.SetLocalRotation(Engine::Quaternion::Identity());
  child.SetLocalScale(Engine::Vector3::One());
  return child;
}

void walk(Engine::SceneObject& root, const std::function<void(Engine::SceneObject&)>& f) {
  f(root);
  // Handles, so a child added or moved by f does not leave the walk holding a stale reference.
  std::vector<Engine::Handle<Engine::SceneObject>> children;
  children.reserve(static_cast<std::size_t>(root.ChildCount()));
  for (int i = 0; i < root.ChildCount(); ++i) children.emplace_back(root.Child(i));
  for (auto& child : children)
    if (Engine::SceneObject* c = child.Get()) walk(*c, f);
}

}  // namespace App
