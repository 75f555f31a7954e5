// Figures of the UI layer: a layout rebuild of 1,000 nodes, a pointer event over 500 UI objects,
// text measuring with cached advances (Latin and CJK), heap allocations of a steady canvas's frame,
// and a 1280x720 canvas picture.
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerSource.h"

using namespace Engine::UI;
using bench::Clock;
using bench::Seconds;

namespace {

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
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-ui";
  Engine::Runtime runtime(std::move(options));
  runtime.screen().SetResolution(1280, 720, false);
  auto font = FreeTypeFont::DejaVuSans();
  if (font) Font::SetDefault(font);
  Engine::SceneObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();

  // 1,000 nodes: a vertical group of 40 rows, each a horizontal group of 4 cells holding a
  // vertical group with a label (200 labels) or an image.
  Engine::SceneObject& root = Node(runtime, canvasObject, {1200, 700});
  root.AddComponent<VerticalLayoutGroup>().spacing = 2;
  int nodes = 1, labels = 0;
  for (int row = 0; row < 40; ++row) {
    Engine::SceneObject& r = Node(runtime, root, {0, 0});
    r.AddComponent<HorizontalLayoutGroup>().spacing = 4;
    ++nodes;
    for (int cell = 0; cell < 4; ++cell) {
      Engine::SceneObject& c = Node(runtime, r, {0, 0});
      c.AddComponent<VerticalLayoutGroup>();
      ++nodes;
      for (int k = 0; k < 5 && nodes < 1000; ++k, ++nodes) {
        Engine::SceneObject& leaf = Node(runtime, c, {20, 10});
        if (labels < 200 && k == 0) {
          leaf.AddComponent<Text>().SetText("Label " + std::to_string(labels++));
        } else {
          leaf.AddComponent<Image>();
        }
      }
    }
  }
  runtime.Tick();
  double rebuild = bench::BestSeconds(20, [&] { LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(root)); });
  bench::Figure("ui.layout_nodes", nodes, "nodes");
  bench::Figure("ui.layout_rebuild_1000_us", rebuild * 1e6, "us");

  // A pointer event over 500 UI objects: one injected move a frame, against an empty frame.
  Engine::SceneObject& overlay = runtime.CreateObject("Overlay");
  Canvas& overlayCanvas = overlay.AddComponent<Canvas>();
  overlayCanvas.sortingOrder = 1;
  for (int i = 0; i < 500; ++i) {
    Engine::SceneObject& o = Node(runtime, overlay, {60, 60});
    RectOf(o).SetAnchoredPosition({static_cast<float>((i % 25) * 40 - 500), static_cast<float>((i / 25) * 30 - 300)});
    o.AddComponent<Image>();
  }
  Engine::SceneObject& es = runtime.CreateObject("EventSystem");
  es.AddComponent<EventSystem>();
  InjectedPointers pointers;
  es.AddComponent<StandaloneInputModule>().SetPointerSource(&pointers);
  root.SetActive(false);  // only the 500 are hit-tested
  runtime.Tick();
  PointerEventData data(EventSystem::current());
  std::vector<RaycastResult> hits;
  hits.reserve(64);
  constexpr int kRaycasts = 2000;
  double raycast = bench::BestSeconds(5, [&] {
    for (int i = 0; i < kRaycasts; ++i) {
      data.position = {640.0f + static_cast<float>(i % 100), 360.0f};
      EventSystem::current()->RaycastAll(data, hits);
    }
  });
  bench::Figure("ui.raycast_500_ns", raycast * 1e9 / kRaycasts, "ns");
  // The same while an object elsewhere moves before each raycast: the targets' kept bounds are
  // compared with their placements instead of being trusted.
  Engine::SceneObject& mover = runtime.CreateObject("Mover");
  double moving = bench::BestSeconds(5, [&] {
    for (int i = 0; i < kRaycasts; ++i) {
      mover.SetLocalPosition({static_cast<float>(i), 0, 0});
      data.position = {640.0f + static_cast<float>(i % 100), 360.0f};
      EventSystem::current()->RaycastAll(data, hits);
    }
  });
  bench::Figure("ui.raycast_500_something_moving_ns", moving * 1e9 / kRaycasts, "ns");
  bench::Figure("ui.raycast_500_something_moving_over_still_ratio", moving / raycast, "x");

  // Steady frames: the pointer hovering, nothing changing.
  pointers.Move(-1, {650, 370});
  for (int i = 0; i < 10; ++i) runtime.Tick();
  constexpr int kFrames = 200;
  bench::AllocScope allocations;
  for (int i = 0; i < kFrames; ++i) runtime.Tick();
  bench::Figure("ui.allocs_per_frame", static_cast<double>(allocations.Count()) / kFrames, "allocations");

  // Measuring text: cached advances, against the first (uncached) read of the same characters.
  if (font) {
    std::string latin = "The quick brown fox jumps over the lazy dog 0123456789";
    std::string cjk = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 7 CJK
    FreeTypeFont fresh("DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}, {}, {}});
    auto first = Clock::now();
    volatile float sink = fresh.LineWidth(latin, 20, FontStyle::Normal) + fresh.LineWidth(cjk, 20, FontStyle::Normal);
    double uncached = Seconds(Clock::now() - first) / static_cast<double>(latin.size() + 7);
    constexpr int kPasses = 20000;
    double latinTime = bench::BestSeconds(5, [&] {
      for (int i = 0; i < kPasses; ++i) sink = sink + font->LineWidth(latin, 20, FontStyle::Normal);
    });
    double cjkTime = bench::BestSeconds(5, [&] {
      for (int i = 0; i < kPasses; ++i) sink = sink + font->LineWidth(cjk, 20, FontStyle::Normal);
    });
    double latinPerChar = latinTime * 1e9 / (kPasses * static_cast<double>(latin.size()));
    double cjkPerChar = cjkTime * 1e9 / (kPasses * 7.0);
    bench::Figure("ui.measure_ns_per_char", latinPerChar, "ns");
    bench::Figure("ui.measure_ns_per_char_cjk", cjkPerChar, "ns");
    bench::Figure("ui.measure_uncached_ns_per_char", uncached * 1e9, "ns");
    bench::Figure("ui.measure_cached_ratio", latinPerChar / (uncached * 1e9), "x");
  }

  root.SetActive(true);
  runtime.Tick();
  double shot = bench::BestSeconds(3, [&] { (void)DrawCanvas(canvasObject, 1280, 720); });
  bench::Figure("ui.shot_ms", shot * 1e3, "ms");
  return 0;
}
