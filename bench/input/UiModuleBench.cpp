// The cost of a UI input module's frame with 200 selectables (a 20 x 10 grid of buttons linked as
// neighbours): the frame pump with the module processing changing input (a key or the D-pad going
// down every fourth frame, so that the selection moves, and the mouse moving every frame, so that
// every frame raycasts), against the same frame pump with the event system's object switched off;
// and the same with buttons that are no raycast targets, which leaves the module's own work.
// Frames run on the manual clock, so only the work is timed.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "input/ui/JoystickInputModule.h"
#include "input/ui/KeyBoardInputModule.h"

namespace {

using namespace Engine::UI;
using Clock = std::chrono::steady_clock;

constexpr int kCols = 20, kRows = 10, kFrames = 20000, kRounds = 5;

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.seed = 1;
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-input-ui";
  return options;
}

struct Scene {
  Engine::Runtime runtime{Options()};
  Engine::SceneObject* eventObject = nullptr;
  Engine::Guid pad;
  bool gamepad;
  int frame = 0;

  Scene(bool useGamepad, bool raycastTargets) : gamepad(useGamepad) {
    runtime.screen().SetResolution(1280, 720, false);
    Engine::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<Button*> grid;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        Engine::SceneObject& o = runtime.CreateObject("b" + std::to_string(r * kCols + c));
        RectTransform& rt = RectOf(o);
        rt.SetParent(&canvas, false);
        rt.SetSizeDelta({56, 60});
        rt.SetAnchoredPosition({(c - kCols / 2.0f) * 60, (kRows / 2.0f - r) * 66});
        o.AddComponent<Image>().raycastTarget = raycastTargets;
        grid.push_back(&o.AddComponent<Button>());
      }
    }
    for (int i = 0; i < kCols * kRows; ++i) {
      Navigation& n = grid[static_cast<std::size_t>(i)]->navigation;
      n.selectOnRight = grid[static_cast<std::size_t>((i + 1) % (kCols * kRows))];
      n.selectOnLeft = grid[static_cast<std::size_t>((i + kCols * kRows - 1) % (kCols * kRows))];
    }
    eventObject = &runtime.CreateObject("EventSystem");
    EventSystem& events = eventObject->AddComponent<EventSystem>();
    events.firstSelectedGameObject = grid[0]->sceneObject();
    if (gamepad) {
      eventObject->AddComponent<Game::JoystickInputModule>();
    } else {
      eventObject->AddComponent<Game::KeyBoardInputModule>();
    }
    pad = runtime.input().Injector().AttachPad();
  }

  void Frame() {
    ++frame;
    auto& inject = runtime.input().Injector();
    bool down = frame % 4 == 0;
    if (gamepad) {
      inject.SetControl(pad, Engine::InputControlType::DPadRight, down ? 1.0f : 0.0f);
    } else {
      inject.Key(static_cast<int>(Engine::KeyCode::RightArrow), down);
    }
    inject.MouseMove({static_cast<float>(frame % 1280), static_cast<float>(frame % 720)});
    runtime.RunFrame();
  }
};

double NsPerFrame(Scene& scene) {
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.Frame();
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames);
  }
  return best;
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  for (bool gamepad : {false, true}) {
    const std::string name = gamepad ? "gamepad" : "keyboard";
    double withModule = 0, without = 0, allocsPerFrame = 0, noTargets = 0;
    {
      // The module's own work: the same frame with buttons that the pointer raycast skips.
      Scene scene(gamepad, false);
      for (int i = 0; i < 200; ++i) scene.Frame();
      noTargets = NsPerFrame(scene);
      scene.eventObject->SetActive(false);
      for (int i = 0; i < 200; ++i) scene.Frame();
      noTargets -= NsPerFrame(scene);
    }
    {
      Scene scene(gamepad, true);
      for (int i = 0; i < 200; ++i) scene.Frame();  // warm: every list has its room
      withModule = NsPerFrame(scene);
      bench::AllocScope allocs;
      for (int i = 0; i < kFrames; ++i) scene.Frame();
      allocsPerFrame = static_cast<double>(allocs.Count()) / kFrames;
      scene.eventObject->SetActive(false);
      for (int i = 0; i < 200; ++i) scene.Frame();
      without = NsPerFrame(scene);
    }
    bench::Figure("input.ui_module_frame_ns." + name, withModule - without, "ns");
    bench::Figure("input.ui_module_frame_without_raycast_targets_ns." + name, noTargets, "ns");
    bench::Figure("input.ui_frame_ns." + name, withModule, "ns");
    bench::Figure("input.ui_frame_without_event_system_ns." + name, without, "ns");
    bench::Figure("input.ui_module_allocs_per_frame." + name, allocsPerFrame, "allocations");
  }
  return 0;
}
