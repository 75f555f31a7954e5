// Figures of focus navigation: the neighbour rebuild of a window of 500 items, and gathering a
// window of 1,000 nodes (500 of them buttons).
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/common/Figures.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/focus/JoystickControlUI.h"

using namespace Engine::UI;
using Clock = std::chrono::steady_clock;

namespace {

template <class F>
double Best(int rounds, F&& f) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

Engine::SceneObject& Node(Engine::Runtime& runtime, Engine::SceneObject& parent, Vector2 at) {
  Engine::SceneObject& o = runtime.CreateObject("N");
  RectTransform& rt = RectOf(o);
  rt.SetParent(&parent, false);
  rt.SetSizeDelta({40, 40});
  rt.SetAnchoredPosition(at);
  return o;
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

  // 500 buttons, 25 columns by 20 rows.
  Engine::SceneObject& grid = Node(runtime, canvas, {0, 0});
  for (int i = 0; i < 500; ++i) {
    Engine::SceneObject& b = Node(runtime, grid, {static_cast<float>(i % 25) * 50.0f, static_cast<float>(i / 25) * 50.0f});
    b.AddComponent<Button>();
  }
  auto& window = grid.AddComponent<Game::JoystickControlUI>();
  double refresh = Best(5, [&] { window.Refresh(); });
  bench::Figure("ui.focus_refresh_500_us", refresh * 1e6, "us");

  // 1,000 nodes: 500 holders, each with a button below it.
  Engine::SceneObject& tree = Node(runtime, canvas, {0, 0});
  for (int i = 0; i < 500; ++i) {
    Engine::SceneObject& holder = Node(runtime, tree, {static_cast<float>(i % 25) * 50.0f, static_cast<float>(i / 25) * 50.0f});
    Node(runtime, holder, {0, 0}).AddComponent<Button>();
  }
  auto& gathered = tree.AddComponent<Game::JoystickControlUI>();
  double gather = Best(5, [&] {
    gathered.dic.clear();
    gathered.firstSelectableCD.clear();
    gathered.InitSelectable(tree);
  });
  bench::Figure("ui.focus_gather_1000_us", gather * 1e6, "us");
  bench::Figure("ui.focus_gather_items", static_cast<double>(gathered.dic.size()), "items");
  return 0;
}
