// Any bytes as a UI object tree: built under a canvas, laid out and drawn small.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ObjectTree.h"
#include "json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (Engine::Log::SetConsole(false), true);
  (void)quiet;
  // Each input gets its own runtime, so whatever a refused file had already built goes away with
  // it and the early return needs no cleanup.
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = "/tmp/fightcore-fuzz-ui-tree";
  Engine::Runtime runtime(std::move(options));
  // The same 64 by 48 as the drawing below, small enough to keep each input cheap.
  runtime.screen().SetResolution(64, 48, false);
  Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  try {
    Engine::UI::BuildObjectTree(runtime, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", canvas);
  } catch (const Json::Error&) {
    return 0;
  }
  runtime.Tick();
  // Layout is brought up to date before drawing, so the picture is made from the tree's final
  // positions.
  Engine::UI::CanvasUpdateRegistry::ForceUpdateCanvases();
  (void)Engine::UI::DrawCanvas(canvas, 64, 48);
  return 0;
}
