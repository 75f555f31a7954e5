#pragma once
// The channel classes of this build. Every one completes its SDK start at once, inside Init
// (ChannelManager::InitSDKComplete); logout, user centre, user config and game download do nothing.
//   TaptapChannel (TapTap and any unknown name), QuorvelTestChannel (always updates),
//   TestChannel (internal), AppStoreChannel (AppStore, AppStoreCN), SteamChannel,
//   AppStoreOverSeaChannel: no login of their own.
//   GoogleChannel (Google, GoogleCN): platform login, properties and ads through the SDK helper.
//   GoogleOverSeaChannel: platform login; typed logins and their support through its TessalyHelper.
#include <memory>

#include "platform/channel/BaseChannel.h"
#include "platform/sdk/TessalyHelper.h"

namespace GameChannel {

class TaptapChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
};

class QuorvelTestChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
  bool IsAwaysUpdate() override { return true; }
};

class TestChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
  bool IsInternalChannel() override { return true; }
};

class AppStoreChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
  static void ShowPrivacy() {}
  static void ShowProtocol() {}
};

class GoogleChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override;
  void LoginWithType(int nType) override;
  std::string GetPropertiesValue(std::string_view strParam) override;
  // Hands the ad request to the Android side, then calls cb("1") without waiting for the ad.
  void ShowAd(std::string_view strType, std::string_view strParam, std::function<void(std::string)> cb) override;
  bool IsGooglePlay() override { return true; }
};

class SteamChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
};

class GoogleOverSeaChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override;
  void LoginWithType(int nType) override;
  bool IsSupportLogin(int nType) override;
  bool IsGooglePlay() override { return true; }

  std::unique_ptr<TessalyHelper> mTessalyHelper;
};

class AppStoreOverSeaChannel : public BaseChannel {
 public:
  void Init() override;
  void Login() override {}
};

}  // namespace GameChannel
