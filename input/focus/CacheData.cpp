/*
 * Decides what kind of item a record describes, where it lies in the world and whether navigation
 * may land on it. The kind is fixed when the record is made, while IsActive reads the live state
 * through the handles at each call. Hand-set neighbours go through the same records and the same
 * test.
 */
#include "input/focus/CacheData.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "ui/list/RecyclerRect.h"

namespace Game {

using namespace Engine::UI;

CacheData::CacheData(Selectable* s, RectTransform* rt) : selectable(s), rectTransform(rt) {
  if (!rt) return;
  Engine::SceneObject& o = rt->sceneObject();
  customNavigation = o.GetComponent<CustomNavigation>();
  // The first match wins, so an object with both a Button and a ScrollRect is a "Button". With no
  // match the type stays empty and IsActive refuses the record.
  if (o.GetComponent<Button>()) type = "Button";
  else if (o.GetComponent<Slider>()) type = "Slider";
  else if (o.GetComponent<Toggle>()) type = "Toggle";
  else if (o.GetComponent<Dropdown>()) type = "Dropdown";
  else if (o.GetComponent<InputField>()) type = "InputField";
  else if (o.GetComponent<ScrollRect>() || o.GetComponent<Pax::RecyclerRect>()) type = "ScrollRect";
}

FocusRect WorldRectOf(const RectTransform& rt) {
  Vector2 size = rt.Size();
  Engine::Vector3 scale = rt.WorldScale();
  Engine::Vector3 pos = rt.sceneObject().Position();
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  // A width of 200 at scale -0.5 gives w = 100; with pivot 0.5 and position 100, x is 50. The
  // absolute scale keeps mirrored items from getting negative sides.
  FocusRect r{pos.x - w * rt.Pivot().x, pos.y - h * rt.Pivot().y, w, h};
  if (std::fabs(r.w) <= 0.000001f) r.w = 0.01f;
  if (std::fabs(r.h) <= 0.000001f) r.h = 0.01f;
  return r;
}

bool CacheData::IsActive() const {
  Selectable* s = selectable.Get();
  if (!s) return false;
  if (type != "Button" && type != "Dropdown" && type != "Toggle" && type != "Slider" && type != "ScrollRect" &&
      type != "InputField")
    return false;
  if (!s->sceneObject().ActiveInHierarchy() || !s->Enabled()) return false;
  if ((type == "Slider" || type == "Toggle") && !s->interactable()) return false;
  if (CustomNavigation* c = customNavigation.Get(); c && !c->isNavigation) return false;
  // A custom navigation destroyed since the record was made no longer holds the item back.
  return true;
}

Selectable* CacheData::GetCustomNavigation(FocusDirection direction) const {
  CustomNavigation* c = customNavigation.Get();
  if (!c) return nullptr;
  const CacheData* record = nullptr;
  switch (direction) {
    case FocusDirection::Left: record = &c->cdleft(); break;
    case FocusDirection::Up: record = &c->cdup(); break;
    case FocusDirection::Right: record = &c->cdright(); break;
    case FocusDirection::Down: record = &c->cddown(); break;
  }
  // An unusable neighbour gives null; the search does not go on to that neighbour's own neighbour.
  return record && record->IsActive() ? record->selectable.Get() : nullptr;
}

// The returned reference is to the member record, which the next read of the same direction
// overwrites. Building it only takes a handle to the neighbour's CustomNavigation, so items that
// name each other do not recurse.
const CacheData& CustomNavigation::Remake(CacheData& record, const Engine::Handle<Selectable>& to) {
  record.rectTransform = nullptr;
  if (Selectable* s = to.Get()) record = CacheData(s, RectTransform::Of(s->sceneObject()));
  else record = CacheData();
  return record;
}

}  // namespace Game
