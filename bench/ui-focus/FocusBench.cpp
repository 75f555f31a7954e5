// Figures of focus navigation: the neighbour rebuild of a window of 500 items, gathering a window
// of 1,000 nodes (500 of them buttons), and the heap allocations of a frame once a menu is steady
// (an item of a scrolling list focused, its highlight following it) and while keys move the focus
// (each move hides and shows the highlight again: two activation changes of the engine's).
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "input/ui/KeyBoardInputModule.h"

using namespace Engine::UI;

namespace {

Engine::SceneObject& Node(Engine::Runtime& runtime, Engine::SceneObject& parent, Vector2 at, Vector2 size = {40, 40},
                          const std::string& name = "N") {
  Engine::SceneObject& o = runtime.CreateObject(name);
  RectTransform& rt = RectOf(o);
  rt.SetParent(&parent, false);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return o;
}

void Frames(Engine::Runtime& runtime, int count) {
  for (int i = 0; i < count; ++i) runtime.RunFrame();
}

void Tap(Engine::Runtime& runtime, Engine::KeyCode key) {
  runtime.input().Injector().Press(key);
  runtime.RunFrame();
  runtime.input().Injector().Release(key);
  Frames(runtime, 7);
}

// A menu of 20 buttons in a masked scrolling list above an OK button, driven by the keyboard.
// Answers the allocations per frame of steady frames and of frames with key moves.
void MenuAllocations(Engine::Runtime& runtime, Engine::SceneObject& canvas, Game::JoystickControlUIManager& manager) {
  Engine::SceneObject& highlight = Node(runtime, canvas, {0, 0}, {110, 110}, "Highlight");
  highlight.AddComponent<Image>();
  highlight.SetActive(false);
  manager.selectUI = highlight;

  Engine::SceneObject& menu = Node(runtime, canvas, {0, 0}, {600, 700}, "Menu");
  Engine::SceneObject& list = Node(runtime, menu, {0, 100}, {300, 400}, "List");
  Engine::SceneObject& viewport = Node(runtime, list, {0, 0}, {300, 400}, "Viewport");
  viewport.AddComponent<RectMask2D>();
  Engine::SceneObject& content = Node(runtime, viewport, {0, 0}, {0, 2000}, "Content");
  RectTransform& top = RectOf(content);
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetAnchoredPosition({0, 0});
  for (int i = 0; i < 20; ++i) {
    Engine::SceneObject& item = Node(runtime, content, {0, 950.0f - 100.0f * static_cast<float>(i)}, {280, 90});
    item.AddComponent<Image>();
    item.AddComponent<Button>();
  }
  auto& scroll = list.AddComponent<ScrollRect>();
  scroll.content = top;
  scroll.viewport = RectOf(viewport);
  scroll.horizontal = false;
  Engine::SceneObject& ok = Node(runtime, menu, {0, -250}, {200, 60}, "OK");
  ok.AddComponent<Image>();
  ok.AddComponent<Button>();
  auto& window = menu.AddComponent<Game::JoystickControlUI>();

  runtime.input().Injector().MouseMove({1, 1});  // the "UI" detector announces the keyboard
  Frames(runtime, 10);
  manager.AddWindow(window);
  Frames(runtime, 30);
  Tap(runtime, Engine::KeyCode::DownArrow);  // OK
  Tap(runtime, Engine::KeyCode::UpArrow);    // into the list, at its lowest item
  for (int i = 0; i < 4; ++i) Tap(runtime, Engine::KeyCode::UpArrow);
  Frames(runtime, 240);  // the list's glide settles, the highlight follows

  constexpr int kFrames = 600;
  bench::AllocScope steady;
  Frames(runtime, kFrames);
  bench::Figure("ui.focus_allocs_per_frame", static_cast<double>(steady.Count()) / kFrames, "allocations");

  // Key moves up and down the list, one every 8 frames: selection, highlight and glide; measured
  // after a first round, so the stacks and pools have grown.
  auto moves = [&] {
    for (int i = 0; i < kFrames / 8; ++i) Tap(runtime, (i / 4) % 2 ? Engine::KeyCode::DownArrow : Engine::KeyCode::UpArrow);
  };
  moves();
  bench::AllocScope moving;
  moves();
  bench::Figure("ui.focus_move_allocs_per_frame", static_cast<double>(moving.Count()) / kFrames, "allocations");
  // The scene did the work: a highlight copy is shown on the selected item.
  Engine::SceneObject* selected = manager.EventSystem()->currentSelectedGameObject();
  bool framed = false;
  for (const auto& copy : Game::JoystickControlUI::selectUIList) {
    if (copy && copy->ActiveInHierarchy() && selected) {
      Engine::Vector3 a = copy->Position(), b = selected->Position();
      framed = framed || (std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f);
    }
  }
  bench::Figure("ui.focus_highlight_on_selection", framed ? 1 : 0, "flag");
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-ui-focus";
  Engine::Runtime runtime(std::move(options));
  runtime.screen().SetResolution(1280, 720, false);
  Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // The focus manager on the event system's object, before any window looks for it.
  Engine::SceneObject& eventObject = runtime.CreateObject("EventSystem");
  eventObject.AddComponent<EventSystem>();
  eventObject.AddComponent<Game::KeyBoardInputModule>();
  auto& manager = eventObject.AddComponent<Game::JoystickControlUIManager>();

  // 500 buttons, 25 columns by 20 rows.
  Engine::SceneObject& grid = Node(runtime, canvas, {0, 0});
  for (int i = 0; i < 500; ++i) {
    Engine::SceneObject& b = Node(runtime, grid, {static_cast<float>(i % 25) * 50.0f, static_cast<float>(i / 25) * 50.0f});
    b.AddComponent<Button>();
  }
  auto& window = grid.AddComponent<Game::JoystickControlUI>();
  double refresh = bench::BestSeconds(5, [&] { window.Refresh(); });
  bench::Figure("ui.focus_refresh_500_us", refresh * 1e6, "us");

  // 1,000 nodes: 500 holders, each with a button below it.
  Engine::SceneObject& tree = Node(runtime, canvas, {0, 0});
  for (int i = 0; i < 500; ++i) {
    Engine::SceneObject& holder = Node(runtime, tree, {static_cast<float>(i % 25) * 50.0f, static_cast<float>(i / 25) * 50.0f});
    Node(runtime, holder, {0, 0}).AddComponent<Button>();
  }
  auto& gathered = tree.AddComponent<Game::JoystickControlUI>();
  double gather = bench::BestSeconds(5, [&] {
    gathered.dic.clear();
    gathered.firstSelectableCD.clear();
    gathered.InitSelectable(tree);
  });
  bench::Figure("ui.focus_gather_1000_us", gather * 1e6, "us");
  bench::Figure("ui.focus_gather_items", static_cast<double>(gathered.dic.size()), "items");
  grid.SetActive(false);
  tree.SetActive(false);

  MenuAllocations(runtime, canvas, manager);
  return 0;
}
