// The start-up's hooks reach the modules they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AppHooks.h"
#include "app/ErrorRecord.h"
#include "app/NetHooks.h"
#include "app/QVNativeCallLua.h"
#include "app/localization/LocalizationHooks.h"
#include "app/native/AndroidBridgeUtil.h"
#include "app/native/PermissionManager.h"
#include "app/log/Logger.h"
#include "app/settings/LGameConfig.h"
#include "app/settings/Setting.h"
#include "assets/AssetsLog.h"
#include "assets/LLoadBundle.h"
#include "assets/tests/AssetsTest.h"
#include "battle/base/Fps.h"
#include "battle/base/RandomSource.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/packs/TemplateAsset.h"
#include "launch/StartupHooks.h"
#include "platform/channel/ChannelManager.h"
#include "script/ApplicationEvent.h"
#include "script/LuaHostManager.h"
#include "ui/rich/LRichText.h"
#include "view/GameResolutionManager.h"
#include "view/ViewAssets.h"
#include "view/utils/RenderOrder.h"

namespace {

// Installs the launch's hooks over a small real set of packs and checks each hook by what the
// module behind it then does. The fixture writes sources, builds the packs, starts the asset
// manager and installs, so a test body begins with the hooks in place. Tests call through static
// or singleton entry points and compare the result with module state, pack content or the
// recording bridge. That state belongs to the process and outlives a test, so whatever a test sets
// there has to be put back by the test or by the fixture's destructor.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The order in the constructor matters: sources come before BuildPacks, and the install comes
// last, when the packs can already answer lookups. runtime_ and Manager() are inherited, so they
// still exist while this destructor's body uninstalls.
class StartupHooks : public AssetsTests::AssetsTest {
 protected:
  StartupHooks() {
    App::Logger::ResetForTests();
    Source("ui/a.bytes", "text of a");
    Source("ui/p.prefab", R"({"name":"P","children":[{"name":"Child"}]})");
    // Both states name the same clip, which lets the controller test tell clips from states: two
    // states, one clip of length 1.5.
    Source("art/101.controller",
           R"({"states":[{"name":"stand","clip":"101_stand","length":1.5,"loop":true},{"name":"hit","clip":"101_stand","length":1.5}]})");
    // A real face is needed because the localization test measures the advance of a letter. The
    // test therefore depends on this font file being on the machine; FileText gives "" when it
    // cannot be opened.
    Source("ui/fonts/wbz.ttf", FileText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    BuildPacks();
    Initialize();
    Launch::InstallStartupHooks();
  }
  // Toast may hold a lambda that captures a local of the finished test by reference, so both
  // script functions are cleared here and isInit goes back to false.
  ~StartupHooks() override {
    Launch::UninstallStartupHooks();
    GameChannel::ChannelManager::ResetForTests();
    App::QVNativeCallLua::instance().isInit = false;
    App::QVNativeCallLua::instance().Toast = nullptr;
    App::QVNativeCallLua::instance().GameFps = nullptr;
    App::Logger::ResetForTests();
  }
};

// The widget loader takes the build configuration of the built-in resources (its defaults when
// there is none), the launch templates' component types are known; both go with the uninstall.
TEST_F(StartupHooks, TheWidgetLoaderGetsTheBuildConfigurationAndTemplatesTheirComponents) {
  using Game::WidgetPackConfig;
  // The built-in "config" resource is looked up in this folder under the data path, so writing or
  // removing config.xml here switches between the two cases.
  const auto resources = runtime_.application().DataPath() / "Resources";
  std::filesystem::create_directories(resources);
  struct Case {
    const char* xml;  // nullptr: no "config" resource
    bool isDebug, isHotFix;
    const char* url;
  };
  // The first case turns both flags off because the defaults are on; a configuration that was not
  // read would show as true, true and an empty address.
  for (const Case& c : {Case{"<config><Debug>0</Debug><HotFix>0</HotFix><ResUrl>http://127.0.0.1:9/w</ResUrl></config>", false,
                             false, "http://127.0.0.1:9/w"},
                        Case{nullptr, true, true, ""}}) {
    SCOPED_TRACE(c.xml ? c.xml : "no config");
    // The fixture has already installed once. Uninstalling first, and seeing "Slider" gone, proves
    // that the types found further down were registered by this round's install.
    Launch::UninstallStartupHooks();
    EXPECT_EQ(Engine::Packs::ComponentRegistry::Find("Slider"), nullptr);
    std::filesystem::remove(resources / "config.xml");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // install reads it.
    if (c.xml) std::ofstream(resources / "config.xml") << c.xml;
    // Drops the configuration held from an earlier install, which would otherwise answer for this
    // case too.
    App::LGameConfig::Finalize();
    Launch::InstallStartupHooks();
    EXPECT_EQ(WidgetPackConfig::isDebug, c.isDebug);
    EXPECT_EQ(WidgetPackConfig::isHotFix, c.isHotFix);
    EXPECT_EQ(WidgetPackConfig::SERVER_RES_URL, c.url);
    for (const char* type : {"Text", "Button", "Slider", "Image", "UILaunch"})
      EXPECT_NE(Engine::Packs::ComponentRegistry::Find(type), nullptr) << type;
  }
  // The last case left isDebug true, so finding it false shows that uninstalling sets the value
  // rather than leaving it.
  Launch::UninstallStartupHooks();
  EXPECT_FALSE(WidgetPackConfig::isDebug);
  EXPECT_TRUE(WidgetPackConfig::isHotFix);
  EXPECT_EQ(WidgetPackConfig::SERVER_RES_URL, "");
  App::LGameConfig::Finalize();
  Launch::InstallStartupHooks();  // for the fixture's uninstall
  App::LGameConfig::Finalize();
}

// Two sources of errors, the asset log and RecordError, end in one pending list in call order. The
// text is kept as a template: {0} and {1} stay unfilled. The second record's type is the error
// type's number taken over unchanged. The exact count of 2 relies on the logger reset in the
// fixture.
TEST_F(StartupHooks, ErrorRecordsBecomeLoggerRecords) {
  Game::AssetsLog::Error("no md5 info : {0}.assetbundle", Game::ErrorType::Assets, false);
  App::RecordError(App::ErrorType::Network, true, "down {1}");
  const auto records = App::Logger::PendingRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].logType, App::Logger::LogType::AssetsError);
  EXPECT_EQ(records[0].log, "no md5 info : {0}.assetbundle");
  EXPECT_EQ(records[1].logType, App::Logger::LogType(int(App::ErrorType::Network)));
  EXPECT_EQ(records[1].log, "down {1}");
}

// Missing assets come back as an empty optional, which differs from an asset whose text is empty.
// The first load also matters later: it fills the cache that getAssetCache reads.
TEST_F(StartupHooks, LookupsUseThePacks) {
  EXPECT_EQ(App::Hooks().loadTextAsset("ui/a.bytes"), "text of a");
  EXPECT_FALSE(App::Hooks().loadTextAsset("ui/missing.bytes"));
  EXPECT_TRUE(App::Hooks().mapAssetPath("ui/a.bytes"));
  EXPECT_FALSE(App::Hooks().mapAssetPath("ui/missing.bytes"));
  EXPECT_EQ(Game::Fps::instance().LoadStrDele("ui/a.bytes"), "text of a");

  // The scripts' loader: the asset name of a path, then the cached text.
  auto& scripts = Script::LuaHostManager::assets;
  // Scripts work in two steps, path to asset name and then name to text, so the second call takes
  // *name and not the path.
  auto name = scripts.mapAssetPath("ui/a.bytes");
  ASSERT_TRUE(name);
  EXPECT_FALSE(scripts.mapAssetPath("ui/missing.bytes"));
  EXPECT_EQ(scripts.getAssetCache(*name), "text of a") << "cached by the load above";

  // The address is set after the install and still shows in DownloadUrl, so it is read at the time
  // of the call. The reset keeps this static from reaching other tests.
  App::Setting::SERVER_RESOURCE_ADDR = "http://127.0.0.1:1/res/";
  EXPECT_EQ(Manager().DownloadUrl(), "http://127.0.0.1:1/res/");
  App::Setting::SERVER_RESOURCE_ADDR.reset();
}

// TryGetTemplate and GetControllerCache only look at what is cached. Each is asked before and
// after LoadAsset, so the load has to stay between the two calls.
TEST_F(StartupHooks, TheViewGetsTemplatesControllersAndPathsFromThePacks) {
  EXPECT_FALSE(GameView::TryGetTemplate("ui/p.prefab")) << "not cached: the cache does not load";
  ASSERT_TRUE(Manager().LoadAsset("ui/p.prefab"));
  Engine::SceneObject* made = GameView::TryGetTemplate("ui/p.prefab");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->ChildCount(), 1);
  EXPECT_FALSE(made->ActiveInHierarchy()) << "kept templates never run";
  EXPECT_EQ(GameView::TryGetTemplate("ui/p.prefab"), made) << "made once";
  EXPECT_FALSE(GameView::TryGetTemplate("ui/missing.prefab"));
  EXPECT_FALSE(GameView::TryGetMaterial("ui/p.mat"));

  EXPECT_FALSE(GameView::GetControllerCache("art/101.controller")) << "not cached: the cache does not load";
  ASSERT_TRUE(Manager().LoadAsset("art/101.controller"));
  auto controller = GameView::GetControllerCache("art/101.controller");
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->clips().size(), 1u) << "two states share one clip";
  EXPECT_EQ(controller->clips()[0].name, "101_stand");
  EXPECT_FLOAT_EQ(controller->clips()[0].length, 1.5f);

  EXPECT_TRUE(GameView::IsFileExists("ui/p.prefab"));
  EXPECT_FALSE(GameView::IsFileExists("ui/missing.prefab"));

  // The same object is asked without and then with a Canvas: first no answer, then the component's
  // own layer name and order 12.
  Engine::SceneObject& panel = runtime_.CreateObject("Panel");
  EXPECT_FALSE(GameView::CanvasSortingOf()(panel));
  auto& canvas = panel.AddComponent<Engine::UI::Canvas>();
  canvas.sortingLayerName = "UI";
  canvas.sortingOrder = 12;
  auto sorting = GameView::CanvasSortingOf()(panel);
  ASSERT_TRUE(sorting);
  EXPECT_EQ(sorting->sortingLayerName, "UI");
  EXPECT_EQ(sorting->sortingOrder, 12);
}

// The hooks hand out small handles over engine components. Each finder returns nothing until the
// object has the matching component, and each write through a handle is checked on the component
// itself.
TEST_F(StartupHooks, LocalizationReachesTheUiLayerAndThePackFonts) {
  auto& hooks = App::LocalizationHooksInUse();
  App::UiAsset font = hooks.loadFont("ui/fonts/wbz.ttf");
  ASSERT_TRUE(font);
  EXPECT_EQ(font.name, "wbz") << "named after its file, as labels name their fonts";
  EXPECT_FALSE(hooks.loadFont("ui/a.bytes")) << "a text is no font";
  EXPECT_FALSE(hooks.loadSprite("ui/missing.png"));
  ASSERT_TRUE(Pax::LRichText::FontOfAsset);
  // FontOfAsset turns the hook's asset into the engine's font. The label must end up with that
  // very object, which is why the pointers are compared below and not just the names.
  EXPECT_EQ(Pax::LRichText::FontOfAsset(font)->Name(), "wbz");
  EXPECT_GT(Pax::LRichText::FontOfAsset(font)->Advance(U'W', 20, Engine::UI::FontStyle::Normal), 0) << "a real face";

  Engine::SceneObject& object = runtime_.CreateObject("Label");
  EXPECT_FALSE(hooks.findLabel(object));
  EXPECT_FALSE(hooks.findImage(object));
  EXPECT_FALSE(hooks.findDropdown(object));
  auto& text = object.AddComponent<Engine::UI::Text>();
  auto& image = object.AddComponent<Engine::UI::Image>();
  auto& dropdown = object.AddComponent<Engine::UI::Dropdown>();

  auto label = hooks.findLabel(object);
  ASSERT_TRUE(label);
  label->SetFont(font);
  label->SetFontSize(18);
  label->SetText("你好");
  EXPECT_EQ(text.font.get(), Pax::LRichText::FontOfAsset(font).get());
  EXPECT_EQ(label->Font(), font);
  EXPECT_EQ(text.fontSize, 18);
  EXPECT_EQ(text.text(), "你好");

  auto sprite = std::make_shared<const Engine::UI::Sprite>(Engine::UI::Sprite{"flag", nullptr, {}, {}});
  auto picture = hooks.findImage(object);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->Sprite());
  // The handle takes a name together with the sprite; the component must then share the same
  // sprite object, and the name must read back.
  picture->SetSprite({"flag", sprite});
  EXPECT_EQ(image.sprite, sprite);
  EXPECT_EQ(picture->Sprite().name, "flag");

  auto list = hooks.findDropdown(object);
  ASSERT_TRUE(list);
  list->AddOption("one");
  list->AddOption("two");
  ASSERT_EQ(dropdown.options.size(), 2u);
  EXPECT_EQ(dropdown.options[1].text, "two");
  list->ClearOptions();
  EXPECT_TRUE(dropdown.options.empty());

  // After this the references text, image and dropdown must not be used. The label handle outlives
  // its object: writing does nothing and reading gives an empty font.
  runtime_.DestroyNow(object);
  label->SetText("gone");  // a destroyed label reads as absent
  EXPECT_FALSE(label->Font());
}

// One test walks through several services in sequence, and later steps build on earlier ones, such
// as the package name set first and read again through manifestMeta.
TEST_F(StartupHooks, ChannelNetworkAndScriptHooksReachTheirServices) {
  GameChannel::ChannelManager::packageName = "TapTap";
  EXPECT_EQ(App::Hooks().packageName(), "TapTap");
  App::Hooks().setChannelId(40);
  EXPECT_EQ(GameChannel::ChannelManager::instance().channelId, 40);
  EXPECT_EQ(App::Hooks().channelId(), 40);
  EXPECT_EQ(App::Hooks().buildChannelSDKName(), "Default") << "no SDK settings in this build";
  EXPECT_TRUE(App::Net().send) << "the HTTP helper";

  // Before the scripts are bound: the stand-in answers; after: the named functions.
  auto& resolution = GameView::GameResolutionManager::ScriptHooks();
  EXPECT_EQ(resolution.GameFps(), 60);
  EXPECT_EQ(resolution.ResolutionLV(), 0);
  std::string toasted;
  auto& native = App::QVNativeCallLua::instance();
  // The functions are set while isInit is still false, so the dropped "early" shows that the flag
  // decides, not the presence of a function. Setting the flag is enough; no new install is needed.
  native.Toast = [&](std::string text) { toasted = std::move(text); };
  native.GameFps = [] { return 30; };
  App::Hooks().toast("early");
  EXPECT_EQ(toasted, "") << "not bound yet";
  native.isInit = true;
  App::Hooks().toast("找不到相机");
  EXPECT_EQ(toasted, "找不到相机");
  EXPECT_EQ(resolution.GameFps(), 30);

  // Off Android the permission stand-ins stay; on Android the Android side answers.
  auto* bridge = dynamic_cast<Engine::RecordingBridge*>(&runtime_.bridge());
  ASSERT_TRUE(bridge);
  EXPECT_TRUE(App::Hooks().hasPermission("android.permission.CAMERA"));
  EXPECT_EQ(bridge->CountOf(".CheckPermission"), 0);
  runtime_.application().SetPlatform(Engine::Platform::Android);
  // Installs again over the hooks already there, now with Android as the platform, so the
  // permission calls go to the bridge.
  Launch::InstallStartupHooks();
  EXPECT_FALSE(App::Hooks().hasPermission("android.permission.CAMERA")) << "the recording bridge answers false";
  EXPECT_EQ(bridge->CountOf(".CheckPermission"), 1);
  EXPECT_FALSE(App::Hooks().hasCamera());
  EXPECT_EQ(bridge->CountOf(".CheckCameraEnable"), 1);
  EXPECT_EQ(App::Hooks().manifestMeta("CHANNEL_LABEL"), "TapTap");
  // An optional keeps "not answered" apart from "refused". The callback writes to it by reference,
  // so it must live until the answer has come.
  std::optional<bool> granted;
  bridge->SetAnswer(std::string(App::AndroidBridgeUtil::AndroidUtil()) + ".CheckPermission", true);
  App::Hooks().requestPermission("android.permission.CAMERA", [&](bool g) { granted = g; });
  Frame(2);
  EXPECT_EQ(bridge->CountOf(".RequstePermission"), 1);
  EXPECT_FALSE(granted) << "no answer yet";
  // Plays the Android side's reply; "1" means granted, and the callback has run after three more
  // frames.
  App::PermissionManager::Instance().OnRequstePermission("1");
  Frame(3);
  EXPECT_EQ(granted, true);

  // The battle side draws from the runtime's generator.
  runtime_.random().Seed(7);
  const int drawn = Game::RandomSource::Shared().Range(0, 1000);
  Engine::Random same(7);
  EXPECT_EQ(drawn, same.Range(0, 1000));

  // The back key: Escape going down in the runtime's input.
  EXPECT_FALSE(Script::ApplicationEvent::backKeyDown());
  // The press shows only after a frame has run. One frame later it reads false although no release
  // was sent, so the hook reports the key going down, not being held.
  runtime_.input().Injector().Press(Engine::KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Script::ApplicationEvent::backKeyDown());
  Frame();
  EXPECT_FALSE(Script::ApplicationEvent::backKeyDown());
}

}  // namespace
