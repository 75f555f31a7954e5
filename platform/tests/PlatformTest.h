#pragma once
// A runtime for the platform tests: on the recording bridge, or on the desktop Java VM with the
// stub Android-side classes.
#include <memory>

#include "app/QVNativeCallLua.h"
#include "app/native/AndroidBridgeUtil.h"
#include "app/settings/ServiceConfig.h"
#include "app/tests/AppTest.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/platform/tests/TestJvm.h"
#include "platform/channel/ChannelManager.h"

namespace PlatformTests {

class PlatformTest : public AppTests::AppTest {
 protected:
  void SetUp() override {
    bridge = UseRecordingBridge();
    GameChannel::ChannelManager::ResetForTests();
  }
  void TearDown() override {
    GameChannel::ChannelManager::ResetForTests();
    App::ServiceConfig::Unload();
    App::AndroidBridgeUtil::Reset();
    App::QVNativeCallLua::instance().ReleaseDelegate();
  }
  // Switches to the Java VM (and Android); false when it cannot start.
  bool UseJvm(std::string& why) {
    auto jvm = EngineTests::StartTestJvm(why);
    if (!jvm) return false;
    jvm_ = jvm.get();
    bridge = nullptr;
    runtime_.SetBridge(std::move(jvm));
    runtime_.application().SetPlatform(Engine::Platform::Android);
    return true;
  }

  Engine::RecordingBridge* bridge = nullptr;
  Engine::AndroidBridge* jvm_ = nullptr;
};

}  // namespace PlatformTests
