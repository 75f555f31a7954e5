#pragma once
// The pack update of the start-up: which packs differ from the resource server, the downloads one
// at a time into "_temp" files, their checks against the server's MD5 list, the resume list, the
// progress line and the apply step.
//
// Integrity, not authenticity: every downloaded pack (the script pack too) is checked only
// against the MD5 list fetched from the same server. A server that serves both can serve anything.
//
// What a server names is outside input: a pack name must be a relative name inside the pack
// folder (no "..", no "\", not absolute) and listed in the MD5 list, else it is left out with an
// assets error. A pack downloads into its "_temp" file; its MD5 check against the list and its
// flush to disk run on a worker thread while the next pack downloads, and only when both held is
// it moved into place by one checked rename and recorded as fetched. The resume list is a hint,
// saved at most once a second (and before a failure's dialog): on a resume a listed pack is
// skipped only when the file in place has the list's MD5, else it is fetched again. The apply step
// first waits until every pack of the update and the folders holding them are flushed, then
// writes the manifest, then "res_version.bytes" (each flushed through a temporary file and a
// rename), and only then forgets the resume list. So a kill at any point leaves every pack whole,
// and neither a kill nor a power cut leaves the version naming packs not durably in place.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/Manifest.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Launch {

// A one-button notice: the routine that the hook returns ends on the press.
struct Notice {
  std::string title, content, button;
};

// A dialog that stays open after a press: each press runs its button's action.
struct Choice {
  std::string title, content;
  std::vector<std::pair<std::string, std::function<void()>>> buttons;  // one or two
};

class AssetbundleUpdater : public Engine::Component {
 public:
  AssetbundleUpdater();
  ~AssetbundleUpdater() override;
  static constexpr std::uint64_t UPDATE_SIZE_LIMIT = 5120;  // KB
  static constexpr std::string_view kResumeKey = "AlreadyDownLoadList_";
  static constexpr std::string_view kAlwaysFetched[] = {"jsondata.assetbundle", "battlever.assetbundle",
                                                        "lua.assetbundle"};

  // Hooks of the launch. notice: shows the dialog and waits for its press (by default it logs the
  // notice and goes on in the next frame). isLocalAreaNetwork: the platform's reachability.
  // status/progress: the launch screen's line and bar. restartScripts: after the reload of the
  // pack manager, the Lua host's restart on the new script pack.
  std::function<Engine::Routine(const Notice&)> notice;  // the notice outlives the routine
  // Shows a dialog that stays open (the refusal of this device); by default it is only logged.
  std::function<void(const Choice&)> choice;
  std::function<bool()> isLocalAreaNetwork = [] { return true; };
  std::function<void(const std::string&)> status;
  std::function<void(float)> progress;
  std::function<Engine::Routine()> restartScripts;

  // A request of the update that receives nothing for this long (real time) is given up and
  // counts as failed: the same dialog and retry as a failed request, never a hang.
  double stallSeconds = 10;
  // The resume list is saved after a pack only when this long (real time) passed since the last
  // save: a durable save costs a disk flush, and the list is checked on resume anyway.
  double resumeSaveSeconds = 1;
  // The channel's SDK start-up is waited for this long (real time), then the check goes on
  // without it. Without a channel there is no SDK to start: the check goes on at once.
  double initSdkSeconds = 10;

  // What the update targets: the resource server's address (ending in "/") and version.
  std::string serverAddress;
  std::string serverResVersion = "0";
  std::string clientResVersion;

  Engine::Routine CheckGameUpdate(bool isInternal);

  // The launch's entry: takes the login address, app version, channel id and device id from the
  // settings and starts CheckUpdateOrDownloadGame, once per component. A later call (another
  // query chain that ended well) is refused with a warning: two runs would share the "_temp" files.
  void StartCheckUpdate();
  bool CheckStarted() const { return checkStarted_; }

  // The whole check: the local version, the version query (retried after a notice while it fails
  // or does not answer a JSON object), then an app download, a pack update or nothing, and the
  // hand-over (startGame), which never happens for a refused device or without an answer.
  Engine::Routine CheckUpdateOrDownloadGame();
  std::string loginUrl;  // Setting.sLoginUrl
  int appVersion = 0;    // Setting.APPLICATION_VER
  std::string channelId = "0", deviceId;
  std::function<void()> startGame;
  // Opens the app's download page; given http(s) addresses only.
  std::function<void(const std::string&)> openUrl;
  bool needDownloadGame = false, needUpdateGame = false, isIpLimit = false, isGetPassPortScuess = false;
  bool started = false;  // handed over
  int mClickTimes = 0;   // presses of the refusal dialog's confirm button
  std::string appAddr;   // Setting.APP_ADDR
  // The app's pages in the two stores that the publisher's channel code ("media") sends an app
  // download to: the game's id in the first store (handed to its "WakeTool" plug-in) and the
  // address of its page in the second (opened in the browser, http(s) only). The build sets both;
  // with no page address that store's download is refused with an error in the log.
  std::string tapStoreId;
  std::string storePageUrl;

  // The version query of a development build (version 999 for both app and packs): reads only
  // the operators' flag, a refusal and the always-update channel. Nothing in the start-up runs it.
  void ReGetEditorUrlList() { StartRoutine(GetEditorUrlList()); }
  Engine::Routine GetEditorUrlList();
  // For the scripts: the names of the MD5 list whose installed file (downloaded, else shipped)
  // is missing or differs from the list, into needDownloadList. Needs a filled jsonFileMD5.
  Engine::Routine GetNeedDownLoadList();
  void OnFrame() override { UpdateProgress(); }
  void UpdateProgress();

  static std::string KBSizeToString(std::uint64_t kb);
  static bool ShowUpdatePrompt(std::uint64_t kb, bool localAreaNetwork);
  // The size list's text: name -> KB; unreadable lines are logged as other errors and left out.
  static std::map<std::string, std::uint64_t> ParseSizeList(std::string_view text);
  // A pack name a server may give: relative, inside the pack folder.
  static bool IsServerPackName(std::string_view name);
  // What an interrupted update leaves in the pack folder: a pack's "_temp" download, or the
  // temporary beside a file being replaced ("NAME.tmp-" and 6 characters). The update removes
  // these before its downloads, so a killed update does not leave half a pack behind for good.
  static bool IsLeftoverName(std::string_view name);

  // State, for the launch screen and the tests.
  std::vector<std::string> needDownloadList;
  std::vector<std::string> alreadyDownLoaded;  // the resume list, in the order of entry
  std::map<std::string, std::string> jsonFileMD5;
  std::uint64_t downloadSize = 0;  // KB
  int totalDownloadCount = 0, finishedDownloadCount = 0;
  std::uint64_t totalDownLoadSize = 0;  // bytes
  std::uint64_t curSecondDown = 0, lastSecondDown = 0;
  bool isNewDowning = false;
  bool finished = false;  // the apply step completed
  std::string lastStatus;

 private:
  Engine::Routine InitSDK();
  Engine::Routine GetUrlList();
  // The "/gameUpdate" query with these versions: its body, "0" when it failed.
  Engine::Routine AskVersion(int ver, int resVersion, bool log, std::string& answer);
  // The app download page: the store the channel code names, else the version answer's address.
  void DownloadGame();
  // The refusal: its dialog stays open; from the press after copyAfter on, each press of the
  // confirm button copies the device id to the clipboard. withQuit adds the "退出" button first.
  void ShowIpLimit(const std::string& key, bool withQuit, int copyAfter);
  void StartGame();
  Engine::Routine CheckIfNeededUpdate();
  Engine::Routine GetFilesMD5List();
  Engine::Routine GetHostManifest(const std::string& name);
  Engine::Routine GetDownloadAssetBundlesSize();
  Engine::Routine StartUpdate();
  Engine::Routine UpdateFinish();
  // Routine arguments are references to named objects that outlive the routine: this compiler
  // destroys a temporary inside a co_await expression twice.
  Engine::Routine Ask(const Notice& n);
  // Waits for the request to complete, or until it stalled for stallSeconds (stalled set).
  Engine::Routine Receive(Engine::WebRequest& request, bool& stalled);
  // Downloads one pack into its "_temp" file and queues its check; false when it failed.
  Engine::Routine DownLoadRes(const std::string& name, bool& ok);
  // Saves the resume list: at once, or only when resumeSaveSeconds passed since the last save.
  void SaveAlreadyDownList(bool now);
  // Keeps in the resume list only the packs whose file in place has the MD5 of the list (and
  // flushes those to disk).
  Engine::Routine VerifyResumed();
  // Flushes the folders that hold the packs of the resume list (the packs were flushed as they
  // were checked); the packs of a folder that could not be are taken off the list and put back on
  // the download list (ok false).
  Engine::Routine FlushPacks(bool& ok);
  void RemoveLeftovers();
  void Status(std::string text);
  std::unique_ptr<Engine::WebRequest> Get(std::string_view name) const;

  // The MD5 checks and the flushes to disk run on a few threads of their own (Workers), so the
  // next download goes on meanwhile. A job's result is read on the main thread once done.
  struct Job {
    bool done = false;
    std::string error;  // "" when it held
  };
  struct Workers;
  struct PackCheck {
    std::string name;
    std::filesystem::path temp, target;
    std::uint64_t bytes = 0;
    std::shared_ptr<Job> job;
  };
  Workers& workers();
  std::shared_ptr<Job> FlushLater(const std::filesystem::path& path);
  // The file's MD5 against the list's, then its flush.
  std::shared_ptr<Job> CheckLater(const std::string& name, const std::filesystem::path& file, const std::string& md5);
  // Moves the packs whose check ended well into place; false when one failed (it is fetched
  // again).
  bool PutCheckedInPlace();
  std::unique_ptr<Workers> workers_;  // its jobs hold copies, never members
  std::deque<PackCheck> checks_;
  std::unique_ptr<Game::Manifest> hostManifest_;
  std::string hostManifestBytes_;
  Engine::WebRequest* curDownLoadRequest_ = nullptr;
  std::uint64_t nFrameCount_ = 0;
  double lastResumeSave_ = -1e9;
  bool checkStarted_ = false;
};

}  // namespace Launch
