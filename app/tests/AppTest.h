#pragma once
// Shared test helpers: a temporary folder, a runtime on the manual clock whose folders live in it,
// and a way to run an independent program and read what it printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/native/AndroidBridgeUtil.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/tests/Shell.h"
#include "engine/tests/TempFolder.h"

namespace AppTests {

using TempFolder = EngineTests::TempFolder;

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard output of a shell command; the test fails when it does not exit 0.
inline std::string RunCommand(const std::string& command) {
  EngineTests::ShellRun run = EngineTests::RunShellCommand(command);
  EXPECT_EQ(run.status, 0) << command;
  return run.out;
}

inline std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A runtime on the manual clock, its folders in a temporary folder, the log captured.
class AppTest : public ::testing::Test {
 protected:
  AppTest() : runtime_(Options(clock_, folder_)) {
    Engine::Log::SetConsole(false);
    logSubscription_ = Engine::Log::Subscribe([this](std::string_view message, std::string_view, Engine::LogLevel level) {
      logs_.push_back({level, std::string(message)});
    });
  }
  ~AppTest() override { Engine::Log::SetConsole(true); }

  // Puts a recording bridge in the runtime, with the bridge helper's state forgotten; the bridge.
  Engine::RecordingBridge* UseRecordingBridge() {
    auto fake = std::make_unique<Engine::RecordingBridge>();
    Engine::RecordingBridge* recording = fake.get();
    runtime_.SetBridge(std::move(fake));
    App::AndroidBridgeUtil::Reset();
    return recording;
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_.RunFrame();
  }
  int Logged(Engine::LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& [l, message] : logs_) n += l == level && message.find(part) != std::string::npos;
    return n;
  }

  static Engine::RuntimeOptions Options(Engine::ManualClock*& clock, const TempFolder& folder) {
    auto owned = std::make_unique<Engine::ManualClock>();
    clock = owned.get();
    Engine::RuntimeOptions options;
    options.clock = std::move(owned);
    options.seed = 1;
    options.dataRoot = folder.path();
    return options;
  }

  TempFolder folder_;
  std::vector<std::pair<Engine::LogLevel, std::string>> logs_;
  Engine::ManualClock* clock_ = nullptr;
  Engine::Runtime runtime_;
  Engine::Subscription logSubscription_;
};

}  // namespace AppTests
