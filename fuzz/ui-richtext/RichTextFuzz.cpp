// Arbitrary bytes as rich-text markup: parsed, laid out (objects taken, dressed and placed) and
// laid out again. The widget is disabled, so no media routine starts: no request leaves the
// machine, whatever address the markup names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "ui/rich/LRichText.h"

namespace {

Engine::Runtime& TheRuntime() {
  static Engine::Runtime* runtime = [] {
    Engine::Log::SetConsole(false);
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.dataRoot = "/tmp/fightcore-fuzz-richtext";
    Engine::UI::Font::SetDefault(std::make_shared<Engine::UI::FixedAdvanceFont>());
    return new Engine::Runtime(std::move(options));
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Runtime& runtime = TheRuntime();
  const std::string markup(reinterpret_cast<const char*>(data), size);
  Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  Engine::SceneObject& o = runtime.CreateObject("Rich");
  Engine::UI::RectOf(o).SetParent(&canvas, false);
  auto& rich = o.AddComponent<Pax::LRichText>();
  rich.SetEnabled(false);
  rich.maxLineWidth = size > 0 ? static_cast<int>(data[0]) * 4 - 100 : 300;
  for (int round = 0; round < 2; ++round) {
    try {
      rich.parseRichDefaultString(markup, [](const std::string&, const Pax::RichAttributes&) {});
    } catch (const Pax::RichMarkupError&) {
      rich.reloadData();  // what the failing body left behind
    }
  }
  (void)rich.GetRichSizeDelta();
  runtime.DestroyNow(canvas);
  runtime.Tick();
  return 0;
}
