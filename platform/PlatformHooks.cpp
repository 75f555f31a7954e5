/*
 * Hands the app layer functions rather than values, so each answer is looked up when it is asked
 * for.
 */
#include "platform/PlatformHooks.h"

#include "app/AppHooks.h"
#include "app/native/PlatformHelper.h"
#include "platform/channel/ChannelManager.h"
#include "platform/sdk/MorvaneCN.h"
#include "platform/sdk/SDKDefine.h"

namespace GameChannel {

void InstallAppHooks() {
  App::PlatformHelper::iosDeviceInfo = MorvaneCN::GetDeviceInfo;
  ChannelManager::InstallAppHooks();
  App::Hooks().buildChannelSDKName = [] {
    // Null gives "Default" for this call only; the next call looks again.
    const SDKDefine* define = SDKDefine::Instance();
    return define ? define->buildChannelSDKName : std::string("Default");
  };
}

}  // namespace GameChannel
