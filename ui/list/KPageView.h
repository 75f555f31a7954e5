#pragma once
// Horizontal paging on the engine's scroll view: a row of pages (the content's children, the
// first being the template) that settles on the nearest page after a drag, over 1/smooting
// seconds; scripts and focus navigation jump or glide to a page by index. KGridPageView fills
// such pages with items named "item1", "item2"...; KGridPageView_ makes its pages lazily as the
// player reaches the last one. KPageViewMark and KGridPageViewMark show one dot per page.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/list/PageSettle.h"

namespace Pax {

class KPageView : public Engine::Component,
                  public Engine::UI::IBeginDragHandler,
                  public Engine::UI::IDragHandler,
                  public Engine::UI::IEndDragHandler {
 public:
  // Put on each page: the page's index, which focus navigation walks up to.
  class KPageData : public Engine::Component {
   public:
    int index = 0;
  };

  Engine::Handle<Engine::UI::ScrollRect> rect;
  CallbackList<int> OnPageChanged;
  App::Callback<int> OnInit;
  float& smooting = settle_.smooting;
  float& sensitivity = settle_.sensitivity;
  bool& isPageScale = settle_.isPageScale;
  float& pageScale = settle_.pageScale;
  int pageCount = 0;

  KPageView() = default;
  KPageView(const KPageView& other) : Component(other), settle_(other.settle_) {}

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  virtual void Init(int count, int page);
  void PageTo(int index, bool isProgress);
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  std::vector<Engine::SceneObject*> GetPages() const;
  Engine::SceneObject* GetPage(int index) const;
  void AddPageChangedEvent(App::Callback<int> cb) { OnPageChanged.Add(std::move(cb)); }
  void RemovePageChangedEvent(const App::Callback<int>& cb) { OnPageChanged.Remove(cb); }
  int CurrentPageIndex() const { return currentPageIndex_; }
  const std::vector<float>& posList() const { return settle_.posList; }
  float interval() const { return settle_.interval; }
  bool Settling() const { return !settle_.stopMove; }

 protected:
  Engine::SceneObject* oringinGo() const { return oringinGo_.Get(); }

 private:
  void Create();
  void TakePage(int index);
  void SetPageIndex(int index, bool isProgress);
  void ScalePages();
  float Position() const;
  void SetPosition(float v);
  Engine::Routine Layout(int page);

  PageSettle settle_;
  int currentPageIndex_ = -1;
  Engine::Handle<Engine::SceneObject> oringinGo_;
  std::vector<Engine::Handle<Engine::SceneObject>> usedList_;
  int freePageCount_ = 0;
  bool isInit_ = false;
  int page_ = -1;
};

class KGridPageView : public KPageView {
 public:
  int itemCount = 0;
  void Init(int count, int page) override;
  std::vector<Engine::SceneObject*> GetGridItems() const;

 private:
  std::vector<Engine::Handle<Engine::SceneObject>> gridList_;
};

// The older variant: pages of row x column items made as the player reaches the last page.
class KGridPageView_ : public Engine::Component,
                       public Engine::UI::IBeginDragHandler,
                       public Engine::UI::IEndDragHandler {
 public:
  Engine::Handle<Engine::UI::ScrollRect> rect;
  float delay = 0.1f;
  int maxPageNum = 0;
  Engine::Handle<Engine::SceneObject> defPage, defGrid;
  int row = 0, column = 0;
  bool layoutGridItem = false;
  App::Callback<int> OnPageChanged;
  App::Callback<Engine::SceneObject*, int> CreateItemCall;
  float smooting = 15;

  void OnStart() override;
  void OnFrame() override;
  void InitPage(Engine::SceneObject* defItem, int maxPage) {
    (void)defItem;
    maxPageNum = maxPage;
  }
  void LayoutGrid(Engine::SceneObject& gridItem, int myRow, int myColumn);
  void LayoutNorPage();
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  int CurrentPageIndex() const { return currentPageIndex_; }
  int createPage() const { return createPage_; }
  const std::vector<float>& posList() const { return posList_; }
  const std::vector<Engine::Handle<Engine::SceneObject>>& gridList() const { return gridList_; }

 private:
  Engine::SceneObject* CreatePageItem();
  void CreateGridPage();
  void CreateNorPage();
  void SetPageIndex(int index);

  int currentPageIndex_ = -1;
  float targethorizontal_ = 0;
  bool isDrag_ = false;
  double startime_ = 0;
  int createPage_ = 0;
  std::vector<Engine::Handle<Engine::SceneObject>> gridList_, pageList_;
  std::vector<float> posList_;
};

// One dot (a toggle) per page of a KPageView; the current page's dot is on.
class KPageViewMark : public Engine::Component {
 public:
  Engine::Handle<KPageView> pageView;
  Engine::Handle<Engine::UI::Toggle> toggleTemplate;
  int totalCount = 1;

  void OnStart() override;
  void OnDestroy() override;
  void Init(int count);
  const std::vector<Engine::Handle<Engine::UI::Toggle>>& usedList() const { return usedList_; }

 private:
  void OnPageChanged(int index);
  int freeCount_ = 0;
  std::vector<Engine::Handle<Engine::UI::Toggle>> usedList_;
  App::Callback<int> handler_;
};

class KGridPageView;

// `count` dots under a toggle group for a KGridPageView.
class KGridPageViewMark : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::ToggleGroup> toggleGroup;
  Engine::Handle<Engine::UI::Toggle> toggleTemplate;
  Engine::Handle<KGridPageView> pageView;
  int count = 1;
  std::vector<Engine::Handle<Engine::UI::Toggle>> toggleList;

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnPageChanged(int index);
  App::Callback<int> handler_;
};

}  // namespace Pax
