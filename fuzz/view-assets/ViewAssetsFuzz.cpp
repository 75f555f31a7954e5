// fuzz-view-assets: arbitrary bytes as the view's data files. The first byte picks the file: a
// shake table, an animation controller, or an object template that is then copied and set up as
// an effect and stepped. A file may be refused (std::runtime_error, Json::Error) but nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "json/Json.h"
#include "view/GameViewManager.h"
#include "view/ParticleAutoDestruction.h"
#include "view/SampleAssets.h"
#include "view/ShakeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Engine::Runtime* runtime = [] {
    Engine::Log::SetConsole(false);
    Engine::RuntimeOptions options;
    options.seed = 1;
    return new Engine::Runtime(std::move(options));  // lives for the whole run
  }();
  static GameView::SampleAssets* assets = new GameView::SampleAssets(FIGHTCORE_SOURCE_DIR "/data/packs");
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: {
        Game::ShakeManager shakes(text);
        for (const auto& [name, steps] : shakes.dicShake) shakes.AddShake(name);
        for (int i = 0; i < 8; ++i) shakes.updateShake();
        break;
      }
      case 1: {
        auto controller = GameView::SampleAssets::ParseController("fuzz.controller", text);
        Engine::SceneObject& o = runtime->CreateObject("animated");
        auto& animator = o.AddComponent<Engine::Animator>();
        animator.SetController(controller);
        for (const auto& s : controller->states()) animator.Play(s.name, -1, 0.5f);
        animator.Advance(1.0);
        runtime->DestroyNow(o);
        break;
      }
      default: {
        Engine::SceneObject& original = assets->BuildTemplate("fuzz.prefab", text);
        Engine::SceneObject& copy = runtime->Instantiate(original);
        GameView::ParticleAutoDestruction::addEffectComponent(copy, "fuzz");
        GameView::GameViewManager view;
        Game::EffectObjData record;
        record.Init("fuzz", 1, 0, true, {1000, 2000, 0}, 0.5f, 0.5f, 10, "a1", false, Game::EffectState::NoMove, 30, 1);
        auto* effect = copy.GetComponent<GameView::ParticleAutoDestruction>();
        effect->Init(record);
        for (std::uint32_t f = 0; f < 40 && !effect->UpdateFrameAndRemove(f, view, nullptr); f += 3) {
        }
        runtime->DestroyNow(copy);
        runtime->DestroyNow(original);
        break;
      }
    }
  } catch (const Json::Error&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
