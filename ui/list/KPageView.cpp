/*
 * Builds rows of pages under a horizontal scroll view, moves the view to a page and tells
 * listeners which page is current. In KPageView, Init takes the pages, the Layout routine computes
 * one normalized position per page and then jumps to the requested one, and drags and OnFrame work
 * from those positions through settle_. KGridPageView adds numbered cells on top of that Init.
 * KGridPageView_ stands apart, with its own positions and glide, and adds pages while the player
 * advances. The marks listen to the views, and a KPageViewMark builds its dots from OnInit, which
 * therefore has to come before the first page change.
 */
#include "ui/list/KPageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;

namespace {

SceneObject* ContentOf(const Engine::Handle<Engine::UI::ScrollRect>& rect) {
  Engine::UI::ScrollRect* r = rect.Get();
  Engine::UI::RectTransform* c = r ? r->content.Get() : nullptr;
  return c ? &c->sceneObject() : nullptr;
}

}  // namespace

// ---- KPageView ----

void KPageView::OnCreate() { Create(); }

void KPageView::Create() {
  rect = sceneObject().GetComponent<Engine::UI::ScrollRect>();
  SceneObject* content = ContentOf(rect);
  if (!content) return;
  // The template is also the first free page: it becomes page 0 and is shown like the others, so a
  // change made to it shows up in later clones.
  oringinGo_ = content->ChildCount() > 0 ? &content->Child(0) : nullptr;
  for (int i = 0; i < content->ChildCount(); ++i) content->Child(i).SetActive(false);
  freePageCount_ = content->ChildCount();
}

float KPageView::Position() const {
  Engine::UI::ScrollRect* r = rect.Get();
  return r ? r->horizontalNormalizedPosition() : 0;
}

void KPageView::SetPosition(float v) {
  if (Engine::UI::ScrollRect* r = rect.Get()) r->SetHorizontalNormalizedPosition(v);
}

void KPageView::Init(int count, int page) {
  // Init can be called before OnCreate has run, so the first call looks up the scroll view and
  // template itself.
  if (!isInit_) {
    isInit_ = true;
    Create();
  }
  pageCount = count;
  for (auto& used : usedList_) {
    if (SceneObject* p = used.Get()) p->SetActive(false);
  }
  usedList_.clear();
  SceneObject* content = ContentOf(rect);
  // Each child counts as free again, including clones made by an earlier Init, so calling Init
  // again reuses pages before it makes new ones.
  freePageCount_ = content ? content->ChildCount() : 0;
  if (count <= 0 || !content) return;
  for (int i = 0; i < count; ++i) TakePage(i);
  settle_.posList.clear();
  page_ = page;
  // An inactive or disabled view cannot lay out yet. The request stays in page_ and OnEnable
  // starts the layout from it.
  if (sceneObject().ActiveInHierarchy() && Enabled()) StartRoutine(Layout(page_));
}

void KPageView::OnEnable() {
  if (page_ != -1) StartRoutine(Layout(page_));
}

void KPageView::TakePage(int index) {
  SceneObject* content = ContentOf(rect);
  if (!content) return;
  SceneObject* page = nullptr;
  if (freePageCount_ > 0) {
    // Free pages are taken from the front: with 3 children and 3 free this is child 0, then 1,
    // then 2. Once none are free, the template is cloned under the content.
    page = &content->Child(content->ChildCount() - freePageCount_);
    --freePageCount_;
  } else if (SceneObject* tpl = oringinGo_.Get()) {
    page = &runtime().Instantiate(*tpl, content);
  }
  if (!page) return;
  usedList_.push_back(*page);
  page->SetActive(true);
  page->SetParent(content, true);
  Engine::Vector3 at = page->LocalPosition();
  page->SetLocalPosition({at.x, at.y, 0});
  // Pages start at the reduced scale when scaling is on. Layout brings the requested page back to
  // full size, and ScalePages adjusts them during movement.
  float s = settle_.isPageScale ? settle_.pageScale : 1.0f;
  page->SetLocalScale({s, s, 1});
  KPageData* data = page->GetComponent<KPageData>();
  if (!data) data = &page->AddComponent<KPageData>();
  data->index = index;
}

Engine::Routine KPageView::Layout(int page) {
  // Marks the request as taken, so that a later OnEnable does not lay out again and jump back to
  // this page.
  page_ = -1;
  if (page >= 0 && page < static_cast<int>(usedList_.size())) {
    if (SceneObject* p = usedList_[static_cast<std::size_t>(page)].Get()) p->SetLocalScale({1, 1, 1});
  }
  SceneObject* content = ContentOf(rect);
  float w = oringinGo_ ? RectOf(*oringinGo_).Size().x : 0;
  float W = RectOf(sceneObject()).Size().x;
  float s = 0;
  if (content) {
    if (auto* group = content->GetComponent<Engine::UI::HorizontalLayoutGroup>()) s = group->spacing;
  }
  int k = static_cast<int>(usedList_.size());
  // The width that is hidden when the row is in view: all pages plus the gaps between them, less
  // the view's own width.
  float D = w * static_cast<float>(k) + s * static_cast<float>(k - 1) - W;
  settle_.posList.clear();
  settle_.posList.push_back(0);
  for (int i = 1; i <= pageCount - 2; ++i) {
    // With nothing to scroll (D <= 0) the pages are spread evenly instead of at W * i / D.
    float p = D > 0 ? W * static_cast<float>(i) / D : static_cast<float>(i) / static_cast<float>(pageCount - 1);
    settle_.posList.push_back(Engine::UI::Finite(p));
  }
  if (pageCount >= 2) settle_.posList.push_back(1);
  settle_.targethorizontal = 0;
  settle_.UpdateInterval();
  if (settle_.isPageScale && k == 1) {
    if (SceneObject* p = usedList_[0].Get()) p->SetLocalScale({1, 1, 1});
  }
  co_await Engine::WaitSeconds(0.01);
  // OnInit goes first because a KPageViewMark creates its dots there; the page change sent by
  // PageTo then finds a dot to switch on.
  if (OnInit) OnInit(pageCount);
  PageTo(page, false);
}

void KPageView::PageTo(int index, bool isProgress) {
  // A refused index changes nothing: the position and current page stay and no listener is called.
  if (!settle_.Target(index)) return;
  if (!isProgress) SetPosition(settle_.targethorizontal);
  SetPageIndex(index, isProgress);
}

// Listeners are told even when the index equals the current one, so going back to the same page
// after a short drag still reports it.
void KPageView::SetPageIndex(int index, bool isProgress) {
  currentPageIndex_ = index;
  OnPageChanged(index);
  if (isProgress) settle_.Begin();
}

void KPageView::OnFrame() {
  if (!settle_.Gliding()) return;
  float dt = static_cast<float>(runtime().time().DeltaTime());
  // Each frame feeds the view's actual position back in, so the glide continues from wherever the
  // view is now.
  SetPosition(settle_.Settle(Position(), dt));
  if (!settle_.posList.empty()) ScalePages();
}

void KPageView::OnBeginDrag(Engine::UI::PointerEventData&) {
  settle_.isDrag = true;
  settle_.startDragHorizontal = Position();
  ScalePages();
}

void KPageView::OnDrag(Engine::UI::PointerEventData&) { ScalePages(); }

void KPageView::OnEndDrag(Engine::UI::PointerEventData&) {
  if (usedList_.empty() || settle_.posList.empty()) return;
  int index = settle_.GetIndex(Position());
  SetPageIndex(index, true);
  // Written after the listeners have run, so the glide that follows heads for the page nearest to
  // where the drag ended.
  settle_.targethorizontal = settle_.posList[static_cast<std::size_t>(index)];
  ScalePages();
}

void KPageView::ScalePages() {
  if (!settle_.isPageScale || usedList_.size() <= 1 || settle_.posList.empty()) return;
  float current = Position();
  int c = settle_.GetIndex(current);
  // Only the nearest page and its two neighbours are rescaled; pages further away keep the scale
  // they had. At c = 0 the index -1 is skipped, and both lists are checked because their lengths
  // can differ.
  for (int i = c - 1; i <= c + 1; ++i) {
    if (i < 0 || i >= static_cast<int>(settle_.posList.size()) || i >= static_cast<int>(usedList_.size())) continue;
    float scale = settle_.ScaleFor(settle_.posList[static_cast<std::size_t>(i)], current);
    if (SceneObject* p = usedList_[static_cast<std::size_t>(i)].Get()) p->SetLocalScale({scale, scale, 1});
  }
}

// Pages whose handle no longer resolves are left out, so a place in this list can differ from the
// page index. GetPage keeps the index and answers null instead.
std::vector<SceneObject*> KPageView::GetPages() const {
  std::vector<SceneObject*> pages;
  for (const auto& p : usedList_) {
    if (SceneObject* o = p.Get()) pages.push_back(o);
  }
  return pages;
}

SceneObject* KPageView::GetPage(int index) const {
  if (index < 0 || index >= static_cast<int>(usedList_.size())) return nullptr;
  return usedList_[static_cast<std::size_t>(index)].Get();
}

// ---- KGridPageView ----

void KGridPageView::Init(int count, int page) {
  itemCount = count;
  if (!oringinGo()) KPageView::Init(0, 0);  // finds the template
  SceneObject* tpl = oringinGo();
  int n = tpl ? tpl->ChildCount() : 0;
  // Rounds up: 10 items at 4 per page give 9 / 4 + 1 = 3 pages, and 8 items give 2. A count of 0
  // still gives one page, with its cells hidden.
  int pages = n == 0 ? 1 : (count - 1) / n + 1;
  KPageView::Init(pages, page);
  gridList_.clear();
  std::vector<SceneObject*> all = GetPages();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    SceneObject& p = *all[static_cast<std::size_t>(i)];
    for (int j = 0; j < p.ChildCount(); ++j) {
      SceneObject& cell = p.Child(j);
      // Cell 1 on page 2 with 4 cells per page is item 9, named "item10". With 10 items it is the
      // last one shown, and the remaining cells of that page are switched off.
      int item = j + n * i;
      cell.SetName("item" + std::to_string(item + 1));
      bool used = item < count;
      cell.SetActive(used);
      if (used) gridList_.push_back(cell);
    }
  }
}

std::vector<SceneObject*> KGridPageView::GetGridItems() const {
  std::vector<SceneObject*> items;
  for (const auto& g : gridList_) {
    if (SceneObject* o = g.Get()) items.push_back(o);
  }
  return items;
}

// ---- KGridPageView_ ----

void KGridPageView_::OnStart() {
  rect = sceneObject().GetComponent<Engine::UI::ScrollRect>();
  startime_ = runtime().time().TimeSinceStart();
}

void KGridPageView_::OnFrame() {
  Engine::UI::ScrollRect* r = rect.Get();
  if (!r || runtime().time().TimeSinceStart() - startime_ < delay || isDrag_ || posList_.empty()) return;
  float now = r->horizontalNormalizedPosition();
  // The share of the remaining distance covered this frame: 0.02 s at a smooting of 15 gives 0.3.
  // The cap at 1 keeps a long frame from overshooting the target.
  float t = std::min(1.0f, static_cast<float>(runtime().time().DeltaTime()) * smooting);
  r->SetHorizontalNormalizedPosition(now + (targethorizontal_ - now) * t);
}

SceneObject* KGridPageView_::CreatePageItem() {
  SceneObject* tpl = defPage.Get();
  if (!tpl) return nullptr;
  SceneObject& page = runtime().Instantiate(*tpl, tpl->Parent());
  page.SetActive(true);
  page.SetLocalScale({1, 1, 1});
  page.SetLocalPosition({});
  pageList_.insert(pageList_.begin() + std::min<std::ptrdiff_t>(createPage_, static_cast<std::ptrdiff_t>(pageList_.size())),
                   page);
  ++createPage_;
  // Each new page moves the earlier ones: page 1 is at 1 among two pages but at 0.5 among three. A
  // single page gets 0, which avoids dividing by zero.
  posList_.clear();
  for (int i = 0; i < createPage_; ++i) {
    posList_.push_back(createPage_ == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(createPage_ - 1));
  }
  return &page;
}

// maxPageNum has to be set before this, since at its initial 0 no page is made. Two pages are made
// so that there is one to scroll to from the first.
void KGridPageView_::LayoutGrid(SceneObject& gridItem, int myRow, int myColumn) {
  defGrid = gridItem;
  layoutGridItem = true;
  row = myRow;
  column = myColumn;
  CreateGridPage();
  CreateGridPage();
}

void KGridPageView_::CreateGridPage() {
  if (createPage_ >= maxPageNum) return;
  CreatePageItem();
  SceneObject* tpl = defGrid.Get();
  int r = row * column;
  if (!tpl || r <= 0) return;
  // The item numbers of the newest page: with 2 rows of 3, the second page gets 6 to 11.
  // CreatePageItem has already raised createPage_, hence the - 1.
  for (int pos = r * (createPage_ - 1); pos < r * createPage_; ++pos) {
    int pageIndex = pos / r;
    SceneObject* parent = pageIndex >= 0 && pageIndex < static_cast<int>(pageList_.size())
                              ? pageList_[static_cast<std::size_t>(pageIndex)].Get()
                              : defPage.Get();
    SceneObject& item = runtime().Instantiate(*tpl, parent);
    item.SetActive(true);
    item.SetLocalScale({1, 1, 1});
    item.SetLocalPosition({});
    gridList_.insert(gridList_.begin() + std::min<std::ptrdiff_t>(pos, static_cast<std::ptrdiff_t>(gridList_.size())),
                     item);
    if (CreateItemCall) CreateItemCall(&item, pos);
  }
}

void KGridPageView_::CreateNorPage() {
  if (createPage_ >= maxPageNum) return;
  SceneObject* page = CreatePageItem();
  if (page && CreateItemCall) CreateItemCall(page, createPage_ - 1);
}

void KGridPageView_::LayoutNorPage() {
  for (int i = 0; i < maxPageNum; ++i) CreateNorPage();
}

void KGridPageView_::OnBeginDrag(Engine::UI::PointerEventData&) { isDrag_ = true; }

void KGridPageView_::OnEndDrag(Engine::UI::PointerEventData&) {
  Engine::UI::ScrollRect* r = rect.Get();
  if (posList_.empty() || !r) {
    isDrag_ = false;
    return;
  }
  float now = r->horizontalNormalizedPosition();
  int best = 0;
  for (int i = 1; i < static_cast<int>(posList_.size()); ++i) {
    // The strict comparison gives a tie to the lower page: 0.25 between 0 and 0.5 settles on page
    // 0.
    if (std::fabs(posList_[static_cast<std::size_t>(i)] - now) < std::fabs(posList_[static_cast<std::size_t>(best)] - now)) {
      best = i;
    }
  }
  // Must come before the target is read, because reaching the last page can add another and
  // rebuild posList_. Ending on page 1 of two turns {0, 1} into {0, 0.5, 1}, and the target has to
  // be the new 0.5.
  SetPageIndex(best);
  isDrag_ = false;
  targethorizontal_ = posList_[static_cast<std::size_t>(best)];
}

void KGridPageView_::SetPageIndex(int index) {
  if (index == currentPageIndex_) return;
  currentPageIndex_ = index;
  if (OnPageChanged) OnPageChanged(index);
  // Only arriving on the last page made so far adds one more; maxPageNum ends the growth.
  if (currentPageIndex_ + 1 == createPage_) {
    if (layoutGridItem) {
      CreateGridPage();
    } else {
      CreateNorPage();
    }
  }
}

// ---- Marks ----

void KPageViewMark::OnStart() {
  if (sceneObject().ChildCount() > 0) toggleTemplate = sceneObject().Child(0).GetComponent<Engine::UI::Toggle>();
  KPageView* view = pageView.Get();
  if (!view) return;
  // What the scripts set before stays: the mark's reactions are added after it.
  App::Callback<int> before = view->OnInit;
  view->OnInit = App::Callback<int>([this, before](int n) {
    if (before) before(n);
    Init(n);
  });
  // Kept in a member so that OnDestroy can remove this very callback from the view.
  handler_ = App::Callback<int>([this](int index) { OnPageChanged(index); });
  view->AddPageChangedEvent(handler_);
}

void KPageViewMark::OnDestroy() {
  if (KPageView* view = pageView.Get()) view->RemovePageChangedEvent(handler_);
}

void KPageViewMark::Init(int count) {
  totalCount = count;
  SceneObject& self = sceneObject();
  for (int i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(false);
  usedList_.clear();
  freeCount_ = self.ChildCount();
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    SceneObject* dot = nullptr;
    if (freeCount_ > 0) {
      // Existing children are reused from the front and clones follow once they run out: 2
      // children and a count of 3 make one clone.
      dot = &self.Child(self.ChildCount() - freeCount_);
      --freeCount_;
    } else if (Engine::UI::Toggle* tpl = toggleTemplate.Get()) {
      dot = &runtime().Instantiate(tpl->sceneObject(), nullptr);
      dot->SetParent(&self, false);
    }
    if (!dot) continue;
    Engine::UI::Toggle* toggle = dot->GetComponent<Engine::UI::Toggle>();
    dot->SetActive(true);
    dot->SetLocalScale({1, 1, 1});
    dot->SetLocalPosition({});
    if (toggle) {
      usedList_.push_back(*toggle);
      // A reused dot may still be on from an earlier Init; the page change that follows switches
      // on the current one.
      toggle->SetIsOn(false);
    }
  }
  if (auto* group = self.GetComponent<Engine::UI::HorizontalLayoutGroup>()) {
    group->SetEnabled(false);
    group->SetEnabled(true);
  }
}

void KPageViewMark::OnPageChanged(int index) {
  if (index < 0 || index >= static_cast<int>(usedList_.size())) return;
  if (Engine::UI::Toggle* t = usedList_[static_cast<std::size_t>(index)].Get()) t->SetIsOn(true);
}

// The dots are made once, from the count set before start, and do not follow the number of pages
// in the view. Without a group or a template the list stays empty and page changes have no effect.
void KGridPageViewMark::OnStart() {
  Engine::UI::ToggleGroup* group = toggleGroup.Get();
  Engine::UI::Toggle* tpl = toggleTemplate.Get();
  if (group && tpl) {
    for (int i = 0; i < count; ++i) {
      SceneObject& dot = runtime().Instantiate(tpl->sceneObject(), &group->sceneObject());
      dot.SetActive(true);
      dot.SetLocalScale({1, 1, 1});
      dot.SetLocalPosition({});
      if (auto* t = dot.GetComponent<Engine::UI::Toggle>()) toggleList.push_back(*t);
    }
  }
  if (KGridPageView* view = pageView.Get()) {
    // Added to what the scripts set before, not in its place.
    handler_ = App::Callback<int>([this](int index) { OnPageChanged(index); });
    view->AddPageChangedEvent(handler_);
  }
  // Switches the first dot on at once, without waiting for the view to report a page.
  OnPageChanged(0);
}

void KGridPageViewMark::OnDestroy() {
  if (KGridPageView* view = pageView.Get()) view->RemovePageChangedEvent(handler_);
}

void KGridPageViewMark::OnPageChanged(int index) {
  if (index < 0 || index >= static_cast<int>(toggleList.size())) return;
  if (Engine::UI::Toggle* t = toggleList[static_cast<std::size_t>(index)].Get()) t->SetIsOn(true);
}

}  // namespace Pax
