/*
 * Turns a recycling list into pages: Init spreads the pages evenly over positions 0 to 1, and
 * PageTo or the end of a drag picks one of them as the target. OnFixedStep then moves the list
 * towards that target until the shared settle state reports that it has stopped. OnCreate has to
 * find the list first, since Init and the position methods have nothing to work on without it.
 */
#include "ui/list/LoopPageView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;

void LoopPageView::OnCreate() {
  RecyclerRect* list = sceneObject().GetComponent<RecyclerRect>();
  scrollRect = list;
  if (!list || !list->dataSource) return;
  // Earlier cell callbacks are dropped, so right after this ScrollCellIndex is the one registered
  // on the source.
  list->dataSource->GetCellCallback.clear();
  list->dataSource->AddGetCellCallback([this](SceneObject& item, int idx) { ScrollCellIndex(item, idx); });
}

int LoopPageView::contentConstraintCount() const {
  RecyclerRect* list = scrollRect.Get();
  int perLine = list ? list->contentConstraintCount() : 1;
  // Both factors are held at 1 or more, so callers can divide by the result. A grid of 3 per line
  // with constraintCount 2 gives 6 items a page.
  return std::max(1, perLine * std::max(1, constraintCount));
}

float LoopPageView::NormalizedPosition() const {
  RecyclerRect* list = scrollRect.Get();
  if (!list) return 0;
  return list->ScrollAxis() == 0 ? list->horizontalNormalizedPosition() : list->verticalNormalizedPosition();
}

void LoopPageView::SetNormalizedPosition(float v) {
  RecyclerRect* list = scrollRect.Get();
  if (!list) return;
  if (list->ScrollAxis() == 0) {
    list->SetHorizontalNormalizedPosition(v);
  } else {
    list->SetVerticalNormalizedPosition(v);
  }
}

void LoopPageView::Init(int count, int page) {
  RecyclerRect* list = scrollRect.Get();
  if (!list) return;
  // Set before RefillCells, because cells filled there can reach ScrollCellIndex, which compares
  // their page with this index.
  currentPageIndex_ = page;
  list->totalCount = count;
  list->RefillCells();
  int perPage = contentConstraintCount();
  // Rounds up so a part-filled last page counts: 10 items at 4 a page give 13 / 4 = 3 pages, at
  // positions 0, 0.5 and 1.
  pageCount = count <= 0 ? 0 : (count + perPage - 1) / perPage;
  if (count <= 0) return;
  settle_.posList.clear();
  // A single page is handled apart because the division below would be 0 / 0.
  if (pageCount == 1) {
    settle_.posList.push_back(0);
  } else {
    for (int i = 0; i < pageCount; ++i) {
      settle_.posList.push_back(static_cast<float>(i) / static_cast<float>(pageCount - 1));
    }
  }
  settle_.UpdateInterval();
  settle_.targethorizontal = 0;
  if (OnInit) OnInit(pageCount);
  PageTo(page, false);
}

void LoopPageView::PageTo(int index, bool isProgress, float) {
  if (!settle_.Target(index)) return;
  if (!isProgress) SetNormalizedPosition(settle_.targethorizontal);
  // The settle is started even after a jump; it has no distance left to cover, but its steps let
  // OnFixedStep rescale the pages.
  SetPageIndex(index, true);
}

void LoopPageView::CellTo(int index, bool isProgress, float) { PageTo(index / contentConstraintCount(), isProgress); }

void LoopPageView::SetPageIndex(int index, bool isProgress) {
  currentPageIndex_ = index;
  OnPageChanged(index);
  if (isProgress) settle_.Begin();
}

void LoopPageView::OnFixedStep() {
  if (!settle_.Gliding()) return;
  float dt = static_cast<float>(runtime().time().FixedDeltaTime());
  // The position is read back from the list in each step, so the glide continues from wherever
  // recycling or the bounds left the list.
  SetNormalizedPosition(settle_.Settle(NormalizedPosition(), dt));
  if (!settle_.posList.empty()) ScalePages();
}

void LoopPageView::OnBeginDrag(Engine::UI::PointerEventData&) {
  settle_.isDrag = true;
  settle_.startDragHorizontal = NormalizedPosition();
}

void LoopPageView::OnDrag(Engine::UI::PointerEventData&) { ScalePages(); }

void LoopPageView::OnEndDrag(Engine::UI::PointerEventData&) {
  if (settle_.posList.empty()) return;
  // The list of positions is known to be filled here, so the index is valid and not -1.
  int index = settle_.GetIndex(NormalizedPosition());
  SetPageIndex(index, true);
  settle_.targethorizontal = settle_.posList[static_cast<std::size_t>(index)];
}

void LoopPageView::GetPageItems(int sIndex, int eIndex, std::vector<SceneObject*>& list) const {
  RecyclerRect* rect = scrollRect.Get();
  if (!rect || !rect->content) return;
  SceneObject& content = rect->content->sceneObject();
  for (int i = 0; i < content.ChildCount(); ++i) {
    SceneObject& child = content.Child(i);
    const std::string& name = child.Name();
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must parse as a number, so "12a" is skipped. The range is half open, and
    // matches are appended without clearing the caller's list.
    if (ec == std::errc() && end == name.data() + name.size() && n >= sIndex && n < eIndex) list.push_back(&child);
  }
}

void LoopPageView::ScaleGroup(int page, std::vector<SceneObject*>& group) {
  float position = settle_.posList[static_cast<std::size_t>(page)];
  float scale = settle_.ScaleFor(position, NormalizedPosition());
  for (SceneObject* item : group) item->SetLocalScale({scale, scale, 1});
}

void LoopPageView::ScalePages() {
  if (!settle_.isPageScale || pageCount <= 1 || settle_.posList.empty()) return;
  int c = settle_.GetIndex(NormalizedPosition());
  int perPage = contentConstraintCount();
  curPages_.clear();
  prePages_.clear();
  nextPages_.clear();
  // Items are collected by index range: with 4 a page and page 2 nearest, the current page takes 8
  // to 11, the previous 4 to 7 and the next 12 to 15. The first and last page lack one neighbour.
  GetPageItems(c * perPage, (c + 1) * perPage, curPages_);
  if (c > 0) GetPageItems((c - 1) * perPage, c * perPage, prePages_);
  int last = static_cast<int>(settle_.posList.size()) - 1;
  if (c < last) GetPageItems((c + 1) * perPage, (c + 2) * perPage, nextPages_);
  ScaleGroup(c, curPages_);
  if (c > 0) ScaleGroup(c - 1, prePages_);
  if (c < last) ScaleGroup(c + 1, nextPages_);
}

void LoopPageView::ScrollCellIndex(SceneObject& item, int idx) {
  if (!settle_.isPageScale) return;
  // A recycled item may still carry the scale of its former page, so it starts at the far-page
  // scale and the current page is then set back to full size.
  item.SetLocalScale({settle_.pageScale, settle_.pageScale, 1});
  int perPage = contentConstraintCount();
  if (idx / perPage == currentPageIndex_) {
    curPages_.clear();
    GetPageItems(currentPageIndex_ * perPage, (currentPageIndex_ + 1) * perPage, curPages_);
    for (SceneObject* o : curPages_) o->SetLocalScale({1, 1, 1});
  }
}

}  // namespace Pax
