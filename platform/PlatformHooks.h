#pragma once
// Installs the platform layer's answers into the app services' hooks: the publisher's device
// information on iOS (MorvaneCN), the channel's package name and id (ChannelManager's state, also
// installed by ChannelManager::Init), and the build's SDK name (SDKDefine, "Default" without one).
namespace GameChannel {

void InstallAppHooks();

}  // namespace GameChannel
