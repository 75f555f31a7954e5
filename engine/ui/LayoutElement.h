#pragma once
// Layout sizes: what an object asks of a layout group. Each component that takes part answers a
// minimum, a preferred and a flexible size on each axis (a negative answer: no opinion); the
// highest priority with an opinion wins, ties take the largest. Text and images answer their
// content's size; LayoutElement overrides by hand.
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Engine::UI {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return 0; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return 0; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// What sets rect sizes: layout groups (their children) and content size fitters (their own).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  virtual bool ControlsSelf() const { return false; }  // fitters run before the groups of their object
};

class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1, preferredWidthValue = -1, preferredHeightValue = -1,
        flexibleWidthValue = -1, flexibleHeightValue = -1;
  int priority = 1;

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

namespace LayoutUtility {
// axis 0: width, 1: height. Never negative, never NaN.
float GetMinSize(const SceneObject& object, int axis);
float GetPreferredSize(const SceneObject& object, int axis);  // at least the minimum
float GetFlexibleSize(const SceneObject& object, int axis);
// The three at once, in one walk over the object's components.
void GetSizes(const SceneObject& object, int axis, float& min, float& preferred, float& flexible);
// An object that a layout group leaves alone: inactive, or with a LayoutElement that ignores layout.
bool IgnoresLayout(const SceneObject& object);
}  // namespace LayoutUtility

}  // namespace Engine::UI
