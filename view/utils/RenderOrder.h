#pragma once
// Render-order fixes for 3D objects shown in UI: a render queue of 8000 for every renderer of an
// object (GetRenders), the sorting of the nearest UI canvas above plus an offset
// (ResetOrderInLayer), and a fixed sorting layer and order (SetMeshRendererSortingLayer).
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Renderer.h"

namespace GameView {

class GetRenders : public Engine::Component {
 public:
  GetRenders() = default;
  GetRenders(const GetRenders&) = default;
  void OnStart() override;
};

// The sorting of a UI canvas on an object. The UI layer installs the lookup; until then no
// object has a canvas.
struct CanvasSorting {
  std::string sortingLayerName;
  int sortingOrder = 0;
};
using CanvasSortingLookup = std::function<std::optional<CanvasSorting>(const Engine::SceneObject&)>;
CanvasSortingLookup& CanvasSortingOf();

class ResetOrderInLayer : public Engine::Component {
 public:
  ResetOrderInLayer() = default;
  ResetOrderInLayer(const ResetOrderInLayer&) = default;
  int orderInlayer = 0;
  void OnStart() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Apply();
};

class SetMeshRendererSortingLayer : public Engine::Component {
 public:
  SetMeshRendererSortingLayer() = default;
  SetMeshRendererSortingLayer(const SetMeshRendererSortingLayer&) = default;
  Engine::Handle<Engine::Renderer> renderer;
  std::string sortingLayerName;
  int sortingOrder = 0;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace GameView
