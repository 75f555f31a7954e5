#pragma once
// A runtime on the manual clock with its folders (and so its store) in a fresh temporary folder,
// the log captured, and an empty battle state for the producers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/step/GameData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tests/TempFolder.h"
#include "input/InputHooks.h"

namespace InputTests {

inline Engine::RuntimeOptions Options(const std::filesystem::path& root) {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = root;
  return options;
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() : runtime_(Options(folder_.path())) {
    Engine::Log::SetConsole(false);
    log_ = Engine::Log::Subscribe([this](std::string_view message, std::string_view, Engine::LogLevel level) {
      if (level == Engine::LogLevel::Warning) warnings_.emplace_back(message);
    });
    Game::InputHooks::PostEvent = [this](const std::string& name, const std::string& content) {
      posted_.push_back(name + " " + content);
    };
  }
  ~InputTest() override {
    Game::InputHooks::PostEvent = nullptr;
    Engine::Log::SetConsole(true);
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_.RunFrame();
  }
  Engine::InputInjector& inject() { return runtime_.input().Injector(); }

  std::vector<std::string> warnings_, posted_;
  EngineTests::TempFolder folder_;
  Engine::Runtime runtime_;
  Engine::Subscription log_;
  Game::GameData gameData_;
};

}  // namespace InputTests
