// Figures of the widgets: a drag movement passed on over 500 UI objects, a content fitter over 200
// nodes (50 labels), a 200-point polygon triangulated, a HUD depth sort of 100 plates (and its heap
// allocations), and the frame-rate overlay's allocations per frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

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
#include "ui/drag/KDrag.h"
#include "ui/layout/KContentSizeFitter.h"
#include "ui/layout/Triangulate.h"
#include "ui/screen/LFPSView.h"
#include "ui/screen/LHUD.h"

using namespace Engine::UI;

namespace {

// Seconds of one call: the fastest of `rounds` rounds of `reps` calls.
template <class F>
double Best(int rounds, int reps, F&& f) {
  return bench::BestSeconds(rounds, [&] {
           for (int r = 0; r < reps; ++r) f();
         }) /
         reps;
}

Engine::SceneObject& Node(Engine::Runtime& runtime, Engine::SceneObject& parent, Vector2 size) {
  Engine::SceneObject& o = runtime.CreateObject("N");
  RectTransform& rt = RectOf(o);
  rt.SetParent(&parent, false);
  rt.SetSizeDelta(size);
  return o;
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-ui-widgets";
  Engine::Runtime runtime(std::move(options));
  runtime.screen().SetResolution(1280, 720, false);
  Font::SetDefault(std::make_shared<FixedAdvanceFont>());
  Engine::SceneObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  Engine::SceneObject& es = runtime.CreateObject("EventSystem");
  auto& events = es.AddComponent<EventSystem>();

  // 500 images under the pointer, a drag item in front that cannot be dragged: each movement is
  // raycast and passed on to the first image.
  for (int i = 0; i < 499; ++i) Node(runtime, canvasObject, {200, 200}).AddComponent<Image>();
  Engine::SceneObject& item = Node(runtime, canvasObject, {100, 100});
  item.AddComponent<Image>();
  auto& drag = item.AddComponent<Pax::KDrag>();
  drag.isCanDrag = false;
  runtime.RunFrame();
  PointerEventData data(&events);
  data.position = {640, 360};
  data.pointerCurrentRaycast.gameObject = item;
  double dragEvent = Best(5, 200, [&] { drag.OnDrag(data); });
  bench::Figure("ui.drag_event_500_objects_ns", dragEvent * 1e9, "ns");

  // A fitter over 200 nodes, 50 of them labels.
  Engine::SceneObject& box = Node(runtime, canvasObject, {10, 10});
  auto& fitter = box.AddComponent<Pax::KContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = true;
  for (int i = 0; i < 199; ++i) {
    Engine::SceneObject& n = Node(runtime, box, {static_cast<float>(i % 37), 20});
    if (i % 4 == 0) n.AddComponent<Text>().SetText("label " + std::to_string(i));
  }
  double fit = Best(5, 100, [&] { fitter.Fit(); });
  bench::Figure("ui.fitter_200_nodes_us", fit * 1e6, "us");

  // A 200-point star polygon, not convex.
  std::vector<Vector2> star;
  for (int i = 0; i < 200; ++i) {
    double a = 2 * 3.14159265358979 * i / 200;
    double r = i % 2 ? 60 : 100;
    star.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
  }
  std::vector<int> tris, scratch;
  double polygon = Best(5, 20, [&] { Pax::Triangulate(star, tris, scratch); });
  bench::Figure("ui.polygon_200_points_us", polygon * 1e6, "us");

  // 100 HUD plates at shuffled depths, sorted again every frame.
  Engine::SceneObject& hud = Node(runtime, canvasObject, {0, 0});
  auto& sort = hud.AddComponent<Pax::LHUDSort>();
  for (int i = 0; i < 100; ++i) {
    Engine::SceneObject& p = Node(runtime, hud, {10, 10});
    p.AddComponent<Pax::LHUDView>();
    p.SetPosition({0, 0, static_cast<float>((i * 37) % 100)});
  }
  sort.Sort();
  double hudSort = Best(5, 1000, [&] { sort.Sort(); });
  bench::Figure("ui.hud_sort_100_ns", hudSort * 1e9, "ns");
  {
    bench::AllocScope allocations;
    for (int i = 0; i < 1000; ++i) sort.Sort();
    bench::Figure("ui.hud_sort_allocs_per_frame", static_cast<double>(allocations.Count()) / 1000, "allocations");
  }

  // The overlay with its label, 600 frames at 60 a second (the label text changes at most twice a second).
  Pax::LFPSView& fps = Pax::LFPSView::Show();
  Text& label = Node(runtime, canvasObject, {100, 20}).AddComponent<Text>();
  fps.SetFpsTextComponent(&label);
  for (int i = 0; i < 60; ++i) fps.Step(1.0f / 60, 1);
  {
    bench::AllocScope allocations;
    for (int i = 0; i < 600; ++i) fps.Step(1.0f / 60, 1);
    bench::Figure("ui.fps_overlay_allocs_per_frame", static_cast<double>(allocations.Count()) / 600, "allocations");
  }
  Pax::LFPSView::_instance = nullptr;
  Font::SetDefault(nullptr);
  return 0;
}
