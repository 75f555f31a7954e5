#pragma once
// A runtime on the manual clock for the engine's tests, with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace EngineTests {

inline Engine::RuntimeOptions ManualOptions(Engine::ManualClock*& clock) {
  auto owned = std::make_unique<Engine::ManualClock>();
  clock = owned.get();
  Engine::RuntimeOptions options;
  options.clock = std::move(owned);
  return options;
}

struct LogLine {
  Engine::LogLevel level;
  std::string message;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : runtime_(ManualOptions(clock_)) {
    Engine::Log::SetConsole(false);
    logSubscription_ = Engine::Log::Subscribe([this](std::string_view message, std::string_view, Engine::LogLevel level) {
      logs_.push_back({level, std::string(message)});
    });
  }
  ~EngineTest() override { Engine::Log::SetConsole(true); }

  // One frame at the target frame rate (60 per second unless a test changes it).
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_.RunFrame();
  }
  bool Logged(Engine::LogLevel level, std::string_view part) const {
    for (const auto& line : logs_) {
      if (line.level == level && line.message.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Declared before the runtime, which outlives them: components write into them until it ends.
  std::vector<std::string> journal_;
  std::vector<LogLine> logs_;
  Engine::ManualClock* clock_ = nullptr;
  Engine::Runtime runtime_;
  Engine::Subscription logSubscription_;
};

// A component that writes "<object>.<hook>" for every hook into a shared journal.
class Recorder : public Engine::Component {
 public:
  explicit Recorder(std::vector<std::string>& journal) : journal_(&journal) {}
  Recorder(const Recorder&) = default;

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnStart() override { Note("OnStart"); }
  void OnFixedStep() override { Note("OnFixedStep"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnLateFrame() override { Note("OnLateFrame"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnFocus(bool focused) override { Note(focused ? "OnFocus(true)" : "OnFocus(false)"); }
  void OnPause(bool paused) override { Note(paused ? "OnPause(true)" : "OnPause(false)"); }
  void OnQuit() override { Note("OnQuit"); }

  void Note(const std::string& hook) { journal_->push_back(Name() + "." + hook); }

 private:
  std::vector<std::string>* journal_;
};

}  // namespace EngineTests
