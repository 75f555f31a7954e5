#pragma once
// Extension operations on scene objects and components.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace App {

// The child of `parent` at `name` (a child name or a path "a/b"); when there is none, a new object
// called `name` under `parent` with an identity local placement.
Engine::SceneObject& FindOrAddChildObject(Engine::SceneObject& parent, std::string_view name);

// f on `root`, then on every descendant, depth first, children in index order. f may not destroy
// objects now (Destroy, at the end of the frame, is fine).
void walk(Engine::SceneObject& root, const std::function<void(Engine::SceneObject&)>& f);

// The T on the object, added when missing; enabled when `enable` is true (always, in the second form).
template <class T>
T& GetOrAddComponent(Engine::Component& child, bool enable) {
  Engine::SceneObject& object = child.sceneObject();
  T* found = object.GetComponent<T>();
  T& component = found ? *found : object.AddComponent<T>();
  if (enable) component.SetEnabled(true);
  return component;
}
template <class T>
T& GetOrAddComponent(Engine::SceneObject& object) {
  T* found = object.GetComponent<T>();
  T& component = found ? *found : object.AddComponent<T>();
  component.SetEnabled(true);
  return component;
}

// True when the handle is null or its object has been destroyed.
template <class T>
bool IsNull(const Engine::Handle<T>& handle) {
  return !handle;
}

}  // namespace App
