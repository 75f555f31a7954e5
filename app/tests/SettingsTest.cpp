// The settings asset's lookups, the run-time settings and the build configuration XML.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/settings/LGameConfig.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "app/tests/AppTest.h"
#include "json/Json.h"

namespace {

using App::SettingConfig;

// Checks the settings asset's lookups, the run-time settings and the build configuration XML
// against small inputs written by each test. The settings and hooks outlive a single test, so the
// fixture clears them before and after each one. A test then installs hooks or writes a resource
// and reads through SettingConfig, Setting or LGameConfig. What has been loaded is kept, so a
// changed resource is seen only after Unload() or Finalize().
class SettingsTest : public AppTests::AppTest {
 protected:
  SettingsTest() {
    App::ResetHooks();
    SettingConfig::Unload();
    App::LGameConfig::Finalize();
  }
  // Runs before the base class is taken down, so the hooks and loaded settings are gone while
  // runtime_ still exists.
  ~SettingsTest() override {
    App::ResetHooks();
    SettingConfig::Unload();
    App::LGameConfig::Finalize();
  }
  // The name carries its folder and extension under Resources, while the loader's error names the
  // asset without the extension.
  void WriteResource(const std::string& name, std::string_view text) {
    AppTests::WriteFile(runtime_.application().DataPath() / "Resources" / name, text);
  }
};

// The package's own entry must win in both orders. A search that stopped at the first usable entry
// would take Default's 7 from the first text.
TEST_F(SettingsTest, PlatformTypeByPackageWhateverTheOrder) {
  App::Hooks().packageName = [] { return std::string("Google"); };
  for (const char* json : {R"({"DEFAULT_SERVER_PLAT_TYPE":[{"channelName":"Default","server":7},{"channelName":"Google","server":3}]})",
                           R"({"DEFAULT_SERVER_PLAT_TYPE":[{"channelName":"Google","server":3},{"channelName":"Default","server":7}]})"})
    EXPECT_EQ(SettingConfig::Parse(json).GetPlatType(), 3) << json;
  // No entry is named Steam here, so the Default entry's 7 answers, although Google stands first.
  App::Hooks().packageName = [] { return std::string("Steam"); };
  EXPECT_EQ(SettingConfig::Parse(R"({"DEFAULT_SERVER_PLAT_TYPE":[{"channelName":"Google","server":3},{"channelName":"Default","server":7}]})")
                .GetPlatType(),
            7);
  // Neither entry: 0 and an error, instead of a lookup through nothing.
  EXPECT_EQ(SettingConfig::Parse(R"({"DEFAULT_SERVER_PLAT_TYPE":[{"channelName":"Google","server":3}]})").GetPlatType(), 0);
  // A count of one also shows that the fall back to Default above logged no such error.
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "no server platform for the package \"Steam\""), 1);
}

TEST_F(SettingsTest, PassportAddressBySdkNameThenQVSDK) {
  SettingConfig config = SettingConfig::Parse(
      R"({"PASSPORT_URL":[{"channelName":"QVSDK","url":"http://qv/"},{"channelName":"Default","url":"http://default/"}]})");
  // With the hooks reset, the Default entry is chosen even though QVSDK comes first in the list.
  EXPECT_EQ(config.GetPassPortUrl(), "http://default/");
  App::Hooks().buildChannelSDKName = [] { return std::string("Other"); };
  // An SDK name without an entry falls back to QVSDK and not to Default, unlike the platform type.
  EXPECT_EQ(config.GetPassPortUrl(), "http://qv/");
  EXPECT_EQ(config.GetPassPortUrl(), "http://qv/");
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "请生成下打包预编译宏定义，当前默认使用QVSDK"), 2);  // on every read
  // An empty list gives an empty address and an error that names the SDK; nothing is thrown.
  EXPECT_EQ(SettingConfig::Parse(R"({"PASSPORT_URL":[]})").GetPassPortUrl(), "");
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "no passport address for the SDK \"Other\""), 1);
}

TEST_F(SettingsTest, ComputedSettingsReadTheAsset) {
  // Without the asset: a new asset's values, and an error.
  EXPECT_EQ(App::Setting::EDITOR_PACKAGENAME(), "QuorvelTest");
  EXPECT_EQ(App::Setting::APPLICATION_VER(), 62);
  EXPECT_EQ(App::Setting::DEFAULT_SERVER_PLAT_TYPE(), 7);
  // Three settings were read but only one error was logged: the first read's defaults are kept and
  // serve the later ones.
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "Config/SettingConfig is missing"), 1);
  // Without this the defaults loaded above would stay in use and the file written next would not
  // be read.
  SettingConfig::Unload();
  WriteResource("Config/SettingConfig.json",
                R"({"EDITOR_PACKAGENAME":8,"APPLICATION_VER":70,"PASSPORT_URL":[{"channelName":"Default","url":"http://p/"}]})");
  // The asset holds a number and the setting returns the name belonging to it, here 8 for
  // AppStoreCN.
  EXPECT_EQ(App::Setting::EDITOR_PACKAGENAME(), "AppStoreCN");
  EXPECT_EQ(App::Setting::APPLICATION_VER(), 70);
  EXPECT_EQ(App::Setting::PASSPORT_URL(), "http://p/");
  // A broken asset is an error, not a crash.
  EXPECT_THROW(SettingConfig::Parse(R"({"APPLICATION_VER":"70"})"), Json::Error);
  EXPECT_THROW(SettingConfig::Parse("{"), Json::Error);

  App::Setting::LOGIN_URL = "http://login/";
  App::Setting::SERVER_PLAT_TYPE = 4;
  // Reset() takes the address back to no value at all, which differs from an empty text, and the
  // platform type back to 0.
  App::Setting::Reset();
  EXPECT_FALSE(App::Setting::LOGIN_URL.has_value());
  EXPECT_EQ(App::Setting::SERVER_PLAT_TYPE, 0);
}

TEST_F(SettingsTest, BuildConfigurationFlagsAreTrueOnlyForExactlyOne) {
  struct Case {
    const char* text;
    bool debug;
  };
  // The element's text is compared as it stands: "01" and " 1" would pass if it were parsed as a
  // number or trimmed first.
  for (const Case& c : {Case{"1", true}, Case{"true", false}, Case{"01", false}, Case{" 1", false}, Case{"0", false}}) {
    // Drops the instance of the round before, which would otherwise answer with the previous
    // text's flag.
    App::LGameConfig::Finalize();
    WriteResource("config.xml", std::string("<config><Debug>") + c.text + "</Debug></config>");
    EXPECT_EQ(App::LGameConfig::GetInstance().isDebug, c.debug) << '"' << c.text << '"';
  }
  App::LGameConfig::Finalize();
  // The document element is called root here and config above, so its name plays no part in the
  // lookup.
  WriteResource("config.xml",
                "<root><a><Ip>10.0.0.1</Ip></a><Port>9000</Port><Port>1</Port><HotFix>0</HotFix>"
                "<ResUrl>http://res/</ResUrl></root>");
  App::LGameConfig& config = App::LGameConfig::GetInstance();
  EXPECT_EQ(config.SERVER_ADDRESS_IP, "10.0.0.1");  // anywhere under the document element
  EXPECT_EQ(config.SERVER_ADDRESS_PORT, "9000");    // the first one
  EXPECT_EQ(config.SERVER_RES_URL, "http://res/");
  EXPECT_FALSE(config.isHotFix);
  EXPECT_TRUE(config.isShowFps);  // tags left out keep their defaults
  EXPECT_TRUE(config.isEncrypt);
}

TEST_F(SettingsTest, BuildConfigurationWithoutAssetOrWellFormedXml) {
  App::LGameConfig& defaults = App::LGameConfig::GetInstance();
  // Without config.xml the four flags are on and the resource address is empty.
  EXPECT_TRUE(defaults.isDebug && defaults.isHotFix && defaults.isShowFps && defaults.isEncrypt);
  EXPECT_EQ(defaults.SERVER_RES_URL, "");
  App::LGameConfig::Finalize();
  // The closing tag is missing. The Debug element itself is complete and says 0, yet the flag
  // stays true, so nothing is taken from a document that fails to parse.
  WriteResource("config.xml", "<config><Debug>0</Debug>");
  EXPECT_TRUE(App::LGameConfig::GetInstance().isDebug);
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "not well-formed XML"), 1);
}

TEST_F(SettingsTest, LoadAddressesAndPackNames) {
  // Letters become lower case, a slash becomes a hyphen, a dot becomes an underscore, and .ab is
  // added at the end.
  EXPECT_EQ(App::LGameConfig::GetABNameWithAtlasPath("UI/Common.Icons/a"), "ui-common_icons-a.ab");
  App::LGameConfig& config = App::LGameConfig::GetInstance();
  const auto& app = runtime_.application();
  EXPECT_EQ(config.PersistentAssetsPath(), app.PersistentDataPath().string() + "/");
  // The pack exists in the persistent folder before the first lookup, so the next check proves
  // that debug mode passes over it.
  AppTests::WriteFile(app.PersistentDataPath() / "pack.ab", "x");
  // isDebug (true without the XML) always loads from the data folder.
  EXPECT_EQ(config.GetLoadUrl("pack.ab"), app.DataPath().string() + "/Game/pack.ab");
  // With debug off, a file in the persistent folder wins, and one that is absent there falls back
  // to the Game folder under the data path.
  config.isDebug = false;
  EXPECT_EQ(config.GetLoadUrl("pack.ab"), app.PersistentDataPath().string() + "/pack.ab");
  EXPECT_EQ(config.GetLoadUrl("none.ab"), app.DataPath().string() + "/Game/none.ab");
  std::filesystem::create_directories(app.PersistentDataPath() / "dir");
  // Folders have their own fallback: the streaming assets path, without the Game folder.
  EXPECT_EQ(config.GetLoadUrlForDir("dir"), app.PersistentDataPath().string() + "/dir");
  EXPECT_EQ(config.GetLoadUrlForDir("pack.ab"), app.StreamingAssetsPath().string() + "/pack.ab");  // a file is no folder
}

}  // namespace
