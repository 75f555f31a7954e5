#pragma once
// A rect transform: the placement of a UI object as a rectangle inside its parent's rectangle.
//
// It is a component on the scene object whose placement it describes; the object's local position
// stays the truth for where the pivot is, so whatever moves the object (tweens, widgets) moves the
// rect. Anchors (min, max, in parts of the parent's rect) pick a reference area in the parent;
// the anchored position is the pivot's offset from the point of that area at the pivot's
// proportions; the size delta is how much bigger the rect is than the anchor area. The rect is in
// the object's own space: its pivot at the origin.
//
// When a rect changes size or pivot, its children keep their anchored positions (they move with the
// edges they are anchored to). No NaN or infinity is stored: such a value is taken as 0.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {

class UICamera;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  void OnCreate() override;
  void OnDestroy() override;
  // The rect transform of an object, or null; cheaper than a component lookup.
  static RectTransform* Of(const SceneObject& object);
  // A count that grows whenever a rect transform of this thread changes its anchors, pivot or
  // size delta (its position is its object's: SceneObject::PlacementVersion).
  static std::uint64_t ValuesVersion() { return valuesVersion_; }

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // The size along one axis (0 x, 1 y), changing the size delta only.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in the object's own space.
  Rect GetRect() const;
  // Calls f(const RectTransform&) for this rect and then each one above whose size its size
  // depends on (up to where the anchors' spans reach 0): the values GetRect reads.
  template <class F>
  void ForEachSizingRect(F&& f) const;
  Vector2 Size() const { return GetRect().Size(); }

  // Corners in the object's space and in the world: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;
  // Points between the object's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 WorldScale() const { return sceneObject().LossyScale(); }

  // Reparents through the scene object (a cycle is refused there). Keeping the world placement
  // also keeps the rect's size; otherwise the anchored position and size delta are kept.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);

  // The rect transform of the parent object, or null.
  RectTransform* ParentRectTransform() const;

  // Screen point <-> point in this rect's plane. A null camera is the screen itself (an overlay
  // canvas): world x and y are pixels. False when the screen ray misses the rect's plane.
  bool ScreenPointToLocalPoint(Vector2 screen, const UICamera* camera, Vector2& local) const;
  bool ScreenPointToWorldPoint(Vector2 screen, const UICamera* camera, Vector3& world) const;
  static Vector2 WorldToScreenPoint(const UICamera* camera, Vector3 world);
  // Whether a screen point falls inside the rect.
  bool ContainsScreenPoint(Vector2 screen, const UICamera* camera) const;

 private:
  Rect ParentRect() const;
  Rect RectIn(Rect parentRect) const;
  Vector2 AnchorReference(Rect parentRect) const;
  template <class Change>
  void ChangeRect(Change change);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  static inline thread_local std::uint64_t valuesVersion_ = 0;
};

template <class F>
void RectTransform::ForEachSizingRect(F&& f) const {
  Vector2 factor = Vector2::One();
  for (const RectTransform* rt = this; rt; rt = rt->ParentRectTransform()) {
    f(*rt);
    factor = Vector2::Scale(factor, rt->anchorMax_ - rt->anchorMin_);
    if (factor.x == 0 && factor.y == 0) break;
  }
}

// The rect transform of an object, added when it has none.
RectTransform& RectOf(SceneObject& object);

}  // namespace Engine::UI
