#pragma once
// Where a raycast target may be hit, kept between raycasts so that a raycast over many targets
// does not walk each one's parents with lookups every frame.
//
// It holds a graphic's rect transform, nearest and root canvases, and the bounds in world x and y
// of its rect's corners, padded. A ray from the screen runs along z, so it can meet the rect only
// where its world x and y lie inside those bounds: the bounds pass a point or reject it ahead of
// the exact test, which they never replace.
//
// What it holds is taken again whenever its inputs differ from when it was taken: the objects from
// the graphic's up to its root (each one's parent and local placement), the values of the rect
// transforms that size the rect, and the UI's structure (a rect transform or a canvas made or
// destroyed, a canvas enabled or disabled, which is what StructureChanged says). While no object
// has moved and no rect has changed anywhere (SceneObject::PlacementVersion and
// RectTransform::ValuesVersion stand), nothing is read; otherwise the inputs are compared in one
// walk up the parents without a lookup. Each thread has its own versions, as it has its own UI.
#include <cstdint>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

class HitBounds {
 public:
  // Called by rect transforms and canvases when they are made, destroyed, enabled or disabled.
  static void StructureChanged() { ++Version(); }

  // Brings it up to date for the graphic's object (a no-op while nothing it depends on changed).
  void Refresh(const SceneObject& object);

  RectTransform* rectTransform() const { return rect_; }
  Canvas* canvas() const { return canvas_; }      // Canvas::NearestCanvas of the object
  Canvas* rootCanvas() const { return root_; }    // canvas()->RootCanvas()
  // Whether a world point (x and y) may be on the rect; always true when the bounds are not finite.
  bool MayContain(Vector3 world) const {
    return unbounded_ || (world.x >= min_.x && world.x <= max_.x && world.y >= min_.y && world.y <= max_.y);
  }

 private:
  struct Level {
    const SceneObject* object;
    Vector3 position, scale;
    Quaternion rotation;
  };
  struct RectLevel {
    const RectTransform* rect;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  static std::uint64_t& Version() {
    static thread_local std::uint64_t version = 1;
    return version;
  }
  bool Fresh(const SceneObject& object) const;
  void Take(const SceneObject& object);
  static RectLevel Snapshot(const RectTransform& rect);

  std::uint64_t version_ = 0;  // the structure's when taken; 0: never taken
  // The placement and rect versions when last found fresh: while both stand, it is.
  std::uint64_t placement_ = 0, rectValues_ = 0;
  std::vector<Level> levels_;  // the object, then its parents up to the root
  std::vector<RectLevel> rects_;
  RectTransform* rect_ = nullptr;
  Canvas* canvas_ = nullptr;
  Canvas* root_ = nullptr;
  Vector2 min_, max_;
  bool unbounded_ = true;
};

}  // namespace Engine::UI
