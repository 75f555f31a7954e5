#pragma once
// The resource server of an internal channel (the operators' test builds, which ask the login
// server no version): the app's "AssetBundleServerUrl.txt" in the streaming "AssetBundles" folder
// names it, and that server's "res_version.bytes" names the version the update targets (the
// update then always runs). The address is taken as the file holds it.
//
// Each read is checked: a file that cannot be read or is empty, a failed or timed-out request
// (10 s), or a version text that is not an integer is logged and read again after the updater's
// one-button dialog ("连接失败" / "网络连接失败，请重试！" / "重试"), without a limit, like the version
// query it stands in for. Sets the updater's serverAddress and serverResVersion and the setting
// SERVER_RESOURCE_ADDR. Main thread only.
#include "engine/Routine.h"

namespace Launch {

class AssetbundleUpdater;

// The updater must outlive the routine.
Engine::Routine InternalGetUrlList(AssetbundleUpdater& updater);

}  // namespace Launch
