// Figures of the scroll views: a fling over a recycling list of 1,000,000 items (time a frame,
// the most items alive, heap allocations a frame once warm) against a frame of the same list at
// rest; the culling pass of a list of 2,000 nodes; a frame of a table of 10,000 cells scrolling.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/list/LListView.h"
#include "ui/list/LTableView.h"
#include "ui/list/RecyclerRect.h"

using namespace Engine::UI;
using bench::Clock;
using bench::Seconds;

namespace {

Engine::SceneObject& Node(Engine::Runtime& runtime, Engine::SceneObject& parent, Vector2 size, const char* name = "N") {
  Engine::SceneObject& o = runtime.CreateObject(name);
  RectTransform& rt = RectOf(o);
  rt.SetParent(&parent, false);
  rt.SetSizeDelta(size);
  return o;
}

// Frames timed one by one: the mean in microseconds.
template <class F>
double FrameMicros(Engine::Runtime& runtime, int frames, F&& eachFrame) {
  // The callback runs inside the timed span and before the frame, so what it changes is paid for
  // in the same measurement. The frame count must be above zero; 300 frames taking 0.03 s in total
  // give 100 microseconds.
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    auto start = Clock::now();
    eachFrame(i);
    runtime.RunFrame();
    total += Seconds(Clock::now() - start);
  }
  return total * 1e6 / frames;
}

}  // namespace

// The three sections share one runtime and canvas. Each of the first two switches its view off
// when done, before the next section builds its own.
int main() {
  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  // The engine takes its time from this manual clock, while the figures are measured with
  // bench::Clock.
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-ui-scroll";
  Engine::Runtime runtime(std::move(options));
  runtime.screen().SetResolution(1280, 720, false);
  Engine::SceneObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();

  // ---- A recycling list of 1,000,000 items, 100 high, in a 600-high view ----
  Engine::SceneObject& view = Node(runtime, canvasObject, {400, 600}, "List");
  Engine::SceneObject& content = Node(runtime, view, {0, 0}, "Content");
  RectTransform& c = RectOf(content);
  c.SetAnchors({0, 1}, {1, 1});
  c.SetPivot({0.5f, 1});
  c.SetSizeDelta({0, 0});
  auto& line = content.AddComponent<VerticalLayoutGroup>();
  line.childControlWidth = line.childControlHeight = false;
  line.childForceExpandWidth = line.childForceExpandHeight = false;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Engine::SceneObject& item = Node(runtime, content, {400, 100}, "Item");
  Node(runtime, item, {390, 90}, "Face").AddComponent<Image>();
  auto& list = view.AddComponent<Pax::RecyclerVerticalRect>();
  list.content = c;
  list.totalCount = 1000000;
  list.RefillCells();
  // Untimed frames after the refill, so building the first items does not count as a frame at
  // rest.
  for (int i = 0; i < 10; ++i) runtime.RunFrame();
  double rest = FrameMicros(runtime, 300, [](int) {});
  int liveMax = 0;
  auto fling = [&](int) {
    // Pushes the list again whenever its speed has dropped below 2,000, so the fling lasts through
    // all the measured frames instead of dying out.
    if (list.velocity().y < 2000) list.SetVelocity({0, 30000});
    // Read before the frame runs, so it sees the children the previous frame left. The warm-up
    // frames count towards the maximum too.
    liveMax = std::max(liveMax, content.ChildCount());
  };
  FrameMicros(runtime, 120, fling);  // warm: the pool holds every item a fling needs
  bench::AllocScope flingAllocs;
  double flingUs = FrameMicros(runtime, 600, fling);
  // The count is read before any figure is reported, so only the 600 flung frames are in it.
  double allocsPerFrame = static_cast<double>(flingAllocs.Count()) / 600;
  bench::Figure("ui.recycler_1m_items_frame_us", flingUs, "us");
  bench::Figure("ui.recycler_rest_frame_us", rest, "us");
  bench::Figure("ui.recycler_fling_over_rest_ratio", flingUs / rest, "x");
  bench::Figure("ui.recycler_live_items_max", liveMax, "items");
  bench::Figure("ui.recycler_first_item_reached", list.itemTypeStart, "index");
  bench::Figure("ui.scroll_allocs_per_frame", allocsPerFrame, "allocations");
  view.SetActive(false);

  // ---- A list view of 2,000 nodes: the culling pass of one position change ----
  Engine::SceneObject& lview = Node(runtime, canvasObject, {400, 600}, "LList");
  Engine::SceneObject& box = Node(runtime, lview, {400, 600}, "container");
  Node(runtime, box, {400, 50}, "cell_tpl0");
  auto& llist = lview.AddComponent<Pax::LListView>();
  // All 2,000 nodes come from template 0, and none is laid out until the single reload that
  // follows.
  for (int i = 0; i < 2000; ++i) llist.insertNodeAtLast(llist.dequeueItem(0), 0);
  llist.reloadData();
  constexpr int kCulls = 200;
  // Starts far above any real time so the first round replaces it; the best mean of five rounds is
  // kept.
  double cull = 1e30;
  for (int round = 0; round < 5; ++round) {
    auto start = Clock::now();
    // No frame is run here, so the time is that of the offset change alone. Successive offsets
    // differ by 350 units, seven cells of 50: i = 1 gives -350 and i = 199 gives -69,650. With 200
    // steps the product stays below 1900, so the remainder changes nothing.
    for (int i = 0; i < kCulls; ++i) llist.setContentOffset({0, -50.0f * static_cast<float>(i * 7 % 1900)});
    cull = std::min(cull, Seconds(Clock::now() - start) / kCulls);
  }
  bench::Figure("ui.list_2000_nodes_cull_us", cull * 1e6, "us");
  lview.SetActive(false);

  // ---- A table of 10,000 cells scrolling 37 units a frame ----
  Engine::SceneObject& tview = Node(runtime, canvasObject, {400, 600}, "Table");
  Engine::SceneObject& tbox = Node(runtime, tview, {400, 600}, "container");
  Node(runtime, tbox, {400, 60}, "tbl_cell").AddComponent<Image>();
  auto& table = tview.AddComponent<Pax::LTableView>();
  table.direction = Pax::ScrollDirection::VERTICAL;
  table.cellsCount = 10000;
  table.cellsSize = {400, 60};
  table.reloadData();
  // Captured by reference below, so the timed frames carry on from where the warm-up stopped.
  float y = table.getContentOffset().y;
  auto scroll = [&](int) {
    y += 37;
    // Past offset 0 the table jumps back to its lowest offset and scrolls on. The 660 frames cover
    // 24,420 units, the height of 407 cells, unless such a jump intervenes.
    if (y > 0) y = table.minOffset.y;
    table.setContentOffset({0, y});
  };
  // Warm-up: its mean is dropped, and the allocation counter opens only afterwards.
  FrameMicros(runtime, 60, scroll);
  bench::AllocScope tableAllocs;
  double tableUs = FrameMicros(runtime, 600, scroll);
  bench::Figure("ui.table_10000_cells_frame_us", tableUs, "us");
  bench::Figure("ui.table_allocs_per_frame", static_cast<double>(tableAllocs.Count()) / 600, "allocations");
  // Cells in use plus cells waiting for reuse. A 600-high view spans 10 cells of 60, or touches 11
  // when the offset falls between two, which is the scale to hold this figure against rather than
  // 10,000.
  bench::Figure("ui.table_cells_alive", static_cast<double>(table.cellsUsed.size() + table.cellsFreed.size()), "cells");
  return 0;
}
