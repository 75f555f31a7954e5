#pragma once
// A scene object: a named node of a scene's tree, with a placement and components.
//
// Objects are made and destroyed by the runtime (Runtime::CreateObject, Instantiate, Destroy,
// DestroyNow) and owned by their parent, or by their scene when they are roots. A reference or
// pointer to one is for the moment at hand; hold a Handle<SceneObject> to keep one across frames.
//
// Lookups (FindChild, GetComponent...) never return what has been destroyed or marked for
// destruction at the end of the frame, though such an object and its handles stay valid until then.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

class Runtime;
class Scene;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  Runtime& runtime() const { return *runtime_; }
  Scene& scene() const { return *scene_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The same, into the name's own storage (no allocation once it has grown to fit).
  void AssignName(std::string_view name) { name_.assign(name); }
  const std::string& Tag() const { return tag_; }  // "Untagged" to begin with
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);  // 0 to 31

  // Active: its own flag. Active in the hierarchy: it and every ancestor are active (and its scene
  // is not being built). Only objects active in the hierarchy run their components.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The tree. SetParent(nullptr) makes it a root of its scene; a parent in another scene moves it
  // (with its children) to that scene. keepWorldPlacement keeps where it is in the world rather
  // than its placement relative to the parent. A parent inside the object itself is refused.
  SceneObject* Parent() const { return parent_; }
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(int index) const;  // std::out_of_range outside 0 .. ChildCount() - 1
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the siblings
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself too
  SceneObject& Root();
  // A descendant by names separated by "/": "a/b/c" is child a, its child b, its child c (the
  // first of each name). Inactive objects are found too. Null when any step is missing.
  SceneObject* FindChild(std::string_view path) const;

  // Placement relative to the parent, and in the world.
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    ++placementVersion_;
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    ++placementVersion_;
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    ++placementVersion_;
  }
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 LossyScale() const;  // the world scale, ignoring the skew of rotated, unevenly scaled parents
  // A count that grows whenever an object of this thread changes its local placement or its
  // parent: while it stands still, every world placement does. Caches of world placements compare
  // it before they read anything.
  static std::uint64_t PlacementVersion() { return placementVersion_; }

  // Components. AddComponent constructs T with the arguments, attaches it and, when the object is
  // active in the hierarchy, runs its OnCreate and OnEnable before it returns. Getters match T and
  // classes derived from it, in component order; GetComponentInChildren searches the object and
  // then its descendants depth first, GetComponentInParent the object and then its ancestors, both
  // skipping inactive objects unless asked not to.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  int ComponentCount() const;
  // Calls f(Component&) for every live component, in component order, without copying the list;
  // f must not add or remove components of this object.
  template <class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_) {
      if (c && !c->Doomed()) f(*c);
    }
  }

  // Sends a named message to every component of the object that receives it (see
  // Component::ReceiveMessage), in component order. An inactive object receives nothing. Returns
  // whether any component received it; a component that takes another type of value is refused
  // with std::invalid_argument.
  bool SendMessage(std::string_view name);
  template <class Arg>
  bool SendMessage(std::string_view name, const Arg& value) {
    return Deliver(name, typeid(Arg), &value);
  }
  bool SendMessage(std::string_view name, const char* text) { return SendMessage(name, std::string(text)); }

  // Marked for destruction at the end of the frame, itself or through an ancestor.
  bool Doomed() const;

 private:
  friend class Runtime;  // makes, copies, finds and moves objects between scenes
  friend class Lifecycle;
  friend class Component;
  SceneObject(Runtime& runtime, Scene& scene, std::string name);

  Component* FirstComponent(bool (*match)(const Component&)) const;
  Component* FirstInChildren(bool (*match)(const Component&), bool includeInactive) const;
  Component& Attach(std::unique_ptr<Component> component, std::uint8_t hooks,
                    std::unique_ptr<Component> (*clone)(const Component&));
  // A copy of another object's component, made to be this object's (not attached, no hooks run).
  std::unique_ptr<Component> CopyOf(const Component& original);
  bool Deliver(std::string_view name, const std::type_info& type, const void* value);
  std::vector<std::unique_ptr<SceneObject>>& Siblings();
  void SetSceneOfTree(Scene& scene);

  template <class T>
  static bool Is(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  static std::uint8_t HooksOf();
  template <class T>
  static std::unique_ptr<Component> CloneOf(const Component& original);

  Runtime* runtime_;
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;  // a destroyed one leaves a null until swept
  std::string name_, tag_ = "Untagged";
  Vector3 localPosition_, localScale_ = Vector3::One();
  Quaternion localRotation_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;  // Destroy: at the end of the frame
  bool destroying_ = false;
  static inline thread_local std::uint64_t placementVersion_ = 0;
};

template <class T>
std::uint8_t SceneObject::HooksOf() {
  // A class is called for a per-step hook only when it (or a base below Component) overrides it.
  static_assert(requires { &T::OnFixedStep; &T::OnFrame; &T::OnLateFrame; },
                "override component hooks as public members");
  std::uint8_t hooks = 0;
  if (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) hooks |= Component::kFixedStep;
  if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= Component::kFrame;
  if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) hooks |= Component::kLateFrame;
  return hooks;
}

template <class T>
std::unique_ptr<Component> SceneObject::CloneOf(const Component& original) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(original));
  } else {
    throw std::logic_error("component " + std::string(typeid(T).name()) + " cannot be copied");
  }
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a class derived from Component");
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), HooksOf<T>(), &CloneOf<T>));
}

template <class T>
T* SceneObject::GetComponent() const {
  return dynamic_cast<T*>(FirstComponent(&Is<T>));
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c && !c->Doomed()) {
      if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
  }
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  return dynamic_cast<T*>(FirstInChildren(&Is<T>, includeInactive));
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (includeInactive || o->activeInHierarchy_) {
      if (Component* c = o->FirstComponent(&Is<T>)) return dynamic_cast<T*>(c);
    }
  }
  return nullptr;
}

}  // namespace Engine
