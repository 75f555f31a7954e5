// The launch sequence with the app's packs and scripts against the python3 servers.
#include <gmock/gmock.h>

#include "assets/AssetBundleManager.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/tests/LaunchTest.h"

namespace {
using namespace LaunchTests;
using Launch::GameLaunch;

using LaunchSequence = LaunchTest;

TEST_F(LaunchSequence, AFirstStartRunsEveryStepOnceAndHandsOverToTheScripts) {
  auto& launch = Scene();
  Engine::Handle<Engine::SceneObject> dialog;
  launch.onStep = [&](int step, std::string_view) {
    steps_.push_back(step);
    if (step == 14 && Launch::UINoticeTip::Instance().UIObject()) dialog = *Launch::UINoticeTip::Instance().UIObject();
  };
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  Frame();
  EXPECT_EQ(steps_, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_FALSE(launch.LaunchRunning());
  EXPECT_TRUE(launch.Failure().empty());
  // Creation switched the analytics off; the crash reports started twice, the second time by the
  // launch event's handler.
  EXPECT_FALSE(Launch::LaunchPlatform::analyticsEnabled);
  EXPECT_EQ(Launch::LaunchPlatform::crashReportInits, 2);
  EXPECT_EQ(Launch::LaunchPlatform::crashReportAppId, Launch::LaunchPlatform::messageAppId);
  // The files and the package.
  EXPECT_EQ(ReadFile(Persistent("app_version.bytes")), "1.2.3");
  EXPECT_EQ(Game::AssetBundleManager::ManifestBundleName, kPackage);
  EXPECT_EQ(GameChannel::ChannelManager::instance().appVersion, "1.2.3");
  // The scripts chose the first region; the passport asked for it; the bare authUrl got "http://".
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "regions: [{\"plat\": 1"));
  EXPECT_EQ(App::Setting::SERVER_PLAT_TYPE, 1);
  EXPECT_THAT(Query("/pp/"), testing::StartsWith("plat=1&ver=62&channelId="));
  EXPECT_EQ(App::Setting::LOGIN_URL.value_or(""), base_ + "/login");
  EXPECT_EQ(Count("/pp/region"), 1);
  EXPECT_EQ(Count("/pp/"), 1);
  EXPECT_EQ(Count("/login/gameUpdate"), 1);
  EXPECT_EQ(Count("/channelsid/channels_id.json"), 1);
  // The launch layer lost its splash and repair button; the dialog went with the hand-over, the
  // launch screen half a second later.
  EXPECT_EQ(runtime_.Find("UIRoot/LuanchLayer/uisplash"), nullptr);
  EXPECT_EQ(runtime_.Find("UIRoot/LuanchLayer/AppRepair"), nullptr);
  ASSERT_NE(launch.updater.Get(), nullptr);
  EXPECT_TRUE(launch.updater->started);
  EXPECT_EQ(launch.updater->lastStatus, "正在准备资源...");
  EXPECT_EQ(dialog.Get(), nullptr);
  Frame(40);
  EXPECT_EQ(launch.updater.Get(), nullptr);
}

TEST_F(LaunchSequence, ASecondRunWhileOneRunsIsRefused) {
  auto& launch = Scene();
  ASSERT_TRUE(RunUntil([&] { return steps_.size() >= 5; }));
  launch.StartGameLaunch();
  launch.StartRoutine(launch.ReStartGameLaunch());
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  EXPECT_EQ(std::count(steps_.begin(), steps_.end(), 1), 1);
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "a second run is refused"));
  EXPECT_EQ(Count("/login/gameUpdate"), 1);
}

TEST_F(LaunchSequence, AStoredOrConfiguredPlatformSkipsTheRegionList) {
  for (int configured : {0, 4}) {
    SCOPED_TRACE(configured);
    configuredPlatform_ = configured;
    App::SettingConfig::Unload();
    if (configured == 0) runtime_.store().SetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 3);
    auto& launch = Scene();
    ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
    EXPECT_EQ(Count("/pp/region"), 0);
    EXPECT_THAT(Query("/pp/"), testing::StartsWith(configured ? "plat=4&" : "plat=3&"));
    runtime_.Destroy(launch.sceneObject());
    runtime_.Destroy(*runtime_.Find("UIRoot"));
    Frame();
    logs_.clear();
    App::Setting::Reset();
  }
}

TEST_F(LaunchSequence, AKnownChannelIdIsNotFetchedAgain) {
  GameChannel::ChannelManager::instance().channelId = 77;
  Scene();
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  EXPECT_EQ(Count("/channelsid/channels_id.json"), 0);
  EXPECT_THAT(Query("/pp/"), testing::EndsWith("channelId=77"));
}

}  // namespace
