#include "app/native/PlatformHelper.h"

#include <exception>
#include <random>

#include "app/native/AndroidBridgeUtil.h"
#include "app/settings/ServiceConfig.h"
#include "app/utils/QVUtils.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/AndroidBridge.h"
#include "json/Json.h"

namespace App {

namespace {

Engine::Runtime& R() { return Engine::Runtime::Current(); }
Engine::Platform Plat() { return R().application().GetPlatform(); }
bool Android() { return Plat() == Engine::Platform::Android; }
bool IOS() { return Plat() == Engine::Platform::IPhone; }
Engine::AndroidBridge& Bridge() { return AndroidBridgeUtil::Bridge(); }
std::string Text(std::string_view text) { return std::string(text); }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t space = text.find(' ', start);
    words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return words;
}

}  // namespace

std::string PlatformHelper::getDeviceID() { return R().application().DeviceId(); }

void PlatformHelper::setKeyChainValue(std::string_view key, std::string_view value) {
  if (!IOS()) R().store().SetString(key, value);
}

std::string PlatformHelper::getKeyChainValue(std::string_view key) {
  if (IOS() || !R().store().HasKey(key)) return "0";
  return R().store().GetString(key, "0");
}

std::string PlatformHelper::getChannelName() {
  std::string name = QVUtils::GetChannelName();
  return name.empty() ? "Test" : name;
}

std::string PlatformHelper::getAppVer() { return R().application().Version(); }

void PlatformHelper::JoinQQGroup(std::string_view, std::string_view groupKey) {
  if (Android()) Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "JoinQQGroup", {Text(groupKey)});
}

void PlatformHelper::OpenUrl(std::string_view url) { R().application().OpenUrl(url); }

void PlatformHelper::InstallApk(std::string_view path) {
  if (Android())
    Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "InstallApk",
                        {Text(path), ServiceConfig::Instance().androidPackageId});
}

void PlatformHelper::ShowCamera(std::string_view) {
  if (Android())
    Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "ShowAlbum", {ServiceConfig::Instance().androidPackageId});
  else if (IOS())
    FreshPhotoPath();
}

void PlatformHelper::ShowAlbum(std::string_view) {
  if (Android())
    Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "ShowCamera", {ServiceConfig::Instance().androidPackageId});
  else if (IOS())
    FreshPhotoPath();
}

std::string PlatformHelper::FreshPhotoPath() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return (R().application().PersistentDataPath() / "AssetBundles" / (id + ".png")).string();
}

bool PlatformHelper::IsNotchfitEnable() {
  if (Android()) return Bridge().CallStaticBool(AndroidBridgeUtil::AndroidUtil(), "IsNotchfitEnable", {});
  if (IOS()) return R().screen().SafeArea().width != static_cast<float>(R().screen().Width());
  return false;
}

int PlatformHelper::GetNotchfitWidth() {
  const Engine::Screen& screen = R().screen();
  if (Android() || IOS()) return static_cast<int>((static_cast<float>(screen.Width()) - screen.SafeArea().width) * 0.5f);
  int w = screen.Width(), h = screen.Height();
  bool notched = (w == 2436 && h == 1125) || (w == 812 && h == 375) || (w == 2340 && h == 1080);
  return notched ? 44 : 0;
}

int PlatformHelper::GetNotchfitHeight() {
  const Engine::Screen& screen = R().screen();
  if (Android() || IOS()) return static_cast<int>((static_cast<float>(screen.Height()) - screen.SafeArea().height) * 0.5f);
  return 0;
}

void PlatformHelper::CopyTextToClipboard(std::string_view text) {
  if (Android()) R().application().SetClipboard(std::string(text));
}

std::string PlatformHelper::GetTextFromClipboard() { return Android() ? R().application().Clipboard() : std::string(); }

void PlatformHelper::Login(int type) {
  if (Android()) Bridge().CallStatic(AndroidBridgeUtil::QVSDKHelper(), "Login", {type});
}

std::string PlatformHelper::GetMAC() {
  if (!Android()) return "0";
  std::string answer = Bridge().CallStaticString(AndroidBridgeUtil::QVSDKHelper(), "GetMAC", {});
  try {
    Json::Document document = Json::Parse(answer, "GetMAC");
    if (document.IsObject() && document.HasMember("mac")) {
      const Json::Value& mac = document["mac"];
      if (mac.IsString()) return {mac.GetString(), mac.GetStringLength()};
      return Json::Write(mac);
    }
    Engine::Log::Warning("GetMAC: the answer holds no \"mac\"");
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("GetMAC: ") + e.what());
  }
  return "0";
}

std::string PlatformHelper::GetIDFA() {
  return Android() ? Bridge().CallStaticString(AndroidBridgeUtil::AndroidUtil(), "GetAndroidId", {}) : "0";
}

std::string PlatformHelper::GetPropertiesValue(std::string_view key) {
  return Android() ? Bridge().CallStaticString(AndroidBridgeUtil::QVSDKHelper(), "GetPropertiesValue", {Text(key)}) : "0";
}

void PlatformHelper::StartPlug(std::string_view plug, std::string_view json) {
  if (Android()) Bridge().CallStatic(AndroidBridgeUtil::QVSDKHelper(), "StartPlug", {Text(plug), Text(json)});
}

std::string PlatformHelper::GetDeviceInfo(std::string_view param) {
  if (Android()) return Bridge().CallStaticString(AndroidBridgeUtil::QVSDKHelper(), "GetDeviceInfo", {Text(param)});
  if (IOS()) return iosDeviceInfo ? iosDeviceInfo(param) : std::string();
  return "0";
}

std::string PlatformHelper::GetSystemVer() {
  std::vector<std::string> words = Words(R().application().OperatingSystem());
  if (Android()) return words.size() >= 3 ? words[2] : "0";
  if (IOS()) return words.size() >= 2 ? words[1] : "0";
  return "0";
}

void PlatformHelper::GotoRate() {
  if (Android()) Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "GotoRate", {});
}

}  // namespace App
