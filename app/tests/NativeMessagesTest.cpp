// The Android side's messages to the scripts, the photo upload, the platform helper's rows and the
// permission requests: on the recording bridge, and on the desktop Java VM with the stub classes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/NetHooks.h"
#include "app/QVNativeCallLua.h"
#include "app/native/AndroidBridgeUtil.h"
#include "app/native/NativeMessagesUtils.h"
#include "app/native/PermissionManager.h"
#include "app/native/PlatformHelper.h"
#include "app/settings/ServiceConfig.h"
#include "app/tests/AppTest.h"
#include "engine/platform/BridgeMessages.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/platform/tests/TestJvm.h"

namespace {

using App::PlatformHelper;
using Engine::Platform;

// Replaces both ends of the message path: the bridge records the calls to Java, and lambdas take
// the place of the scripts' functions and keep what they get.
class NativeTest : public AppTests::AppTest {
 protected:
  void SetUp() override {
    bridge = UseRecordingBridge();
    auto& lua = App::QVNativeCallLua::instance();
    // Marks the scripts as bound; without it the messages stay queued and nothing is posted.
    lua.isInit = true;
    lua.PostEvent = [this](std::string name, std::string content) {
      // Throws before the record is kept, so a failed event is missing from posted.
      if (content == "explode") throw std::runtime_error("script error");
      posted.push_back(name + "|" + content);
    };
    lua.Log = [this](std::string text) { logged.push_back(text); };
    lua.Toast = [this](std::string text) { toasts.push_back(text); };
    // The bucket and the package id come back in the expected upload and in the arguments of the
    // camera call, so a change here must be made there too.
    App::ServiceConfig config;
    config.userHeadBucket = "heads";
    config.androidPackageId = "com.example.fight";
    App::ServiceConfig::Set(config);
  }
  // The script functions capture this fixture and the bridge handles belong to this test's
  // runtime, so neither may remain for the next test.
  void TearDown() override {
    App::QVNativeCallLua::instance().ReleaseDelegate();
    App::ResetNetHooks();
    App::ServiceConfig::Unload();
    App::AndroidBridgeUtil::Reset();
  }

  Engine::RecordingBridge* bridge = nullptr;
  std::vector<std::string> posted, logged, toasts;
};

TEST_F(NativeTest, LoginAnswersArePostedOnceInArrivalOrderOnTheNextFrame) {
  App::NativeMessagesUtils::Instance().init();
  Engine::BridgeMessages::Post("NativeMessagesUtils", "OnPlatformLoginCbk", "{\"uid\":1}");
  Engine::BridgeMessages::Post("NativeMessagesUtils", "OnTessalyLoginCBK", "t");
  Frame();  // delivered at the frame's start, posted in its frame step
  // The second message reaches the scripts under an event name that differs from its method's
  // name.
  EXPECT_EQ(posted, (std::vector<std::string>{"OnPlatformLoginCbk|{\"uid\":1}", "Tessaly_Login_CBK|t"}));
  EXPECT_EQ(logged, (std::vector<std::string>{"{\"uid\":1}", "t"}));
  EXPECT_TRUE(App::NativeMessagesUtils::Instance().Queued().empty());
  // A second frame shows that the records were taken off the queue and not just read.
  Frame();
  EXPECT_EQ(posted.size(), 2u);
}

TEST_F(NativeTest, AScriptErrorLeavesTheLaterRecordsForTheNextFrameAndRepostsNothing) {
  auto& messages = App::NativeMessagesUtils::Instance();
  // The methods are called directly here, which queues the records without the delivery by the
  // bridge.
  messages.OnLoginOutCbk("a");
  messages.OnPlatformLoginFailedCbk("explode");
  messages.OnLoginOutCbk("c");
  Frame();  // the error leaves the frame and is logged by the engine
  EXPECT_EQ(posted, std::vector<std::string>{"OnLoginOutCbk|a"});
  // Only "c" is left: "explode" left the queue before it was posted, otherwise it would throw
  // again in each frame and block "c" for good.
  EXPECT_EQ(messages.Queued().size(), 1u);
  Frame();
  EXPECT_EQ(posted, (std::vector<std::string>{"OnLoginOutCbk|a", "OnLoginOutCbk|c"}));

  // Before the scripts are bound the records wait, and Log is not called.
  App::QVNativeCallLua::instance().isInit = false;
  messages.OnLoginOutCbk("early");
  Frame();
  EXPECT_EQ(messages.Queued().size(), 1u);
  // The three are "a", "explode" and "c"; "early" has added no line.
  EXPECT_EQ(logged.size(), 3u);
  App::QVNativeCallLua::instance().isInit = true;
  Frame();
  EXPECT_EQ(posted.back(), "OnLoginOutCbk|early");
}

TEST_F(NativeTest, ThePermissionMessageWaitsForItsAnswerAndQuitQuits) {
  runtime_.application().SetPlatform(Platform::Android);
  auto& messages = App::NativeMessagesUtils::Instance();
  // An old answer must be cleared by the new request, or whoever waits for a result would take it
  // for the new one.
  messages.permissionResult = "old";
  Engine::BridgeMessages::Post("NativeMessagesUtils", "RequstePermission", "android.permission.CAMERA");
  Frame();
  EXPECT_EQ(bridge->CountOf("fightcore/android/AndroidUtil.GetAndroidMainfestMeta"), 1);
  EXPECT_EQ(messages.permissionResult, "");
  Engine::BridgeMessages::Post("NativeMessagesUtils", "OnRequstePermission", App::NativeMessagesUtils::PERMISSION_DONTREQUEST);
  Frame();
  EXPECT_EQ(messages.permissionResult, "PERMISSION_DONTREQUEST");

  Engine::BridgeMessages::Post("NativeMessagesUtils", "OnQuit", "bye");
  Frame();
  // Quitting is only a request noted by the runtime, so the test can go on and check the log.
  EXPECT_TRUE(runtime_.Quitting());
  EXPECT_EQ(logged.back(), "bye");
}

TEST_F(NativeTest, APhotoIsUploadedUnderItsFileNameOnce) {
  std::vector<std::string> uploads;
  bool accept = true;
  // Captures accept by reference, so that changing it later makes the same fake refuse.
  App::Net().putObject = [&](std::string_view bucket, std::string_view key, const std::filesystem::path& file) {
    uploads.push_back(std::string(bucket) + " " + std::string(key) + " " + file.string());
    return accept;
  };
  auto& messages = App::NativeMessagesUtils::Instance();
  // The key is "userhead/" plus what follows the last slash; a path without a slash is used whole.
  // The upload itself still gets the full path.
  struct Case {
    std::string path, key, file;
  } cases[] = {{"/sdcard/DCIM/head.png", "userhead/head.png", "head.png"}, {"plain.png", "userhead/plain.png", "plain.png"}};
  for (const Case& c : cases) {
    Engine::BridgeMessages::Post("NativeMessagesUtils", "OnTakePhotoCBK", c.path);
    Frame();
    EXPECT_EQ(uploads.back(), "heads " + c.key + " " + c.path);
    EXPECT_EQ(posted.back(), "ON_USER_UPLOAD_ICON_SCUESS|" + c.file);
  }
  accept = false;
  messages.OnTakePhotoCBK("x/y.png");
  Frame();
  Frame();
  // Two accepted uploads and one refused; the second frame above would have shown another try. The
  // refusal raises one toast.
  EXPECT_EQ(uploads.size(), 3u);  // no retry
  EXPECT_EQ(toasts, std::vector<std::string>{"头像上传失败"});
}

TEST_F(NativeTest, PlatformRowsAndroidIosAndOthers) {
  auto& app = runtime_.application();
  app.SetPlatform(Platform::Android);
  // On Android and iOS the version is what follows the system's name, up to the next blank;
  // without one, and on other platforms, the answer is "0".
  struct Case {
    Platform platform;
    std::string os, ver;
  } versions[] = {{Platform::Android, "Android OS 13 / API-33", "13"},
                  {Platform::Android, "Android OS", "0"},
                  {Platform::IPhone, "iOS 17.2", "17.2"},
                  {Platform::IPhone, "iOS", "0"},
                  {Platform::Linux, "Linux 6.1 x86_64", "0"}};
  for (const Case& c : versions) {
    app.SetPlatform(c.platform);
    app.SetOperatingSystem(c.os);
    EXPECT_EQ(PlatformHelper::GetSystemVer(), c.ver) << c.os;
  }
  // The three wide screens have a ratio of about 2.17 (2436 / 1125) and get 44. The same screen
  // held upright and a 1920 x 1080 one get 0.
  struct Notch {
    int w, h, width;
  } notches[] = {{2436, 1125, 44}, {812, 375, 44}, {2340, 1080, 44}, {1125, 2436, 0}, {1920, 1080, 0}};
  app.SetPlatform(Platform::Windows);
  for (const Notch& n : notches) {
    runtime_.screen().SetResolution(n.w, n.h, true);
    EXPECT_EQ(PlatformHelper::GetNotchfitWidth(), n.width) << n.w << "x" << n.h;
  }
  app.SetPlatform(Platform::Android);
  runtime_.screen().SetResolution(2400, 1080, true);
  // On Android the widths come from the safe area instead: 2400 - 2301 leaves 99, and 1080 - 1000
  // leaves 80, of which half is 40.
  runtime_.screen().SetSafeArea({0, 0, 2301, 1000});
  EXPECT_EQ(PlatformHelper::GetNotchfitWidth(), 49);  // 99 * 0.5 truncated
  EXPECT_EQ(PlatformHelper::GetNotchfitHeight(), 40);

  EXPECT_EQ(PlatformHelper::getKeyChainValue("absent"), "0");
  PlatformHelper::setKeyChainValue("k", "v");
  EXPECT_EQ(PlatformHelper::getKeyChainValue("k"), "v");

  bridge->SetAnswer("fightcore/android/SdkHelper.GetMAC", "{\"mac\":\"aa:bb\"}");
  EXPECT_EQ(PlatformHelper::GetMAC(), "aa:bb");
  // An answer that cannot be parsed gives the same "0" as a missing value, not an exception.
  bridge->SetAnswer("fightcore/android/SdkHelper.GetMAC", "not json");
  EXPECT_EQ(PlatformHelper::GetMAC(), "0");
  PlatformHelper::ShowCamera("ignored");  // the crossed names
  EXPECT_EQ(bridge->Calls().back().member, "ShowAlbum");
  // The argument given by the caller is dropped; the Java side gets the package id from the
  // service configuration.
  EXPECT_EQ(bridge->Calls().back().args, (std::vector<Engine::BridgeArg>{std::string("com.example.fight")}));

  // Elsewhere the Android-only calls reach nothing and the getters answer "0".
  app.SetPlatform(Platform::IPhone);
  // Empties the record so that the check below covers only the calls made as an iPhone.
  bridge->ClearCalls();
  PlatformHelper::Login(1);
  PlatformHelper::GotoRate();
  PlatformHelper::InstallApk("a.apk");
  EXPECT_EQ(PlatformHelper::GetIDFA(), "0");
  EXPECT_EQ(PlatformHelper::GetPropertiesValue("k"), "0");
  // The one getter of this group that answers with an empty text on iOS; on Linux it gives "0"
  // like the others.
  EXPECT_EQ(PlatformHelper::GetDeviceInfo("p"), "");
  EXPECT_EQ(PlatformHelper::getKeyChainValue("k"), "0");
  EXPECT_TRUE(bridge->Calls().empty());
  app.SetPlatform(Platform::Linux);
  EXPECT_EQ(PlatformHelper::GetDeviceInfo("p"), "0");
  EXPECT_EQ(PlatformHelper::getChannelName(), "Test");
}

// The handles are fetched on first use, and a failure must not be remembered as a finished start.
// The count of 1 shows that the throwing call never got as far as GotoRate.
TEST_F(NativeTest, AFailedStartOfTheBridgeHandlesIsTriedAgain) {
  runtime_.application().SetPlatform(Platform::Android);
  bridge->SetStaticObject("fightcore/android/Player.currentActivity", false);
  EXPECT_THROW(PlatformHelper::GotoRate(), Engine::BridgeError);
  bridge->SetStaticObject("fightcore/android/Player.currentActivity", true);
  EXPECT_NO_THROW(PlatformHelper::GotoRate());
  EXPECT_EQ(bridge->CountOf("fightcore/android/AndroidUtil.GotoRate"), 1);
}

class NativeJvmTest : public NativeTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it installs the script functions and the configuration,
    // which these tests need as well; only its bridge is replaced.
    NativeTest::SetUp();
    std::string why;
    auto jvm = EngineTests::StartTestJvm(why);
    // Skipping in SetUp keeps the test's body from running, so the bodies can rely on jvm_.
    if (!jvm) GTEST_SKIP() << "no Java VM: " << why;
    // Taken before the move; the runtime owns the bridge from then on, and this pointer only
    // borrows it.
    jvm_ = jvm.get();
    runtime_.SetBridge(std::move(jvm));
    runtime_.application().SetPlatform(Platform::Android);
  }
  Engine::AndroidBridge* jvm_ = nullptr;
};

TEST_F(NativeJvmTest, PermissionRequestWaitsForTheJavaSidesAnswer) {
  auto& permissions = App::PermissionManager::Instance();
  bool done = false;
  // An empty component, needed only because a routine is started on one.
  struct Runner : Engine::Component {};
  auto& runner = runtime_.CreateObject("Runner").AddComponent<Runner>();
  // The state goes in as parameters, which the coroutine keeps in its own frame; captures would
  // live in the lambda object. The references stay valid because both targets outlast the routine.
  auto routine = [](App::PermissionManager& p, bool& finished) -> Engine::Routine {
    co_await p.CorRequstePermission("android.permission.CAMERA");
    finished = true;
  };
  runner.StartRoutine(routine(permissions, done));
  // The routine has run up to its wait, and the result is still empty because the answer has not
  // been delivered.
  EXPECT_EQ(permissions.PResult, "");
  Frame();  // the answer is delivered at this frame's start
  EXPECT_EQ(permissions.PResult, "PERMISSION_GRANTED");
  // The result is there, but the routine only looks at it when it is resumed in the next frame, so
  // it ends one frame after the answer.
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
  EXPECT_TRUE(permissions.CheckPermission("android.permission.CAMERA"));
  EXPECT_TRUE(permissions.CheckCameraEnable());
  // Both checks ask the Java side directly and do not reuse the granted result.
  EXPECT_EQ(EngineTests::JavaCalls(*jvm_),
            "RequstePermission android.permission.CAMERA 9999\nCheckPermission android.permission.CAMERA\nCheckCameraEnable");
}

TEST_F(NativeJvmTest, HelperCallsAndTheLoginAnswerRoundTrip) {
  App::NativeMessagesUtils::Instance().init();
  // These values come from the stub Java classes, so the calls and their conversions really pass
  // through the VM.
  EXPECT_EQ(PlatformHelper::GetMAC(), "02:00:00:00:00:00");
  EXPECT_EQ(PlatformHelper::GetIDFA(), "a1b2c3");
  EXPECT_EQ(PlatformHelper::GetDeviceInfo("model"), "device model");
  EXPECT_TRUE(PlatformHelper::IsNotchfitEnable());
  PlatformHelper::JoinQQGroup("123", "key9");
  PlatformHelper::Login(3);  // answers with OnPlatformLoginCbk from a Java thread
  Frame();
  EXPECT_EQ(posted, std::vector<std::string>{"OnPlatformLoginCbk|{\"uid\":\"u3\"}"});
  PlatformHelper::ShowCamera("");  // "ShowAlbum": the stub answers with a photo
  // Setting the fake after the call is early enough, since the photo is only handled in the next
  // Frame(). It accepts just the expected key, so the success event also proves the key.
  App::Net().putObject = [](std::string_view, std::string_view key, const std::filesystem::path&) {
    return key == "userhead/head.png";
  };
  Frame();
  EXPECT_EQ(posted.back(), "ON_USER_UPLOAD_ICON_SCUESS|head.png");
}

}  // namespace
