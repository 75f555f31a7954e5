#pragma once
// Paging on a recycling list of the same object: items come in pages of
// contentConstraintCount() x constraintCount; after a drag the list settles on the nearest page
// (over 1/smooting seconds, in the fixed steps); scripts and focus navigation go to a page or to
// the page of an item. With isPageScale the items of the pages around the view shrink with their
// distance, to pageScale one page away. Items are found by their names (their data indexes).
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "ui/list/PageSettle.h"
#include "ui/list/RecyclerRect.h"

namespace Pax {

class LoopPageView : public Engine::Component,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
 public:
  Engine::Handle<RecyclerRect> scrollRect;
  CallbackList<int> OnPageChanged;
  App::Callback<int> OnInit;
  int constraintCount = 1;
  float& smooting = settle_.smooting;
  float& sensitivity = settle_.sensitivity;
  bool& isPageScale = settle_.isPageScale;
  float& pageScale = settle_.pageScale;
  int pageCount = 0;

  LoopPageView() = default;
  LoopPageView(const LoopPageView& other)
      : Component(other), constraintCount(other.constraintCount), settle_(other.settle_) {}

  void OnCreate() override;
  void OnFixedStep() override;

  virtual void Init(int count, int page);
  void PageTo(int index, bool isProgress, float speed = 0);
  void CellTo(int index, bool isProgress, float speed = 0);
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  virtual void ScrollCellIndex(Engine::SceneObject& item, int idx);
  void GetPageItems(int sIndex, int eIndex, std::vector<Engine::SceneObject*>& list) const;
  void AddPageChangedEvent(App::Callback<int> cb) { OnPageChanged.Add(std::move(cb)); }
  void RemovePageChangedEvent(const App::Callback<int>& cb) { OnPageChanged.Remove(cb); }

  int CurrentPageIndex() const { return currentPageIndex_; }
  float NormalizedPosition() const;
  void SetNormalizedPosition(float v);
  // Items a page: never below 1.
  int contentConstraintCount() const;
  const std::vector<float>& posList() const { return settle_.posList; }
  bool Settling() const { return !settle_.stopMove; }

 private:
  void SetPageIndex(int index, bool isProgress);
  void ScalePages();
  void ScaleGroup(int page, std::vector<Engine::SceneObject*>& group);

  PageSettle settle_;
  int currentPageIndex_ = -1;
  std::vector<Engine::SceneObject*> curPages_, prePages_, nextPages_;
};

}  // namespace Pax
