#pragma once
// The current distribution channel and the versions the launch, the hot update and the scripts
// share. Init(packageName) makes the channel object of the package name (an unknown name selects
// TaptapChannel, rewrites packageName to "TapTap" and is logged as an error); InitSDK(cb) asks the
// channel to start its SDK, and cb runs once when it reports completion (in this build, at once,
// inside the call).
//
// Without a channel object (before Init, or after the scripts dropped it) IsInternalVersion
// answers true and GetAwaysUpdateUrl the empty text; IsAwaysUpdate answers false with an error in
// the log, since an always-update from an empty address cannot work.
//
// The SDK members (Login ... ShowAd) call the Android SDK-helper class directly, on Android only;
// elsewhere they do nothing and GetPropertiesValue answers "0". Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/base/Singleton.h"
#include "engine/Routine.h"
#include "platform/channel/BaseChannel.h"
#include "platform/channel/ChannelType.h"

namespace GameChannel {

class ChannelManager : public Game::Singleton<ChannelManager> {
 public:
  // Null before Init.
  static inline std::optional<std::string> packageName;

  std::unique_ptr<BaseChannel> channel;
  std::function<void()> initDelFun;
  std::int64_t channelId = -1;
  std::optional<std::string> noticeVersion;
  std::string resVersion = "0", serverResVersion = "0", appVersion = "1", battleVersion = "1";
  std::optional<std::string> svnVersion;
  std::function<void()> downLoadGameSucceed, downLoadGameFail;
  std::function<void(float)> downLoadGameProgress;

  // Also installs the channel into the app services' hooks (package name, channel id).
  void Init(std::string_view name);
  // The package name and channel id of the app services' hooks read and write this channel state.
  static void InstallAppHooks();
  std::unique_ptr<BaseChannel> CreateChannel(std::string_view name);
  static std::string GetChannelTypeName();
  void InitSDK(std::function<void()> delFun);
  void InitSDKComplete(std::string_view msg);
  bool IsInternalVersion();
  bool IsAwaysUpdate();
  std::string GetAwaysUpdateUrl();
  void LoginWithType(int nType);
  bool IsSupportLogin(int nType);
  // Opens the address in the platform's browser (http and https only) on its first step.
  Engine::Routine StartDownLoadGame(std::string url, std::function<void()> succeed, std::function<void()> fail,
                                    std::function<void(float)> progress, std::string saveName);
  void Dispose() {}

  void Login();
  void Logout();
  void ShowUserCenter();
  // The texts of "roleLevel", "roleName" and "zoneId" of the JSON object (a number gives its
  // decimal text); Json::Error for another text, and nothing is sent.
  void Helper(std::string_view parametersStr);
  void Quit();
  void LoginReport(std::string_view strJson);
  void CreateReport(std::string_view strJson);
  void LevelUpReport(std::string_view strJson);
  void EventReport(std::string_view strPlugName, std::string_view strKey, std::string_view strValue);
  void ShowPrivacy();
  void ShowProtocol();
  void StartPlug(std::string_view strPlugName, std::string_view strParamJson);
  void ShowPermissionTip(std::string_view strPermissions);
  std::string GetPropertiesValue(std::string_view strParam);
  void ShowAd(std::string_view strType, std::string_view strParam);

  // Forgets the instance and the package name (tests).
  static void ResetForTests();
};

}  // namespace GameChannel
