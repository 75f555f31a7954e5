// Arbitrary bytes as a template, and what parses made into scene objects and destroyed again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/packs/PackFormat.h"
#include "engine/packs/TemplateAsset.h"

namespace {

class Field : public Engine::Component {};

// The runtime is built on the first call and never deleted, so one instance serves all inputs and
// the component is registered once with it.
Engine::Runtime& TheRuntime() {
  static Engine::Runtime* runtime = [] {
    Engine::Log::SetConsole(false);
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.dataRoot = "/tmp/fightcore-fuzz-template";
    // Gives templates a component type they can name, so an input can get as far as building a
    // component from fields of its own choosing.
    Engine::Packs::ComponentRegistry::Register("Field", [](Engine::SceneObject& o, const Json::Node& fields) {
      (void)fields.IntIf("n");
      o.AddComponent<Field>();
    });
    return new Engine::Runtime(std::move(options));
  }();
  return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Runtime& runtime = TheRuntime();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto tpl = Engine::Packs::TemplateAsset::Parse("fuzz", text);
    (void)tpl->FindNode("a/b");
    // The runtime outlives this input, so the made objects are destroyed here rather than left to
    // pile up in it.
    Engine::SceneObject& made = runtime.Instantiate(*tpl);
    runtime.DestroyNow(made);
    // Runs a frame after the destruction, so work still pending on the removed objects would show
    // up with this input.
    runtime.Tick();
  } catch (const Engine::Packs::PackError&) {
  } catch (const Json::Error&) {
  }
  return 0;
}
