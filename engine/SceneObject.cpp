/*
 * Keeps the object tree, its world placements, and the components and messages of its objects. The
 * unique_ptr in the list that Siblings() returns owns an object, while parent_ and scene_ point
 * back, so SetParent must change both sides together. World placements are not stored but worked
 * out by walking parent_ on each call. Changes of activity, parent or components reach the
 * runtime's lifecycle_ only once the object's own fields are in place.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

SceneObject::SceneObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(&runtime), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::invalid_argument("layer must be 0 to 31, not " + std::to_string(layer));
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  // A call that changes nothing, or that comes during or after destruction, is dropped without
  // telling the lifecycle.
  if (activeSelf_ == active || destroying_ || !Alive()) return;
  activeSelf_ = active;
  runtime_->lifecycle_.HierarchyChanged(*this);
}

// Walks up from the object itself, so one flag on an ancestor dooms the whole tree below it
// without marking each descendant.
bool SceneObject::Doomed() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o->destroyRequested_ || o->destroying_ || !o->Alive()) return true;
  }
  return false;
}

// ---- The tree ----

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
  // The answer follows parent_ and scene_, so SetParent has to ask before it changes either.
  return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::SetSceneOfTree(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->SetSceneOfTree(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_ || destroying_ || !Alive()) return;
  if (parent && (parent->destroying_ || !parent->Alive()))
    throw std::logic_error("cannot put '" + name_ + "' under the destroyed object '" + parent->name_ + "'");
  // IsChildOf counts the object itself, so this refuses self-parenting too. A cycle would keep the
  // loops that follow parent_ from ending.
  if (parent && parent->IsChildOf(*this))
    throw std::invalid_argument("cannot put '" + name_ + "' under its own descendant '" + parent->name_ + "'");
  // Read while the old parent is still linked; once parent_ changes, these would give the
  // placement under the new one.
  Vector3 position = Position(), scale = LossyScale();
  Quaternion rotation = Rotation();

  auto& siblings = Siblings();
  auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
  // Ownership leaves the slot first: erasing a slot that still held the pointer would destroy this
  // object in the middle of its own method.
  std::unique_ptr<SceneObject> self = std::move(*at);
  siblings.erase(at);
  parent_ = parent;
  ++placementVersion_;
  if (parent) {
    // The whole subtree takes over the new parent's scene. Without a parent scene_ stays, so the
    // object becomes the last root of the scene it is in.
    if (parent->scene_ != scene_) SetSceneOfTree(*parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorldPlacement) {
    SetPosition(position);
    SetRotation(rotation);
    localScale_ = parent ? Vector3::Unscale(scale, parent->LossyScale()) : scale;
  }
  runtime_->lifecycle_.HierarchyChanged(*this);
}

SceneObject& SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw std::out_of_range("'" + name_ + "' has no child " + std::to_string(index));
  return *children_[static_cast<std::size_t>(index)];
}

int SceneObject::SiblingIndex() const {
  auto& siblings = const_cast<SceneObject*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Only the range between the two places shifts. With A B C D, moving D from 3 to 1 gives A D B
  // C, and moving A from 0 to 2 gives B C A D.
  auto begin = siblings.begin();
  if (to < from) std::rotate(begin + to, begin + from, begin + from + 1);
  if (to > from) std::rotate(begin + from, begin + from + 1, begin + to + 1);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

// Takes one name per round and does not backtrack: if the first "a" has no "b", then "a/b" is null
// even when a second "a" has one. An empty path gives null, and "a/" gives the same as "a".
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == name && !child->Doomed()) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// ---- Placement ----

Vector3 SceneObject::Position() const {
  // From the inside out, each ancestor scales, then rotates, then moves the point. Without
  // rotation, a local x of 2 under a parent at 10 with scale 3 is at 2 * 3 + 10 = 16.
  Vector3 p = localPosition_;
  for (const SceneObject* o = parent_; o; o = o->parent_)
    p = o->localRotation_ * Vector3::Scale(o->localScale_, p) + o->localPosition_;
  return p;
}

void SceneObject::SetPosition(Vector3 position) {
  // Undoes the steps of Position in reverse order: 16 - 10 = 6, then 6 / 3 = 2.
  localPosition_ = parent_ ? Vector3::Unscale(parent_->Rotation().Inverse() * (position - parent_->Position()),
                                              parent_->LossyScale())
                           : position;
  ++placementVersion_;
}

Quaternion SceneObject::Rotation() const {
  Quaternion r = localRotation_;
  // The ancestor goes on the left, since quaternion products depend on order; SetRotation puts the
  // inverse on the same side.
  for (const SceneObject* o = parent_; o; o = o->parent_) r = o->localRotation_ * r;
  return r;
}

void SceneObject::SetRotation(Quaternion rotation) {
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * rotation : rotation;
  ++placementVersion_;
}

Vector3 SceneObject::LossyScale() const {
  Vector3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s = Vector3::Scale(o->localScale_, s);
  return s;
}

// ---- Components ----

Component& SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks,
                               std::unique_ptr<Component> (*clone)(const Component&)) {
  if (destroying_ || !Alive()) throw std::logic_error("cannot add a component to the destroyed object '" + name_ + "'");
  component->owner_ = this;
  component->hooks_ = hooks;
  component->clone_ = clone;
  component->Register();
  components_.push_back(std::move(component));
  // Refers to the component, not to its slot, so it stays valid if a hook adds components and the
  // vector moves its pointers.
  Component& added = *components_.back();
  runtime_->lifecycle_.Refresh(added);
  return added;
}

std::unique_ptr<Component> SceneObject::CopyOf(const Component& original) {
  // The concrete class is unknown here, so the function stored by Attach makes the copy. It throws
  // std::logic_error for a class that cannot be copied.
  std::unique_ptr<Component> copy = original.clone_(original);
  copy->owner_ = this;
  copy->hooks_ = original.hooks_;
  copy->clone_ = original.clone_;
  return copy;
}

int SceneObject::ComponentCount() const {
  return static_cast<int>(std::count_if(components_.begin(), components_.end(),
                                        [](const auto& c) { return c && !c->Doomed(); }));
}

Component* SceneObject::FirstComponent(bool (*match)(const Component&)) const {
  for (const auto& c : components_) {
    if (c && !c->Doomed() && match(*c)) return c.get();
  }
  return nullptr;
}

Component* SceneObject::FirstInChildren(bool (*match)(const Component&), bool includeInactive) const {
  // Without includeInactive an inactive object ends the search of its whole branch, not only of
  // its own components.
  if (Doomed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (Component* c = FirstComponent(match)) return c;
  for (const auto& child : children_) {
    if (Component* c = child->FirstInChildren(match, includeInactive)) return c;
  }
  return nullptr;
}

// typeid(void) stands for no value, so a receiver of this name that is registered with a value
// type makes Deliver throw.
bool SceneObject::SendMessage(std::string_view name) { return Deliver(name, typeid(void), nullptr); }

bool SceneObject::Deliver(std::string_view name, const std::type_info& type, const void* value) {
  if (!activeInHierarchy_ || Doomed()) return false;
  // Refuse a wrong value before any handler runs.
  for (const auto& c : components_) {
    if (!c || c->Doomed()) continue;
    for (const auto& handler : c->messages_) {
      if (handler.name == name && handler.type != std::type_index(type))
        throw std::invalid_argument("message " + std::string(name) + " to '" + name_ +
                                    "' carries a value of another type than its receiver takes");
    }
  }
  bool received = false;
  // Indexes still work when a handler adds a component and the vector grows; iterators would not.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c || c->Doomed()) continue;
    for (std::size_t j = 0; j < c->messages_.size(); ++j) {
      if (c->messages_[j].name != name) continue;
      // Set before the call, so a handler that throws still counts as a receiver. Its exception is
      // logged and delivery goes on.
      received = true;
      auto call = c->messages_[j].call;  // the handler may add handlers
      try {
        (*call)(value);
      } catch (const std::exception& e) {
        Log::Exception("message " + std::string(name) + " to '" + name_ + "' failed: " + e.what());
      }
      // A handler may destroy its own component, whose remaining handlers are then not called.
      if (!c->Alive()) break;
    }
  }
  return received;
}

}  // namespace Engine
