// The cost of input in a frame: two key producers (the keyboard and a gamepad), four pads and the
// device detector, with keys, buttons and a stick changing every frame, against the same frame
// pump without any input. Frames run on the manual clock, so only the work is timed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "battle/step/GameData.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "input/InputDeviceDetectorManager.h"
#include "input/JoystickInput.h"
#include "input/KeyBoardInput.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::InputControlType;
using Engine::KeyCode;

constexpr int kFrames = 20000, kRounds = 5;

Engine::RuntimeOptions Options() {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.seed = 1;
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench-input";
  return options;
}

struct Scene {
  Engine::Runtime runtime{Options()};
  std::vector<Engine::Guid> pads;
  std::unique_ptr<Game::KeyBoardInput> keyboard;
  std::unique_ptr<Game::JoystickInput> joystick;
  Game::GameData gameData;
  std::uint32_t frame = 0;

  Scene() {
    auto& inject = runtime.input().Injector();
    for (auto style : {Engine::InputDeviceStyle::XboxOne, Engine::InputDeviceStyle::PlayStation4,
                       Engine::InputDeviceStyle::Xbox360, Engine::InputDeviceStyle::Unknown}) {
      pads.push_back(inject.AttachPad({.style = style}));
    }
    runtime.Tick();
    Game::InputDeviceDetector& detector = Game::InputDeviceDetectorManager::Instance().Get("UI");
    detector.AddBinding(std::vector<InputControlType>{InputControlType::Action1, InputControlType::Action2,
                                                      InputControlType::DPadUp, InputControlType::DPadDown});
    detector.AddBinding(std::vector<KeyCode>{KeyCode::Return, KeyCode::Escape, KeyCode::J});
    detector.AddOnDeviceChanged([](Game::InputDeviceType) {});
    keyboard = Game::KeyBoardInput::P1Input();
    joystick = Game::JoystickInput::P1Input(0);
  }

  // One frame of play: what changes alternates so that edges and held frames both occur.
  void Frame(bool withInput) {
    ++frame;
    if (withInput) {
      auto& inject = runtime.input().Injector();
      bool down = frame % 4 < 2;
      inject.Key(frame % 8 < 4 ? 'j' : 'd', down);
      inject.SetControl(pads[frame % 4], InputControlType::Action1, down ? 1.0f : 0.0f);
      inject.SetStick(pads[0], Engine::Stick::Right, down ? 0.9f : 0.0f, 0.2f);
    }
    runtime.Tick();
    if (withInput) {
      keyboard->InputUpdate(gameData, frame);
      joystick->InputUpdate(gameData, frame);
      keyboard->ClearInput();
      joystick->ClearInput();
    }
  }
};

double NsPerFrame(Scene& scene, bool withInput) {
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.Frame(withInput);
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames);
  }
  return best;
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  Scene scene;
  for (int i = 0; i < 100; ++i) scene.Frame(true);  // warm: every list has its room
  double frameNs = NsPerFrame(scene, true);
  double emptyNs = NsPerFrame(scene, false);
  bench::AllocScope allocs;
  for (int i = 0; i < kFrames; ++i) scene.Frame(true);
  double perFrame = static_cast<double>(allocs.Count()) / kFrames;
  bench::Figure("input.frame_ns", frameNs, "ns");
  bench::Figure("input.frame_without_input_ns", emptyNs, "ns");
  bench::Figure("input.cost_ns", frameNs - emptyNs, "ns");
  bench::Figure("input.allocs_per_frame", perFrame, "allocations");
  return 0;
}
