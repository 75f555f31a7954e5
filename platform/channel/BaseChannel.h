#pragma once
// A distribution channel: how a store build logs in, reports and initialises its SDK. The base
// gives the defaults; the channel classes (Channels.h) override what their build does.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GameChannel {

class BaseChannel {
 public:
  virtual ~BaseChannel() = default;

  virtual void Init() = 0;
  virtual void Login() = 0;
  virtual void Logout() {}
  virtual void ShowUserCenter(int /*serverId*/, std::string_view /*roleId*/) {}
  virtual void SubmitUserConfig(const std::vector<std::any>& /*paramList*/) {}
  virtual void DownloadGame(const std::vector<std::any>& /*paramList*/) {}
  virtual bool IsInternalChannel() { return false; }
  virtual void LoginWithType(int /*nType*/) { Login(); }
  virtual bool IsAwaysUpdate() { return false; }
  virtual bool IsSupportLogin(int /*nType*/) { return false; }
  virtual std::string GetPropertiesValue(std::string_view /*strParam*/) { return "0"; }
  virtual void ShowAd(std::string_view /*strType*/, std::string_view /*strParam*/, std::function<void(std::string)> /*cb*/) {}
  // The always-update folder of the test build (a setting), without a trailing "/".
  virtual std::string GetAwaysUpdateUrl();
  virtual void DataTrackInit() {}
  virtual bool IsGooglePlay() { return false; }
};

}  // namespace GameChannel
