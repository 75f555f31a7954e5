/*
 * Finds the resource server and the version to update to, in two loops that must run in this
 * order, because the second builds its request from the address the first one stored. A failed
 * read is logged, the player is asked through the updater's notice hook, and the loop starts over
 * with a new request.
 */
#include "launch/InternalUrlList.h"

#include <memory>
#include <string>

#include "app/settings/Setting.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/VersionDecision.h"

namespace Launch {
namespace {

using Game::AssetsLog;
using Game::ErrorType;

constexpr const char* kServerUrlFile = "AssetBundleServerUrl.txt";

// The text of a finished request; none when it failed.
std::optional<std::string> TextOf(const Engine::WebRequest& request) {
  if (request.IsNetworkError() || request.IsHttpError()) return std::nullopt;
  return std::string(request.Text());
}

// The dialog before the next attempt; the updater's notice hook shows it and waits for the press.
Engine::Routine AskAgain(AssetbundleUpdater& updater) {
  // Static, so the notice stays valid for the hook's routine while that is suspended.
  static const Notice retry{"连接失败", "网络连接失败，请重试！", "重试"};
  Engine::Log::Warning("notice: " + retry.title + ": " + retry.content);
  if (updater.notice) {
    Engine::Routine ask = updater.notice(retry);  // made outside the co_await (see AssetbundleUpdater.h)
    co_await std::move(ask);
  } else {
    // Without a hook the wait of one frame keeps the retry loop from spinning inside a single
    // frame.
    co_await Engine::NextFrame{};
  }
}

}  // namespace

Engine::Routine InternalGetUrlList(AssetbundleUpdater& updater) {
  for (;;) {
    std::unique_ptr<Engine::WebRequest> file =
        Game::AssetBundleManager::Instance().RequestAssetFileAsync(kServerUrlFile, true);
    file->Send();
    co_await *file;
    const std::optional<std::string> address = TextOf(*file);
    if (address && !address->empty()) {
      updater.serverAddress = *address;
      App::Setting::SERVER_RESOURCE_ADDR = *address;
      break;
    }
    AssetsLog::Error(std::string("InternalGetUrlList: no resource server in ") + kServerUrlFile + " : " + file->Error(),
                     ErrorType::Assets);
    // Released only after its error text was logged, and before a wait that lasts until the player
    // presses the button.
    file.reset();
    co_await AskAgain(updater);
  }
  for (;;) {
    // The two parts are joined without a separator, so the address must end in its own slash.
    auto version = Engine::WebRequest::Get(updater.serverAddress + "res_version.bytes");
    version->SetTimeout(10);
    version->Send();
    co_await *version;
    const std::optional<std::string> text = TextOf(*version);
    if (const std::optional<int> number = text ? ParseVersion(*text) : std::nullopt) {
      updater.serverResVersion = std::to_string(*number);  // without the file's line end
      co_return;
    }
    AssetsLog::Error("InternalGetUrlList: no version from " + version->Url() + " : " +
                         (text ? "not a version: " + *text : version->Error()),
                     ErrorType::Network);
    version.reset();
    co_await AskAgain(updater);
  }
}

}  // namespace Launch
