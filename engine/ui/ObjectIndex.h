#pragma once
// Components of one type by object, from their creation to their destruction: a lookup without
// the walk to the root that a component lookup makes (is an ancestor marked for destruction?).
// UI walks up parents for canvases, groups and masks on every raycast. One component of the
// type an object is indexed (the first created). Main thread only.
#include <unordered_map>
#include <vector>

#include "engine/SceneObject.h"

namespace Engine::UI {

template <class T>
class ObjectIndex {
 public:
  static void Add(T& component) { Map().try_emplace(&component.sceneObject(), &component); }
  static void Remove(T& component) {
    auto it = Map().find(&component.sceneObject());
    if (it != Map().end() && it->second == &component) Map().erase(it);
  }
  // Calls f(T&) for every indexed component (in no particular order).
  template <class F>
  static void ForEach(F&& f) {
    std::vector<T*> all;
    for (auto& [object, component] : Map()) all.push_back(component);
    for (T* c : all) f(*c);
  }
  static T* Of(const SceneObject& object) {
    auto& map = Map();
    if (map.empty()) return nullptr;
    auto it = map.find(&object);
    return it != map.end() ? it->second : nullptr;
  }

 private:
  static std::unordered_map<const SceneObject*, T*>& Map() {
    static std::unordered_map<const SceneObject*, T*> map;
    return map;
  }
};

}  // namespace Engine::UI
