// Focus navigation: the neighbour layouts, the stacks and the window history, and scenarios driven
// by injected keys through the keyboard UI input module on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/present/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "input/focus/CacheData.h"
#include "input/focus/JoystickControlEventTriggr.h"
#include "input/focus/tests/FocusFixture.h"
#include "input/ui/JoystickInputModule.h"

namespace FocusTests {
namespace {

using Game::CustomNavigation;

// Table-driven: each case builds its own window of 90x90 buttons, adjusts them, links them with
// one Refresh and compares each button's links as text.
TEST_F(FocusTest, NeighbourLayouts) {
  struct Item {
    const char* name;
    Vector2 at;
    // A "-" stands for an empty slot and "none" for navigation mode None, the way Links() prints
    // them.
    const char* links;  // expected "up down left right"
  };
  struct Case {
    const char* what;
    std::vector<Item> items;
    // A plain function pointer, so the lambdas cannot capture. The buttons arrive in the order of
    // items: b[1] is the second one listed.
    void (*adjust)(std::vector<Button*>&);
  };
  auto none = [](std::vector<Button*>&) {};
  const std::vector<Case> cases = {
      {"a row: neighbours inside it, no wrapping",
       {{"a", {-100, 0}, "- - - b"}, {"b", {0, 0}, "- - a c"}, {"c", {100, 0}, "- - b -"}},
       none},
      {"an item a little higher is neither up nor down",
       {{"a", {0, 0}, "- - - -"}, {"b", {0, 8}, "- - - -"}},
       none},
      {"a column",
       {{"a", {0, 100}, "- b - -"}, {"b", {0, 0}, "a c - -"}, {"c", {0, -100}, "b - - -"}},
       none},
      {"a tie goes to the earlier item",
       {{"a", {0, 0}, "l - l r"}, {"l", {-100, 100}, "- a - a"}, {"r", {100, 100}, "- a a -"}},
       none},
      // Diagonal items link too; f's down slot holds the overlapping a, so n cannot replace it.
      {"a nearer item found first beats a farther overlapping one",
       {{"a", {0, 0}, "n - - n"}, {"n", {100, 100}, "f a a -"}, {"f", {0, 300}, "- a - n"}},
       none},
      {"an overlapping item taken first is replaced only by an overlapping one",
       {{"a", {0, 0}, "f - - n"}, {"f", {0, 300}, "- a - n"}, {"n", {100, 100}, "f a a -"}},
       none},
      {"far apart items get no neighbour",
       {{"a", {0, 0}, "- - - -"}, {"b", {1200, 0}, "- - - -"}},
       none},
      {"a disabled item is skipped and gets mode none",
       {{"a", {-100, 0}, "- - - c"}, {"b", {0, 0}, "none"}, {"c", {100, 0}, "- - a -"}},
       [](std::vector<Button*>& b) { b[1]->SetEnabled(false); }},
      {"an item taken out by its custom navigation",
       {{"a", {-100, 0}, "- - - c"}, {"b", {0, 0}, "none"}, {"c", {100, 0}, "- - a -"}},
       [](std::vector<Button*>& b) { b[1]->sceneObject().AddComponent<CustomNavigation>().isNavigation = false; }},
      {"a usable custom neighbour wins; the other directions are searched",
       {{"a", {0, 0}, "c b - c"}, {"b", {0, -100}, "a - - c"}, {"c", {300, 0}, "- b a -"}},
       [](std::vector<Button*>& b) { b[0]->sceneObject().AddComponent<CustomNavigation>().up = b[2]; }},
      {"a hidden custom neighbour is ignored",
       {{"a", {0, 0}, "- b - -"}, {"b", {0, -100}, "a - - -"}, {"c", {300, 0}, "none"}},
       [](std::vector<Button*>& b) {
         // Same layout as the case before, with c hidden. That takes c out of a's custom up slot
         // and also out of the searched right slots: a goes from "c b - c" to "- b - -".
         b[0]->sceneObject().AddComponent<CustomNavigation>().up = b[2];
         b[2]->sceneObject().SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SceneObject& window = Ui("Window", nullptr, {0, 0}, {1200, 700});
    std::vector<Button*> buttons;
    for (const Item& item : c.items) buttons.push_back(&Btn(item.name, &window, item.at));
    // Runs before the window component is added, so disabled buttons and custom neighbours are in
    // place when the items are gathered.
    c.adjust(buttons);
    auto& focus = window.AddComponent<JoystickControlUI>();
    // Links the items at once; no frame runs in this loop, so the rebuild countdown could not do
    // it.
    focus.Refresh();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // A hidden item keeps its mode from the reset.
      EXPECT_EQ(Links(*buttons[i]), c.items[i].links) << c.what << ": " << c.items[i].name;
    }
    // Removes the buttons along with the window, so the next case, which reuses names such as "a",
    // starts without them.
    runtime_.DestroyNow(window);
  }
}

TEST_F(FocusTest, RefreshDropsDestroyedItemsAndStacksKeepTheirRules) {
  SceneObject& window = Ui("Window", nullptr, {0, 0}, {1200, 700});
  Button& a = Btn("a", &window, {-100, 0});
  Button& b = Btn("b", &window, {0, 0});
  Btn("c", &window, {100, 0});
  auto& focus = window.AddComponent<JoystickControlUI>();
  // No frame has run yet: adding the component is enough to gather the three buttons.
  ASSERT_EQ(focus.dic.size(), 3u);
  EXPECT_EQ(focus.dic[0].data.type, "Button");
  EXPECT_NE(a.sceneObject().GetComponent<Game::JoystickControlEventTriggr>(), nullptr);
  runtime_.DestroyNow(b.sceneObject());
  EXPECT_EQ(focus.dic.size(), 3u);  // stays until the next rebuild
  focus.Refresh();
  EXPECT_EQ(focus.dic.size(), 2u);
  // With b gone, a at -100 and c at 100 become direct neighbours across the gap.
  EXPECT_EQ(Links(a), "- - - c");

  // The selection stack: no two equal newest entries, at most 10.
  std::vector<SceneObject*> items;
  // Eleven objects, one more than the stack holds. They are plain objects rather than buttons,
  // since the stack takes any scene object.
  for (int i = 0; i < 11; ++i) items.push_back(&Ui("s" + std::to_string(i), &window, {0, 0}));
  focus.SetCurrentSelectObject(items[0]);
  focus.SetCurrentSelectObject(items[0]);
  EXPECT_EQ(focus.selectStack.size(), 1u);
  // The first pass adds nothing, because s0 is already the newest entry. s1 to s10 would then make
  // 11 entries, so the oldest, s0, is dropped and s1 is left at the front.
  for (SceneObject* o : items) focus.SetCurrentSelectObject(o);
  ASSERT_EQ(focus.selectStack.size(), 10u);
  EXPECT_EQ(focus.selectStack.front().Get(), items[1]);
  // A deactivated remembered item gives way to the newest live, active entry.
  items[10]->SetActive(false);
  EXPECT_EQ(focus.currentSelectObject(), items[9]);
  // Unlike currentSelectObject, LastSelectObject still returns the newest entry although it is
  // inactive.
  EXPECT_EQ(focus.LastSelectObject(), items[10]);
}

TEST_F(FocusTest, ManagerStackAndHistory) {
  SceneObject& w1 = Ui("W1", nullptr, {0, 0}, {1200, 700});
  Btn("a", &w1, {0, 0});
  auto& one = w1.AddComponent<JoystickControlUI>();
  SceneObject& w2 = Ui("W2", nullptr, {0, 0}, {1200, 700});
  Btn("b", &w2, {0, 0});
  auto& two = w2.AddComponent<JoystickControlUI>();
  Frame();
  manager_->AddWindow(one);
  EXPECT_EQ(manager_->Current(), &one);
  manager_->AddWindow(two);
  EXPECT_EQ(manager_->Current(), &two);
  EXPECT_TRUE(manager_->IsTopWindow(&two));
  // The stack holds indexes 0 and 1, so 5 is past the end and -1 before the start; the size must
  // stay 2.
  manager_->RemoveWindow(5);  // outside the stack: ignored
  manager_->RemoveWindow(-1);
  EXPECT_EQ(manager_->windowOpenStack.size(), 2u);
  // Index 0 is the newest window, so this closes two and the focus returns to one, now at the
  // front.
  manager_->RemoveWindow(0);
  EXPECT_EQ(manager_->Current(), &one);
  manager_->RemoveWindow(0);
  EXPECT_EQ(manager_->Current(), &one);  // the last window closed: current is kept
  // Being current and being on top are separate: the stack is empty, so no window is on top,
  // though one is still current.
  EXPECT_FALSE(manager_->IsTopWindow(&one));
  // The manager is active and one is current, so both calls reach that window with a null object;
  // it has to cope with that.
  EXPECT_TRUE(manager_->MoveEvent(Game::InputState::Began, MoveDirection::Up, nullptr));
  EXPECT_TRUE(manager_->MouseDownEvent(Game::InputState::Began, nullptr));
}

TEST_F(FocusTest, KeysMoveTheFocusAWindowOverAnotherRestoresItAndAPressEndsKeyNavigation) {
  SceneObject& highlight = Ui("Highlight", nullptr, {0, 0}, {100, 100});
  // The highlight given to the manager is a hidden template. The window shows a copy of its own,
  // which the checks on selectUI below tell apart from it.
  highlight.SetActive(false);
  manager_->selectUI = highlight;
  SceneObject& w1 = Ui("W1", nullptr, {0, 0}, {1200, 700});
  Btn("a", &w1, {0, 100});
  Button& b = Btn("b", &w1, {0, 0});
  auto& one = w1.AddComponent<JoystickControlUI>();
  runtime_.input().Injector().MouseMove({1, 1});  // activates the keyboard module
  Frame(10);
  ASSERT_TRUE(manager_->IsActiveJoystickControl);  // the detector announced the keyboard
  manager_->AddWindow(one);
  Tap(KeyCode::DownArrow);  // nothing selected: the first item
  EXPECT_EQ(Selected(), "a");
  Settle();  // the rebuild links a and b
  EXPECT_EQ(Links(b), "a - - -");
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "b");
  Settle();
  // The window's own highlight copy frames b, drawn above it.
  SceneObject* copy = one.selectUI.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &highlight);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(copy->Position().x, b.sceneObject().Position().x);
  EXPECT_FLOAT_EQ(copy->Position().y, b.sceneObject().Position().y);

  SceneObject& w2 = Ui("W2", nullptr, {0, 0}, {1200, 700});
  Btn("c", &w2, {300, 0});
  auto& two = w2.AddComponent<JoystickControlUI>();
  manager_->AddWindow(two);
  Settle();
  // No key is tapped for this window: opened after key navigation had begun, it selects its only
  // item itself during Settle.
  EXPECT_EQ(Selected(), "c");
  EXPECT_EQ(manager_->Current(), &two);
  manager_->RemoveWindow(0);
  w2.SetActive(false);
  // The current window changes inside RemoveWindow, without a frame; the selection of b comes back
  // later, during Settle.
  EXPECT_EQ(manager_->Current(), &one);
  Settle();
  EXPECT_EQ(Selected(), "b");

  // A mouse press ends key navigation: nothing selected, nothing remembered.
  auto& inject = runtime_.input().Injector();
  // The window is centred on the 1280x720 screen, whose middle is (640, 360), so 100 above it is
  // the centre of item a. The press lands on a button, and still nothing stays remembered.
  inject.MouseMove({640, 360 + 100});
  Frame();
  inject.Press(KeyCode::Mouse0);
  Frame();
  inject.Release(KeyCode::Mouse0);
  Frame();
  EXPECT_FALSE(JoystickControlUI::IsKeyMove);
  EXPECT_EQ(one.currentSelectObject(), nullptr);
  Settle();
  // Hiding the highlight is a request performed some frames later, hence the Settle before this
  // check.
  EXPECT_FALSE(copy->ActiveInHierarchy());
}

// A sub-window names its parent through an object N: the window on the object "UI" + N gathers the
// sub-window's items and takes the focus. A name that finds no window attaches nothing.
TEST_F(FocusTest, ASubWindowJoinsTheWindowNamedAfterItsParentObject) {
  SceneObject& shop = Ui("UIShop", nullptr, {0, 0}, {1200, 700});
  Btn("a", &shop, {0, 100});
  auto& parent = shop.AddComponent<JoystickControlUI>();
  SceneObject& mark = Ui("Shop", nullptr, {0, 0});
  // No object is called "UINowhere", so the sub-window naming this one finds no parent.
  SceneObject& nowhere = Ui("Nowhere", nullptr, {0, 0});
  auto sub = [&](const std::string& name, SceneObject& named, Vector2 at) -> JoystickControlUI& {
    SceneObject& popup = Ui(name, nullptr, {0, 0}, {1200, 700});
    popup.SetActive(false);  // created on activation, with its parent's name already set
    Btn(name + ".item", &popup, at);
    auto& w = popup.AddComponent<JoystickControlUI>();
    // This points at the naming object at first. Once the parent is found it is replaced by the
    // parent window's own object, as the check against shop below shows.
    w.parentWindow = named;
    popup.SetActive(true);
    return w;
  };
  JoystickControlUI& popup = sub("Popup", mark, {0, -100});
  JoystickControlUI& lost = sub("Lost", nowhere, {300, -100});
  // A sub-window keeps no items of its own, even before it is attached.
  EXPECT_TRUE(popup.dic.empty());
  runtime_.input().Injector().MouseMove({1, 1});
  Frame(10);
  manager_->AddWindow(parent);
  // With parentWindow set, AddWindow goes through InitParentWindow instead of making the popup
  // current, so the focus stays with the parent.
  manager_->AddWindow(popup);
  EXPECT_EQ(popup.parent.Get(), &parent);
  EXPECT_EQ(popup.parentWindow.Get(), &shop);
  EXPECT_EQ(manager_->Current(), &parent);
  manager_->AddWindow(lost);
  EXPECT_EQ(lost.parent.Get(), nullptr);
  EXPECT_EQ(manager_->Current(), &parent) << "not attached: the focus stays";
  // Lost.item would be the third if the unattached window had joined as well.
  EXPECT_EQ(parent.dic.size(), 2u) << "a and the popup's item";
  Settle();
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "a");
  Settle();
  Tap(KeyCode::DownArrow);
  // From a at y 100 down to the popup's item at y -100: the two lie under different objects but
  // are linked as items of one window.
  EXPECT_EQ(Selected(), "Popup.item");
}

TEST_F(FocusTest, EnteringAListAndLeavingItDownwards) {
  SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
  SceneObject& list = Ui("List", &w, {0, 150}, {200, 200});
  SceneObject& content = Ui("Content", &list, {0, 0}, {200, 200});
  Btn("i0", &content, {0, 50}, {180, 90});
  Btn("i1", &content, {0, -50}, {180, 90});
  // The scroll rect must be there before the window component is added: that is when the list gets
  // an inner focus window, which the test never adds itself.
  list.AddComponent<ScrollRect>().content = RectOf(content);
  Btn("ok", &w, {0, -100});
  auto& outer = w.AddComponent<JoystickControlUI>();
  auto* inner = list.GetComponent<JoystickControlUI>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->parent.Get(), &outer);
  EXPECT_EQ(outer.dic.size(), 2u);  // the list as one item, and ok
  EXPECT_EQ(inner->dic.size(), 2u);
  runtime_.input().Injector().MouseMove({1, 1});
  Frame(10);
  manager_->AddWindow(outer);
  Settle();
  EXPECT_EQ(inner->selectableActiveCount, 2);
  // The list takes part in the outer window as a single selectable, with ok as its down neighbour.
  // The last step of this test relies on that link.
  EXPECT_EQ(Links(*list.GetComponent<Selectable>()), "- ok - -");
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "ok");
  // Up onto the list enters it: the item nearest the remembered ok, not the list itself.
  Tap(KeyCode::UpArrow);
  // In canvas units ok is at y -100, i1 at 150 - 50 = 100 and i0 at 150 + 50 = 200, so i1 is
  // nearer, 200 away against 300.
  EXPECT_EQ(Selected(), "i1");
  EXPECT_EQ(manager_->Current(), inner);
  Settle();
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Selected(), "i0");
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "i1");
  // Down past the last item leaves the list for its neighbour in the owning window.
  Tap(KeyCode::DownArrow);
  // i1 has nothing below it inside the list, so the move follows the list's own down link and the
  // outer window becomes current again.
  EXPECT_EQ(Selected(), "ok");
  EXPECT_EQ(manager_->Current(), &outer);
}

TEST_F(FocusTest, APadSwitchesTheModuleMovesTheFocusAndAFreshCancelPostsTheBackEventOnce) {
  // The manager looks its modules up once, in OnStart, so the pad module has to be on the object
  // before the manager starts.
  auto& pad = eventObject_->AddComponent<Game::JoystickInputModule>();
  std::vector<std::string> posted;
  // Captures the local vector by reference; the fixture's destructor resets the hook, so it does
  // not carry over into another test.
  Game::InputHooks::PostEvent = [&](const std::string& name, const std::string& content) {
    posted.push_back(name + "/" + content);
  };
  SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
  Btn("a", &w, {0, 100});
  Btn("b", &w, {0, 0});
  auto& window = w.AddComponent<JoystickControlUI>();
  auto& inject = runtime_.input().Injector();
  Engine::Guid guid = inject.AttachPad({.style = Engine::InputDeviceStyle::XboxOne});
  // Holds the control for three frames and leaves three more after the release, so that two calls
  // count as two separate presses.
  auto down = [&] {
    inject.PressControl(guid, Engine::InputControlType::DPadDown);
    Frame(3);
    inject.ReleaseControl(guid, Engine::InputControlType::DPadDown);
    Frame(3);
  };
  Frame(10);
  // No window is open yet, so this press moves no focus; it makes the detector announce the pad,
  // which swaps the enabled module.
  down();
  EXPECT_TRUE(pad.Enabled());
  EXPECT_FALSE(keyboard_->Enabled());
  EXPECT_EQ(manager_->Module(), &pad);
  EXPECT_TRUE(manager_->IsActiveJoystickControl);
  manager_->AddWindow(window);
  Settle();
  down();  // nothing selected: the first item
  EXPECT_EQ(Selected(), "a");
  Settle();
  down();
  EXPECT_EQ(Selected(), "b");
  EXPECT_TRUE(JoystickControlUI::IsKeyMove);
  inject.PressControl(guid, Engine::InputControlType::Action2);
  // Thirty frames with the button down must still give one post, since OnFrame reacts to the press
  // and not to the held state.
  Frame(30);  // held
  inject.ReleaseControl(guid, Engine::InputControlType::Action2);
  Frame(3);
  // One entry only. The manager sends the same text as name and content, and the hook above joins
  // them with a slash.
  EXPECT_EQ(posted, std::vector<std::string>{"ANDROID_BACK_CLICK/ANDROID_BACK_CLICK"});
}

// Runs twice with a one-second clip: first one that ends by itself, then a looping one that never
// ends, where the wait has to be cut off.
TEST_F(FocusTest, TheHighlightWaitsForTheOpeningAnimationAndALoopingOneIsCapped) {
  for (bool loop : {false, true}) {
    SceneObject& highlight = Ui("Highlight", nullptr, {0, 0}, {100, 100});
    highlight.SetActive(false);
    manager_->selectUI = highlight;
    SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
    Btn("a", &w, {0, 0});
    auto& animator = w.AddComponent<Engine::Animator>();
    animator.SetController(Engine::AnimatorController::FromClips("open", {{"open", 1.0f, loop}}));
    // The clip is already playing when the window component is added, so the window finds an
    // opening animation to wait for.
    animator.Play("open");
    auto& window = w.AddComponent<JoystickControlUI>();
    runtime_.input().Injector().MouseMove({1, 1});
    Frame(10);
    EXPECT_TRUE(window.isPlayAnimation) << loop;
    manager_->AddWindow(window);
    Tap(KeyCode::DownArrow);
    // The selection does not wait for the animation; only the highlight is held back.
    EXPECT_EQ(Selected(), "a");
    Frame(5);
    SceneObject* copy = window.selectUI.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf()) << "hidden while the window opens, loop " << loop;
    // By the check above 10 + 7 + 5 = 22 frames have run since Play, the 7 being Tap's; these 60
    // bring it to 82, enough for the clip to end or the cap to apply.
    Frame(60);
    EXPECT_FALSE(window.isPlayAnimation) << loop;
    EXPECT_TRUE(copy->ActiveSelf()) << "shown once it has played, loop " << loop;
    // The window leaves the stack before it is destroyed, and the selection is cleared below,
    // because the second pass again expects its first Down to find nothing selected and pick a.
    manager_->RemoveWindow(0);
    runtime_.DestroyNow(w);
    runtime_.DestroyNow(highlight);
    events_->SetSelectedGameObject(nullptr);
  }
}

}  // namespace
}  // namespace FocusTests
