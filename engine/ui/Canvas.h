#pragma once
// Canvases and canvas groups.
//
// A canvas is the root of a tree of UI objects that is drawn and hit together. A root canvas (no
// canvas above it) covers the screen: in overlay mode its world units are pixels; in camera mode
// it stands in front of its camera, scaled so that its rect fills the screen. A nested canvas
// draws with its root unless it overrides sorting. Sort order: higher is in front.
//
// A canvas group fades its subtree (alpha) and can take it out of raycasts or interaction; a group
// that ignores parent groups stops the walk upwards.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/UICamera.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<UICamera> worldCamera;  // camera mode; none: drawn as an overlay
  float planeDistance = 100;
  float scaleFactor = 1;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas with its own sort order
  std::string sortingLayerName = "Default";
  // Extra vertex channels its graphics fill, as bits (ShaderChannel).
  enum ShaderChannel : int { TexCoord1 = 1, TexCoord2 = 2, Normal = 8, Tangent = 16 };
  int additionalShaderChannels = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  // The sort order it is drawn and hit with: its own when root or overriding, else its parent's.
  int EffectiveSortingOrder() const;
  // The camera that screen points go through; null for an overlay.
  const UICamera* EventCamera() const;
  // The same for this canvas taken as a root (what EventCamera asks of the root canvas).
  const UICamera* RootEventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  }
  // Places a root canvas over the screen (done at creation and by a forced canvas update).
  void UpdateRootRect();

  // The nearest canvas at or above an object (enabled, on an active object), or null.
  static Canvas* NearestCanvas(const SceneObject& object);
};

class CanvasGroup : public Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Over the groups at and above an object, up to one that ignores its parents.
  static bool BlocksRaycasts(const SceneObject& object);
  static bool Interactable(const SceneObject& object);
  static float Alpha(const SceneObject& object);
};

}  // namespace Engine::UI
