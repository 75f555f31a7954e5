/*
 * Brings the installed packs up to the server's version before the game starts. The check settles
 * the local version, asks the server, compares manifests and fills needDownloadList; each pack is
 * then downloaded to a temporary, checked and flushed on worker threads, and renamed into place
 * from the main thread. A name moves from needDownloadList through checks_ to alreadyDownLoaded,
 * and goes back to the first list when a check, rename or folder flush fails. The order on disk
 * matters: packs, then manifest, then version, and only then is the resume list dropped, so an
 * interrupted update can go on.
 */
#include "launch/AssetbundleUpdater.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "app/QVNativeCallLua.h"
#include "app/hash/HashHelper.h"
#include "app/native/PlatformHelper.h"
#include "app/settings/Setting.h"
#include "app/utils/QVUtils.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"
#include "assets/GameUtility.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "engine/packs/AssetBundle.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"
#include "launch/InternalUrlList.h"
#include "launch/VersionDecision.h"
#include "platform/channel/ChannelManager.h"

namespace Launch {
namespace {

using Game::AssetsLog;
using Game::ErrorType;
namespace fs = std::filesystem;

bool Failed(const Engine::WebRequest& r) { return r.IsNetworkError() || r.IsHttpError(); }

std::string Describe(std::string_view what, std::string_view name, const Engine::WebRequest& r) {
  return std::string(what) + std::string(name) + "\n from url : " + r.Url() + "\n err : " + r.Error();
}

constexpr const char* kCheckFailed = "检测更新失败，请确认网络已经连接！";

}  // namespace

namespace {

// fsync of a file or a folder: "" when it held, else why not.
std::string Flush(const fs::path& path) {
  // Read-only access is enough for fsync and is the only way to open a folder.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // errno is taken before close, which could overwrite it.
  const int error = fd < 0 ? errno : ::fsync(fd) == 0 ? 0 : errno;
  if (fd >= 0) ::close(fd);
  return error == 0 ? std::string() : "cannot flush " + path.string() + " : " + std::strerror(error);
}

}  // namespace

// Jobs run in turn on a few threads; the main thread only queues them and reads their results.
struct AssetbundleUpdater::Workers {
  static constexpr int kThreads = 3;  // a flush mostly waits on the disk: several share its commits
  std::mutex mutex;
  std::condition_variable wake;
  // Each entry pairs the work with its Job. The Job is shared, so it outlives the queue entry and
  // the caller can still read the result after the work is gone.
  std::deque<std::pair<std::shared_ptr<Job>, std::function<std::string()>>> queue;
  bool stop = false;
  std::vector<std::thread> threads;  // last: started once the rest is made

  Workers() {
    for (int i = 0; i < kThreads; ++i) threads.emplace_back([this] { Run(); });
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() {  // waits for the jobs running, drops those queued
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
  }
  std::shared_ptr<Job> Add(std::function<std::string()> work) {
    auto job = std::make_shared<Job>();
    {
      std::lock_guard lock(mutex);
      queue.emplace_back(job, std::move(work));
    }
    wake.notify_one();
    return job;
  }
  // The job's error ("" when it held) once it is done.
  std::optional<std::string> Result(const Job& job) {
    // Takes the same lock under which Run writes error and done, so a finished job is seen with
    // its complete error text. No value means queued or still running, which differs from "", a
    // success.
    std::lock_guard lock(mutex);
    if (!job.done) return std::nullopt;
    return job.error;
  }
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || !queue.empty(); });
      if (stop) return;
      // The entry is moved out before the pop, so the work stays alive while it runs outside the
      // queue.
      auto [job, work] = std::move(queue.front());
      queue.pop_front();
      // The lock is released for the work itself; held, it would let one job run at a time and
      // make Add and Result on the main thread wait for the disk.
      lock.unlock();
      std::string error;
      // An exception that left a thread's function would end the process, so a standard one
      // becomes the job's error text and is handled like any failed check.
      try {
        error = work();
      } catch (const std::exception& e) {
        error = e.what();
      }
      lock.lock();
      job->error = std::move(error);
      job->done = true;
    }
  }
};

AssetbundleUpdater::AssetbundleUpdater() = default;
// Defined below Workers, so that the type is complete where workers_ is destroyed.
AssetbundleUpdater::~AssetbundleUpdater() = default;

AssetbundleUpdater::Workers& AssetbundleUpdater::workers() {
  // The threads start with the first job, so a launch that queues nothing starts none. The test
  // takes no lock: call this from one thread, as the routines here do.
  if (!workers_) workers_ = std::make_unique<Workers>();
  return *workers_;
}

std::shared_ptr<AssetbundleUpdater::Job> AssetbundleUpdater::FlushLater(const fs::path& path) {
  // The path is captured by value because the job runs later, when the caller's argument may be
  // gone.
  return workers().Add([path] { return Flush(path); });
}

std::shared_ptr<AssetbundleUpdater::Job> AssetbundleUpdater::CheckLater(const std::string& name, const fs::path& file,
                                                                        const std::string& md5) {
  // The MD5 comes first, so a file with the wrong content costs no flush. A result of "" therefore
  // means both that the content matched and that the flush held.
  return workers().Add([name, file, md5] {
    if (App::HashHelper::ComputeMD5(file) != md5) return "assetbundle md5 differs : " + name;
    return Flush(file);
  });
}

bool AssetbundleUpdater::IsServerPackName(std::string_view name) {
  // Names from the server's lists become paths under the pack folder and parts of addresses, so
  // this must pass before a name is used for either. A backslash is refused separately from the
  // checks of IsSafeRelativeName.
  return !name.empty() && name.find('\\') == std::string_view::npos &&
         Game::AssetBundleUtility::IsSafeRelativeName(name);
}

std::string AssetbundleUpdater::KBSizeToString(std::uint64_t kb) {
  // Takes KB, not bytes: 1023 gives "1023K", 1024 gives "1.0M" and 1536 gives "1.5M".
  if (kb < 1024) return std::to_string(kb) + "K";
  char text[32];
  std::snprintf(text, sizeof text, "%.1fM", double(float(kb) / 1024.0f));
  return text;
}

bool AssetbundleUpdater::ShowUpdatePrompt(std::uint64_t kb, bool localAreaNetwork) {
  // Both sizes are in KB, and a download of exactly the limit already prompts.
  return !localAreaNetwork && kb >= UPDATE_SIZE_LIMIT;
}

std::map<std::string, std::uint64_t> AssetbundleUpdater::ParseSizeList(std::string_view body) {
  std::string text(body);
  // Reads lines of the form name,size with further fields ignored: "a,12,x" gives a = 12. Carriage
  // returns go first, so that they do not end up in the last field, and outer white space is
  // trimmed, so that a closing line break does not count as an empty line. A name listed twice
  // keeps its last size.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  const auto first = text.find_first_not_of(" \t\n");
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
  std::map<std::string, std::uint64_t> sizes;
  std::size_t at = 0;
  // With <=, an empty body still makes one pass, which logs an empty line and returns an empty
  // map.
  while (at <= text.size()) {
    const auto end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) {
      AssetsLog::Error("line empty!", ErrorType::Other);
      continue;
    }
    const auto comma = line.find(',');
    if (comma == std::string::npos) {
      AssetsLog::Error("line split err : " + line, ErrorType::Other);
      continue;
    }
    const std::string_view part = std::string_view(line).substr(comma + 1);
    const auto part2 = part.substr(0, part.find(','));
    std::int32_t kb = 0;
    const auto [ptr, error] = std::from_chars(part2.data(), part2.data() + part2.size(), kb);
    // The whole field must be a number from 0 up that fits 32 bits. "12K" stops at the K, so it is
    // logged and the name is kept with size 0.
    if (error != std::errc() || ptr != part2.data() + part2.size() || kb < 0) {
      AssetsLog::Error("size TryParse err : " + line, ErrorType::Other);
      kb = 0;
    }
    sizes[line.substr(0, comma)] = std::uint64_t(kb);
  }
  return sizes;
}

std::unique_ptr<Engine::WebRequest> AssetbundleUpdater::Get(std::string_view name) const {
  return Engine::WebRequest::Get(serverAddress + std::string(name));
}

// Waits for a request that was already sent. The limit applies to silence, not to the whole
// transfer: each change of the byte count restarts the clock, so a slow download that keeps moving
// is never given up. Callers must test stalled as well as Failed, since a request given up here
// has not finished and need not report an error.
Engine::Routine AssetbundleUpdater::Receive(Engine::WebRequest& request, bool& stalled) {
  stalled = false;
  auto& time = runtime().time();
  std::uint64_t seen = request.DownloadedBytes();
  double since = time.RealTimeSinceStart();
  while (!request.IsDone()) {
    co_await Engine::NextFrame{};
    const std::uint64_t now = request.DownloadedBytes();
    if (now != seen) {
      seen = now;
      since = time.RealTimeSinceStart();
    } else if (!request.IsDone() && time.RealTimeSinceStart() - since >= stallSeconds) {
      AssetsLog::Error("no data for " + std::to_string(int(stallSeconds)) + " s, given up : " + request.Url(),
                       ErrorType::Network);
      stalled = true;
      co_return;
    }
  }
}

// The text is kept in lastStatus even when no listener is set.
void AssetbundleUpdater::Status(std::string text) {
  lastStatus = std::move(text);
  if (status) status(lastStatus);
}

Engine::Routine AssetbundleUpdater::Ask(const Notice& n) {
  Engine::Log::Warning("notice: " + n.title + ": " + n.content);
  // The retry loops depend on this wait. With no handler set one frame still passes, so a loop
  // that keeps failing hands control back to the engine instead of holding the main thread.
  if (notice) {
    co_await notice(n);
  } else {
    co_await Engine::NextFrame{};
  }
}

void AssetbundleUpdater::StartCheckUpdate() {
  // A second run would work on the same lists and temporaries as the first, so it is refused with
  // a log line.
  if (checkStarted_) {
    Engine::Log::Warning("StartCheckUpdate: the update check runs already");
    return;
  }
  checkStarted_ = true;
  loginUrl = App::Setting::LOGIN_URL.value_or("");
  appVersion = App::Setting::APPLICATION_VER();
  channelId = std::to_string(App::QVUtils::getChannelID(Game::AssetBundleManager::ManifestBundleName));
  deviceId = App::PlatformHelper::getDeviceID();
  StartRoutine(CheckUpdateOrDownloadGame());
}

Engine::Routine AssetbundleUpdater::CheckUpdateOrDownloadGame() {
  co_await Engine::NextFrame{};
  // The local version: the larger of the shipped and the downloaded one, written back.
  const auto persistentFile = Game::AssetBundleUtility::GetPersistentDataPath("res_version.bytes");
  // A file that cannot be read counts as "", and SettleLocalVersion picks from the two texts.
  // Texts it could not read as versions come back in corrupt and are only logged; the update goes
  // on.
  const auto local = SettleLocalVersion(
      Game::GameUtility::SafeReadAllText(Game::AssetBundleUtility::GetAssetBundleFile("res_version.bytes")).value_or(""),
      Game::GameUtility::SafeReadAllText(persistentFile).value_or(""));
  for (const auto& bad : local.corrupt) AssetsLog::Error("res_version is not a version : " + bad, ErrorType::Assets);
  clientResVersion = local.version;
  Game::GameUtility::SafeWriteAllText(persistentFile, clientResVersion);
  co_await InitSDK();
  // A starting value, which GetUrlList replaces with the server's version once it has an answer.
  serverResVersion = clientResVersion;
  // The internal route runs the resource check whatever needUpdateGame says, and sets
  // isGetPassPortScuess itself because StartGame returns without it.
  if (GameChannel::ChannelManager::instance().IsInternalVersion()) {
    co_await InternalGetUrlList(*this);
    co_await CheckGameUpdate(true);
    isGetPassPortScuess = true;
    StartGame();
    co_return;
  }
  co_await GetUrlList();
  // Ends here with the limit's dialog showing; the game is not started.
  if (isIpLimit) co_return;
  // A required new app outranks a resource update: no packs are fetched and StartGame is not
  // reached.
  if (needDownloadGame) {
    const Notice n{"游戏下载", "需要下载新的游戏版本！", "确认"};
    co_await Ask(n);
    DownloadGame();
    co_return;
  }
  if (needUpdateGame) co_await CheckGameUpdate(false);
  StartGame();
}

Engine::Routine AssetbundleUpdater::AskVersion(int ver, int resVersion, bool log, std::string& answer) {
  const std::string url = loginUrl + "/gameUpdate?channelId=" + channelId + "&ver=" + std::to_string(ver) +
                          "&resVersion=" + std::to_string(resVersion) + "&deviceId=" + deviceId;
  if (log) Engine::Log::Info("GetPassport====:" + url);
  auto request = Engine::WebRequest::Get(url);
  request->SetTimeout(10);
  request->Send();
  co_await *request;
  // A failed request is turned into the answer "0", so callers pass one text to DecideVersion in
  // either case and test only its answered flag.
  answer = Failed(*request) ? "0" : std::string(request->Text());
}

Engine::Routine AssetbundleUpdater::GetUrlList() {
  // Asks until an answer is understood, with a notice between tries. A local version that cannot
  // be parsed is sent as 1. The fields change only after a valid answer, so a failed try leaves
  // them as they were.
  for (;;) {
    std::string answer;
    co_await AskVersion(appVersion, ParseVersion(clientResVersion).value_or(1), true, answer);
    const auto d = DecideVersion(answer, {clientResVersion, appVersion, Game::AssetBundleManager::ManifestBundleName});
    if (d.answered) {
      Engine::Log::Info("Recv Passport:" + answer);
      for (const auto& key : d.corrupt) AssetsLog::Error("version answer: not a version : " + key, ErrorType::Other);
      isGetPassPortScuess = true;
      serverResVersion = d.serverResVersion;
      needDownloadGame = d.needDownloadGame;
      needUpdateGame = d.needUpdateGame;
      isIpLimit = d.isIpLimit;
      App::Setting::ISGM = d.isGM;
      // An address missing from the answer leaves the present one in force.
      if (d.resourceAddr) serverAddress = *d.resourceAddr;
      if (d.appAddr) appAddr = *d.appAddr;
      if (isIpLimit) ShowIpLimit(d.errMsg.value_or(""), true, 4);
      co_return;
    }
    const Notice n{"连接失败", "网络连接失败，请重试！", "重试"};
    co_await Ask(n);
  }
}

Engine::Routine AssetbundleUpdater::GetEditorUrlList() {
  for (;;) {
    std::string answer;
    // Sends the fixed 999 for both versions and takes less from the answer than GetUrlList: the
    // server's version and the addresses in it are not used.
    co_await AskVersion(999, 999, false, answer);
    const auto d = DecideVersion(answer, {clientResVersion, appVersion, Game::AssetBundleManager::ManifestBundleName});
    if (!d.answered) {
      const Notice n{"连接失败", "网络连接失败，请重试！", "重试"};
      co_await Ask(n);
      continue;
    }
    App::Setting::ISGM = d.isGM;
    // The GM flag is tested first, so an answer with both flags set goes on to the update and
    // shows no limit.
    if (d.isGM) {
      needUpdateGame = true;
    } else if (d.isIpLimit) {
      isIpLimit = true;
      ShowIpLimit(d.errMsg.value_or(""), false, 5);
      co_return;
    }
    isGetPassPortScuess = true;
    auto& channels = GameChannel::ChannelManager::instance();
    if (channels.IsAwaysUpdate()) {
      // Get joins the address and the name with nothing between them, so the slash must be added
      // here.
      serverAddress = channels.GetAwaysUpdateUrl() + "/";
      needUpdateGame = true;
    }
    co_return;
  }
}

void AssetbundleUpdater::DownloadGame() {
  Status("请前往浏览器或者应用商店查看更新信息,并更新到最新版");
  auto& lua = App::QVNativeCallLua::instance();
  const auto luaLog = [&lua](const std::string& text) {
    if (!lua.Log) return;
    try {
      lua.Log(text);
    } catch (const std::exception& e) {  // a script's error does not stop the app download
      Engine::Log::Warning(std::string("Log: ") + e.what());
    }
  };
  const std::string media = App::PlatformHelper::GetPropertiesValue("media");
  Engine::Log::Info("Morvane渠道M值：" + media);
  luaLog("Morvane渠道M值：" + media);
  // Only http and https addresses reach openUrl. The address can come from the server's answer,
  // and another scheme could make the platform open something other than a web page.
  const auto open = [this](const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) {
      if (openUrl) openUrl(url);
    } else {
      AssetsLog::Error("app download address refused : " + url, ErrorType::Other);
    }
  };
  // The media value picks one of three routes: a plugin call with a small JSON message, the store
  // page, or the address in appAddr.
  if (media == "M289934") {
    luaLog("MorvaneSDK跳转TapTap更新");
    Json::Document json(rapidjson::kObjectType);
    auto& a = json.GetAllocator();
    // Passing the allocator copies the id into the document, which then does not depend on
    // tapStoreId's storage.
    json.AddMember("tapId", Json::Value(tapStoreId.c_str(), rapidjson::SizeType(tapStoreId.size()), a), a);
    json.AddMember("type", "tapWake", a);
    App::PlatformHelper::StartPlug("WakeTool", Json::Write(json));
  } else if (media == "M289935") {
    luaLog("好游快爆跳转更新");
    open(storePageUrl);
  } else {
    open(appAddr);
  }
}

// Fills the list by comparing the shipped copies with jsonFileMD5, which must be loaded before. A
// pack is listed when its shipped copy cannot be read, is empty or has another MD5.
Engine::Routine AssetbundleUpdater::GetNeedDownLoadList() {
  needDownloadList.clear();
  for (const auto& [name, md5] : jsonFileMD5) {
    if (!IsServerPackName(name)) {
      AssetsLog::Error("refused pack name : " + name, ErrorType::Assets);
      continue;
    }
    // The shipped copy's address is a bare path (as the engine's streaming folder gives it).
    std::string url = Game::AssetBundleUtility::GetAssetBundleFileUrl(name);
    if (url.find("://") == std::string::npos) url = "file://" + url;
    auto request = Engine::WebRequest::Get(url);
    request->Send();
    co_await *request;
    const auto body = request->Text();
    const bool same = !Failed(*request) && !body.empty() &&
                      App::HashHelper::GetFileMD5({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}) == md5;
    if (!same) needDownloadList.push_back(name);
  }
}

Engine::Routine AssetbundleUpdater::InitSDK() {
  auto& channels = GameChannel::ChannelManager::instance();
  if (!channels.channel) {
    Engine::Log::Warning("InitSDK: no channel, no SDK to start");
    co_return;
  }
  auto done = std::make_shared<bool>(false);  // the channel may call back after this routine ended
  // The flag is tested before the first wait, so a channel that calls back at once costs no frame.
  channels.InitSDK([done] { *done = true; });
  auto& time = runtime().time();
  const double since = time.RealTimeSinceStart();
  while (!*done) {
    // A channel that never calls back delays the launch by about initSdkSeconds at most; the
    // update then goes on without it.
    if (time.RealTimeSinceStart() - since >= initSdkSeconds) {
      Engine::Log::Warning("InitSDK: the channel did not report its SDK started; going on without it");
      co_return;
    }
    co_await Engine::NextFrame{};
  }
}

void AssetbundleUpdater::ShowIpLimit(const std::string& key, bool withQuit, int copyAfter) {
  Engine::Log::Warning("notice: 网络连接失败: " + key);
  Choice c{"网络连接失败", key, {}};
  if (withQuit) c.buttons.emplace_back("退出", [] { Engine::Runtime::Current().Quit(); });
  // The dialog can outlive this component, so the button holds a handle and looks the component up
  // at each press; a raw this could dangle.
  Engine::Handle<AssetbundleUpdater> self(*this);
  c.buttons.emplace_back("确定", [self, copyAfter] {
    AssetbundleUpdater* u = self.Get();
    // With copyAfter 4 and a count from 0, presses 1 to 4 do nothing and each press from the fifth
    // on copies the device id.
    if (!u || ++u->mClickTimes <= copyAfter) return;
    auto& app = Engine::Runtime::Current().application();
    app.SetClipboard(app.DeviceId());
  });
  if (choice) choice(c);
}

void AssetbundleUpdater::StartGame() {
  // Every route ends here, so this is the one gate: without an accepted answer, or under an IP
  // limit, neither started nor the callback is reached.
  if (!isGetPassPortScuess || isIpLimit) return;
  Status("正在准备资源...");
  started = true;
  if (startGame) startGame();
}

Engine::Routine AssetbundleUpdater::CheckGameUpdate(bool /*isInternal*/) {
  co_await Engine::WaitSeconds{0.02};
  co_await CheckIfNeededUpdate();
  std::erase_if(needDownloadList, [](const std::string& name) { return name.empty(); });
  if (!needDownloadList.empty()) {
    co_await GetDownloadAssetBundlesSize();
    if (ShowUpdatePrompt(downloadSize, isLocalAreaNetwork())) {
      {
      const Notice n{"更新提示", "本次更新需要消耗" + KBSizeToString(downloadSize) + "流量！", "确定"};
      co_await Ask(n);
    }
    }
    Status("正在更新资源...");
    if (progress) progress(0);
    // Counted before StartUpdate, which empties the list as it goes.
    totalDownloadCount = int(needDownloadList.size());
    finishedDownloadCount = 0;
    co_await StartUpdate();
    if (progress) progress(1);
  }
  // Runs even when nothing had to be downloaded, since the manifest and the version must still be
  // written.
  co_await UpdateFinish();
}

Engine::Routine AssetbundleUpdater::CheckIfNeededUpdate() {
  auto* local = Game::AssetBundleManager::Instance().curManifest();
  hostManifest_ = std::make_unique<Game::Manifest>();
  // The key carries the server's version, so a list saved during an update to another version is
  // not picked up.
  const auto stored = runtime().store().GetString(std::string(kResumeKey) + serverResVersion, "0");
  if (stored != "0") {
    std::size_t at = 0;
    // The stored form is "a;b;", which gives a and b. Empty parts and names already listed are
    // skipped, so a repeated check does not double them.
    while (at < stored.size()) {
      const auto end = std::min(stored.find(';', at), stored.size());
      std::string name = stored.substr(at, end - at);
      at = end + 1;
      if (!name.empty() && std::find(alreadyDownLoaded.begin(), alreadyDownLoaded.end(), name) == alreadyDownLoaded.end())
        alreadyDownLoaded.push_back(std::move(name));
    }
  }
  // The order is fixed: the MD5 list is what VerifyResumed checks the resumed packs against and
  // what GetHostManifest checks the manifest against. The resumed names must be settled before the
  // loop below leaves them out.
  co_await GetFilesMD5List();
  co_await VerifyResumed();
  co_await GetHostManifest(Game::AssetBundleManager::ManifestBundleName);
  std::vector<std::string> changed;
  // With no local manifest there is nothing to compare with, so the host's whole list counts as
  // changed.
  if (local) {
    changed = local->CompareTo(*hostManifest_);
  } else {
    changed = hostManifest_->GetAllAssetBundleNames();
  }
  const auto has = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  // The always flag passes over the resumed list only; a repeated name, a refused name or one
  // without an MD5 is still left out.
  const auto add = [&](const std::string& name, bool always) {
    if (has(needDownloadList, name) || (!always && has(alreadyDownLoaded, name))) return;
    if (!IsServerPackName(name)) {
      AssetsLog::Error("refused pack name : " + name, ErrorType::Assets);
      return;
    }
    if (!jsonFileMD5.contains(name)) {  // it could never be checked: left out, not fetched forever
      AssetsLog::Error("no md5 info : " + name, ErrorType::Assets);
      return;
    }
    needDownloadList.push_back(name);
  };
  for (const auto& name : changed) add(name, false);
  for (auto name : kAlwaysFetched) add(std::string(name), true);
}

Engine::Routine AssetbundleUpdater::GetFilesMD5List() {
  for (;;) {
    auto request = Get("ABMD5FileName.bytes");
    request->Send();
    bool stalled = false;
    co_await Receive(*request, stalled);
    if (!stalled && !Failed(*request)) {
      try {
        const auto doc = Json::Parse(request->Text(), "ABMD5FileName.bytes");
        // An empty object is treated like malformed text: both fall through to the notice and
        // another try. The old map is cleared only once a usable list has arrived.
        if (doc.IsObject() && doc.MemberCount() > 0) {
          jsonFileMD5.clear();
          for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
            // Entries whose value is not a text are skipped, so their packs count as having no
            // MD5.
            if (it->value.IsString()) jsonFileMD5[it->name.GetString()] = it->value.GetString();
          }
          co_return;
        }
      } catch (const Json::Error&) {
      }
    }
    {
      const Notice n{"网络错误(GetFilesMD5List)", kCheckFailed, "重试"};
      co_await Ask(n);
    }
    AssetsLog::Error(Describe("Download host GetFilesMD5List :  ", "ABMD5FileName.bytes", *request), ErrorType::Assets);
  }
}

Engine::Routine AssetbundleUpdater::GetHostManifest(const std::string& name) {
  for (;;) {
    auto request = Get(name);
    request->Send();
    bool stalled = false;
    co_await Receive(*request, stalled);
    if (!stalled && !Failed(*request)) {
      std::string bytes(request->Text());
      const auto md5 = jsonFileMD5.find(name);
      // The bytes are checked before they are loaded as a pack. A missing MD5 entry, a mismatch, a
      // pack that does not load or one without a manifest all lead to the same retry.
      if (md5 != jsonFileMD5.end() && md5->second == App::HashHelper::StringToMD5(bytes)) {
        auto pack = Engine::Packs::AssetBundle::LoadFromMemory(bytes, name);
        if (pack) {
          hostManifest_->LoadFromAssetbundle(pack);
          pack->Unload(false);
          if (hostManifest_->manifest()) {
            hostManifest_->SaveBytes(bytes);
            // Kept in memory only. UpdateFinish writes them once the packs are in place, so the
            // manifest on disk does not name packs that have not arrived.
            hostManifestBytes_ = std::move(bytes);
            co_return;
          }
        }
      }
    }
    {
      const Notice n{"网络错误(GetHostManifest)", kCheckFailed, "重试"};
      co_await Ask(n);
    }
    AssetsLog::Error(Describe("Download host manifest :  ", name, *request), ErrorType::Assets);
  }
}

Engine::Routine AssetbundleUpdater::GetDownloadAssetBundlesSize() {
  for (;;) {
    auto request = Get("assetbundls_size.bytes");
    request->Send();
    bool stalled = false;
    co_await Receive(*request, stalled);
    if (!stalled && !Failed(*request)) {
      const auto sizes = ParseSizeList(request->Text());
      // Starts from 0 for each list received. The sum is in KB and serves the prompt and the
      // progress display only, so a missing size makes the total too small but stops no download.
      downloadSize = 0;
      for (const auto& name : needDownloadList) {
        const auto it = sizes.find(name);
        if (it == sizes.end()) {
          if (name.find(".assetbundle") != std::string::npos)
            AssetsLog::Error("no assetbundle size info : " + name, ErrorType::Assets);
        } else {
          downloadSize += it->second;
        }
      }
      co_return;
    }
    {
      const Notice n{"网络错误(GetDownloadAssetBundlesSize)", kCheckFailed, "重试"};
      co_await Ask(n);
    }
    AssetsLog::Error(Describe("Download host manifest :  ", "assetbundls_size.bytes", *request), ErrorType::Assets);
  }
}

Engine::Routine AssetbundleUpdater::VerifyResumed() {
  // Each listed pack's MD5 and its flush (it may not be on disk yet) on the workers, in the
  // list's order; the always-fetched ones are fetched again in any case.
  std::vector<std::pair<std::string, std::shared_ptr<Job>>> checks;
  for (const auto& name : alreadyDownLoaded) {
    std::shared_ptr<Job> job;
    // An always-fetched name gets no job and stays in the list unchecked, because
    // CheckIfNeededUpdate adds it to the downloads in any case.
    if (std::find(std::begin(kAlwaysFetched), std::end(kAlwaysFetched), name) == std::end(kAlwaysFetched)) {
      const auto md5 = jsonFileMD5.find(name);
      // A name that is refused or no longer has an MD5 drops out of the resumed list here.
      if (!IsServerPackName(name) || md5 == jsonFileMD5.end()) continue;
      job = CheckLater(name, Game::AssetBundleUtility::GetPersistentDataPath(name), md5->second);
    }
    checks.emplace_back(name, std::move(job));
  }
  std::vector<std::string> kept;
  // All the checks are queued by now, so waiting for them in order costs no more than waiting for
  // the last to finish.
  for (const auto& [name, job] : checks) {
    std::optional<std::string> error;
    while (job && !(error = workers().Result(*job))) co_await Engine::NextFrame{};
    if (!job || error->empty()) {
      kept.push_back(name);
    } else {
      Engine::Log::Warning("resume: " + name + " is not in place whole (" + *error + "), fetched again");
    }
  }
  alreadyDownLoaded = std::move(kept);
}

Engine::Routine AssetbundleUpdater::FlushPacks(bool& ok) {
  // The packs were flushed as they were checked (resumed ones as verified); now their folders
  // and those above them up to the pack folder (a folder made for a pack is named in its parent).
  const fs::path root = Game::AssetBundleUtility::GetPersistentDataPath("");
  // A pack a/b/x is entered under the folders a/b, a and the root. Folders shared by many packs
  // are flushed once, and a failure still tells which packs it touches.
  std::map<fs::path, std::vector<std::string>> folders;  // folder -> the packs it holds
  for (const auto& name : alreadyDownLoaded) {
    for (fs::path folder = Game::AssetBundleUtility::GetPersistentDataPath(name).parent_path();;
         folder = folder.parent_path()) {
      folders[folder].push_back(name);
      // The length test also ends the climb when the root is spelled with a closing slash and so
      // never equals a parent path.
      if (folder == root || folder.native().size() <= root.native().size()) break;
    }
  }
  std::vector<std::pair<std::vector<std::string>, std::shared_ptr<Job>>> flushes;  // packs, job
  for (const auto& [folder, packs] : folders) flushes.emplace_back(packs, FlushLater(folder));
  std::vector<std::string> lost;
  for (const auto& [packs, job] : flushes) {
    std::optional<std::string> error;
    while (!(error = workers().Result(*job))) co_await Engine::NextFrame{};
    if (!error->empty()) {
      AssetsLog::Error(*error, ErrorType::Assets);
      lost.insert(lost.end(), packs.begin(), packs.end());
    }
  }
  // A pack stands under several folders and can be lost more than once; sorting and unique leave
  // each name once.
  std::sort(lost.begin(), lost.end());
  lost.erase(std::unique(lost.begin(), lost.end()), lost.end());
  for (const auto& name : lost) {
    AssetsLog::Error("cannot flush the pack to disk, fetched again : " + name, ErrorType::Assets);
    // A lost pack goes back to needDownloadList, so it no longer counts as fetched and the next
    // StartUpdate downloads it again.
    std::erase(alreadyDownLoaded, name);
    if (std::find(needDownloadList.begin(), needDownloadList.end(), name) == needDownloadList.end())
      needDownloadList.push_back(name);
  }
  ok = lost.empty();
}

bool AssetbundleUpdater::IsLeftoverName(std::string_view name) {
  constexpr std::string_view kTemporary = ".tmp-";  // + 6 characters: a temporary beside a file
  if (name.ends_with("_temp")) return true;
  // In "x.tmp-abcdef", 12 characters long, the marker is looked for at position 1, in front of the
  // last six. The length test requires at least one character before it and keeps the subtraction
  // from wrapping below zero.
  return name.size() > kTemporary.size() + 6 && name.substr(name.size() - 6 - kTemporary.size(), kTemporary.size()) == kTemporary;
}

void AssetbundleUpdater::RemoveLeftovers() {
  const fs::path folder = Game::AssetBundleUtility::GetPersistentDataPath("");
  std::error_code error;
  // The files are collected first and removed afterwards, so the folders do not change under the
  // iterator.
  std::vector<fs::path> leftovers;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error) && IsLeftoverName(it->path().filename().string())) leftovers.push_back(it->path());
  }
  for (const auto& file : leftovers) {
    if (!fs::remove(file, error)) AssetsLog::Error("cannot remove " + file.string() + " : " + error.message(), ErrorType::Assets);
  }
}

Engine::Routine AssetbundleUpdater::StartUpdate() {
  nFrameCount_ = 0;
  checks_.clear();
  // Must come before the first download, since the temporaries made by DownLoadRes end in _temp
  // and would be removed too.
  RemoveLeftovers();
  // A pack is downloaded while those before it are checked on the workers; at most a few wait.
  constexpr std::size_t kChecksWaiting = 8;
  // Both lists must be empty: a check that fails late puts its name back in needDownloadList after
  // the last download has ended.
  while (!needDownloadList.empty() || !checks_.empty()) {
    bool ok = true;
    if (!needDownloadList.empty() && checks_.size() < kChecksWaiting) {
      isNewDowning = true;
      // A copy, not a reference: DownLoadRes erases the front entry while it still uses the name.
      const std::string name = needDownloadList.front();
      co_await DownLoadRes(name, ok);
    } else {
      co_await Engine::NextFrame{};
    }
    // The call stands first so that finished checks are put in place even when this download
    // failed; the other way round, && would skip it.
    ok = PutCheckedInPlace() && ok;
    if (!ok) {
      SaveAlreadyDownList(true);  // the player may leave at the dialog
      const Notice n{"资源下载出错", "资源下载出错，请确认网络已经连接，重新下载", "重新下载"};
      co_await Ask(n);
    }
  }
  isNewDowning = false;
}

// The name must be the front entry of needDownloadList, because success erases the front. On
// failure the entry stays there and is tried again after the dialog.
Engine::Routine AssetbundleUpdater::DownLoadRes(const std::string& name, bool& ok) {
  const fs::path target = Game::AssetBundleUtility::GetPersistentDataPath(name);
  const fs::path temp = target.string() + "_temp";
  Game::GameUtility::SafeDeleteFile(temp);
  Game::GameUtility::CheckFileAndCreateDirWhenNeeded(temp);
  auto request = Get(name);
  request->SetDownloadFile(temp);
  request->SetDownloadFlush(false);  // the check flushes it, beside the next download
  request->SetReadAhead(true);       // the launch screen has nothing else to do in its frames
  // Lent to UpdateProgress for the live byte count. It is cleared as soon as the wait ends, before
  // the request can be destroyed.
  curDownLoadRequest_ = request.get();
  request->Send();
  bool stalled = false;
  co_await Receive(*request, stalled);
  curDownLoadRequest_ = nullptr;
  if (stalled || Failed(*request)) {
    AssetsLog::Error(Describe("Download assetbundle :  ", name, *request), ErrorType::Assets);
    ok = false;
    co_return;  // a stalled request is aborted as it goes out of scope; its temporary is never moved
  }
  // Its MD5 and its flush to disk on a worker; it goes in place once both held.
  const std::uint64_t bytes = request->DownloadedBytes();
  // The bytes move from the live request to the total, so the displayed amount does not fall back
  // between two packs.
  totalDownLoadSize += bytes;
  needDownloadList.erase(needDownloadList.begin());
  checks_.push_back({name, temp, target, bytes, CheckLater(name, temp, jsonFileMD5[name])});
  ok = true;
}

bool AssetbundleUpdater::PutCheckedInPlace() {
  bool ok = true;
  for (auto it = checks_.begin(); it != checks_.end();) {
    const auto error = workers().Result(*it->job);
    // No result yet: the entry stays for a later call, and later entries that have finished are
    // not held up by it.
    if (!error) {
      ++it;
      continue;
    }
    // Moved out before the erase, since its paths and name are needed below.
    const PackCheck check = std::move(*it);
    it = checks_.erase(it);
    // One rename puts the whole pack in place; it counts as fetched only when that held.
    std::error_code renameError;
    // The temporary lies beside its target, so the rename stays within one folder. Readers see
    // either the old pack or the whole new one.
    if (error->empty()) fs::rename(check.temp, check.target, renameError);
    if (!error->empty() || renameError) {
      AssetsLog::Error(error->empty() ? "move into place failed : " + check.name + " : " + renameError.message() : *error,
                       ErrorType::Assets);
      Game::GameUtility::SafeDeleteFile(check.temp);
      // Takes back what DownLoadRes added, as the pack will be counted again. The min keeps the
      // unsigned total from wrapping below zero.
      totalDownLoadSize -= std::min(totalDownLoadSize, check.bytes);
      // Appended at the back, so the other packs go first.
      needDownloadList.push_back(check.name);
      ok = false;
      continue;
    }
    if (std::find(alreadyDownLoaded.begin(), alreadyDownLoaded.end(), check.name) == alreadyDownLoaded.end())
      alreadyDownLoaded.push_back(check.name);
    SaveAlreadyDownList(false);
    ++finishedDownloadCount;
  }
  return ok;
}

void AssetbundleUpdater::SaveAlreadyDownList(bool now) {
  const double time = runtime().time().RealTimeSinceStart();
  // Saves at most once per resumeSaveSeconds unless now is set. A kill can lose the names added
  // since the last save, and those packs are then downloaded again.
  if (!now && time - lastResumeSave_ < resumeSaveSeconds) return;
  lastResumeSave_ = time;
  std::string text;
  // Each name ends with a semicolon, the form that CheckIfNeededUpdate splits.
  for (const auto& name : alreadyDownLoaded) text += name + ";";
  auto& store = runtime().store();
  store.SetString(std::string(kResumeKey) + serverResVersion, text);
  store.Save();
}

void AssetbundleUpdater::UpdateProgress() {
  if (!isNewDowning) return;
  const std::uint64_t bytes = curDownLoadRequest_ ? curDownLoadRequest_->DownloadedBytes() : 0;
  const std::uint64_t now = bytes + totalDownLoadSize;
  // The speed is sampled at every tenth call and multiplied by 6, which gives bytes per second at
  // 60 calls a second: 100 KB in ten calls shows as 600K.
  if (++nFrameCount_ >= 10) {
    nFrameCount_ = 0;
    // After a failed pack starts again the count falls below the last sample: no negative speed.
    curSecondDown = now > lastSecondDown ? (now - lastSecondDown) * 6 : 0;
    lastSecondDown = now;
  }
  // The counts here are in bytes, so >> 10 turns them into KB for KBSizeToString; downloadSize is
  // in KB already.
  Status("正在更新资源:" + std::to_string(finishedDownloadCount) + "/" + std::to_string(totalDownloadCount) +
         "\n下载进度:" + KBSizeToString(now >> 10) + "/" + KBSizeToString(downloadSize) +
         ",下载速度:" + KBSizeToString(curSecondDown >> 10) + "/秒");
  // With no known size the bar stays at 0 instead of dividing by zero. With 524288 bytes of 1024
  // KB it shows 0.5, and it is capped at 1 because the received bytes can exceed the listed sizes.
  if (progress) progress(downloadSize == 0 ? 0.0f : std::min(1.0f, float(double(now) / 1024.0 / double(downloadSize))));
}

Engine::Routine AssetbundleUpdater::UpdateFinish() {
  Status("正在准备资源...");
  // Every pack durably in place first (a pack that cannot be flushed is fetched again); then the
  // new manifest, then the version (each replaced whole and flushed); the resume list goes last,
  // so a kill before this point resumes the same update.
  for (bool flushed = false;;) {
    co_await FlushPacks(flushed);
    if (flushed) break;
    // FlushPacks has just taken the lost packs off the list, so it is saved at once; otherwise a
    // restart would resume from a list that still names them.
    SaveAlreadyDownList(true);
    const Notice n{"资源下载出错", "资源下载出错，请确认网络已经连接，重新下载", "重新下载"};
    co_await Ask(n);
    co_await StartUpdate();
  }
  const auto& manifestName = Game::AssetBundleManager::ManifestBundleName;
  for (;;) {
    // With no manifest bytes in hand there is nothing to write, and that counts as written.
    bool written = hostManifestBytes_.empty() ||
                   Game::GameUtility::SafeWriteAllBytes(Game::AssetBundleUtility::GetPersistentDataPath(manifestName),
                                                        hostManifestBytes_);
    // The version is written only after the manifest held. A failure of either repeats both, so
    // the version on disk does not get ahead of the manifest.
    written = written && Game::GameUtility::SafeWriteAllText(
                             Game::AssetBundleUtility::GetPersistentDataPath("res_version.bytes"), serverResVersion);
    if (written) break;
    {
      const Notice n{"资源下载出错", "资源下载出错，请确认网络已经连接，重新下载", "重新下载"};
      co_await Ask(n);
    }
  }
  clientResVersion = serverResVersion;
  auto& store = runtime().store();
  // Dropped only now that the version is on disk; before that the list is what lets a restarted
  // update skip the packs already fetched.
  store.DeleteKey(std::string(kResumeKey) + serverResVersion);
  store.Save();
  auto& manager = Game::AssetBundleManager::Instance();
  // The manager is cleaned and initialized after the new files are in place, and the scripts
  // restart after that, so that both start on the updated packs. The finished flag is set last.
  co_await manager.Cleanup();
  co_await manager.Initialize();
  if (restartScripts) co_await restartScripts();
  finished = true;
}

}  // namespace Launch
