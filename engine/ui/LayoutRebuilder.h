#pragma once
// Layout rebuilds, in stages over a layout root's subtree: minimum, preferred and flexible widths
// bottom-up (children before parents), then widths set top-down (a fitter before the group of
// its object), then the same for heights. A rebuild is asked for (marked) and done with the
// pending ones at the end of the frame's late phase, or now by a forced canvas update.
#include "engine/SceneSingleton.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

class LayoutRebuilder {
 public:
  // The topmost object above `rect` whose parent chain is all layout groups is rebuilt.
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

// The pending rebuilds; run in the late-frame phase and by Canvas updates.
class CanvasUpdateRegistry : public SceneSingleton<CanvasUpdateRegistry> {
 public:
  void OnLateFrame() override { PerformUpdate(); }
  void PerformUpdate();
  // The pending rebuilds now (and root canvases placed over the screen).
  static void ForceUpdateCanvases();
  bool IsRebuildingLayout() const { return rebuilding_; }

 private:
  friend class LayoutRebuilder;
  std::vector<Handle<RectTransform>> pending_, work_;
  bool rebuilding_ = false;
};

}  // namespace Engine::UI
