#pragma once
// Visits every live component of a type in the loaded scenes and the kept scene, inactive objects
// included, in tree order.
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace Engine {

namespace detail {
template <class T, class F>
void WalkTree(SceneObject& object, F& f) {
  for (T* c : object.GetComponents<T>()) f(*c);
  for (int i = 0; i < object.ChildCount(); ++i) WalkTree<T>(object.Child(i), f);
}
}  // namespace detail

template <class T, class F>
void ForEachComponentInScenes(Runtime& runtime, F&& f) {
  for (int s = 0; s < runtime.SceneCount(); ++s) {
    Scene& scene = runtime.SceneAt(s);
    for (int r = 0; r < scene.RootCount(); ++r) detail::WalkTree<T>(scene.Root(r), f);
  }
  Scene& kept = runtime.KeptScene();
  for (int r = 0; r < kept.RootCount(); ++r) detail::WalkTree<T>(kept.Root(r), f);
}

}  // namespace Engine
