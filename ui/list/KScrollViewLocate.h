#pragma once
// Small helpers on a scroll view (the engine's, a recycling list, or both on one object).
//
// KScrollViewLocate glides the view to a normalized position (frame time x smothing of the way a
// frame, for ever, until a drag or a new target), jumps there, or scrolls a recycling list to an
// item. Positions follow each view's own meaning: the engine's vertical 0 is the bottom, the
// recycler's vertical 0 is its first item at the top. So a value is read from the engine's view
// when there is one, else from the recycler; a vertical value written to both (whose meanings are
// opposite) is logged as a warning once.
//
// KScrollViewArrowAutoShow shows an arrow on each side where more content lies.
// KScrollViewHorizontalAutoScroll / KScrollViewVerticalAutoScroll switch scrolling on an axis on
// only while the content is larger than the view there, checking again 0.02 s after every enable
// and every change of the content's size.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "ui/list/RecyclerRect.h"

namespace Pax {

class KScrollViewLocate : public Engine::Component, public Engine::UI::IDragHandler {
 public:
  float smothing = 4;
  Engine::Handle<Engine::UI::ScrollRect> scrollRect;
  Engine::Handle<RecyclerRect> lpscrollRect;
  float horizontal = 0, vertical = 0;
  bool isHorizontal = false, isVertical = false;

  void OnStart() override;
  void OnFrame() override;
  void OnDrag(Engine::UI::PointerEventData& data) override;

  void HorizontalScrollTo(float h);
  void VerticalScrollTo(float v);
  void HorizontalJumpTo(float h) { Write(h, 0); }
  void VerticalJumpTo(float v) { Write(v, 1); }
  void IndexScrollTo(int index);

  float Read(int axis) const;
  void Write(float value, int axis);

 private:
  void Find();
  bool found_ = false, warned_ = false;
};

class KScrollViewArrowAutoShow : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::ScrollRect> scrollRect;
  Engine::Handle<Engine::UI::RectTransform> scrollRectTransform;
  Engine::Handle<Engine::SceneObject> ArrowLeft, ArrowRight, ArrowTop, ArrowBottom;

  KScrollViewArrowAutoShow() = default;
  KScrollViewArrowAutoShow(const KScrollViewArrowAutoShow& o)
      : Component(o), ArrowLeft(o.ArrowLeft), ArrowRight(o.ArrowRight), ArrowTop(o.ArrowTop), ArrowBottom(o.ArrowBottom) {}

  void OnCreate() override;
  void OnEnable() override;
  void React(Engine::UI::Vector2 position);

 private:
  Engine::Subscription changed_;
};

class KScrollViewAutoScroll : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::ScrollRect> scrollRect;
  Engine::Handle<Engine::UI::RectTransform> scrollRectTransform;
  bool isUpdate = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  bool GetIsEnableScroll() const;

 protected:
  explicit KScrollViewAutoScroll(int axis) : axis_(axis) {}
  float measured_ = 0;

 private:
  Engine::Routine Check();
  int axis_;
};

class KScrollViewHorizontalAutoScroll : public KScrollViewAutoScroll {
 public:
  KScrollViewHorizontalAutoScroll() : KScrollViewAutoScroll(0) {}
  float width() const { return measured_; }
};

class KScrollViewVerticalAutoScroll : public KScrollViewAutoScroll {
 public:
  KScrollViewVerticalAutoScroll() : KScrollViewAutoScroll(1) {}
  float height() const { return measured_; }
};

}  // namespace Pax
