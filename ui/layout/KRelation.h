#pragma once
// Relations of a rect to other rects' edges, kept for the scripts: GetPosition gives an edge's
// coordinate; nothing applies the relations on its own.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

enum class RelationType : int { Position = 0, Extension = 1 };
enum class RelationPosition : int { Top = 0, Bottom = 1, Top_Middle_Bottom = 2, Left = 3, Right = 4, Left_Middle_Right = 5 };

struct Relation {
  RelationType type = RelationType::Position;
  RelationPosition selfPosition = RelationPosition::Top, targetPosition = RelationPosition::Top;
  Engine::Handle<Engine::UI::RectTransform> target;
  Engine::UI::Vector2 targetPositionInSelfParent;
};

class KRelation : public Engine::Component {
 public:
  std::vector<Relation> relation;
  Engine::Handle<Engine::UI::RectTransform> rect;

  // The edge's coordinate: its anchored position plus the rect's edge, on that edge's axis. "Left"
  // reads the rect's right edge and "Right" its left one, as the layouts that use them expect.
  static Engine::UI::Vector2 GetPosition(RelationPosition rp, const Engine::UI::RectTransform& rt);
};

// A marker component that screen templates carry; it does nothing.
class AddScreenArrow : public Engine::Component {};

}  // namespace Pax
