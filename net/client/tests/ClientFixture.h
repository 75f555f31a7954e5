#pragma once
// What the client tests share: the battle log, console lines and error records captured, the
// delivered states of a client, and frames pumped until a condition holds.
#include "app/ErrorRecord.h"
#include "battle/base/Fps.h"
#include "net/client/VellocClient.h"
#include "net/transport/NetLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

class ClientFixture : public testing::Test {
 protected:
  void SetUp() override {
    Networks::NetLog::SetSink([this](Networks::NetLog::Kind, std::string_view text) {
      std::lock_guard hold(lock);
      console.emplace_back(text);
    });
    Game::Fps::instance().LogDele = [this](std::string_view text) {
      std::lock_guard hold(lock);
      battleLog.emplace_back(text);
    };
    previousHook = App::SetErrorRecordHook([this](App::ErrorType, bool, std::string_view text) {
      std::lock_guard hold(lock);
      errors.emplace_back(text);
    });
  }
  void TearDown() override {
    App::SetErrorRecordHook(previousHook);
    Game::Fps::instance().LogDele = nullptr;
    Networks::NetLog::SetSink(nullptr);
  }

  // Records every state the client delivers.
  void Listen(Networks::VellocClient& client) {
    client.AddNetWorkStateChanged([this](Networks::NetWorkState state) { states.push_back(state); });
  }
  // Frames (about 1 ms apart) until condition holds or timeoutMs passed.
  static bool Pump(Networks::VellocClient& client, const std::function<bool()>& condition, int timeoutMs = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      client.update(0.016f);
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Logged(std::string_view prefix) {
    std::lock_guard hold(lock);
    for (const std::string& line : battleLog)
      if (line.starts_with(prefix)) return true;
    return false;
  }
  std::vector<std::string> Errors() {
    std::lock_guard hold(lock);
    return errors;
  }

  std::vector<Networks::NetWorkState> states;
  std::mutex lock;
  std::vector<std::string> console, battleLog, errors;
  App::ErrorRecordHook previousHook;
};

}  // namespace NetTest
