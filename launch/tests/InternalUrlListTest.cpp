// The resource server of an internal channel, read from the app's file and the server itself.
#include <gmock/gmock.h>

#include "launch/AssetbundleUpdater.h"
#include "launch/InternalUrlList.h"
#include "launch/tests/LaunchTest.h"

namespace {
using namespace LaunchTests;

using InternalUrlList = LaunchTest;

Engine::Routine Noted(int* shown) {
  ++*shown;
  co_await Engine::NextFrame{};
}

Engine::Routine ReadUrls(Launch::AssetbundleUpdater& updater, bool* done) {
  co_await Launch::InternalGetUrlList(updater);
  *done = true;
}

// Each read that gives nothing usable gets the dialog and is read again; the fault is mended
// while the dialog is up: no address file, then no version on the server (404), then a version
// that is not one, then "7".
TEST_F(InternalUrlList, EachUnusableReadIsAskedAgainAfterTheDialog) {
  auto& updater = runtime_.CreateObject("screen").AddComponent<Launch::AssetbundleUpdater>();
  const fs::path version = serverRoot_ / "TapTap/1/res_version.bytes";
  int shown = 0;
  updater.notice = [&](const Launch::Notice& n) {
    EXPECT_EQ(n.title, "连接失败");
    switch (shown) {
      case 0:
        std::ofstream(Streaming("AssetBundleServerUrl.txt")) << base_ << "/TapTap/1/";
        break;
      case 1:
        fs::create_directories(version.parent_path());
        std::ofstream(version) << "seven";
        break;
      default:
        std::ofstream(version) << "7\n";
    }
    return Noted(&shown);
  };
  bool done = false;
  updater.StartRoutine(ReadUrls(updater, &done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(updater.serverAddress, base_ + "/TapTap/1/");
  EXPECT_EQ(App::Setting::SERVER_RESOURCE_ADDR.value_or(""), base_ + "/TapTap/1/");
  EXPECT_EQ(updater.serverResVersion, "7");
  EXPECT_EQ(Count("/TapTap/1/res_version.bytes"), 3);  // 404, "seven", "7"
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "no resource server in AssetBundleServerUrl.txt"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "not a version: seven"));
}

}  // namespace
