/*
 * Projects world targets to screen points and orders the resulting elements by depth. LHUDView
 * stores the projected depth in its object's z, and LHUDSort reads that z back through Key, sorts,
 * and renumbers the siblings.
 */
#include "ui/screen/LHUD.h"

#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/present/Camera.h"

namespace Pax {

void LHUDView::OnFrame() {
  Engine::SceneObject* t = target.Get();
  if (!t) return;
  Engine::Camera* cam = camera.Get();
  if (!cam) {
    Engine::SceneObject* main = runtime().FindWithTag("MainCamera");
    cam = main ? main->GetComponent<Engine::Camera>() : nullptr;
    if (!cam) return;
    // Remembered, so the tag lookup runs again only once this handle is empty.
    camera = *cam;
  }
  sceneObject().SetPosition(cam->WorldToScreenPoint(t->Position() + offset));
}

std::int64_t LHUDSort::Key(float z) {
  double k = std::trunc(static_cast<double>(z) * 1000.0);
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(k)) return 0;
  // 9.2e18 lies just under 2^63, so what passes both bounds fits the cast.
  if (k >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (k <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(k);
}

void LHUDSort::Sort() {
  Engine::SceneObject& o = sceneObject();
  entries_.clear();
  for (int i = 0; i < o.ChildCount(); ++i) {
    Engine::SceneObject& child = o.Child(i);
    if (child.GetComponent<LHUDView>()) entries_.push_back({Key(child.Position().z), &child});
  }
  // Insertion sort: stable, in place, no allocation, and linear on the usual already-sorted list.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    Entry e = entries_[i];
    std::size_t j = i;
    for (; j > 0 && e.key < entries_[j - 1].key; --j) entries_[j] = entries_[j - 1];
    entries_[j] = e;
  }
  list.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    list.push_back(entries_[i].object);
    // Going upwards, the places below i are already final; children without an LHUDView end up
    // behind.
    if (entries_[i].object->SiblingIndex() != static_cast<int>(i)) entries_[i].object->SetSiblingIndex(static_cast<int>(i));
  }
}

}  // namespace Pax
