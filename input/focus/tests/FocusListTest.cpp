// A recycling list as an inner focus window: reused cells rejoin the window's cache through the
// list's get-cell callback, and a selected cell is scrolled to the centre of the view; a page view
// pages to the page holding a selected item.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "input/focus/JoystickControlUI.h"
#include "ui/list/KPageView.h"
#include "ui/list/ScrollIndexCallback.h"
#include "ui/list/tests/ListFixture.h"

namespace FocusTests {
namespace {

using Game::JoystickControlUI;

class FocusListTest : public UITests::ListTest {};

TEST_F(FocusListTest, ReusedCellsRejoinTheWindowAndASelectedCellIsCentred) {
  auto& list = MakeList({200, 500}, {200, 100});
  content_->Child(0).AddComponent<Engine::UI::Button>();  // the item template is a button
  list.totalCount = 100;
  canvasObject_->AddComponent<JoystickControlUI>();
  auto* inner = view_->GetComponent<JoystickControlUI>();
  ASSERT_NE(inner, nullptr);
  Frame();  // the windows' first frame hooks the list's callbacks
  list.RefillCells();
  Frame();
  // Every shown cell is a live record of the inner window.
  int live = 0;
  for (const auto& e : inner->dic) live += e.data.IsActive() ? 1 : 0;
  EXPECT_EQ(live, content_->ChildCount());
  // Scrolled down the cells are reused for other indexes, and still join.
  DragBy({0, 600});
  Frame(60);
  Engine::SceneObject& cell = content_->Child(content_->ChildCount() - 1);
  EXPECT_NE(inner->Find(cell), nullptr);
  int index = cell.GetComponent<Pax::ScrollIndexCallback>()->index;
  EXPECT_GT(index, 6);

  inner->locate.LocateTo(&cell);
  Frame(180);
  Engine::SceneObject* shown = nullptr;
  for (int i = 0; i < content_->ChildCount(); ++i) {
    if (content_->Child(i).GetComponent<Pax::ScrollIndexCallback>()->index == index) shown = &content_->Child(i);
  }
  ASSERT_NE(shown, nullptr);
  auto corners = Engine::UI::RectOf(*shown).WorldCorners();
  auto view = Engine::UI::RectOf(*view_).WorldCorners();
  EXPECT_NEAR((corners[0].y + corners[1].y) / 2, (view[0].y + view[1].y) / 2, 1.0f);
}

// Three 300-wide pages in a 300-wide view.
TEST_F(FocusListTest, LocateToPagesToThePageOfTheItem) {
  Engine::SceneObject& view = Ui("Pages", nullptr, {}, {300, 200});
  Engine::SceneObject& content = Ui("Content", &view);
  Engine::UI::RectTransform& c = Engine::UI::RectOf(content);
  c.SetAnchors({0, 0}, {0, 1});
  c.SetPivot({0, 0.5f});
  c.SetSizeDelta({0, 0});
  auto& line = content.AddComponent<Engine::UI::HorizontalLayoutGroup>();
  line.childControlWidth = line.childControlHeight = false;
  line.childForceExpandWidth = line.childForceExpandHeight = false;
  content.AddComponent<Engine::UI::ContentSizeFitter>().horizontalFit = Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
  Ui("Page", &content, {}, {300, 200});
  auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
  scroll.content = c;
  scroll.vertical = false;
  scroll.inertia = false;
  auto& pages = view.AddComponent<Pax::KPageView>();
  pages.Init(3, 0);
  Frame(2);
  canvasObject_->AddComponent<JoystickControlUI>();
  auto* inner = view.GetComponent<JoystickControlUI>();
  ASSERT_NE(inner, nullptr);
  Frame();
  Engine::SceneObject& onLast = Ui("OnLast", pages.GetPage(2), {}, {10, 10});
  inner->locate.LocateTo(&onLast);
  Frame(60);
  EXPECT_EQ(pages.CurrentPageIndex(), 2);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1, 1e-3);
  // Off every page: no page to go to.
  Engine::SceneObject& loose = Ui("Loose", &view, {}, {10, 10});
  inner->locate.LocateTo(&loose);
  Frame(60);
  EXPECT_EQ(pages.CurrentPageIndex(), 2);
}

}  // namespace
}  // namespace FocusTests
