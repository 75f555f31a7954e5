/*
 * Decides whether a graphic's stored hit bounds still hold and takes them again when they do not.
 * Refresh tries the cheapest check first: the version counters, then Fresh, which compares the
 * stored placements and rect values, and last Take, which reads everything anew. The stored
 * pointers are raw, so the structure version must match before any of them is followed.
 */
#include "engine/ui/HitBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

HitBounds::RectLevel HitBounds::Snapshot(const RectTransform& rect) {
  return {&rect, rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.SizeDelta()};
}

bool HitBounds::Fresh(const SceneObject& object) const {
  if (version_ != Version()) return false;
  const SceneObject* o = &object;
  // `o` climbs in step with the stored levels. If the chain became shorter, `o` is null and
  // differs from the stored object, so it is not dereferenced.
  bool same = std::all_of(levels_.begin(), levels_.end(), [&](const Level& level) {
    if (o != level.object || !Same(o->LocalPosition(), level.position) || !Same(o->LocalScale(), level.scale) ||
        !Same(o->LocalRotation(), level.rotation)) {
      return false;
    }
    o = o->Parent();
    return true;
  });
  if (!same || o) return false;  // moved, or the chain grew at the top
  // The chain is the same objects and no rect transform was destroyed since: these are live.
  return std::all_of(rects_.begin(), rects_.end(), [](const RectLevel& level) {
    RectLevel now = Snapshot(*level.rect);
    return Same(now.anchorMin, level.anchorMin) && Same(now.anchorMax, level.anchorMax) &&
           Same(now.pivot, level.pivot) && Same(now.sizeDelta, level.sizeDelta);
  });
}

void HitBounds::Refresh(const SceneObject& object) {
  // Read before any work, so a change made while taking the bounds would leave the stored numbers
  // behind and cause another check.
  std::uint64_t placement = SceneObject::PlacementVersion(), rectValues = RectTransform::ValuesVersion();
  if (version_ == Version() && placement == placement_ && rectValues == rectValues_) return;
  if (!Fresh(object)) Take(object);
  // Stored even when Fresh passed, so a move elsewhere costs one walk and not one on every later
  // call.
  placement_ = placement;
  rectValues_ = rectValues;
}

void HitBounds::Take(const SceneObject& object) {
  levels_.clear();
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    levels_.push_back({o, o->LocalPosition(), o->LocalScale(), o->LocalRotation()});
  }
  rects_.clear();
  rect_ = RectTransform::Of(object);
  canvas_ = Canvas::NearestCanvas(object);
  root_ = canvas_ ? &canvas_->RootCanvas() : nullptr;
  // Without a rect transform this stays true, and MayContain passes every point.
  unbounded_ = true;
  if (rect_) {
    rect_->ForEachSizingRect([&](const RectTransform& rt) { rects_.push_back(Snapshot(rt)); });
    auto corners = rect_->WorldCorners();
    min_ = max_ = Vector2(corners[0]);
    for (const Vector3& c : corners) {
      min_ = {std::min(min_.x, c.x), std::min(min_.y, c.y)};
      max_ = {std::max(max_.x, c.x), std::max(max_.y, c.y)};
    }
    // The exact test inverts the placement that made these corners; its rounding stays far inside
    // a thousandth of the magnitudes involved.
    float magnitude = std::fabs(min_.x) + std::fabs(min_.y) + std::fabs(max_.x) + std::fabs(max_.y);
    // Corners (100, 200) and (300, 250) have magnitude 850, so the pad is about 0.85 and x runs
    // from 99.15 to 300.85.
    float pad = 1e-3f * magnitude + 1e-6f;
    min_ = {min_.x - pad, min_.y - pad};
    max_ = {max_.x + pad, max_.y + pad};
    bool finite = true;
    // The corners are tested themselves because std::min and std::max can pass over a NaN; the
    // bounds are tested too, since padding may overflow.
    for (const Vector3& c : corners) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
    unbounded_ = !finite || !std::isfinite(min_.x) || !std::isfinite(min_.y) || !std::isfinite(max_.x) ||
                 !std::isfinite(max_.y);
  }
  version_ = Version();
}

}  // namespace Engine::UI
