#pragma once
// An object drawn above its parent canvas: its own canvas overrides sorting with the parent
// canvas's sorting layer and order + orderInlayer. KAutoCanvas adds the canvas when missing and
// acts one second after its first frame; KAutoOrderInLayer acts on its first frame, with order
// + 10, and only when the object already has a canvas. Without a canvas above, nothing changes.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"

namespace Pax {

class KAutoCanvas : public Engine::Component {
 public:
  int orderInlayer = 10;
  void OnStart() override { StartRoutine(Apply()); }

 private:
  Engine::Routine Apply();
};

class KAutoOrderInLayer : public Engine::Component {
 public:
  void OnStart() override;
};

// The canvas nearest above `object` (from its parent up), or null.
Engine::UI::Canvas* CanvasAbove(const Engine::SceneObject& object);
// Gives `own` its own sorting above `above`.
void SortAbove(Engine::UI::Canvas& own, const Engine::UI::Canvas& above, int order);

}  // namespace Pax
