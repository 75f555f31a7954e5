/*
 * Computes one edge or midline of a rect and leaves the other axis at zero.
 */
#include "ui/layout/KRelation.h"

namespace Pax {

Engine::UI::Vector2 KRelation::GetPosition(RelationPosition rp, const Engine::UI::RectTransform& rt) {
  Engine::UI::Vector2 p = rt.AnchoredPosition();
  // The rect is relative to the pivot: anchored y 20 with r.y -20 and height 40 puts Top at 40.
  Engine::UI::Rect r = rt.GetRect();
  switch (rp) {
    case RelationPosition::Top: return {0, p.y + r.y + r.height};
    case RelationPosition::Bottom: return {0, p.y + r.y};
    case RelationPosition::Top_Middle_Bottom: return {0, p.y + r.y + r.height * 0.5f};
    case RelationPosition::Left: return {p.x + r.x + r.width, 0};
    case RelationPosition::Right: return {p.x + r.x, 0};
    case RelationPosition::Left_Middle_Right: return {p.x + r.x + r.width * 0.5f, 0};
  }
  return {0, 0};
}

}  // namespace Pax
