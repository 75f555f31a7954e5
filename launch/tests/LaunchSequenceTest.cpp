// The launch sequence with the app's packs and scripts against the python3 servers.
#include <gmock/gmock.h>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/ui/Selectable.h"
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
  EXPECT_EQ(runtime_.store().GetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 0), 1) << "stored for the next start";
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
  // The version answer's resource server, for the scripts and the pack manager's downloads.
  EXPECT_EQ(App::Setting::SERVER_RESOURCE_ADDR.value_or(""), base_ + "/TapTap/1/");
  EXPECT_EQ(Game::AssetBundleManager::Instance().DownloadUrl(), base_ + "/TapTap/1/");
  EXPECT_EQ(dialog.Get(), nullptr);
  Frame(40);
  EXPECT_EQ(launch.updater.Get(), nullptr);
}

// Nothing installed beforehand: the launch installs the start-up hooks itself (without them the
// scripts are not found and the launch screen's components are unknown), and hands the scene's
// device font to the language service before the fonts are chosen.
TEST_F(LaunchSequence, TheLaunchInstallsTheStartUpHooksAndHandsOnTheDeviceFont) {
  for (const char* language : {"English", "Chinese"}) {
    SCOPED_TRACE(language);
    Launch::UninstallStartupHooks();
    ASSERT_EQ(Engine::Packs::ComponentRegistry::Find("UILaunch"), nullptr);
    runtime_.store().SetString(std::string(App::LocalizationManager::kStoreKey), language);
    auto& launch = Scene();
    EXPECT_TRUE(Game::AssetsLog::Sink);
    launch.deviceFont = App::UiAsset{"device", std::make_shared<int>(1)};
    ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
    EXPECT_TRUE(launch.Failure().empty());
    EXPECT_NE(Engine::Packs::ComponentRegistry::Find("UILaunch"), nullptr);
    const auto& localization = App::LocalizationManager::Instance();
    EXPECT_EQ(localization.systemFont, launch.deviceFont);
    if (std::string_view(language) == "English") {
      EXPECT_EQ(localization.defaultFont, launch.deviceFont);
    } else {
      EXPECT_EQ(localization.defaultFont.name, "yrd");
    }
    runtime_.Destroy(launch.sceneObject());
    runtime_.Destroy(*runtime_.Find("UIRoot"));
    Frame(40);
    logs_.clear();
    steps_.clear();
    ResetLaunchState();
  }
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

TEST_F(LaunchSequence, TheChannelIdTableNamesTheChannelsIdOrLeavesItUnknown) {
  for (auto [table, id] : std::initializer_list<std::pair<const char*, std::int64_t>>{
           {R"({"Other": 5, "TapTap": "1234"})", 1234}, {R"({"TapTap": 77})", 77}, {R"({"TapTap": "x7"})", -1},
           {"not json", -1}, {R"({"Other": 5})", -1}}) {
    SCOPED_TRACE(table);
    GameChannel::ChannelManager::instance().channelId = -1;
    App::Hooks().setChannelId(-1);
    Answer("channels", table);
    auto& launch = Scene();
    ASSERT_TRUE(RunUntil([&] { return steps_.size() >= 15; }));
    EXPECT_EQ(GameChannel::ChannelManager::instance().channelId, id);
    ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
    runtime_.Destroy(launch.sceneObject());
    runtime_.Destroy(*runtime_.Find("UIRoot"));
    Frame(40);
    logs_.clear();
    steps_.clear();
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

namespace {

TEST_F(LaunchSequence, TheAppVersionFileWipesPacksOfAnOlderAppOnly) {
  struct Case {
    const char* persistent;  // nullptr: no file
    const char* shipped;
    bool wiped;
  };
  for (const Case& c : {Case{nullptr, "1.2.3", false}, Case{"1.2.3", "1.3.0", true}, Case{"1.3.0", "1.3.0", false},
                        Case{"1.4.0", "1.3.0", false}, Case{"1.2.3", "", false}}) {
    SCOPED_TRACE(std::string(c.persistent ? c.persistent : "none") + " -> " + c.shipped);
    fs::remove_all(Persistent(""));
    fs::create_directories(Persistent(""));
    std::ofstream(Persistent("old.assetbundle")) << "x";
    if (c.persistent) std::ofstream(Persistent("app_version.bytes")) << c.persistent;
    std::ofstream(Streaming("app_version.bytes"), std::ios::trunc) << c.shipped;
    auto& base = runtime_.CreateObject("base").AddComponent<Launch::GameLaunchBase>();
    auto routine = base.StartRoutine(base.InitAppVersion());
    ASSERT_TRUE(RunUntil([&] { return !routine.Running(); }));
    EXPECT_EQ(!fs::exists(Persistent("old.assetbundle")), c.wiped);
    EXPECT_EQ(ReadFile(Persistent("app_version.bytes")), c.shipped);
    EXPECT_EQ(GameChannel::ChannelManager::instance().appVersion, c.shipped);
    runtime_.Destroy(base.sceneObject());
  }
}

// A corrupt downloaded script pack: the downloaded packs go, the shipped script pack is loaded as a
// common pack again (else every require fails), and the scripts run.
TEST_F(LaunchSequence, ACorruptDownloadedScriptPackIsRepairedOnce) {
  fs::create_directories(Persistent(""));
  std::ofstream(Persistent("lua.assetbundle")) << "not a pack at all";
  std::ofstream(Persistent("other.assetbundle")) << "downloaded";
  auto& launch = Scene();
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  EXPECT_FALSE(fs::exists(Persistent("lua.assetbundle")));
  EXPECT_FALSE(fs::exists(Persistent("other.assetbundle")));
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "scripts ready"));
  EXPECT_TRUE(launch.Failure().empty());
}

// No script pack anywhere: the launch stops after the repair instead of starting scripts that
// cannot load.
TEST_F(LaunchSequence, AScriptPackMissingAlsoAfterTheRepairStopsTheLaunch) {
  fs::remove(Streaming("lua.assetbundle"));
  auto& launch = Scene();
  ASSERT_TRUE(RunUntil([&] { return !launch.LaunchRunning() && steps_.size() >= 9; }));
  EXPECT_EQ(steps_, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_THAT(launch.Failure(), testing::HasSubstr("lua.assetbundle"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "does not load, also after the repair"));
  EXPECT_FALSE(App::QVNativeCallLua::instance().isInit);
  EXPECT_EQ(Count("/pp/"), 0);
}

// Without the launch screen there is no hot-update component: the queries still run, the update
// never starts and a failed chain offers no retry dialog.
TEST_F(LaunchSequence, WithoutTheLaunchScreenTheQueriesRunButNoUpdateStarts) {
  fs::remove(Streaming("ui/prefabs/common/uilaunch_prefab.assetbundle"));
  runtime_.store().SetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 2);
  Fault("500", 4, "/pp/");
  auto& launch = Scene();
  ASSERT_TRUE(RunUntil([&] { return steps_.size() == 16 && !launch.LaunchRunning(); }));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "LoadAssetAsync launchPrefab err : ui/prefabs/common/uilaunch.prefab"));
  EXPECT_EQ(launch.updater.Get(), nullptr);
  EXPECT_EQ(Count("/pp/"), 4);
  EXPECT_FALSE(Launch::UINoticeTip::Instance().IsShowing());
  Frame(30);
  EXPECT_EQ(Count("/login/gameUpdate"), 0);
  EXPECT_FALSE(HallShown());
}

TEST_F(LaunchSequence, TheLoginAddressGetsASchemeWhenItHasNone) {
  for (auto [answer, stored] : std::initializer_list<std::pair<const char*, const char*>>{
           {"127.0.0.1:80/login", "http://127.0.0.1:80/login"},
           {"login.example", "http://login.example"},
           {"http://a.example/x", "http://a.example/x"},
           {"https://a.example", "https://a.example"}}) {
    EXPECT_EQ(Launch::GameLaunchBase::LoginUrlOf(answer), stored);
  }
}

Engine::UI::Button* RetryButton() {
  Engine::SceneObject* dialog = Launch::UINoticeTip::Instance().UIObject();
  Engine::SceneObject* button = dialog ? dialog->FindChild("ContentRoot/ButtonTwo/Button") : nullptr;
  return button ? button->GetComponent<Engine::UI::Button>() : nullptr;
}

// Four failed passport attempts, then the retry dialog. Its press (the dialog stays up) grants four
// more; a second press while that chain runs is ignored, and the hot update starts once.
TEST_F(LaunchSequence, APassportChainOfFourThenTheRetryDialog) {
  runtime_.store().SetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 2);
  Fault("500", 4, "/pp/");
  auto& launch = Scene();
  auto& tip = Launch::UINoticeTip::Instance();
  ASSERT_TRUE(RunUntil([&] { return tip.IsShowing() && !launch.QueryRunning(); }));
  EXPECT_EQ(Count("/pp/"), 4);
  EXPECT_EQ(tip.Title(), "网络连接失败");
  EXPECT_EQ(tip.Content(), "网络连接失败，请检查网络后重试！");
  EXPECT_EQ(Count("/login/gameUpdate"), 0);
  EXPECT_EQ(launch.nGetPassportTimes, 4);
  auto* retry = RetryButton();
  ASSERT_NE(retry, nullptr);
  retry->onClick.Raise();
  retry->onClick.Raise();
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "retry ignored"));
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  EXPECT_EQ(Count("/pp/"), 5);
  // Another chain that ends well does not start a second update check.
  ASSERT_NE(launch.updater.Get(), nullptr);
  launch.updater->StartCheckUpdate();
  Frame(10);
  EXPECT_EQ(Count("/login/gameUpdate"), 1);
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "the update check runs already"));
}

// Answers that count as failures: each chain is four attempts, then the dialog.
TEST_F(LaunchSequence, PassportAnswersWithoutALoginAddressAreFailures) {
  runtime_.store().SetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 2);
  struct Case {
    const char* answer;
    const char* fault;
    bool review;
  };
  for (const Case& c : {Case{R"({"isReview": true})", nullptr, true}, Case{"not json", nullptr, false},
                        Case{"[1, 2]", nullptr, false}, Case{"0", nullptr, false}, Case{"", "empty", false}}) {
    SCOPED_TRACE(c.answer);
    App::Setting::IS_REVIEW_SERVER = false;
    Answer("passport", c.answer);
    if (c.fault) Fault(c.fault, 4, "/pp/");
    const int before = Count("/pp/");
    auto& launch = Scene();
    auto& tip = Launch::UINoticeTip::Instance();
    ASSERT_TRUE(RunUntil([&] { return steps_.size() == 16 && !launch.QueryRunning(); }));
    EXPECT_EQ(Count("/pp/") - before, 4);
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(App::Setting::IS_REVIEW_SERVER, c.review);
    EXPECT_FALSE(App::Setting::LOGIN_URL.has_value());
    EXPECT_EQ(Count("/login/gameUpdate"), 0);
    runtime_.Destroy(launch.sceneObject());
    runtime_.Destroy(*runtime_.Find("UIRoot"));
    Frame();
    steps_.clear();
  }
}

TEST_F(LaunchSequence, ARegionListChainOfFourThenTheRetryDialog) {
  Fault("500", 4, "/pp/region");
  auto& launch = Scene();
  ASSERT_TRUE(RunUntil([&] { return Launch::UINoticeTip::Instance().IsShowing() && !launch.QueryRunning(); }));
  EXPECT_EQ(Count("/pp/region"), 4);
  EXPECT_EQ(Count("/pp/"), 0);
  auto* retry = RetryButton();
  ASSERT_NE(retry, nullptr);
  retry->onClick.Raise();
  retry->onClick.Raise();
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  EXPECT_EQ(Count("/pp/region"), 5);
  EXPECT_EQ(Count("/pp/"), 1);
  EXPECT_EQ(App::Setting::SERVER_PLAT_TYPE, 1);
}

}  // namespace
