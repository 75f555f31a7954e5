#pragma once
// The logger's tests: a runtime whose error uploads go to a fake of the HTTP helper that keeps
// each batch and answers it as confirmed or failed (the real helper is tested in net/).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/NetHooks.h"
#include "app/log/Logger.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "app/tests/AppTest.h"
#include "engine/web/WebRequest.h"

namespace AppTests {

using App::Logger;
using Type = App::Logger::LogType;

class LoggerTest : public AppTests::AppTest {
 protected:
  void SetUp() override {
    Logger::ResetForTests();
    App::Setting::LOGIN_URL = "http://login.test";
    SetAppVersion(62);
    App::Net().sendPost = [this](std::string url, Engine::WebForm form, App::NetHooks::Completion done, float timeOut,
                                 bool isLogError) {
      urls.push_back(url);
      EXPECT_EQ(timeOut, 10);
      EXPECT_FALSE(isLogError);
      batches.push_back(form.Fields().at(0).second);
      EXPECT_EQ(form.Fields().at(1).first, "deviceId");
      if (hold) {
        held = std::move(done);
        return;
      }
      // An unsent request reads as one without error: the fake's confirmation.
      auto ok = Engine::WebRequest::Get(url);
      done(succeed ? ok.get() : nullptr);
    };
    Logger::InitLog();
  }
  void TearDown() override {
    App::ResetNetHooks();
    App::ResetHooks();
    App::SettingConfig::Unload();
    App::Setting::Reset();
    Logger::ResetForTests();
  }

  void SetAppVersion(int version) {
    App::Hooks().loadResource = [version](std::string_view name) -> std::optional<std::string> {
      if (name == "Config/SettingConfig") return "{\"APPLICATION_VER\": " + std::to_string(version) + "}";
      return std::nullopt;
    };
    App::SettingConfig::Unload();
  }
  // As after a restart of the app: nothing in memory, everything from the store.
  void Restart() {
    Logger::FlushStore();
    Logger::ResetForTests();
    Logger::InitLog();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Logger::CheckReportError();
  }
  std::string Stored(const char* key) { return runtime_.store().GetString(key); }

  std::vector<std::string> urls, batches;
  bool succeed = true, hold = false;
  App::NetHooks::Completion held;
};

}  // namespace AppTests
