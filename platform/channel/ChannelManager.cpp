/*
 * Holds the current store channel and passes SDK requests on to it or to the Android helper class.
 * Init turns a package name into a channel object and connects the app hooks; InitSDK then starts
 * that object, which reports back through InitSDKComplete, where the waiting callback is run. The
 * static packageName is shared by parsing, hooks and logging, and a name that does not parse is
 * replaced in it by "TapTap". Init has to come before InitSDK, which otherwise logs an error and
 * starts nothing.
 */
#include "platform/channel/ChannelManager.h"

#include "app/AppHooks.h"
#include "app/log/Logger.h"
#include "app/native/AndroidBridgeUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/AndroidBridge.h"
#include "json/Json.h"
#include "platform/channel/Channels.h"

namespace GameChannel {

namespace {

bool OnAndroid() { return Engine::Runtime::Current().application().GetPlatform() == Engine::Platform::Android; }

// A static call of the SDK-helper class with texts, on Android only.
void Sdk(std::string_view method, std::initializer_list<Engine::BridgeArg> args = {}) {
  // Checked here once, so the one-line SDK members below need no platform test of their own.
  if (!OnAndroid()) return;
  App::AndroidBridgeUtil::Bridge().CallStatic(App::AndroidBridgeUtil::QVSDKHelper(), method, args);
}

std::string Text(std::string_view text) { return std::string(text); }

// What "parse the name, TapTap when it is none" gives, writing "TapTap" back on failure.
ChannelType ParseStored() {
  auto type = ParseChannelType(ChannelManager::packageName.value_or(""));
  // Written back so that later readers of packageName, such as the app hook, agree with the type
  // returned here.
  if (!type) ChannelManager::packageName = "TapTap";
  return type.value_or(ChannelType::TapTap);
}

}  // namespace

void ChannelManager::Init(std::string_view name) {
  packageName = std::string(name);
  // CreateChannel may rewrite packageName, so the name given to Init is not necessarily the one
  // that stays.
  channel = CreateChannel(name);
  InstallAppHooks();
}

void ChannelManager::InstallAppHooks() {
  App::AppHooks& hooks = App::Hooks();
  // The hooks capture nothing and read the state when called. They can therefore be installed
  // before Init, and installing them again merely replaces them with the same functions. Until an
  // id is set, channelId answers -1.
  hooks.packageName = [] { return packageName.value_or(""); };
  hooks.channelId = [] { return ChannelManager::instance().channelId; };
  hooks.setChannelId = [](std::int64_t id) { ChannelManager::instance().channelId = id; };
}

// Only builds the object: the caller must store it in channel. The shared packageName changes all
// the same, even if the result is dropped.
std::unique_ptr<BaseChannel> ChannelManager::CreateChannel(std::string_view name) {
  packageName = std::string(name);
  auto type = ParseChannelType(name);
  if (!type) {
    Engine::Log::Error("the package name '" + std::string(name) + "' is no channel type: the TapTap channel is used");
    packageName = "TapTap";
  }
  // Two package names may share a class: "GoogleCN" and "Google" both give a GoogleChannel, while
  // packageName keeps the difference.
  switch (type.value_or(ChannelType::TapTap)) {
    case ChannelType::QuorvelTest: return std::make_unique<QuorvelTestChannel>();
    case ChannelType::Test: return std::make_unique<TestChannel>();
    case ChannelType::AppStore:
    case ChannelType::AppStoreCN: return std::make_unique<AppStoreChannel>();
    case ChannelType::Google:
    case ChannelType::GoogleCN: return std::make_unique<GoogleChannel>();
    case ChannelType::Steam: return std::make_unique<SteamChannel>();
    case ChannelType::GoogleOverSea: return std::make_unique<GoogleOverSeaChannel>();
    case ChannelType::AppStoreOverSea: return std::make_unique<AppStoreOverSeaChannel>();
    // Leaves the switch for the return below, which also serves names that did not parse.
    case ChannelType::TapTap: break;
  }
  return std::make_unique<TaptapChannel>();
}

// Folds the CN variants into their store's name: a packageName of "GoogleCN" gives "Google",
// whereas "GoogleOverSea" comes back unchanged. packageName itself is not folded.
std::string ChannelManager::GetChannelTypeName() {
  switch (ParseStored()) {
    case ChannelType::AppStoreCN: return "AppStore";
    case ChannelType::GoogleCN: return "Google";
    default: return std::string(ChannelTypeName(ParseStored()));
  }
}

void ChannelManager::InitSDK(std::function<void()> delFun) {
  // Stored before channel->Init(), because the channels complete inside that call and
  // InitSDKComplete would otherwise find no callback. The callback has thus already run when
  // DataTrackInit is reached. Without a channel it stays stored, not run.
  initDelFun = std::move(delFun);
  if (!channel) {
    Engine::Log::Error("ChannelManager.InitSDK: there is no channel (Init was not called)");
    return;
  }
  channel->Init();
  channel->DataTrackInit();
}

void ChannelManager::InitSDKComplete(std::string_view) {
  // Set before the callback, so that whatever the callback logs already has the channel name.
  App::Logger::platChannel = packageName.value_or("");
  if (initDelFun) {
    // Moved out and cleared before the call. A second completion then finds nothing to run, and a
    // callback that calls InitSDK again can store a new one without having it wiped afterwards.
    // The explicit null is needed because a moved-from std::function has an unspecified content.
    auto callback = std::move(initDelFun);
    initDelFun = nullptr;
    callback();
  }
}

bool ChannelManager::IsInternalVersion() { return channel ? channel->IsInternalChannel() : true; }

bool ChannelManager::IsAwaysUpdate() {
  if (channel) return channel->IsAwaysUpdate();
  Engine::Log::Error("ChannelManager.IsAwaysUpdate: there is no channel; no always-update from an empty address");
  return false;
}

std::string ChannelManager::GetAwaysUpdateUrl() { return channel ? channel->GetAwaysUpdateUrl() : std::string(); }

void ChannelManager::LoginWithType(int nType) {
  if (channel) channel->LoginWithType(nType);
}

bool ChannelManager::IsSupportLogin(int nType) { return channel && channel->IsSupportLogin(nType); }

// The address is taken by value because a coroutine may run its body after the caller's string is
// gone; a reference or view could dangle.
Engine::Routine ChannelManager::StartDownLoadGame(std::string url, std::function<void()>, std::function<void()>,
                                                  std::function<void(float)>, std::string) {
  Engine::Runtime::Current().application().OpenUrl(url);  // refuses anything but http and https
  co_return;
}

// Goes straight to the SDK helper and does not consult the channel object, so a channel's own
// Login override has no part in it. The same holds for the members below.
void ChannelManager::Login() { Sdk("Login", {0}); }
void ChannelManager::Logout() { Sdk("Logout"); }
void ChannelManager::ShowUserCenter() { Sdk("ShowUserCenter"); }
void ChannelManager::Quit() { Sdk("Quit"); }
void ChannelManager::LoginReport(std::string_view strJson) { Sdk("LoginReport", {Text(strJson)}); }
void ChannelManager::CreateReport(std::string_view strJson) { Sdk("CreateReport", {Text(strJson)}); }
void ChannelManager::LevelUpReport(std::string_view strJson) { Sdk("LevelUpReport", {Text(strJson)}); }
void ChannelManager::EventReport(std::string_view plug, std::string_view key, std::string_view value) {
  Sdk("EventReport", {Text(plug), Text(key), Text(value)});
}
void ChannelManager::ShowPrivacy() { Sdk("ShowPrivacy"); }
void ChannelManager::ShowProtocol() { Sdk("ShowProtocol"); }
void ChannelManager::StartPlug(std::string_view plug, std::string_view json) { Sdk("StartPlug", {Text(plug), Text(json)}); }
void ChannelManager::ShowPermissionTip(std::string_view permissions) { Sdk("ShowPermissionTip", {Text(permissions)}); }
void ChannelManager::ShowAd(std::string_view type, std::string_view param) { Sdk("ShowAd", {Text(type), Text(param)}); }

// GoogleChannel's override calls this method, so sending it through the channel object would
// recurse without end.
std::string ChannelManager::GetPropertiesValue(std::string_view strParam) {
  if (!OnAndroid()) return "0";
  return App::AndroidBridgeUtil::Bridge().CallStaticString(App::AndroidBridgeUtil::QVSDKHelper(), "GetPropertiesValue",
                                                           {Text(strParam)});
}

void ChannelManager::Helper(std::string_view parametersStr) {
  // Off Android the text is not even parsed, so malformed JSON raises no error there.
  if (!OnAndroid()) return;
  Json::Document document = Json::Parse(parametersStr, "Helper");
  Json::Node root(document, "Helper");
  if (!root.IsObject()) root.Fail("expected an object");
  auto text = [&](std::string_view key) {
    Json::Node value = root.Require(key);
    // A string is taken as it is, since writing it as JSON would add quotes; other values are
    // written out. {"roleLevel":12,"roleName":"Ann","zoneId":"3"} gives 12, Ann and 3.
    return value.IsString() ? std::string(value.String()) : Json::Write(value.value());
  };
  // All three are read before the call, so a missing key stops the method with nothing sent. The
  // helper receives them in the order level, name, zone.
  std::string level = text("roleLevel"), name = text("roleName"), zone = text("zoneId");
  Sdk("Helper", {level, name, zone});
}

void ChannelManager::ResetForTests() {
  Depose();
  // packageName is static and outlives the instance, so it needs a reset of its own.
  packageName.reset();
}

}  // namespace GameChannel
