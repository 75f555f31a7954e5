#pragma once
// The launch against the real servers: the app's packs (data/packs, package "TapTap") in the
// streaming folder, the python3 server (tests/pack_server.py) as login and resource server on a
// free loopback port, the scene's launch layer, and GameLaunch on "GameLuach".
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/QVNativeCallLua.h"
#include "app/events/Messenger.h"
#include "app/localization/LocalizationManager.h"
#include "app/AppHooks.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "assets/tests/AssetsTest.h"
#include "engine/Store.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequests.h"
#include "engine/web/tests/TestPeer.h"
#include "launch/GameLaunch.h"
#include "launch/GameLaunchBase.h"
#include "launch/LaunchPlatform.h"
#include "launch/LaunchTemplates.h"
#include "launch/StartupHooks.h"
#include "launch/UINoticeTip.h"
#include "launch/tests/ServerFiles.h"
#include "platform/channel/ChannelManager.h"
#include "script/LuaHostManager.h"

namespace LaunchTests {

namespace fs = std::filesystem;

// Every process-wide state the launch touches, back to its start.
inline void ResetLaunchState() {
  App::Setting::Reset();
  App::SettingConfig::Unload();
  App::Messenger::ResetForTests();
  App::QVNativeCallLua::instance().ReleaseDelegate();
  App::LocalizationManager::ResetForTests();
  GameChannel::ChannelManager::ResetForTests();
  Launch::UINoticeTip::ResetForTests();
  Launch::LaunchPlatform::Reset();
  Launch::GameLaunchBase::channelIdEndpoint.clear();
  Script::LuaHostManager::assets = {};
}

class LaunchTest : public AssetsTests::AssetsTest {
 protected:
  static constexpr const char* kPackage = "TapTap";

  LaunchTest() : server_(Command(), "port ") {
    EXPECT_TRUE(server_.ready());
    base_ = "http://127.0.0.1:" + std::to_string(server_.port());
    ResetLaunchState();
    Launch::InstallStartupHooks();
    Launch::RegisterLaunchTemplateComponents();
    Launch::GameLaunchBase::channelIdEndpoint = base_;
    UseSettings();
    PackTool::Build(fs::path(FIGHTCORE_SOURCE_DIR) / "data/packs", Streaming(""), kPackage);
    std::ofstream(Streaming("app_version.bytes")) << "1.2.3";
    std::ofstream(Streaming("package_name.bytes")) << kPackage;
    std::ofstream(Streaming("res_version.bytes")) << "1";
    Game::AssetBundleManager::ManifestBundleName.clear();
  }
  ~LaunchTest() override {
    Launch::UninstallStartupHooks();
    App::Hooks().loadResource = nullptr;
    ResetLaunchState();
  }

  // The built-in settings name the test's passport server (and the configured platform).
  void UseSettings() {
    App::Hooks().loadResource = [this](std::string_view name) -> std::optional<std::string> {
      if (name != "Config/SettingConfig") return std::nullopt;
      return R"({"APPLICATION_VER": 62, "PASSPORT_URL": [{"channelName": "Default", "url": ")" + base_ +
             R"(/pp/"}], "DEFAULT_SERVER_PLAT_TYPE": [{"channelName": "Default", "server": )" +
             std::to_string(configuredPlatform_) + "}]}";
    };
  }
  std::string Command() {
    fs::create_directories(serverRoot_);
    return std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/launch/tests/pack_server.py " +
           serverRoot_.string() + " --res-version 1";
  }
  // A control request to the server, answered within 5 s.
  std::string Call(const std::string& path, const std::string* post = nullptr) { return CallServer(runtime_, base_ + path, post); }
  int Count(const std::string& path) { return std::stoi(Call("/_count" + path)); }
  std::string Query(const std::string& path) { return Call("/_query" + path); }
  void Answer(const std::string& name, const std::string& body) { Call("/_set/" + name, &body); }
  void Fault(const std::string& mode, int times, const std::string& path) {
    Call("/_fault/" + mode + "/" + std::to_string(times) + path);
  }

  // The scene of the app's start: the launch layer with its splash and repair button, then the
  // launch component, which starts on the next frame.
  Launch::GameLaunch& Scene() {
    auto& root = runtime_.CreateObject("UIRoot");
    auto& layer = runtime_.CreateObject("LuanchLayer");
    layer.SetParent(&root);
    runtime_.CreateObject("uisplash").SetParent(&layer);
    runtime_.CreateObject("AppRepair").SetParent(&layer);
    auto& launch = runtime_.CreateObject(Launch::GameLaunch::kObjectName).AddComponent<Launch::GameLaunch>();
    launch.onStep = [this](int step, std::string_view) { steps_.push_back(step); };
    return launch;
  }
  // Frames (with the web requests moved on) until done() or 20 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end) {
      runtime_.web().Wait(2);
      Frame();
    }
    if (done()) return true;
    // What the launch reached, for the failure's report.
    std::string report = "steps:";
    for (int step : steps_) report += " " + std::to_string(step);
    for (std::size_t i = logs_.size() > 40 ? logs_.size() - 40 : 0; i < logs_.size(); ++i)
      report += "\n  " + std::string(Engine::LevelName(logs_[i].level)) + ": " + logs_[i].message;
    ADD_FAILURE() << report;
    return false;
  }
  bool HallShown() const { return Logged(Engine::LogLevel::Info, "hall shown"); }

  int configuredPlatform_ = 0;
  fs::path serverRoot_ = dir_ / "server";  // before the server, whose command names it
  EngineTests::TestPeer server_;
  std::string base_;
  std::vector<int> steps_;
};

}  // namespace LaunchTests
