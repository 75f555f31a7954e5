// The SDK bridge's components and the stand-by services.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/files/XMLManager.h"
#include "platform/sdk/AdsManager.h"
#include "platform/sdk/AndroidSDKHelper.h"
#include "platform/sdk/MorvaneCN.h"
#include "platform/sdk/SDKDefine.h"
#include "platform/tests/PlatformTest.h"

namespace {

using namespace GameChannel;
using PlatformTests::PlatformTest;

// The components under test keep their state in statics, which outlive a test, so this fixture
// clears them after each one.
class SdkTest : public PlatformTest {
 protected:
  // AdCb goes first because it holds a lambda that captures the finished test's locals by
  // reference. The base teardown comes last, after this fixture's own statics and hooks are reset.
  void TearDown() override {
    MorvaneCN::AdCb = nullptr;
    AdsManager::ResetForTests();
    SDKDefine::ResetForTests();
    SDKDataManager::ResetForTests();
    App::ResetHooks();
    PlatformTest::TearDown();
  }
};

TEST_F(SdkTest, ThePluginsAdAnswersCallTheCallbackOnlyAfterACompleteAd) {
  auto& morvane = runtime_.CreateObject("MorvaneCN").AddComponent<MorvaneCN>();
  // Each case is a run of plugin messages and the number of "5" answers that reach the callback.
  // In {"2", "5", "5"} the first "5" uses the callback up, so the count stays 1. In {"5", "2",
  // "5"} the early "5" already drops it, so the count is 0. In {"2", "3", "5"} the "3" does not
  // undo the completion, so the count is 1.
  struct Case {
    std::vector<std::string> messages;
    int calls;
  } cases[] = {{{"2", "5"}, 1}, {{"2", "5", "5"}, 1}, {{"5", "2", "5"}, 0}, {{"2", "3", "5"}, 1}, {{"3"}, 0}};
  for (const Case& c : cases) {
    int calls = 0;
    // Adds 1 only for the answer "5"; a call with other text would leave the count unchanged.
    MorvaneCN::AdCb = [&](const std::string& answer) { calls += answer == "5"; };
    // One component serves all the cases, so a completion left by the previous case must not count
    // for this one.
    morvane.isAdComplete = false;
    for (const auto& m : c.messages) morvane.OnPluginCbk(m);
    EXPECT_EQ(calls, c.calls) << ::testing::PrintToString(c.messages);
  }
  // A "5" without a "2" still clears the callback.
  int late = 0;
  MorvaneCN::AdCb = [&](const std::string&) { ++late; };
  morvane.OnPluginCbk("5");
  morvane.OnPluginCbk("2");
  morvane.OnPluginCbk("5");
  EXPECT_EQ(late, 0);
}

TEST_F(SdkTest, BuildSettingsAndTheToolsSdkLists) {
  std::optional<std::string> text;
  // The hook captures text by reference, so assigning text later changes what the next lookup
  // finds.
  App::Hooks().loadResource = [&](std::string_view name) -> std::optional<std::string> {
    return name == "Config/SDKDefine" ? text : std::nullopt;
  };
  // With no resource there is no instance, and the lookup below shows that this miss is not
  // remembered.
  EXPECT_EQ(SDKDefine::Instance(), nullptr);
  text = R"({"buildChannelSDKName": "QVSDK", "define": ["A"]})";
  ASSERT_NE(SDKDefine::Instance(), nullptr);  // looked up again
  EXPECT_EQ(SDKDefine::Instance()->buildChannelSDKName, "QVSDK");
  // Clear works on the held instance: the next call gives the defaults, although the resource
  // still says "QVSDK".
  SDKDefine::Instance()->Clear();
  EXPECT_EQ(SDKDefine::Instance()->buildChannelSDKName, "Default");
  EXPECT_TRUE(SDKDefine::Instance()->define.empty());

  SDKDataManager::SetSdkPath((folder_.path() / "sdk").string());
  SDKDataManager::LoadSDKData();  // no preferences file
  EXPECT_TRUE(SDKDataManager::SDKNameList.empty());
  // The stray commas check that empty entries are dropped: "a,,b," gives a and b, and ",QVSDK"
  // gives QVSDK alone.
  AppTests::WriteFile(folder_.path() / "sdk/Data/EditorPrefs.xml",
                      "<xml><SDKName>a,,b,</SDKName><ChannelSDKName>,QVSDK</ChannelSDKName></xml>");
  // Without this, anything cached during the load above could hide the file just written.
  App::XMLManager::ClearCacheForTests();
  SDKDataManager::LoadSDKData();
  EXPECT_EQ(SDKDataManager::SDKNameList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SDKDataManager::ChannelSDKNameList, std::vector<std::string>{"QVSDK"});
  SDKDataManager::ResetForTests();
  EXPECT_EQ(SDKDataManager::SdkPath(), SDKDataManager::ProjectPath() + "/Utils/SDK");
}

TEST_F(SdkTest, MusicIsSilencedAroundAnAdInPairsOnly) {
  // The getter reads setting and the setter writes live, so muting does not change the value that
  // the getter gives.
  float setting = 0.8f, live = 0.8f;
  AdsManager::music = {[&] { return setting; }, [&](float v) { live = v; }};
  AdsManager::ResumeVolume();  // unpaired: ignored
  EXPECT_FLOAT_EQ(live, 0.8f);
  AdsManager::PauseVolume();
  EXPECT_FLOAT_EQ(live, 0);
  AdsManager::PauseVolume();  // already paused: the kept volume stays 0.8
  AdsManager::ResumeVolume();
  EXPECT_FLOAT_EQ(live, 0.8f);
  AdsManager::ResumeVolume();
  EXPECT_FALSE(AdsManager::Paused());
  bool finished = false;
  AdsManager::ShowAd("reward", [&] { finished = true; });
  Frame(3);
  EXPECT_FALSE(finished);  // the stand-by ads never finish
  EXPECT_FALSE(AdsManager::IsReady("reward"));
}

TEST_F(SdkTest, ActivityCallsOnlyFromTheAllowListAndFailuresLogged) {
  std::string why;
  if (!UseJvm(why)) GTEST_SKIP() << "no Java VM: " << why;
  App::ServiceConfig config;
  // "Crash" is on the list so that its failure below comes from the call itself and not from the
  // list.
  config.funcCallAllowList = {"Vibrate", "Crash"};
  App::ServiceConfig::Set(config);
  EXPECT_TRUE(AndroidSDKHelper::FuncCall("Vibrate", {30}));
  EXPECT_FALSE(AndroidSDKHelper::FuncCall("ShowToast", {std::string("x")}));
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "'ShowToast' is not allowed"), 1);
  EXPECT_FALSE(AndroidSDKHelper::FuncCall("Crash", {}));
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "FuncCall Crash failed: "), 1);
  // The name is allowed, but a string stands where the first call passed a number, so the call
  // fails.
  EXPECT_FALSE(AndroidSDKHelper::FuncCall("Vibrate", {std::string("wrong type")}));
  // Only the first call left a record; the refused and failed ones added nothing.
  EXPECT_EQ(EngineTests::JavaCalls(*jvm_), "Activity.Vibrate 30");
  // Off Android even an allowed name with a good argument gives false, although the Java bridge is
  // still installed.
  runtime_.application().SetPlatform(Engine::Platform::Linux);
  EXPECT_FALSE(AndroidSDKHelper::FuncCall("Vibrate", {1}));
}

}  // namespace
