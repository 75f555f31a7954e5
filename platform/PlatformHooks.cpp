#include "platform/PlatformHooks.h"

#include "app/native/PlatformHelper.h"
#include "platform/sdk/MorvaneCN.h"

namespace GameChannel {

void InstallAppHooks() { App::PlatformHelper::iosDeviceInfo = MorvaneCN::GetDeviceInfo; }

}  // namespace GameChannel
