// The start-up's hooks reach the modules they stand for.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/log/Logger.h"
#include "assets/AssetsLog.h"
#include "assets/tests/AssetsTest.h"
#include "launch/StartupHooks.h"

namespace {

class StartupHooks : public AssetsTests::AssetsTest {
 protected:
  StartupHooks() {
    App::Logger::ResetForTests();
    Source("ui/a.bytes", "text of a");
    BuildPacks();
    Initialize();
    Launch::InstallStartupHooks();
  }
  ~StartupHooks() override {
    Launch::UninstallStartupHooks();
    App::Logger::ResetForTests();
  }
};

TEST_F(StartupHooks, AssetErrorsBecomeLoggerRecordsAndLookupsUseThePacks) {
  Game::AssetsLog::Error("no md5 info : {0}.assetbundle", Game::ErrorType::Assets, false);
  const auto records = App::Logger::PendingRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].logType, App::Logger::LogType::AssetsError);
  EXPECT_EQ(records[0].log, "no md5 info : {0}.assetbundle");

  EXPECT_EQ(App::Hooks().loadTextAsset("ui/a.bytes"), "text of a");
  EXPECT_FALSE(App::Hooks().loadTextAsset("ui/missing.bytes"));
  EXPECT_TRUE(App::Hooks().mapAssetPath("ui/a.bytes"));
  EXPECT_FALSE(App::Hooks().mapAssetPath("ui/missing.bytes"));
}

}  // namespace
