// Pictures of the focus highlight (drawn as ui-shot draws them): where it frames the selected item,
// that it is clipped by a list's viewport and follows a gliding list, that an item with no canvas
// above it shows none, and that a mouse selection shows none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/CanvasPicture.h"
#include "engine/ui/ScrollRect.h"
#include "input/focus/tests/FocusFixture.h"

namespace FocusTests {
namespace {

const Color kYellow{1, 1, 0, 1};

// The screen box of the pixels of one colour in a picture, and their count.
struct Seen {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive pixel bounds, y up
};
Seen Find(const Picture& p, Color c) {
  Seen s;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!(p.At(x, y) == c)) continue;
      ++s.count;
      s.x0 = std::min(s.x0, x);
      s.y0 = std::min(s.y0, y);
      s.x1 = std::max(s.x1, x);
      s.y1 = std::max(s.y1, y);
    }
  }
  return s;
}

class FocusPictureTest : public FocusTest {
 protected:
  FocusPictureTest() {
    highlight_ = &Ui("Highlight", nullptr, {0, 0}, {110, 110});  // 10 wider than an item each side
    highlight_->AddComponent<Image>().color = kYellow;
    highlight_->SetActive(false);
    manager_->selectUI = *highlight_;
  }
  Button& Coloured(const std::string& name, SceneObject* parent, Vector2 at, Color c) {
    Button& b = Btn(name, parent, at);
    b.sceneObject().GetComponent<Image>()->color = c;
    return b;
  }
  void ActivateKeys() {
    runtime_.input().Injector().MouseMove({1, 1});  // the detector announces the keyboard
    Frame(10);
    ASSERT_TRUE(manager_->IsActiveJoystickControl);
  }
  Picture Shot() { return DrawCanvas(*canvas_, 1280, 720); }

  // A window W with a list of four items i0..i3 (100 apart from screen y 560 down; the view spans
  // 410 to 610, so i2 and i3 are below it) in a masked viewport, and an item ok below the list.
  struct Menu {
    JoystickControlUI* outer;
    JoystickControlUI* inner;
    ScrollRect* scroll;
  };
  Menu MakeMenu() {
    SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
    SceneObject& list = Ui("List", &w, {0, 150}, {200, 200});  // the view spans screen y 410 to 610
    SceneObject& viewport = Ui("Viewport", &list, {0, 0}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    SceneObject& content = Ui("Content", &viewport, {0, 0}, {0, 400});
    RectTransform& top = RectOf(content);  // as lists have it: hung from the view's top
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetAnchoredPosition({0, 0});
    for (int i = 0; i < 4; ++i) Coloured("i" + std::to_string(i), &content, {0, 150.0f - 100.0f * i}, {0, 0, 1, 1});
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.content = top;
    scroll.viewport = RectOf(viewport);
    scroll.horizontal = false;
    Coloured("ok", &w, {0, -100}, {0, 1, 0, 1});
    auto& outer = w.AddComponent<JoystickControlUI>();
    return {&outer, list.GetComponent<JoystickControlUI>(), &scroll};
  }
  // Expects the highlight alone in yellow, 110 square, centred on the screen point (x, y).
  static void ExpectFramed(const Picture& p, int x, int y, const std::string& what) {
    Seen s = Find(p, kYellow);
    EXPECT_EQ(s.count, 110 * 110) << what;
    EXPECT_EQ(s.x0, x - 55) << what;
    EXPECT_EQ(s.y0, y - 55) << what;
  }

  SceneObject* highlight_ = nullptr;
};

TEST_F(FocusPictureTest, TheHighlightFramesTheSelectedItemAndAMouseSelectionShowsNone) {
  SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
  Coloured("a", &w, {0, 100}, {1, 0, 0, 1});
  Coloured("b", &w, {0, -100}, {0, 1, 0, 1});
  auto& window = w.AddComponent<JoystickControlUI>();
  ActivateKeys();
  manager_->AddWindow(window);
  Settle();  // the window's first selection after opening: nothing selected, nothing framed
  EXPECT_EQ(Find(Shot(), kYellow).count, 0);
  Tap(KeyCode::DownArrow);
  Settle();
  ASSERT_EQ(Selected(), "a");
  ExpectFramed(Shot(), 640, 460, "on a");
  Tap(KeyCode::DownArrow);
  Settle();
  ASSERT_EQ(Selected(), "b");
  Picture onB = Shot();
  ExpectFramed(onB, 640, 260, "moved to b");
  EXPECT_EQ(onB.At(640, 460), (Color{1, 0, 0, 1})) << "a shows again";

  auto& inject = runtime_.input().Injector();
  inject.MouseMove({640, 460});
  Frame();
  inject.Press(KeyCode::Mouse0);
  Frame();
  inject.Release(KeyCode::Mouse0);
  Settle();
  EXPECT_EQ(Find(Shot(), kYellow).count, 0) << "a press ends key navigation; nothing is framed";
}

// One request is pending at a time: the newer of two is performed. A request to hide, with no
// object, hides every highlight and is remembered as none, so the same item is framed again after.
TEST_F(FocusPictureTest, TheNewestRequestIsPerformedAndHidingForgetsTheFramedItem) {
  SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
  Button& a = Coloured("a", &w, {0, 100}, {1, 0, 0, 1});
  Button& b = Coloured("b", &w, {0, -100}, {0, 1, 0, 1});
  w.AddComponent<JoystickControlUI>();
  Settle();
  JoystickControlUI::EnableSelectUI(true, &a.sceneObject());
  JoystickControlUI::EnableSelectUI(true, &b.sceneObject());
  Settle();
  ExpectFramed(Shot(), 640, 260, "the second request");
  JoystickControlUI::EnableSelectUI(false, nullptr);
  Settle();
  EXPECT_EQ(Find(Shot(), kYellow).count, 0);
  JoystickControlUI::EnableSelectUI(true, &b.sceneObject());
  Settle();
  ExpectFramed(Shot(), 640, 260, "b again");
}

// The item's canvas gives the highlight its sort order; without one nothing is framed and nothing
// fails, and nothing is remembered: the same item framed once it has a canvas.
TEST_F(FocusPictureTest, AnItemWithNoCanvasAboveItShowsNoHighlight) {
  SceneObject& loose = runtime_.CreateObject("Loose");
  RectTransform& root = RectOf(loose);
  root.SetSizeDelta({1280, 720});
  SceneObject& w = Ui("W", &loose, {0, 0}, {1200, 700});
  Button& a = Coloured("a", &w, {0, 100}, {1, 0, 0, 1});
  auto& window = w.AddComponent<JoystickControlUI>();
  ActivateKeys();
  manager_->AddWindow(window);
  Tap(KeyCode::DownArrow);
  Settle();
  ASSERT_EQ(Selected(), "a");
  ASSERT_NE(window.selectUI.Get(), nullptr);
  EXPECT_FALSE(window.selectUI->ActiveSelf());
  EXPECT_EQ(window.selectUIPosRt.Get(), nullptr);
  EXPECT_EQ(JoystickControlUI::curGo.Get(), nullptr);
  EXPECT_EQ(Find(DrawCanvas(loose, 1280, 720), kYellow).count, 0);

  auto& canvas = loose.AddComponent<Canvas>();
  canvas.sortingOrder = 7;
  Frame();
  JoystickControlUI::EnableSelectUI(true, &a.sceneObject());
  Settle();
  Picture framed = DrawCanvas(loose, 1280, 720);
  ExpectFramed(framed, 640, 460, "with a canvas");
  EXPECT_EQ(window.selectUI->GetComponent<Canvas>()->sortingOrder, 12);
}

// In a list the highlight sits under the viewport (its mask clips it) unless told to sit under the
// list itself, and it stays on the item while the list glides the item into view; an item outside
// the list gets the owning window's highlight, whichever window performed the request.
TEST_F(FocusPictureTest, InAListTheHighlightIsClippedByTheViewportAndFollowsTheItem) {
  for (bool mask : {true, false}) {
    SCOPED_TRACE(mask ? "masked" : "not masked");
    Menu menu = MakeMenu();
    ScrollRect& scroll = *menu.scroll;
    JoystickControlUI& outer = *menu.outer;
    SceneObject& w = outer.sceneObject();
    menu.inner->selectUIMask = mask;
    ActivateKeys();
    manager_->AddWindow(outer);
    Settle();
    Tap(KeyCode::DownArrow);
    ASSERT_NE(menu.inner, nullptr);
    ASSERT_EQ(Selected(), "ok");
    Tap(KeyCode::UpArrow);  // enters the list at the item nearest ok: i3, below the view
    ASSERT_EQ(Selected(), "i3");
    Frame(240);  // the glide brings the list to its end
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 0.01f);
    // i3 now spans screen y 415 to 505: the highlight's lowest 5 rows fall below the view.
    Picture p = Shot();
    Seen s = Find(p, kYellow);
    EXPECT_EQ(s.x0, 640 - 55);
    EXPECT_EQ(s.y1, 460 + 54);
    if (mask) {
      EXPECT_EQ(s.y0, 410) << "cut at the view's bottom edge";
      EXPECT_EQ(s.count, 110 * 105);
    } else {
      EXPECT_NEAR(s.y0, 405, 1);  // the glide ends within a pixel of the list's end
      EXPECT_NEAR(s.count, 110 * 110, 110);
    }
    // Down leaves the list for ok: the list's highlight, under its mask, could not frame it.
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(Selected(), "ok");
    Settle();
    ExpectFramed(Shot(), 640, 260, "ok, outside the list");
    manager_->RemoveWindow(0);
    runtime_.DestroyNow(w);
    events_->SetSelectedGameObject(nullptr);
    Frame();
  }
}

// A press selects with the mouse: the item, which a key selection would glide to the view's centre,
// is neither framed nor scrolled to, though key navigation was on.
TEST_F(FocusPictureTest, AMouseSelectionInAListNeitherFramesNorScrolls) {
  Menu menu = MakeMenu();
  ASSERT_NE(menu.inner, nullptr);
  ActivateKeys();
  manager_->AddWindow(*menu.outer);
  Settle();
  Tap(KeyCode::DownArrow);
  ASSERT_EQ(Selected(), "ok");
  ASSERT_TRUE(JoystickControlUI::IsKeyMove);
  Settle();
  float before = menu.scroll->verticalNormalizedPosition();
  auto& inject = runtime_.input().Injector();
  inject.MouseMove({640, 460});  // i1, 50 above the view's centre
  Frame();
  inject.Press(KeyCode::Mouse0);
  Frame();
  inject.Release(KeyCode::Mouse0);
  Frame(120);
  EXPECT_FLOAT_EQ(menu.scroll->verticalNormalizedPosition(), before);
  EXPECT_FALSE(JoystickControlUI::IsKeyMove);
  EXPECT_EQ(Find(Shot(), kYellow).count, 0);
}

}  // namespace
}  // namespace FocusTests
