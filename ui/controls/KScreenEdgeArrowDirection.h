#pragma once
// Points at a target that is off the screen: an arrow at the screen edge nearest to the target's
// screen position, turned towards it (the artwork points right at 0 degrees), inset by half its
// height along the edge; hidden while the target is on the screen. A target behind the camera
// counts as off the screen, its point mirrored through the screen's centre (the direction it
// really lies in). The cameras default to the one at "UIRoot/UICamera".
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/UICamera.h"

namespace Pax {

class KScreenEdgeArrowDirection : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> directionTarget;
  Engine::Handle<Engine::SceneObject> directionTargetArrow;
  Engine::Handle<Engine::UI::UICamera> camera;
  Engine::Handle<Engine::UI::UICamera> uiCamera;

  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

  // Where the arrow goes for a target at screen point (sx, sy) with depth sz on a W x H screen,
  // for an arrow 2h high: its screen point and its angle. False while the target is on screen.
  static bool Place(float sx, float sy, float sz, float W, float H, float h, float& x, float& y, float& angle);
};

}  // namespace Pax
