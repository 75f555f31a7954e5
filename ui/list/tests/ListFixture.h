#pragma once
// Scroll views for the list tests: a recycling list over a content with a layout group, items
// made from a template whose coloured child shows them in pictures.
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/tests/UITest.h"
#include "ui/list/RecyclerRect.h"

namespace UITests {

class ListTest : public UITest {
 protected:
  // A vertical list `viewSize` big at the canvas centre; items `item` big; `columns` > 0 puts a
  // grid of that many columns on the content.
  template <class List = Pax::RecyclerVerticalRect>
  List& MakeList(Vector2 viewSize, Vector2 item, int columns = 0, bool horizontalList = false) {
    view_ = &Ui("List", nullptr, {}, viewSize);
    view_->AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 1};
    view_->AddComponent<RectMask2D>();
    content_ = &Ui("Content", view_);
    RectTransform& c = RectOf(*content_);
    if (horizontalList) {
      c.SetAnchors({0, 0}, {0, 1});
      c.SetPivot({0, 0.5f});
    } else {
      c.SetAnchors({0, 1}, {1, 1});
      c.SetPivot({0.5f, 1});
    }
    c.SetSizeDelta({0, 0});
    c.SetAnchoredPosition({0, 0});
    if (columns > 0) {
      auto& grid = content_->AddComponent<GridLayoutGroup>();
      grid.cellSize = item;
      grid.constraint = horizontalList ? GridLayoutGroup::Constraint::FixedRowCount
                                       : GridLayoutGroup::Constraint::FixedColumnCount;
      grid.constraintCount = columns;
      grid.startAxis = horizontalList ? GridLayoutGroup::Axis::Vertical : GridLayoutGroup::Axis::Horizontal;
    } else if (horizontalList) {
      auto& line = content_->AddComponent<HorizontalLayoutGroup>();
      line.childControlWidth = line.childControlHeight = false;
      line.childForceExpandWidth = line.childForceExpandHeight = false;
    } else {
      auto& line = content_->AddComponent<VerticalLayoutGroup>();
      line.childControlWidth = line.childControlHeight = false;
      line.childForceExpandWidth = line.childForceExpandHeight = false;
    }
    auto& fit = content_->AddComponent<ContentSizeFitter>();
    (horizontalList ? fit.horizontalFit : fit.verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    Engine::SceneObject& tpl = Ui("Item", content_, {}, item);
    RectTransform& face = RectOf(Ui("Face", &tpl, {}, {0, 0}));
    face.SetAnchors({0, 0}, {1, 1});
    face.SetSizeDelta({-4, -4});
    face.sceneObject().AddComponent<Image>();
    List& list = view_->AddComponent<List>();
    list.content = c;
    return list;
  }

  // The data indexes the content shows, from the items' names.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < content_->ChildCount(); ++i) shown.push_back(std::stoi(content_->Child(i).Name()));
    return shown;
  }
  float ContentY() const { return RectOf(*content_).AnchoredPosition().y; }

  // A drag from the centre by `by` over `frames` frames, then the release.
  void DragBy(Vector2 by, int frames = 4, bool release = true) {
    pointers_.Press(0, Screen({0, 0}));
    Frame();
    for (int i = 1; i <= frames; ++i) {
      float k = static_cast<float>(i) / static_cast<float>(frames);
      pointers_.Move(0, Screen(by * k));
      Frame();
    }
    if (release) {
      pointers_.Release(0);
      Frame();
    }
  }

  Engine::SceneObject* view_ = nullptr;
  Engine::SceneObject* content_ = nullptr;
};

}  // namespace UITests
