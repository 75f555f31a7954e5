// The launch through a hot update, the repair button and the short launch of InsideUpdater.
#include <gmock/gmock.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "launch/AppRepair.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/InsideUpdater.h"
#include "launch/UINoticeTip.h"
#include "launch/tests/LaunchTest.h"

namespace {
using namespace LaunchTests;

// Adds a version 2 of the packs to the fixture's server. Until ServeVersion2 runs, the server
// announces version 1, the same as the shipped packs, so a test that wants an update calls it
// before Scene() and the launch's version query finds it.
class LaunchUpdate : public LaunchTest {
 protected:
  // The server's version 2: the app's packs with another game main script.
  void ServeVersion2() {
    const fs::path data = dir_ / "data";
    // The parent has to exist first: the recursive copy creates its target folder but not the
    // folders above it.
    fs::create_directories(data);
    fs::copy(fs::path(FIGHTCORE_SOURCE_DIR) / "data/packs", data / "packs", fs::copy_options::recursive);
    fs::create_directory_symlink(fs::path(FIGHTCORE_SOURCE_DIR) / "data/sample", data / "sample");
    // Only the copy is overwritten, so the source tree keeps its own script. The new one logs
    // lines ending in "v2", which tells in the log which pack the running scripts came from.
    std::ofstream(data / "packs/Lua/GameMain.lua.bytes", std::ios::trunc)
        << "GameMain = {}\n"
           "function GameMain.InitLua() Engine.Log.Info('scripts ready v2') end\n"
           "function GameMain.EnterGame() Engine.Log.Info('hall shown v2') end\n"
           "function GameMain.OnLevelWasLoaded() end\n"
           "function GameMain.OnApplicationQuit() end\n"
           "return GameMain\n";
    PackTool::Build(data / "packs", serverRoot_ / kPackage / "2", kPackage);
    // resVersion 2 is above the shipped 1, while gameVersion repeats the 62 of the built-in
    // settings, so the answer is about packs and not about a new app.
    Answer("gameUpdate", R"({"resVersion": "2", "gameVersion": "62", "resUrl": "http://127.0.0.1:{PORT}"})");
  }
};

TEST_F(LaunchUpdate, AnUpdateRestartsTheScriptsOnTheNewPackBeforeTheHandOver) {
  ServeVersion2();
  auto& launch = Scene();
  // HallShown() would not do here, since it looks for "hall shown" and the old scripts' line would
  // satisfy it too.
  ASSERT_TRUE(RunUntil([&] { return Logged(Engine::LogLevel::Info, "hall shown v2"); }));
  EXPECT_FALSE(Logged(Engine::LogLevel::Info, "hall shown: platform"));  // the old scripts never entered
  // The bound scripts heard of the restart; the new ones were started and bound.
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "scripts restart"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "scripts ready v2"));
  EXPECT_TRUE(App::QVNativeCallLua::instance().isInit);
  EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), "2");
  // Comparing the bytes with the server's file shows that the installed script pack is the
  // downloaded one, beyond the version number having been written.
  EXPECT_EQ(ReadFile(Persistent("lua.assetbundle")), ReadFile(serverRoot_ / kPackage / "2/lua.assetbundle"));
  ASSERT_NE(launch.updater.Get(), nullptr);
  EXPECT_TRUE(launch.updater->finished);
  EXPECT_EQ(App::Setting::LOGIN_URL.value_or(""), base_ + "/login");
  auto* bar = launch.updater->sceneObject().FindChild("ContentRoot/SliderBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_FLOAT_EQ(bar->GetComponent<Engine::UI::Slider>()->value(), 1.0f);
  EXPECT_EQ(GameChannel::ChannelManager::instance().resVersion, "2");
}

// A refused device: the dialog stays open however often it is pressed, the fifth confirm copies
// the device id, the other button quits; no update, no hand-over.
TEST_F(LaunchUpdate, ARefusedDeviceKeepsTheDialogAndCopiesItsIdOnTheFifthPress) {
  // The answer carries a newer resVersion together with the refusal, so the test also shows that
  // the refusal wins over the update.
  Answer("gameUpdate", R"({"resVersion": "2", "errMsg": "ip_limit"})");
  // Emptied first, so that the check after four presses can tell "not copied yet" from text left
  // by something else.
  runtime_.application().SetClipboard("");
  auto& launch = Scene();
  auto& tip = Launch::UINoticeTip::Instance();
  ASSERT_TRUE(RunUntil([&] { return tip.IsShowing() && tip.Content() == "ip_limit"; }));
  // Thirty more frames give an update or a hand-over time to show itself before the checks below
  // rule them out.
  Frame(30);
  const auto press = [&](const char* button) {
    // The button is looked up anew for each press and without a null check, so a dialog that
    // closed early would crash the test here.
    tip.UIObject()->FindChild(std::string("ContentRoot/") + button + "/Button")->GetComponent<Engine::UI::Button>()->onClick.Raise();
    Frame();
  };
  for (int i = 1; i <= 4; ++i) press("ButtonThree");
  EXPECT_EQ(runtime_.application().Clipboard(), "");
  press("ButtonThree");
  EXPECT_EQ(runtime_.application().Clipboard(), runtime_.application().DeviceId());
  EXPECT_TRUE(tip.IsShowing());
  ASSERT_NE(launch.updater.Get(), nullptr);
  EXPECT_EQ(launch.updater->mClickTimes, 5);
  EXPECT_FALSE(launch.updater->started);
  EXPECT_FALSE(Logged(Engine::LogLevel::Info, "hall shown"));
  // The file list of version 2 was not even requested, so the refusal stopped the update before
  // its first download.
  EXPECT_EQ(Count("/" + std::string(kPackage) + "/2/ABMD5FileName.bytes"), 0);
  // Checked before the other button is pressed, so that the quit below can only come from that
  // press.
  EXPECT_FALSE(runtime_.Quitting());
  press("ButtonOne");
  EXPECT_TRUE(runtime_.Quitting());
}

TEST_F(LaunchUpdate, TheRepairButtonsLabelFollowsTheLanguage) {
  for (auto [language, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ChineseTraditional", "修復"}, {"Chinese", "修复"}, {"English", "Repair"}, {"Japanese", "Repair"}})
    EXPECT_STREQ(Launch::AppRepair::RepairLabel(language), label);
  // Rows are stored choice, system language, expected label. A stored "English" beats a Chinese
  // system, while a stored "0" leaves the choice to the system language, as in "0" with
  // ChineseTraditional giving "修復".
  for (auto [stored, system, label] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"English", "Chinese", "Repair"}, {"0", "ChineseTraditional", "修復"}, {"0", "English", "Repair"}}) {
    runtime_.store().SetString("LANGUAGE_SELECT", stored);
    runtime_.application().SetSystemLanguage(system);
    auto& object = runtime_.CreateObject("AppRepair");
    auto& button = runtime_.CreateObject("Button_Repair");
    button.SetParent(&object);
    button.AddComponent<Engine::UI::Button>();
    auto& text = runtime_.CreateObject("Text");
    text.SetParent(&button);
    text.AddComponent<Engine::UI::Text>();
    // Added last, when the button and its text are already in place below the object.
    object.AddComponent<Launch::AppRepair>();
    Frame();
    EXPECT_EQ(text.GetComponent<Engine::UI::Text>()->text(), label);
    // There is no launch component in this scene, and the button cannot be pressed.
    EXPECT_FALSE(button.GetComponent<Engine::UI::Button>()->interactable());
    runtime_.Destroy(object);
    Frame();
  }
}

// A press of the repair button during the launch: the downloaded packs go, the running launch
// stops, and one new run goes to its end.
TEST_F(LaunchUpdate, TheRepairStopsTheRunningLaunchAndRunsItAgain) {
  fs::create_directories(Persistent(""));
  std::ofstream(Persistent("downloaded.assetbundle")) << "x";
  auto& launch = Scene();
  auto& repairObject = *runtime_.Find("UIRoot/LuanchLayer/AppRepair");
  // Scene() makes AppRepair as a bare object, so the button and the component are added here, the
  // button first.
  auto& button = runtime_.CreateObject("Button_Repair");
  button.SetParent(&repairObject);
  button.AddComponent<Engine::UI::Button>();
  repairObject.AddComponent<Launch::AppRepair>();
  // Ten of the sixteen steps puts the press in the middle of a run, past the script pack's load at
  // step 9.
  ASSERT_TRUE(RunUntil([&] { return steps_.size() >= 10; }));
  button.GetComponent<Engine::UI::Button>()->onClick.Raise();
  // No frame runs between the press and this check, so the packs must be deleted within the click
  // handler itself.
  EXPECT_FALSE(fs::exists(Persistent("downloaded.assetbundle")));
  ASSERT_TRUE(RunUntil([&] { return HallShown(); }));
  // Step 1 seen twice and step 16 once means two runs began and only one reached the end; a first
  // run left going would add a second 16.
  EXPECT_EQ(std::count(steps_.begin(), steps_.end(), 1), 2);
  EXPECT_EQ(std::count(steps_.begin(), steps_.end(), 16), 1);
  EXPECT_FALSE(launch.LaunchRunning());
  EXPECT_EQ(Count("/login/gameUpdate"), 1);
}

// The short launch: the two templates and the queries, no script pack and no launch events.
TEST_F(LaunchUpdate, InsideUpdaterRunsTheQueriesWithoutTheScripts) {
  // The fixture clears the package name and no GameLaunch runs here to set it, so it is set by
  // hand before the pack manager starts.
  Game::AssetBundleManager::ManifestBundleName = kPackage;
  GameChannel::ChannelManager::instance().Init(kPackage);  // the app's launch chose the channel before
  Initialize();
  // A stored platform skips the region list, leaving the passport and version queries.
  runtime_.store().SetInt("Setting.DEFAULT_SERVER_PLAT_TYPE", 2);
  auto& root = runtime_.CreateObject("UIRoot");
  runtime_.CreateObject("LuanchLayer").SetParent(&root);
  auto& inside = runtime_.CreateObject("inside").AddComponent<Launch::InsideUpdater>();
  // The handle is tested first because the updater does not exist until its template has been
  // loaded.
  ASSERT_TRUE(RunUntil([&] { return inside.updater.Get() && inside.updater->started; }));
  EXPECT_EQ(Count("/pp/"), 1);
  EXPECT_EQ(Count("/login/gameUpdate"), 1);
  EXPECT_FALSE(App::Messenger::Has(Launch::GameLaunch::GAMELAUNCHSTART));
  EXPECT_FALSE(Manager().IsAssetBundleLoaded("lua.assetbundle"));
}

}  // namespace
