// The widgets as the scripts drive them, from Lua chunks run in the host's environment: the scroll
// views and lists, the focus manager and windows, the touch controls, drag and drop, the layout
// and screen components and the AR facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/QVNativeCallLua.h"
#include "script/LuaHostManager.h"
#include "script/bindings/Bindings.h"
#include "script/tests/HostFixture.h"
#include "script/lua/LuaFunction.h"
#include "ui/list/LExpandListView.h"
#include "ui/list/LListView.h"
#include "ui/list/LScrollView.h"
#include "ui/list/LTableView.h"
#include "ui/list/LoopPageView.h"
#include "ui/list/tests/ListFixture.h"
#include "input/focus/tests/FocusFixture.h"
#include "input/focus/JoystickControlEventTriggr.h"
#include "input/touch/EventTriggrListener.h"
#include "input/touch/ARTouchMove.h"
#include "input/touch/JoyStick.h"
#include "platform/scenes/ARManager.h"
#include "ui/drag/KDrag.h"
#include "ui/screen/LFPSView.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Engine::UI::Button;
using Game::JoystickControlUI;
using Script::LuaHostManager;

using ScriptTests::HostFixture;

// The C++ side builds the objects, SetGlobal gives them a name in the scripts, and Text returns
// the value of a Lua expression as a string. Numbers are therefore compared as Lua writes them, a
// float as 100.0 and an integer as 7.
class UiBindingTest : public HostFixture<UITests::ListTest> {
 protected:
  // A view with a "container" holding a cell template named `tplName`.
  template <class View>
  View& MakeView(UITests::Vector2 viewSize, const std::string& tplName, UITests::Vector2 cell = {100, 100}) {
    // Each call replaces view_ and container_, so they refer to the view made last. The container
    // and the template are built before the component is added. An empty tplName leaves the
    // template out.
    view_ = &Ui("View", nullptr, {}, viewSize);
    container_ = &Ui("container", view_, {}, viewSize);
    if (!tplName.empty()) Ui(tplName, container_, {}, cell);
    return view_->AddComponent<View>();
  }
  SceneObject* container_ = nullptr;
};

// ---- scroll views and lists ----

TEST_F(UiBindingTest, RecyclerIsFilledAndScrolledByTheScripts) {
  MakeList({200, 500}, {200, 100});
  SetGlobal("view", view_);
  // The cell callback is added before RefillCells, since the refill is what asks for the cells.
  Run(R"(
    list = view:GetComponent(Pax.RecyclerVerticalRect)
    told = {}
    list.dataSource:AddGetCellCallback(function(item, idx) told[#told + 1] = idx .. "=" .. item.name end)
    list.totalCount = 1000000
    list:RefillCells()
    moved = 0
    list.onValueChanged:Add(function(v) moved = moved + 1 end)
  )");
  EXPECT_EQ(Text("told[1]"), "0=0");
  // Five cells of 100 fit into the height of 500, and the list asks for seven.
  EXPECT_EQ(Text("#told"), "7");
  // The list is refilled starting at 499990, so the scroll to 500000 crosses ten items and ends
  // well within the frames run below.
  Run("list:RefillCells(false, 499990) list:ScrollToCell(500000, 1000, true)");
  EXPECT_EQ(Text("view:GetComponent(Pax.RecyclerRect) == nil"), "false");  // found through the base class
  Frame(120);
  EXPECT_EQ(Text("list:ScrollRunning()"), "false");
  EXPECT_NE(Text("moved"), "0");
  std::vector<int> shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_LE(shown.front(), 500000);
  EXPECT_GE(shown.back(), 500000);
  // The list has a million items but at most twelve objects, because cells that leave the view are
  // used again for those that enter it.
  EXPECT_LE(content_->ChildCount(), 12);
  // The first index as the scripts read it must agree with the cells that are really there. The
  // first child's own index is compared with the same value below.
  EXPECT_EQ(Text("list.itemTypeStart"), std::to_string(shown.front()));
  // Items know their index; the viewport is the list's own rect.
  EXPECT_EQ(Text("list.content.gameObject:GetChild(0):GetComponent(Pax.ScrollIndexCallback).index"), std::to_string(shown.front()));
  EXPECT_EQ(Text("list.viewport.gameObject.name"), "List");
  EXPECT_EQ(Text("Pax.EngineUIUtils.GetObjectCanvas(view).gameObject.name"), "Canvas");
}

TEST_F(UiBindingTest, ScriptIndexesOutsideTheListsAnswerAWarning) {
  auto& recycler = MakeList({200, 500}, {200, 100});
  // With 20 items the valid indexes are 0 to 19, so 20 is the first one past the end.
  recycler.totalCount = 20;
  recycler.RefillCells();
  SetGlobal("recycler", &recycler);
  // The widgets stay reachable through their globals, although each MakeView call points view_ at
  // a new view. The expandable list gets no cell template.
  SetGlobal("table", &MakeView<Pax::LTableView>({100, 300}, "tbl_cell"));
  SetGlobal("list", &MakeView<Pax::LListView>({100, 300}, "cell_tpl0"));
  SetGlobal("expand", &MakeView<Pax::LExpandListView>({100, 300}, ""));
  Run(R"(
    table.direction = Pax.ScrollDirection.VERTICAL
    table.cellsCount = 10
    table.cellsSize = Engine.Vector2.New(100, 100)
    table:reloadData()
  )");
  struct Case {
    const char* call;
    const char* logged;
  };
  // The cases run in order on the same widgets, and some prepare their own state. An expandable
  // node is inserted first, for example, so that index 0 exists and removing index 1 misses by
  // one. The list has only the template cell_tpl0, so asking for number 3 finds nothing.
  const Case cases[] = {
      {"recycler:ScrollToCell(20, 1000, true)", "invalid index 20"},
      {"recycler:ScrollToCell(-1, 1000, true)", "invalid index -1"},
      {"recycler:ScrollToCell(3, 0, true)", "invalid speed"},
      {"recycler.viewport.gameObject:AddComponent(Pax.KScrollViewLocate):IndexScrollTo(25)", "invalid index 25"},
      {"table:scrollToIdx(10, 0.2)", "scrollToIdx 10"},
      {"table:scrollToIdx(-1, 0.2)", "scrollToIdx -1"},
      {"list:insertNode(list:dequeueItem(0), 0, -1)", "insertNode at -1"},
      {"list:insertNodeAtLast(list:dequeueItem(0), 0) list:removeNodeAtIndex(5)", "removeNodeAtIndex 5"},
      {"list:dequeueItem(3)", "no template"},
      {"expand:expand(2)", "expand 2"},
      {"expand:collapse(-4)", "collapse -4"},
      {"expand:insertExpandableNodeAtLast(Engine.GameObject.New('node'):AddComponent(Pax.LExpandNode))"
       " expand:removeExpandNodeAtIndex(1)", "removeExpandNodeAtIndex 1"},
      {"expand:getExpandableNodeAtIndex(3)", "getExpandableNodeAtIndex 3"},
  };
  for (const Case& c : cases) {
    // Clearing the log for each case ties the warning to its own call. A warning left by an
    // earlier case would otherwise satisfy the check.
    logs_.clear();
    EXPECT_NO_THROW(Run(c.call)) << c.call;
    EXPECT_TRUE(Logged(LogLevel::Warning, c.logged)) << c.call;
  }
  // The scroll did not move and the table still shows its first cells.
  EXPECT_EQ(Text("table:cellAtIndex(0).idx"), "0");
  // Index 9 is a valid cell, but a view of 300 with cells of 100 does not reach it, so there is no
  // cell object to return.
  EXPECT_EQ(Text("table:cellAtIndex(9)"), "nil");
  EXPECT_EQ(Text("recycler.itemTypeStart"), "0");
}

TEST_F(UiBindingTest, TableAndListCallbacksAreTheScriptsFunctions) {
  auto& table = MakeView<Pax::LTableView>({100, 300}, "tbl_cell");
  SetGlobal("table", &table);
  // The handler is set before reloadData, which calls it while filling the view. It also renames
  // the node, so the test can tell that the node passed to the script is the one kept in the cell.
  Run(R"(
    told = {}
    table.direction = Pax.ScrollDirection.VERTICAL
    table.cellsCount = 10
    table.cellsSize = Engine.Vector2.New(100, 100)
    table.onCellHandle = function(i, node) told[#told + 1] = i; node.name = "cell" .. i end
    table:reloadData()
  )");
  EXPECT_EQ(Text("table.cellsSize.y"), "100.0");
  EXPECT_EQ(Text("told[1]"), "0");
  // The handler ran once for each cell in use, not once for each of the ten cells in the table.
  EXPECT_EQ(Text("#told"), Text("table:usedCount()"));
  EXPECT_EQ(Text("table:cellAtIndex(2).node.name"), "cell2");
  // A copy of a cell read before the cells are destroyed reads nil for its node, never freed memory.
  Run("kept = table:cellAtIndex(1) table:removeAllFromUsed()");
  Frame();
  EXPECT_EQ(Text("Util.IsNull(kept.node)"), "true");
  // The index is a plain number inside the copy, so it outlives the node.
  EXPECT_EQ(Text("kept.idx"), "1");
  // The list view: nodes made from the template, inserted, found and removed by the scripts.
  SetGlobal("list", &MakeView<Pax::LListView>({100, 300}, "cell_tpl0", {100, 40}));
  // Three nodes are added at the end and one is then put in front, which moves n1 to index 1 and
  // n3 to index 3.
  Run(R"(
    for i = 1, 3 do local n = list:dequeueItem(0); n.name = "n" .. i; list:insertNodeAtLast(n, 0) end
    list:insertNodeAtFront(list:dequeueItem(0), 0)
    list:reloadData()
  )");
  EXPECT_EQ(Text("list:nodeCount()"), "4");
  EXPECT_EQ(Text("list:getNodeAtIndex(1).name"), "n1");
  EXPECT_EQ(Text("list:getIndexByObject(list:getNodeAtIndex(3))"), "3");
  // This removes the unnamed front node and then n3, so n1 moves down to index 0 and n2 stays
  // behind it.
  Run("list:removeNodeAtIndex(0) list:removeLastNode()");
  EXPECT_EQ(Text("list:nodeCount()"), "2");
  EXPECT_EQ(Text("list:getNodeAtIndex(0).name"), "n1");
}

TEST_F(UiBindingTest, ScriptsDragAScrollViewThemselves) {
  view_ = &Ui("View", nullptr, {}, {100, 300});
  Ui("container", view_, {}, {100, 1000});
  SetGlobal("view", view_);
  // The container is 1000 high in a view of 300, so its top position is 300 - 1000 = -700. Two
  // drags of -50 pull it past that end, where a fifth of each counts: -700 - 10 - 10 = -720.
  Run(R"(
    heard = {}
    v = view:AddComponent(Pax.LScrollView)
    v.direction = Pax.ScrollDirection.VERTICAL
    v:setContainerSize(Engine.Vector2.New(100, 1000))
    v:setContentOffsetToTop()
    v.onScrollBeginHandler = function() heard[#heard + 1] = "begin" end
    v.onScrollingHandler = function(f) heard[#heard + 1] = string.format("%.2f", f) end
    local P = Engine.UI.PointerEventData
    v:OnBeginDrag(P.New(Engine.Vector2.New(500, 300)))
    v:OnDrag(P.New(Engine.Vector2.New(500, 250), Engine.Vector2.New(0, -50)))
    v:OnDrag(P.New(Engine.Vector2.New(500, 200), Engine.Vector2.New(0, -50)))
  )");
  // Past the top the content follows a fifth of each step.
  EXPECT_NEAR(view_->GetComponent<Pax::LScrollView>()->getContentOffset().y, -720, 1e-3);
  EXPECT_EQ(Text("heard[1]"), "begin");
  EXPECT_EQ(Text("v:getContentOffset().y"), "-720.0");
  Run("v:OnEndDrag(Engine.UI.PointerEventData.New(Engine.Vector2.New(500, 200)))");
  Frame(30);
  // Once the drag has ended, the content returns to its limit of -700 by itself within these
  // frames.
  EXPECT_NEAR(view_->GetComponent<Pax::LScrollView>()->getContentOffset().y, -700, 0.5f);
}

TEST_F(UiBindingTest, PageChangedHandlersAreAddedAndRemovedByFunction) {
  MakeList({200, 300}, {100, 100}, 2);
  auto& pages = view_->AddComponent<Pax::LoopPageView>();
  // The view of 200 by 300 holds six cells of 100 by 100, so 23 cells make four pages. Cell 13
  // lies on page 13 / 6 = 2, counted from zero.
  pages.constraintCount = 3;
  SetGlobal("view", view_);
  Run(R"(
    pages = view:GetComponent(Pax.LoopPageView)
    heard = {}
    local function a(p) heard[#heard + 1] = "a" .. p end
    local function b(p) heard[#heard + 1] = "b" .. p end
    pages:AddPageChangedEvent(a)
    pages:AddPageChangedEvent(b)
    pages:SetOnInit(function(n) heard[#heard + 1] = "init" .. n end)
    pages:Init(23, 0)
    pages:RemovePageChangedEvent(a)
    pages:CellTo(13, true, 4000)
  )");
  // The move to page 2 has been announced although no frame has run yet, so the handlers hear of
  // the new page before the scroll has arrived. Only b hears it, because a was removed in between.
  EXPECT_EQ(Text("table.concat(heard, ' ')"), "init4 a0 b0 b2");
  EXPECT_EQ(Text("pages.pageCount"), "4");
  Frame(20);
  EXPECT_EQ(Text("pages.CurrentPageIndex"), "2");
  // Four pages span three steps from 0 to 1, so page 2 sits at 2/3. The comparison allows for
  // rounding.
  EXPECT_EQ(Text("math.abs(pages.NormalizedPosition - 2 / 3) < 1e-3"), "true");
  pages.pageScale = 0.5f;  // the settings the scripts set are the widget's own
  EXPECT_EQ(Text("pages.pageScale"), "0.5");
}

TEST_F(UiBindingTest, DelegatesOfADeadEnvironmentThrowWhenCalled) {
  auto& table = MakeView<Pax::LTableView>({100, 300}, "tbl_cell");
  table.direction = Pax::ScrollDirection::VERTICAL;
  table.cellsCount = 5;
  table.cellsSize = {100, 100};
  auto& drag = view_->AddComponent<Pax::KDrag>();
  {
    // This second environment is separate from the fixture's own and is closed at the end of the
    // block, while the table and the view it was given live on.
    auto env = std::make_unique<Script::LuaEnv>();
    Script::BindCore(*env);
    lua_State* L = env->State();
    // The objects are pushed by hand because they have to become globals of this environment.
    Script::Stack<Pax::LTableView*>::Push(L, &table);
    lua_setglobal(L, "table");
    Script::Stack<SceneObject*>::Push(L, view_);
    lua_setglobal(L, "view");
    env->DoString(R"(
      table.onCellHandle = function(i, node) end
      table.onScrollingHandler = function(f) end
      Game.EventTriggrListener.GetEventTriggerListener(view).OnClickDelegate:Add(function(go) end)
      view:GetComponent(Pax.KDrag).onDragEnd:Add(function(go) error("not after the environment") end)
    )");
    table.reloadData();  // alive: the calls go through
    ASSERT_TRUE(table.onCellHandle);
  }
  // The delegates are still set on the widgets after the environment has closed. Calling one must
  // end in an exception and not in the use of a closed Lua state.
  EXPECT_THROW(table.reloadData(), Script::LuaException);
  EXPECT_THROW(table.onScrollingHandler(0.5f), Script::LuaException);
  EXPECT_THROW(view_->GetComponent<Game::EventTriggrListener>()->OnClickDelegate(*view_), Script::LuaException);
  // An event listener of a dead environment is gone with it.
  logs_.clear();
  // The listener would raise an error if it ran, so an empty log means that it was not called at
  // all.
  drag.onDragEnd.Raise(view_);
  EXPECT_TRUE(logs_.empty());
}

// ---- touch controls, drag and drop, screen components, AR ----

TEST_F(UiBindingTest, TriggerListenerDelegatesHoldSeveralScriptHandlers) {
  SceneObject& button = Target("Btn", nullptr, {0, 0}, {200, 200}).sceneObject();
  SetGlobal("btn", &button);
  // The click delegate holds f, g, f until Remove takes away the last f, which leaves f and g in
  // that order. Assigning a function, as with OnPointDownDelegate, sets the delegate directly
  // instead of adding to it.
  Run(R"(
    heard = {}
    l = Game.EventTriggrListener.GetEventTriggerListener(btn)
    local function f(go) heard[#heard + 1] = "f " .. go.name end
    local function g(go) heard[#heard + 1] = "g " .. go.name end
    l.OnClickDelegate:Add(f)
    l.OnClickDelegate:Add(g)
    l.OnClickDelegate:Add(f)
    removed = l.OnClickDelegate:Remove(f)  -- the latest f goes
    l.OnPointDownDelegate = function(go, e) heard[#heard + 1] = "down " .. e.position.x end
  )");
  EXPECT_EQ(Text("removed"), "true");
  EXPECT_EQ(Text("l.OnClickDelegate:Count()"), "2");
  // Press and release are separated by a frame so that each is handled as an event of its own. The
  // point 0,0 maps to the middle of the 1280 wide screen, hence the x of 640.
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(Text("table.concat(heard, ';')"), "down 640.0;f Btn;g Btn");
  // Assigning nil empties the delegate. Reading the property afterwards still gives an object that
  // can be asked for its count, here 0.
  Run("l.OnClickDelegate = nil");
  EXPECT_EQ(Text("l.OnClickDelegate:Count()"), "0");
  // A delegate kept past its component refuses to be used.
  Run("kept = l.OnPointDownDelegate");
  runtime_.DestroyNow(button);
  // pcall returns false and the message, and select(2, ...) picks the message, so the error text
  // can be searched without ending the chunk.
  EXPECT_EQ(Text("select(2, pcall(kept.Count, kept)):find('destroyed') ~= nil"), "true");
}

TEST_F(UiBindingTest, StickHandlersAndDragEventsAreTheScriptsListeners) {
  SceneObject& stickObject = Ui("Stick", nullptr);
  auto& stick = stickObject.AddComponent<Game::JoyStick>();
  auto& drag = Ui("Drag", nullptr).AddComponent<Pax::KDrag>();
  SetGlobal("stick", &stick);
  SetGlobal("drag", &drag);
  // The three handlers are registered twice and removed once, so one set remains and a move is
  // heard once. ended is a global, unlike the handlers, because a later chunk has to name the same
  // function to remove it.
  Run(R"(
    heard = {}
    local function b(s, dir) heard[#heard + 1] = "begin" end
    local function m(s, dir) heard[#heard + 1] = "move " .. dir.x .. " " .. s.moveSpeed end
    local function e(s, dir) heard[#heard + 1] = "end" end
    stick:RigisterJoyStickHandler(b, m, e)
    stick:RigisterJoyStickHandler(b, m, e)
    stick:UnRigisterJoyStickHandler(b, m, e)
    stick.moveSpeed = 7
    ended = function(other) heard[#heard + 1] = "dragEnd " .. other.name end
    drag.onDragEnd:Add(ended)
    drag.onPointUp:Add(function(me) heard[#heard + 1] = "up " .. me.name end)
    drag.strData = "slot 3"
    drag.directionType = Pax.KDragDirectionType.Vertical
  )");
  // The handler is called directly from C++. The direction arrives as a float and prints as 1.0,
  // and the speed set by the script is read back as 7.
  stick.moveHandler(stick, Game::JoyStickArgs{{1, 0, 0}});
  EXPECT_EQ(Text("table.concat(heard, ';')"), "move 1.0 7");
  EXPECT_EQ(drag.strData, "slot 3");
  EXPECT_EQ(drag.directionType, Pax::KDragDirectionType::Vertical);
  Run("heard = {}");
  // The two events pass different objects: onDragEnd is raised here with the stick's object, and
  // onPointUp with the dragged object itself.
  drag.onDragEnd.Raise(&stickObject);
  drag.onPointUp.Raise(&drag.sceneObject());
  EXPECT_EQ(Text("table.concat(heard, ';')"), "dragEnd Stick;up Drag");
  // Remove takes one function's listener; RemoveAllListeners ends the scripts' listeners too.
  Run("heard = {} drag.onDragEnd:Remove(ended)");
  drag.onDragEnd.Raise(&stickObject);
  drag.onPointUp.Raise(&drag.sceneObject());
  EXPECT_EQ(Text("table.concat(heard, ';')"), "up Drag");
  Run("heard = {} drag:RemoveAllListeners()");
  drag.onPointUp.Raise(&drag.sceneObject());
  EXPECT_EQ(Text("#heard"), "0");
}

TEST_F(UiBindingTest, ScreenComponentsAndTheARFacade) {
  SceneObject& label = Target<Engine::UI::Text>("Label", nullptr).sceneObject();
  SetGlobal("label", &label);
  Run(R"(
    fps = Pax.LFPSView.Show()
    fps:SetFpsTextComponent(label:GetComponent(Engine.UI.Text))
    fps:ResetUserData(" dbg")
    same = Pax.LFPSView._instance == fps
    x, y, w, h = Pax.SafeAreaUtils.Get()
  )");
  Frame(40);
  EXPECT_EQ(Text("same"), "true");
  // The measured rate changes from run to run, so only the prefix of the text is compared.
  EXPECT_EQ(Text("label:GetComponent(Engine.UI.Text).text:sub(1, 4)"), "fps:");
  EXPECT_EQ(Text("w .. 'x' .. h"), "1280.0x720.0");

  runtime_.CreateObject("ARManager").AddComponent<Pax::ARManager>();
  SceneObject& session = runtime_.CreateObject("Session");
  session.AddComponent<Pax::IARSessionManager>();
  SetGlobal("session", &session);
  // The state is recorded in before, ahead of the session manager being assigned, so the later
  // IsInit check shows that the assignment made the difference. A display scale rate of 0 gives a
  // scale of 0.05 and not zero.
  Run(R"(
    ar = Pax.ARManager.Instance
    before = tostring(ar:IsInit()) .. " " .. ar.DisplayScale .. " " .. tostring(ar:GetContent())
    ar.arSessionManager = session:GetComponent(Pax.IARSessionManager)
    ar.DisplayScaleRate = 0
    statuses = {}
    ar:SetOnARStatus(function(s) statuses[#statuses + 1] = s end)
    ar:CloseAR()
  )");
  EXPECT_EQ(Text("before"), "false 1.0 nil");
  EXPECT_EQ(Text("ar:IsInit()"), "true");
  EXPECT_EQ(Text("math.abs(ar.DisplayScale - 0.05) < 1e-6"), "true");
  EXPECT_EQ(Text("ar:IsOpenAR()"), "false");
  // The status callback is the scripts' function, called by the session.
  auto& manager = *session.GetComponent<Pax::IARSessionManager>();
  ASSERT_TRUE(manager.onARStatus);
  // The callback takes a plain integer, so the enum value is cast, and the script hears it as the
  // number 2.
  manager.onARStatus(static_cast<std::int32_t>(Pax::ARStatus::ARFindPlane));
  EXPECT_EQ(Text("table.concat(statuses, ',')"), "2");
  EXPECT_EQ(Text("Pax.ARStatus.ARNon"), "0");

  // The AR touch queries with no finger down, and the swipe steps the scripts hear.
  EXPECT_EQ(Text("Game.ARUtils.GetTouchCount() .. ' ' .. Game.ARUtils.GetTouchPhase()"), "0 2");
  auto& swipe = runtime_.CreateObject("Swipe").AddComponent<Game::ARTouchMove>();
  SetGlobal("swipe", &swipe);
  // heardStep is a global so that a later chunk can remove the same function. kept holds the event
  // itself, for removing the listener here and for the check after the component has been
  // destroyed.
  Run(R"(
    steps = {}
    heardStep = function(step) steps[#steps + 1] = step.x .. ',' .. step.y end
    swipe.onMoveCallback:Add(heardStep)
    kept = swipe.onMoveCallback
  )");
  swipe.onMoveCallback.Raise({1, -1});
  EXPECT_EQ(Text("table.concat(steps, ' ')"), "1,-1");
  EXPECT_EQ(Text("kept:Remove(heardStep)"), "true");
  swipe.onMoveCallback.Raise({2, 0});
  // The second step was raised after the removal, so the count stays at one.
  EXPECT_EQ(Text("#steps"), "1");
  // An event kept past its component refuses to be used.
  runtime_.DestroyNow(swipe.sceneObject());
  EXPECT_EQ(Text("select(2, pcall(kept.Add, kept, heardStep)):find('destroyed') ~= nil"), "true");
}

// ---- focus navigation ----

class FocusBindingTest : public HostFixture<FocusTests::FocusTest> {};

TEST_F(FocusBindingTest, ScriptsKeepTheWindowStackAndMoveTheFocus) {
  SceneObject& w1 = Ui("W1", nullptr, {0, 0}, {1200, 700});
  Btn("a", &w1, {0, 100});
  Btn("b", &w1, {0, 0});
  w1.AddComponent<JoystickControlUI>();
  SceneObject& w2 = Ui("W2", nullptr, {0, 0}, {1200, 700});
  Btn("c", &w2, {300, 0});
  w2.AddComponent<JoystickControlUI>();
  // A frame runs after both windows have been built and before the scripts use them.
  Frame();
  SetGlobal("w1", &w1);
  SetGlobal("w2", &w2);
  Run(R"(
    m = Game.JoystickControlUIManager.Instance()
    one = w1:GetComponent(Game.JoystickControlUI)
    two = w2:GetComponent(Game.JoystickControlUI)
    m:AddWindow(one)
    m:AddWindow(two)
  )");
  // The window added last is the current one and has place 0. With two windows, 2 is the first
  // place outside the stack.
  EXPECT_EQ(Text("m.Current == two"), "true");
  EXPECT_EQ(Text("m:IsTopWindow(two)"), "true");
  // Places outside the stack are ignored, and read as nil.
  Run("m:RemoveWindow(5) m:RemoveWindow(-1)");
  EXPECT_EQ(Text("m:WindowCount()"), "2");
  EXPECT_EQ(Text("m:GetWindow(2)"), "nil");
  EXPECT_EQ(Text("m:GetWindow(0) == two"), "true");
  // Removing place 0 takes the top window away, so the first window becomes current again for the
  // C++ side as well.
  Run("m:RemoveWindow(0) w2:SetActive(false)");
  EXPECT_EQ(manager_->Current(), w1.GetComponent<JoystickControlUI>());
  EXPECT_EQ(Text("one:ItemCount()"), "2");
  // A move from the scripts starts key navigation; the scripts choose and select the item.
  SetGlobal("b", w1.FindChild("b"));
  Run(R"(
    m.IsActiveJoystickControl = true
    m:MoveEvent(Game.InputState.Began, Engine.UI.MoveDirection.Down, nil)
    one:SetSelectedObject(true)
  )");
  EXPECT_EQ(Text("Game.JoystickControlUI.IsKeyMove"), "true");
  EXPECT_EQ(Selected(), "a");  // the window's first item
  EXPECT_EQ(Text("one.currentSelectObject.name"), "a");
  // Assigning a new item moves the former one to LastSelectObject, so a can still be read after b
  // has been chosen.
  Run("one.currentSelectObject = b");
  EXPECT_EQ(Text("one.currentSelectObject.name"), "b");
  EXPECT_EQ(Text("one:LastSelectObject().name"), "a");
  // Key navigation was started by the move event above, and a mouse press on the window ends it.
  Run("one:MouseDown()");
  EXPECT_EQ(Text("Game.JoystickControlUI.IsKeyMove"), "false");
}

TEST_F(FocusBindingTest, ItemTriggerDelegatesAreTheScriptsFunctions) {
  SceneObject& w = Ui("W", nullptr, {0, 0}, {1200, 700});
  Button& a = Btn("a", &w, {0, 100});
  Button& b = Btn("b", &w, {0, 0});
  w.AddComponent<JoystickControlUI>();
  Frame();
  SetGlobal("a", &a.sceneObject());
  SetGlobal("b", &b.sceneObject());
  // The deselect handler records its call, while the cancel handler raises an error. The latter is
  // called from C++ at the end to see how the error arrives there.
  Run(R"(
    heard = {}
    local t = a:GetComponent(Game.JoystickControlEventTriggr)
    t.OnDeselectDelegate = function(go) heard[#heard + 1] = "deselect " .. go.name end
    t.OnCancelDelegate = function(go) error("cancel refused") end
    nav = a:AddComponent(Game.CustomNavigation)
    nav.down = b:GetComponent(Engine.UI.Selectable)
  )");
  events_->SetSelectedGameObject(&a.sceneObject());
  // Selecting b takes the selection away from a, and that fires a's handler. The first selection
  // causes no entry, since a was only gaining the focus.
  events_->SetSelectedGameObject(&b.sceneObject());
  EXPECT_EQ(Text("table.concat(heard, ',')"), "deselect a");
  EXPECT_EQ(Text("nav.down.gameObject.name"), "b");
  // The script passed the button as a Selectable, and C++ gets back the very same object, not a
  // copy.
  EXPECT_EQ(a.sceneObject().GetComponent<Game::CustomNavigation>()->down.Get(), &b);
  // A script error in a delegate reaches the C++ caller as an exception with the script's message.
  auto* trigger = a.sceneObject().GetComponent<Game::JoystickControlEventTriggr>();
  try {
    trigger->OnCancelDelegate(&a.sceneObject());
    ADD_FAILURE() << "no exception";
  } catch (const Script::LuaException& e) {
    EXPECT_NE(std::string(e.what()).find("cancel refused"), std::string::npos);
  }
}

}  // namespace
