/*
 * Implements the channels' SDK start and the logins of the Google builds. Each Init reports
 * completion to ChannelManager at once, which runs the callback stored by InitSDK. Login requests
 * go to PlatformHelper or the TessalyHelper, and properties and ads go back through ChannelManager
 * to its SDK helper calls.
 */
#include "platform/channel/Channels.h"

#include "app/native/PlatformHelper.h"
#include "app/settings/ServiceConfig.h"
#include "platform/channel/ChannelManager.h"

namespace GameChannel {

// Shared by all channels here, as none overrides it; the setting is read anew at each call.
std::string BaseChannel::GetAwaysUpdateUrl() { return App::ServiceConfig::Instance().awaysUpdateUrl; }

void TaptapChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void QuorvelTestChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void TestChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void AppStoreChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void SteamChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void AppStoreOverSeaChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }

void GoogleChannel::Init() { ChannelManager::instance().InitSDKComplete(""); }
void GoogleChannel::Login() { App::PlatformHelper::Login(0); }
void GoogleChannel::LoginWithType(int nType) { App::PlatformHelper::Login(nType); }
std::string GoogleChannel::GetPropertiesValue(std::string_view strParam) {
  return ChannelManager::instance().GetPropertiesValue(strParam);
}
void GoogleChannel::ShowAd(std::string_view strType, std::string_view strParam, std::function<void(std::string)> cb) {
  ChannelManager::instance().ShowAd(strType, strParam);
  // Reports "1" whatever became of the request, so cb is no proof that an ad was shown.
  if (cb) cb("1");
}

void GoogleOverSeaChannel::Init() {
  ChannelManager::instance().InitSDKComplete("");
  mTessalyHelper = std::make_unique<TessalyHelper>();
  mTessalyHelper->Init();
}
void GoogleOverSeaChannel::Login() { App::PlatformHelper::Login(0); }
void GoogleOverSeaChannel::LoginWithType(int nType) {
  // The helper exists only once Init has made it; before that a typed login is dropped and
  // IsSupportLogin answers false.
  if (mTessalyHelper) mTessalyHelper->Login(nType);
}
bool GoogleOverSeaChannel::IsSupportLogin(int nType) { return mTessalyHelper && mTessalyHelper->IsSupportLogin(nType); }

}  // namespace GameChannel
