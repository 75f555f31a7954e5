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

// A component that takes part in the next layout pass: Rebuild is called for the prelayout stage
// (before any layout is rebuilt), the layout stage and the postlayout stage (after every pending
// layout is done), then LayoutComplete. Register it with the registry for one pass at a time.
class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate stage) = 0;
  virtual void LayoutComplete() {}
};

// The pending rebuilds; run in the late-frame phase and by Canvas updates.
class CanvasUpdateRegistry : public SceneSingleton<CanvasUpdateRegistry> {
 public:
  void OnLateFrame() override { PerformUpdate(); }
  // The prelayout stage of the registered elements, the pending layout rebuilds with the layout
  // stage, the postlayout stage, then LayoutComplete. What is registered or marked meanwhile waits
  // for the next pass; an element destroyed meanwhile is skipped.
  void PerformUpdate();
  // The pending rebuilds now (and root canvases placed over the screen).
  static void ForceUpdateCanvases();
  bool IsRebuildingLayout() const { return rebuilding_; }

  // A component that is an ICanvasElement, for the next pass (once however often it is asked).
  // Registering anything else is refused with std::invalid_argument.
  static void RegisterCanvasElementForLayoutRebuild(Component& element);
  // Out of the next pass, and out of the rest of a pass under way.
  static void UnRegisterCanvasElementForRebuild(Component& element);

 private:
  friend class LayoutRebuilder;
  std::vector<Handle<RectTransform>> pending_, work_;
  std::vector<Handle<Component>> elements_, elementWork_;
  bool rebuilding_ = false;
};

}  // namespace Engine::UI
