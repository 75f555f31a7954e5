#pragma once
// Installs the platform layer's answers into the app services' hooks: the publisher's device
// information on iOS (MorvaneCN). The channel installs its own when ChannelManager::Init runs.
namespace GameChannel {

void InstallAppHooks();

}  // namespace GameChannel
