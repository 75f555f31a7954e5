// The distribution channels: which class a package name selects, the SDK start handshake, the
// answers without a channel, and the SDK-helper calls on Android (recorded, and on the Java VM).
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/log/Logger.h"
#include "json/Json.h"
#include "platform/channel/Channels.h"
#include "platform/sdk/MorvaneCN.h"
#include "platform/tests/PlatformTest.h"

namespace {

using namespace GameChannel;
using PlatformTests::PlatformTest;

class ChannelTest : public PlatformTest {};

template <class T>
bool Is(const std::unique_ptr<BaseChannel>& channel) {
  return dynamic_cast<T*>(channel.get()) != nullptr;
}

TEST_F(ChannelTest, PackageNamesSelectChannelsByExactName) {
  struct Case {
    std::string name;
    bool (*is)(const std::unique_ptr<BaseChannel>&);
    std::string stored, typeName;
    bool internal, always;
  } cases[] = {
      {"TapTap", Is<TaptapChannel>, "TapTap", "TapTap", false, false},
      {"QuorvelTest", Is<QuorvelTestChannel>, "QuorvelTest", "QuorvelTest", false, true},
      {"Test", Is<TestChannel>, "Test", "Test", true, false},
      {"AppStore", Is<AppStoreChannel>, "AppStore", "AppStore", false, false},
      {"AppStoreCN", Is<AppStoreChannel>, "AppStoreCN", "AppStore", false, false},
      {"Google", Is<GoogleChannel>, "Google", "Google", false, false},
      {"GoogleCN", Is<GoogleChannel>, "GoogleCN", "Google", false, false},
      {"Steam", Is<SteamChannel>, "Steam", "Steam", false, false},
      {"GoogleOverSea", Is<GoogleOverSeaChannel>, "GoogleOverSea", "GoogleOverSea", false, false},
      {"AppStoreOverSea", Is<AppStoreOverSeaChannel>, "AppStoreOverSea", "AppStoreOverSea", false, false},
      // Exact names only: another case, blanks, numbers and the empty text are unknown.
      {"googlecn", Is<TaptapChannel>, "TapTap", "TapTap", false, false},
      {"Test ", Is<TaptapChannel>, "TapTap", "TapTap", false, false},
      {"2", Is<TaptapChannel>, "TapTap", "TapTap", false, false},
      {"", Is<TaptapChannel>, "TapTap", "TapTap", false, false},
  };
  App::ServiceConfig config;
  config.awaysUpdateUrl = "https://oss.example/res/QuorvelTest";
  App::ServiceConfig::Set(config);
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "'");
    auto& manager = ChannelManager::instance();
    manager.Init(c.name);
    EXPECT_TRUE(c.is(manager.channel));
    EXPECT_EQ(ChannelManager::packageName, c.stored);
    EXPECT_EQ(ChannelManager::GetChannelTypeName(), c.typeName);
    EXPECT_EQ(manager.IsInternalVersion(), c.internal);
    EXPECT_EQ(manager.IsAwaysUpdate(), c.always);
    EXPECT_EQ(manager.GetAwaysUpdateUrl(), "https://oss.example/res/QuorvelTest");
  }
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "is no channel type"), 4);
  EXPECT_EQ(App::Hooks().packageName(), "TapTap");
}

TEST_F(ChannelTest, WithoutAChannelAndTheSdkStartHandshake) {
  auto& manager = ChannelManager::instance();
  EXPECT_FALSE(ChannelManager::packageName.has_value());
  EXPECT_TRUE(manager.IsInternalVersion());
  EXPECT_FALSE(manager.IsAwaysUpdate());  // no always-update from an empty address
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "IsAwaysUpdate: there is no channel"), 1);
  EXPECT_EQ(manager.GetAwaysUpdateUrl(), "");
  EXPECT_FALSE(manager.IsSupportLogin(1));

  manager.Init("GoogleOverSea");
  App::Logger::platChannel = "outnet";
  int calls = 0;
  bool helperAtCallback = true;
  manager.InitSDK([&] {
    ++calls;
    helperAtCallback = static_cast<GoogleOverSeaChannel&>(*manager.channel).mTessalyHelper != nullptr;
  });
  EXPECT_EQ(calls, 1);  // before InitSDK returned
  EXPECT_FALSE(helperAtCallback);
  EXPECT_NE(static_cast<GoogleOverSeaChannel&>(*manager.channel).mTessalyHelper, nullptr);
  EXPECT_EQ(App::Logger::platChannel, "GoogleOverSea");
  manager.InitSDKComplete("again");
  EXPECT_EQ(calls, 1);
  EXPECT_NO_THROW(manager.InitSDK(nullptr));

  manager.channelId = 12;
  EXPECT_EQ(App::Hooks().channelId(), 12);
  App::Hooks().setChannelId(40);
  EXPECT_EQ(manager.channelId, 40);
  App::ResetHooks();
}

TEST_F(ChannelTest, SdkHelperCallsOnAndroidOnly) {
  auto& manager = ChannelManager::instance();
  manager.Init("Google");
  runtime_.application().SetPlatform(Engine::Platform::Linux);
  manager.Login();
  manager.Logout();
  manager.EventReport("p", "k", "v");
  manager.Helper("not even json");
  EXPECT_EQ(manager.GetPropertiesValue("x"), "0");
  EXPECT_TRUE(bridge->Calls().empty());

  runtime_.application().SetPlatform(Engine::Platform::Android);
  bridge->SetAnswer("fightcore/android/SdkHelper.GetPropertiesValue", "v1");
  EXPECT_EQ(manager.channel->GetPropertiesValue("x"), "v1");
  manager.Helper(R"({"roleLevel": 12, "roleName": "a", "zoneId": "3"})");
  EXPECT_EQ(bridge->Calls().back().args,
            (std::vector<Engine::BridgeArg>{std::string("12"), std::string("a"), std::string("3")}));
  std::size_t before = bridge->Calls().size();
  EXPECT_THROW(manager.Helper(R"({"roleLevel": 12, "roleName": "a"})"), Json::Error);
  EXPECT_THROW(manager.Helper("[1]"), Json::Error);
  EXPECT_EQ(bridge->Calls().size(), before);

  std::vector<std::string> order;
  bridge->SetResponder([&](const Engine::RecordingBridge::Call& call) { order.push_back(call.member); });
  manager.channel->ShowAd("reward", "{}", [&](const std::string& answer) { order.push_back("cb " + answer); });
  EXPECT_EQ(order, (std::vector<std::string>{"ShowAd", "cb 1"}));
  manager.LoginWithType(7);
  EXPECT_EQ(bridge->Calls().back().member, "Login");
  EXPECT_EQ(bridge->Calls().back().args, std::vector<Engine::BridgeArg>{7});

  // The download page opens in the browser, http and https only.
  struct Runner : Engine::Component {};
  auto& runner = runtime_.CreateObject("R").AddComponent<Runner>();
  runner.StartRoutine(manager.StartDownLoadGame("https://dl.example/game.apk", {}, {}, {}, "game.apk"));
  runner.StartRoutine(manager.StartDownLoadGame("javascript:alert(1)", {}, {}, {}, "x"));
  EXPECT_EQ(runtime_.application().OpenedUrls(), std::vector<std::string>{"https://dl.example/game.apk"});
}

TEST_F(ChannelTest, ReportsAndAdsReachTheJavaSideAndItsAnswersComeBack) {
  std::string why;
  if (!UseJvm(why)) GTEST_SKIP() << "no Java VM: " << why;
  auto& manager = ChannelManager::instance();
  manager.Init("Google");
  manager.LoginReport("{\"lv\":1}");
  manager.EventReport("plug", "key", "value");
  manager.ShowPermissionTip("camera");
  EXPECT_EQ(manager.GetPropertiesValue("region"), "value of region");
  EXPECT_EQ(EngineTests::JavaCalls(*jvm_),
            "LoginReport {\"lv\":1}\nEventReport plug key value\nShowPermissionTip camera\nGetPropertiesValue region");

  auto& morvane = runtime_.CreateObject("MorvaneCN").AddComponent<MorvaneCN>();
  std::vector<std::string> adAnswers;
  MorvaneCN::AdCb = [&](const std::string& answer) { adAnswers.push_back(answer); };
  bool handedOver = false;
  manager.channel->ShowAd("reward", "{}", [&](const std::string& answer) { handedOver = answer == "1"; });
  EXPECT_TRUE(handedOver);
  Frame();  // the plug-in's "2" and "5" arrive
  EXPECT_EQ(adAnswers, std::vector<std::string>{"5"});
  EXPECT_FALSE(morvane.isAdComplete);
}

}  // namespace
