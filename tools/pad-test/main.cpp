// fc-pad-test: try the keyboard and gamepads as a player would.
//   fc-pad-test [--seconds N] [--no-window] [--data DIR]
// Lists the attached pads (kind, style, id), then prints every key word that the players' key
// producers send: P1 is the first player's keys (the stored bindings) and the first pad, P2 the
// second player's keys and the second pad. Pads that come and go are shown. With a display it opens
// a small window for the keyboard; without one (or with --no-window) only pads are read. It ends on
// Escape, when the window is closed, or after N seconds. --data names the app's data folder (where
// the stored bindings are). Exit 0; 2 with the reason on standard error for bad usage.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/step/GameData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "input/JoystickInput.h"
#include "input/KeyBoardInput.h"
#include "tools/common/CommandLine.h"

namespace {

std::string Describe(const Engine::InputDevice& device, int index) {
  const char* kinds[] = {"Unknown", "Controller", "Keyboard", "Mouse"};
  return "#" + std::to_string(index) + " " + kinds[static_cast<int>(device.DeviceClass())] + " " +
         std::string(Engine::InputDeviceStyleName(device.DeviceStyle())) + " " + device.GUID().ToString() + " \"" +
         device.Name() + "\"";
}

// "d:3 j:1": the keys of a word that are not released, by their letters.
std::string Keys(std::uint32_t word) {
  static const char kLetters[] = "dawsuijklozxcvb";
  std::string text;
  for (int key = 0; key < 15; ++key) {
    int state = static_cast<int>((word >> (2 * key)) & 3);
    if (state == 0) continue;
    if (!text.empty()) text += ' ';
    text += kLetters[key];
    text += ':' + std::to_string(state);
  }
  return text.empty() ? "-" : text;
}

struct Player {
  std::string name;
  std::unique_ptr<Game::KeyBoardInput> keyboard;
  std::unique_ptr<Game::JoystickInput> pad;
};

void Print(std::uint32_t frame, const std::string& player, const char* source, Game::GameInput& producer) {
  for (std::size_t i = 0; i + 1 < producer.keyPack.size(); i += 2) {
    std::uint32_t word = producer.keyPack[i + 1];
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", word);
    std::cout << "frame " << frame << " " << player << " " << source << " " << hex << " " << Keys(word) << "\n";
  }
  producer.ClearInput();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<double> seconds;
  bool window = true;
  std::optional<std::string> data;
  tools::CommandLine cli("fc-pad-test",
                         "Lists the attached pads and prints the key words of P1 (stored keys, first pad) and P2 (arrows "
                         "and keypad, second pad) while keys and pads are used. Ends on Escape, when the window closes, or "
                         "after N seconds.");
  cli.app.add_option("--seconds", seconds, "stop after N seconds (0 to 1000000)")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            char* end = nullptr;
            double n = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(n >= 0) || n > 1e6) return "needs a number from 0 to 1000000, not \"" + v + "\"";
            return "";
          },
          "", "seconds"));
  cli.app.add_flag("--no-window", [&](std::int64_t) { window = false; }, "open no window (keyboard keys need one)");
  cli.app.add_option("--data", data, "the engine's data folder, where the key bindings are stored")->type_name("DIR");
  if (auto code = cli.Parse(argc, argv)) return *code;

  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  if (data) options.dataRoot = *data;
  Engine::Runtime runtime(std::move(options));
  Engine::Input& input = runtime.input();
  Engine::SdlInputSource* source = nullptr;
  try {
    auto owned = std::make_unique<Engine::SdlInputSource>();
    source = owned.get();
    input.SetSource(std::move(owned));
  } catch (const std::exception& e) {
    std::cerr << "fc-pad-test: " << e.what() << "\n";
    return 2;
  }
  SDL_Window* sdlWindow = nullptr;
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (window && display) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      sdlWindow = SDL_CreateWindow("fightcore pad-test (Escape ends)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   480, 120, 0);
    }
    if (!sdlWindow) std::cerr << "fc-pad-test: no window (" << SDL_GetError() << "); pads only\n";
  }

  Player players[2] = {{"P1", Game::KeyBoardInput::P1Input(), nullptr}, {"P2", Game::KeyBoardInput::P2Input(), nullptr}};
  // The first two pads of the list drive the players; re-chosen whenever a pad comes or goes.
  auto rebind = [&] {
    for (int p = 0; p < 2; ++p) {
      players[p].pad = static_cast<std::size_t>(p) < input.Devices().size() ? Game::JoystickInput::P1Input(p) : nullptr;
    }
  };
  auto list = [&](const char* what, const std::shared_ptr<Engine::InputDevice>& device) {
    int index = -1;
    for (std::size_t i = 0; i < input.Devices().size(); ++i) {
      if (input.Devices()[i] == device) index = static_cast<int>(i);
    }
    std::cout << what << " " << Describe(*device, index) << "\n";
    rebind();
  };
  auto attached = input.OnDeviceAttached().Subscribe([&](const auto& d) { list("pad attached:", d); });
  auto detached = input.OnDeviceDetached().Subscribe([&](const auto& d) { list("pad detached:", d); });

  runtime.Tick();  // the pads present at the start arrive now
  std::cout << "pads: " << input.Devices().size() << (sdlWindow ? " (keyboard: the window)" : " (no keyboard)")
            << "\n";
  std::cout.flush();
  Game::GameData gameData;
  double start = runtime.time().RealTimeSinceStart();
  while (!source->QuitRequested() && !input.GetKeyDown(Engine::KeyCode::Escape)) {
    if (seconds && runtime.time().RealTimeSinceStart() - start >= *seconds) break;
    runtime.RunFrame();
    auto frame = static_cast<std::uint32_t>(runtime.time().FrameCount());
    for (Player& player : players) {
      player.keyboard->InputUpdate(gameData, frame);
      Print(frame, player.name, "keys", *player.keyboard);
      if (player.pad) {
        player.pad->InputUpdate(gameData, frame);
        Print(frame, player.name, "pad", *player.pad);
      }
    }
    std::cout.flush();
  }
  if (sdlWindow) SDL_DestroyWindow(sdlWindow);
  return 0;
}
