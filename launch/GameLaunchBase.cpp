/*
 * Takes the app through the launch steps that come before the hot update: version file, package
 * name, launch screen and notice dialog. The steps are routines to be awaited in turn. The screen
 * step creates the hot-update component and publishes it in updater, and the notice step gives
 * UINoticeTip the object that it shows. The component reaches dialogs, widgets and scripts through
 * the hooks that WireUpdater sets, and the startGame hook ends the launch. A template that fails
 * to load is logged and its step returns, so updater can stay empty and its users have to check
 * it.
 */
#include "launch/GameLaunchBase.h"

#include "app/hash/BuildUtils.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/Logger.h"
#include "app/settings/Setting.h"
#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/GameUtility.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/web/WebRequest.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/ScriptSteps.h"
#include "launch/UINoticeTip.h"
#include "net/Helper.h"
#include "platform/channel/ChannelManager.h"
#include "script/LuaHostManager.h"

namespace Launch {
namespace {

using Game::AssetBundleManager;
using Game::AssetBundleUtility;
using Game::GameUtility;

// The text of a shipped file of the streaming "AssetBundles" folder; empty when it is missing.
std::string ShippedText(const std::unique_ptr<Engine::WebRequest>& request) {
  // A null request counts as a failure, so callers can pass on what RequestAssetFileAsync gave
  // them.
  if (!request || request->IsNetworkError() || request->IsHttpError()) return {};
  return std::string(request->Text());
}

// The dialog of the hot update: one button, hidden by the press, waited for.
Engine::Routine AskNotice(const Notice& n) {
  auto& tip = UINoticeTip::Instance();
  // A Notice carries keys of the language table; they become display text here.
  tip.ShowOneButtonTip(GameLaunchBase::Localized(n.title), GameLaunchBase::Localized(n.content),
                       GameLaunchBase::Localized(n.button), nullptr, true);
  co_await tip.WaitForResponse();
}

// A dialog of the hot update that stays open after its presses.
void ShowChoice(const Choice& c) {
  auto& tip = UINoticeTip::Instance();
  // A lambda, so that the second button is read only in the branch that knows it exists.
  const auto text = [&](std::size_t i) { return GameLaunchBase::Localized(c.buttons[i].first); };
  const std::string title = GameLaunchBase::Localized(c.title), content = GameLaunchBase::Localized(c.content);
  // A Choice must carry one or two buttons; with another count neither branch runs and no dialog
  // appears.
  if (c.buttons.size() == 1) {
    tip.ShowOneButtonTip(title, content, text(0), c.buttons[0].second, false);
  } else if (c.buttons.size() == 2) {
    tip.ShowTwoButtonTip(title, content, text(0), text(1), c.buttons[0].second, c.buttons[1].second, false);
  }
}

}  // namespace

// The label and the slider are optional: when one is missing, its handle stays empty and its hook
// does nothing. The hooks hold handles rather than pointers because the component keeps them and
// may call them after a widget is gone.
void GameLaunchBase::WireUpdater(AssetbundleUpdater& component, Engine::SceneObject& screen) {
  Engine::SceneObject* status = screen.FindChild("ContentRoot/LoadingDesc");
  Engine::SceneObject* bar = screen.FindChild("ContentRoot/SliderBar");
  Engine::Handle<Engine::UI::Text> label;
  if (auto* t = status ? status->GetComponent<Engine::UI::Text>() : nullptr) label = *t;
  Engine::Handle<Engine::UI::Slider> slider;
  if (auto* s = bar ? bar->GetComponent<Engine::UI::Slider>() : nullptr) slider = *s;
  // Hidden until the first progress value arrives; the progress hook shows it again.
  if (bar) bar->SetActive(false);
  component.notice = &AskNotice;
  component.choice = &ShowChoice;
  component.status = [label](const std::string& line) {
    if (auto* t = label.Get()) t->SetText(Localized(line));
  };
  component.progress = [slider](float value) {
    if (auto* s = slider.Get()) {
      s->sceneObject().SetActive(true);
      s->SetValue(value);
    }
  };
  component.isLocalAreaNetwork = [] {
    return Engine::Runtime::Current().application().InternetReachability() == Engine::Reachability::LocalAreaNetwork;
  };
  component.openUrl = [](const std::string& url) { Engine::Runtime::Current().application().OpenUrl(url); };
  component.restartScripts = &RestartScripts;
  // The hook is stored inside the component it refers to, so it holds a handle and does nothing
  // once the component is gone.
  Engine::Handle<AssetbundleUpdater> self(component);
  component.startGame = [self] {
    AssetbundleUpdater* u = self.Get();
    if (!u) return;
    // The scripts (and the pack manager's downloads) find the servers of the version answer here.
    if (!u->serverAddress.empty()) App::Setting::SERVER_RESOURCE_ADDR = u->serverAddress;
    // An empty address leaves the setting as it was. These values are all set before StartGame, so
    // that code started there finds them in place.
    if (!u->appAddr.empty()) App::Setting::APP_ADDR = u->appAddr;
    App::Logger::clientVerstion = u->clientResVersion;
    GameChannel::ChannelManager::instance().resVersion = u->clientResVersion;
    Script::LuaHostManager::Instance().StartGame();
    Networks::Helper::Startup();
    UINoticeTip::Instance().DestroySelf();
    // The launch screen stays for another half second after the game has started. The component
    // may be destroyed in that time, so the handle is asked again before its scene object is
    // removed.
    u->Invoke("DestroyLaunchScreen", 0.5, [self] {
      if (AssetbundleUpdater* later = self.Get()) Engine::Runtime::Current().Destroy(later->sceneObject());
    });
  };
}

// Compares the shipped version with the copy an earlier start left in persistent storage, then
// replaces that copy. On a first start the copy is empty, so nothing is deleted.
Engine::Routine GameLaunchBase::InitAppVersion() {
  auto request = AssetBundleManager::Instance().RequestAssetFileAsync("app_version.bytes", true);
  if (request) {
    request->Send();
    co_await *request;
  }
  const std::string shipped = ShippedText(request);
  request.reset();
  const auto persistentFile = AssetBundleUtility::GetPersistentDataPath("app_version.bytes");
  const std::string persistent = GameUtility::SafeReadAllText(persistentFile).value_or("");
  // Packs downloaded for an older app go when a newer app is installed over them.
  if (!persistent.empty() && App::BuildUtils::CheckIsNewVersion(persistent, shipped))
    GameUtility::SafeDeleteDir(AssetBundleUtility::GetPersistentDataPath());
  // Written after the delete, because the copy lives in the folder that may just have been
  // cleared.
  GameUtility::SafeWriteAllText(persistentFile, shipped);
  GameChannel::ChannelManager::instance().appVersion = shipped;
}

// The same text names the manifest bundle and initialises the channel. It is used untrimmed, so
// the file must hold the bare name.
Engine::Routine GameLaunchBase::InitPackageName() {
  auto request = AssetBundleManager::Instance().RequestAssetFileAsync("package_name.bytes", true);
  if (request) {
    request->Send();
    co_await *request;
  }
  const std::string packageName = ShippedText(request);
  AssetBundleManager::ManifestBundleName = packageName;
  Engine::Log::Info("packageName = " + packageName);
  GameChannel::ChannelManager::instance().Init(packageName);
}

// The caller's pointer is cleared first, so null afterwards means failure: no loader, no asset, or
// an asset that is not a template. It is held by reference across the wait and must outlive the
// routine.
Engine::Routine GameLaunchBase::LoadTemplate(const char* path, std::shared_ptr<const Engine::Packs::TemplateAsset>& into) {
  into.reset();
  Game::BaseAssetAsyncLoader* loader = AssetBundleManager::Instance().LoadAssetAsync(path, Engine::Packs::AssetType::Template);
  if (loader) {
    co_await *loader;
    // Shared ownership is taken before Dispose, so the template outlives its loader.
    into = std::dynamic_pointer_cast<const Engine::Packs::TemplateAsset>(loader->asset);
    loader->Dispose();
  }
}

Engine::Routine GameLaunchBase::InitLaunchTemplate() {
  co_await LoadTemplate(launchTemplatePath, launchTemplate);
  if (!launchTemplate) {
    App::Logger::LogError(App::Logger::LogType::OtherError, true, "{0}",
                          {std::string("LoadAssetAsync launchPrefab err : ") + launchTemplatePath});
    co_return;
  }
  Engine::SceneObject& screen = InstantiateLaunchObject(*launchTemplate);
  auto& component = screen.AddComponent<AssetbundleUpdater>();
  WireUpdater(component, screen);
  // Published last, so whoever finds updater set also finds its hooks in place.
  updater = component;
}

// Has to end before a query can fail, since the retry dialog is shown through the object set here.
Engine::Routine GameLaunchBase::InitNoticeTipTemplate() {
  co_await LoadTemplate(noticeTipTemplatePath, noticeTipTemplate);
  if (!noticeTipTemplate) {
    App::Logger::LogError(App::Logger::LogType::OtherError, true, "{0}",
                          {std::string("LoadAssetAsync noticeTipPrefab err : ") + noticeTipTemplatePath});
    co_return;
  }
  UINoticeTip::Instance().SetUIObject(&InstantiateLaunchObject(*noticeTipTemplate));
}

Engine::Routine GameLaunchBase::InitHttpServer() {
  constexpr const char* kPath = "ui/prefabs/login/HttpServer.prefab";
  std::shared_ptr<const Engine::Packs::TemplateAsset> server;
  co_await LoadTemplate(kPath, server);
  if (!server) {
    App::Logger::LogError(App::Logger::LogType::OtherError, true, "{0}",
                          {std::string("LoadAssetAsync launchPrefab err : ") + kPath});
    co_return;
  }
  // Created without a parent, unlike the screen and the dialog, which go under the launch layer.
  runtime().Instantiate(*server);
}

// Resets the instance's transform, so that size, scale and position saved in the template do not
// carry over. An object without a RectTransform gets only the scale and the local position.
Engine::SceneObject& GameLaunchBase::InstantiateLaunchObject(const Engine::Packs::TemplateAsset& original) {
  Engine::SceneObject* layer = runtime().Find(kLaunchLayer);
  Engine::SceneObject& instance = runtime().Instantiate(original, layer);
  if (auto* rect = instance.GetComponent<Engine::UI::RectTransform>()) {
    rect->SetSizeDelta({0, 0});  // with the anchored position: both offsets zero, it fills the layer
    rect->SetAnchoredPosition({0, 0});
  }
  instance.SetLocalScale(Engine::Vector3::One());
  instance.SetLocalPosition({});
  return instance;
}

}  // namespace Launch
