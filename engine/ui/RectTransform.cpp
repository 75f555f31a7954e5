/*
 * Turns anchors, pivot and size delta into rectangles, and converts points between a rect's own
 * space, the world and the screen. The position is not kept here: it is read from and written to
 * the scene object's local position, and the anchored position is worked out from the parent's
 * rect on demand. Setters for anchors, pivot and size delta run through ChangeRect, which applies
 * the change, raises the version count and then moves the rects below. A map from object to rect
 * transform, filled in OnCreate and emptied in OnDestroy, serves the many parent lookups this
 * takes.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/BufferPool.h"
#include "engine/ui/HitBounds.h"
#include "engine/ui/UICamera.h"

namespace Engine::UI {

namespace {

Vector2 Clean(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }

}  // namespace

namespace {

// Rect transforms by object, from creation to destruction: a component lookup on an object walks
// to its root (is an ancestor marked for destruction?), and rects are read along whole chains.
std::unordered_map<const SceneObject*, RectTransform*>& Registry() {
  // Built on first use, so it does not depend on the order in which static objects of different
  // files are set up.
  static std::unordered_map<const SceneObject*, RectTransform*> registry;
  return registry;
}

}  // namespace

void RectTransform::OnCreate() {
  Registry()[&sceneObject()] = this;
  HitBounds::StructureChanged();
}

void RectTransform::OnDestroy() {
  HitBounds::StructureChanged();
  auto it = Registry().find(&sceneObject());
  // Another rect transform created later for the same object would have replaced the entry; the
  // check on `this` keeps that newer entry alive.
  if (it != Registry().end() && it->second == this) Registry().erase(it);
}

RectTransform* RectTransform::Of(const SceneObject& object) {
  auto it = Registry().find(&object);
  // The component lookup covers a rect transform that is not in the map, such as one whose
  // OnCreate has not run yet.
  return it != Registry().end() ? it->second : object.GetComponent<RectTransform>();
}

RectTransform& RectOf(SceneObject& object) {
  if (auto* rt = RectTransform::Of(object)) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
  SceneObject* parent = sceneObject().Parent();
  return parent ? Of(*parent) : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* parent = ParentRectTransform();
  // With no parent rect the reference is an empty rect at the origin, so anchors add nothing and
  // the anchored position equals the local position.
  return parent ? parent->GetRect() : Rect{};
}

// The rect for a given parent rect, without reading the hierarchy, so ChangeRect can ask for both
// the old and the new one. With anchors 0 to 1, a size delta of -20 and a parent 200 wide, the
// width is 180; a pivot of 0.5 puts x at -90.
Rect RectTransform::RectIn(Rect parentRect) const {
  Vector2 size = sizeDelta_ + Vector2::Scale(anchorMax_ - anchorMin_, parentRect.Size());
  return {Finite(-pivot_.x * size.x), Finite(-pivot_.y * size.y), Finite(size.x), Finite(size.y)};
}

// size = own delta + span * parent's size, unrolled upwards (no recursion: hierarchies may be very
// deep): delta0 + span0 * (delta1 + span1 * (delta2 + ...)), stopping where the spans reach 0.
Rect RectTransform::GetRect() const {
  // Each delta is added before the factor takes in that rect's own span. Own delta -20 with span
  // 1, parent delta 10 with span 0.5, grandparent delta 400 with span 0: -20 + 10 + 0.5 * 400 =
  // 190.
  Vector2 size, factor = Vector2::One();
  ForEachSizingRect([&](const RectTransform& rt) {
    size = size + Vector2::Scale(factor, rt.sizeDelta_);
    factor = Vector2::Scale(factor, rt.anchorMax_ - rt.anchorMin_);
  });
  size = Clean(size);
  return {Finite(-pivot_.x * size.x), Finite(-pivot_.y * size.y), size.x, size.y};
}

// The point of the anchor area at the pivot's proportions, in the parent's space. Anchors 0 to 1
// with pivot 0.25, in a parent from x -100 and 200 wide, give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(Rect parentRect) const {
  Vector2 anchor = Vector2::Lerp(anchorMin_, anchorMax_, pivot_);
  return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor);
}

Vector2 RectTransform::AnchoredPosition() const {
  return Clean(Vector2(sceneObject().LocalPosition()) - AnchorReference(ParentRect()));
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Vector2 p = AnchorReference(ParentRect()) + Clean(v);
  // Anchoring concerns x and y alone; the object's own z is carried over.
  Vector3 local = sceneObject().LocalPosition();
  sceneObject().SetLocalPosition({Finite(p.x), Finite(p.y), local.z});
}

namespace {

struct Pending {
  RectTransform* rt;
  Rect before, after;
};

Engine::BufferPool<std::vector<Pending>>& PendingPool() {
  static thread_local Engine::BufferPool<std::vector<Pending>> pool;
  return pool;
}

}  // namespace

// Runs `change` on this rect's own values, keeping the anchored position of this rect and of every
// rect whose placement depends on it. Walks with a stack: hierarchies may be very deep.
template <class Change>
void RectTransform::ChangeRect(Change change) {
  // Both values must be read before the change, since they depend on the anchors, pivot and size
  // delta it overwrites.
  Vector2 anchored = AnchoredPosition();
  Rect oldRect = GetRect();
  change();
  ++valuesVersion_;
  SetAnchoredPosition(anchored);
  Rect newRect = GetRect();
  // Rects are in their own space, so they differ only when size or pivot changed. A rect that
  // merely moved carries its children along through the scene hierarchy.
  if (newRect == oldRect || sceneObject().ChildCount() == 0) return;  // nothing below moves
  auto lease = PendingPool().Borrow();
  std::vector<Pending>& pending = *lease;
  pending.push_back({this, oldRect, newRect});
  while (!pending.empty()) {
    Pending p = pending.back();
    pending.pop_back();
    if (p.after == p.before) continue;
    SceneObject& object = p.rt->sceneObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
      RectTransform* child = Of(object.Child(i));
      if (!child) continue;
      Vector3 local = child->sceneObject().LocalPosition();
      // Takes the child's offset from its old reference point and applies it to the new one. When
      // a parent with pivot 0.5 widens from 100 to 200, a child anchored to its right edge sees
      // the reference go from 50 to 100, so local x 40 becomes 90.
      Vector2 childAnchored = Vector2(local) - child->AnchorReference(p.before);
      Vector2 moved = child->AnchorReference(p.after) + childAnchored;
      child->sceneObject().SetLocalPosition({Finite(moved.x), Finite(moved.y), local.z});
      // Only a child with spread anchors takes size from its parent; below other children nothing
      // changes. The old rect comes from RectIn because GetRect would already read the changed
      // values above.
      if (child->anchorMin_ != child->anchorMax_) {
        pending.push_back({child, child->RectIn(p.before), child->RectIn(p.after)});
      }
    }
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  ChangeRect([&] { anchorMin_ = Clean(v); });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  ChangeRect([&] { anchorMax_ = Clean(v); });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  ChangeRect([&] {
    anchorMin_ = Clean(min);
    anchorMax_ = Clean(max);
  });
}
void RectTransform::SetPivot(Vector2 v) {
  ChangeRect([&] { pivot_ = Clean(v); });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  // Cleaned before comparing, so that a NaN is compared as the 0 it would be stored as. An equal
  // value then skips the walk and leaves the version count alone.
  v = Clean(v);
  if (v == sizeDelta_) return;
  ChangeRect([&] { sizeDelta_ = v; });
}

// Solves size = delta + span * parent size for the delta. With span 0.5, a parent 400 wide and a
// wanted width of 250, the delta becomes 50. An axis other than 0 means y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == 0) {
    delta.x = Finite(size) - (anchorMax_.x - anchorMin_.x) * parent.width;
  } else {
    delta.y = Finite(size) - (anchorMax_.y - anchorMin_.y) * parent.height;
  }
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  Rect r = GetRect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

namespace {

// An object's world position, rotation and scale, in one walk up its parents (the same sums as
// the scene object's own getters, which walk once each).
struct World {
  Vector3 position, scale;
  Quaternion rotation;
};

World WorldOf(const SceneObject& object) {
  World w{object.LocalPosition(), object.LocalScale(), object.LocalRotation()};
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    // Each parent applies its scale, then its rotation, then its offset, and this order matters.
    // Unrotated parents skip the quaternion products.
    Quaternion r = o->LocalRotation();
    bool turned = !(r == Quaternion::Identity());
    Vector3 scaled = Vector3::Scale(o->LocalScale(), w.position);
    w.position = (turned ? r * scaled : scaled) + o->LocalPosition();
    if (turned) w.rotation = r * w.rotation;
    w.scale = Vector3::Scale(o->LocalScale(), w.scale);
  }
  return w;
}

Vector3 ToLocal(const World& w, Vector3 world) {
  // Undoes the placement in reverse order: offset, rotation, scale.
  return Vector3::Unscale(w.rotation.Inverse() * (world - w.position), w.scale);
}

}  // namespace

Vector3 RectTransform::TransformPoint(Vector3 local) const {
  World w = WorldOf(sceneObject());
  return w.rotation * Vector3::Scale(w.scale, local) + w.position;
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const { return ToLocal(WorldOf(sceneObject()), world); }

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  // Taken once for all four corners; TransformPoint would walk up the parents for each.
  World w = WorldOf(sceneObject());
  for (Vector3& c : corners) c = w.rotation * Vector3::Scale(w.scale, c) + w.position;
  return corners;
}

void RectTransform::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  // Size and anchored position both depend on the parent's rect, so they are read while the old
  // parent is still in place.
  Vector2 size = Size();
  Vector2 anchored = AnchoredPosition();
  sceneObject().SetParent(parent, keepWorldPlacement);
  if (keepWorldPlacement) {
    Vector2 parentSize = ParentRect().Size();
    SetSizeDelta(size - Vector2::Scale(anchorMax_ - anchorMin_, parentSize));
  } else {
    SetAnchoredPosition(anchored);
  }
}

// The ray from the screen point goes along +z; it meets the rect's plane (through its position,
// facing its rotation's z).
static bool ScreenToPlane(const World& w, Vector2 screen, const UICamera* camera, Vector3& world) {
  Vector3 origin = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  Vector3 normal = w.rotation * Vector3{0, 0, 1};
  // A normal with almost no z means the plane is seen edge-on: the ray runs along it and the
  // division below would blow up.
  if (std::fabs(normal.z) < 1e-6f) return false;
  float t = Vector3::Dot(w.position - origin, normal) / normal.z;
  if (!std::isfinite(t)) return false;
  world = origin + Vector3{0, 0, t};
  return true;
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, const UICamera* camera, Vector3& world) const {
  return ScreenToPlane(WorldOf(sceneObject()), screen, camera, world);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const UICamera* camera, Vector2& local) const {
  // One placement serves both the ray and the way back to local space. On a miss `local` is left
  // untouched.
  World w = WorldOf(sceneObject());
  Vector3 world;
  if (!ScreenToPlane(w, screen, camera, world)) return false;
  local = Vector2(ToLocal(w, world));
  return true;
}

Vector2 RectTransform::WorldToScreenPoint(const UICamera* camera, Vector3 world) {
  return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

// Testing in the rect's own space makes this work for rotated and scaled rects too.
bool RectTransform::ContainsScreenPoint(Vector2 screen, const UICamera* camera) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screen, camera, local) && GetRect().Contains(local);
}

}  // namespace Engine::UI
