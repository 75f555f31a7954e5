// fc-launch: runs the app's start-up headless against real servers until the scripts show the hall.
//   fc-launch --home DIR --passport URL [--packs DIR] [--package NAME] [--timeout S]
// HOME is the device: HOME/streaming/AssetBundles holds the shipped packs (built from --packs on the
// first run of a home), HOME/persistent the downloaded packs and the store, HOME/data/Resources the
// built-in resources (the first run writes a release build's configuration "config.xml"). URL is
// the passport server's base address ("http://127.0.0.1:PORT/pp/"); the channel-id table is asked
// of the same host. Prints each launch step, the update decision, each fetched pack and
// "hall shown" on standard output, a progress bar of the downloads on standard error (on a
// terminal, or with FIGHTCORE_PROGRESS=1). The hall is what the scripts' GameMain.EnterGame shows when the hot update
// hands the game over (it logs "hall shown"); the region list (ShowHallList) comes before the
// update and only while no platform is stored, so it cannot mark the end of a start. Exit 0 once
// the hall is shown; 1 when a dialog stops the start-up (a refusal, a server error, a failed
// update), a new app is required, the launch fails, the scripts do not show the hall or the time
// runs out, with the reason on standard error; 2 for bad usage. Error records show their text
// only (no stack).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppHooks.h"
#include "assets/AssetBundleUtility.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Slider.h"
#include "json/Json.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/GameLaunch.h"
#include "launch/StartupHooks.h"
#include "launch/UINoticeTip.h"
#include "platform/channel/ChannelManager.h"
#include "tools/common/CommandLine.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ToolOutput.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kTool = "fc-launch";

int Usage(const std::string& why) {
  std::cerr << kTool << ": " << why << "\n";
  return 2;
}

int Stop(const std::string& why) {
  std::cerr << kTool << ": " << why << "\n";
  return 1;
}

// "http://host:port" of an http(s) address; none for another scheme or no host.
std::optional<std::string> Origin(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return std::nullopt;
  const auto end = url.find('/', scheme + 3);
  if (end == scheme + 3) return std::nullopt;
  return url.substr(0, end);
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The download bar on standard error, where a person watches.
class DownloadBar {
 public:
  DownloadBar() {
    const char* force = std::getenv("FIGHTCORE_PROGRESS");
    shown_ = force ? std::string_view(force) == "1" : ::isatty(2) == 1;
  }
  // At most ten times a second, unless forced (a pack just finished).
  void Show(const Launch::AssetbundleUpdater& u, bool force) {
    if (!shown_ || u.totalDownloadCount == 0) return;
    if (!force && !u.isNewDowning) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && written_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    written_ = true;
    // The finished packs' bytes, or the launch screen's bar when it is ahead (it holds the bytes of
    // the pack in flight too, as of the last frame); the pack count without a size list.
    float done = float(u.finishedDownloadCount) / float(u.totalDownloadCount);
    if (u.downloadSize > 0) {
      done = std::min(1.0f, float(double(u.totalDownLoadSize) / 1024.0 / double(u.downloadSize)));
      const Engine::SceneObject* bar = u.sceneObject().FindChild("ContentRoot/SliderBar");
      if (const auto* slider = bar ? bar->GetComponent<Engine::UI::Slider>() : nullptr)
        done = std::max(done, std::clamp(slider->value(), 0.0f, 1.0f));
    }
    const int width = 30;
    const int filled = int(done * float(width));
    std::cerr << "\r[" << std::string(std::size_t(filled), '#') << std::string(std::size_t(width - filled), '.') << "] "
              << u.finishedDownloadCount << "/" << u.totalDownloadCount << " packs, "
              << Launch::AssetbundleUpdater::KBSizeToString(std::uint64_t(double(done) * double(u.downloadSize))) << " of "
              << Launch::AssetbundleUpdater::KBSizeToString(u.downloadSize) << ", "
              << Launch::AssetbundleUpdater::KBSizeToString(u.curSecondDown >> 10) << "/s  " << std::flush;
  }
  void Done() {
    if (written_) std::cerr << "\n" << std::flush;
    written_ = false;
  }

 private:
  bool shown_ = false, written_ = false;
  std::chrono::steady_clock::time_point last_;
};

// An error record is a JSON object with the text under "log" and the stack: the text is what a
// person needs here. Other lines stand as they are.
std::string RecordText(std::string_view message) {
  if (!message.starts_with("{")) return std::string(message);
  try {
    const Json::Document record = Json::Parse(message, "error record");
    if (auto text = Json::Node(record, "error record").StringIf("log")) return std::string(*text);
  } catch (const std::exception&) {
  }
  return std::string(message);
}

// An internal channel asks no version: its update always runs.
bool Internal() { return GameChannel::ChannelManager::instance().IsInternalVersion(); }

std::string Decision(const Launch::AssetbundleUpdater& u) {
  if (Internal()) return "an internal channel: update the packs from version " + u.clientResVersion + " to " + u.serverResVersion;
  if (u.isIpLimit) return "refused by the server";
  if (u.needDownloadGame) return "a new app is required";
  if (u.needUpdateGame) return "update the packs from version " + u.clientResVersion + " to " + u.serverResVersion;
  return "no update (version " + u.clientResVersion + ")";
}

}  // namespace

int main(int argc, char** argv) {
  // The repository's pack sources, found as the shared tools find data/sample.
  fs::path home, packs = tools::DefaultDataFolder().parent_path() / "packs";
  std::string passport, package = "TapTap";
  double timeout = 120;
  tools::CommandLine cli(kTool, "Runs the app's start-up headless against real servers until the scripts show the hall.");
  cli.app.add_option("--home", home, "the device's folder: shipped packs, downloaded packs, the store")
      ->type_name("DIR")
      ->required();
  cli.app.add_option("--passport", passport, "the passport server's base address (http://HOST:PORT/pp/)")
      ->type_name("URL")
      ->required();
  cli.app.add_option("--packs", packs, "the pack sources the shipped packs are built from on a home's first run")
      ->type_name("DIR");
  cli.app.add_option("--package", package, "the package name (the manifest pack and the channel)")->type_name("NAME");
  cli.app.add_option("--timeout", timeout, "give up after this many seconds")->type_name("S")->check(CLI::PositiveNumber);
  if (auto code = cli.Parse(argc, argv)) return *code;
  const auto origin = Origin(passport);
  if (!origin) return Usage("--passport needs an http or https address, not \"" + passport + "\"");
  if (package.empty() || package.find_first_of("/\\") != std::string::npos) return Usage("bad package name \"" + package + "\"");
  // The runtime's folders become file addresses: they must not depend on the working folder.
  std::error_code error;
  home = fs::absolute(home, error);
  if (error) return Usage("--home " + home.string() + ": " + error.message());

  // The shipped packs, built once per home.
  const fs::path shipped = home / "streaming/AssetBundles";
  if (!fs::exists(shipped / "package_name.bytes", error)) {
    if (!fs::is_directory(packs, error)) return Usage("pack sources " + packs.string() + " do not exist");
    std::cerr << kTool << ": building the shipped packs from " << packs.string() << "\n";
    try {
      PackTool::Build(packs, shipped, package);
    } catch (const std::exception& e) {
      return Usage(std::string("the shipped packs: ") + e.what());
    }
    std::ofstream(shipped / "app_version.bytes") << "1.0.0";
    std::ofstream(shipped / "res_version.bytes") << "1";
    std::ofstream(shipped / "package_name.bytes") << package;
    // A release build's configuration: the widget loader reads its packs, not built-in resources.
    const fs::path resources = home / "data/Resources";
    if (fs::create_directories(resources, error); !fs::exists(resources / "config.xml", error))
      std::ofstream(resources / "config.xml") << "<config><Debug>0</Debug><HotFix>1</HotFix></config>\n";
  }

  Engine::Log::SetConsole(false);
  auto logLines = Engine::Log::Subscribe([](std::string_view message, std::string_view, Engine::LogLevel level) {
    if (level == Engine::LogLevel::Error || level == Engine::LogLevel::Exception)
      std::cerr << kTool << ": [" << Engine::LevelName(level) << "] " << RecordText(message) << "\n";
  });
  bool hallShown = false;
  auto hall = Engine::Log::Subscribe([&hallShown](std::string_view message, std::string_view, Engine::LogLevel level) {
    if (level == Engine::LogLevel::Info && message.starts_with("hall shown")) hallShown = true;
  });

  Engine::RuntimeOptions options;
  options.dataRoot = home;
  Engine::Runtime runtime(std::move(options));
  Launch::GameLaunchBase::channelIdEndpoint = *origin;
  // The settings name the passport server; the other built-in resources (HOME/data/Resources)
  // stay as they are. GameLaunch installs the start-up hooks when it is made, below.
  App::Hooks().loadResource = [passport, builtIn = App::Hooks().loadResource](std::string_view name) -> std::optional<std::string> {
    if (name != "Config/SettingConfig") return builtIn(name);
    return R"({"PASSPORT_URL": [{"channelName": "Default", "url": )" + JsonText(passport) +
           R"(}], "DEFAULT_SERVER_PLAT_TYPE": [{"channelName": "Default", "server": 0}]})";
  };

  auto& root = runtime.CreateObject("UIRoot");
  auto& layer = runtime.CreateObject("LuanchLayer");
  layer.SetParent(&root);
  auto& launch = runtime.CreateObject(Launch::GameLaunch::kObjectName).AddComponent<Launch::GameLaunch>();
  launch.onStep = [](int step, std::string_view what) { std::cout << "step " << step << "/16: " << what << std::endl; };

  DownloadBar bar;
  bool decided = false;
  int fetched = 0;
  std::vector<std::string> toFetch;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  int code = 0;
  for (;;) {
    runtime.RunFrame();
    const Launch::AssetbundleUpdater* u = launch.updater.Get();
    if (u) {
      if (!decided && (u->isGetPassPortScuess || (u->isNewDowning && Internal()))) {
        decided = true;
        std::cout << "update decision: " << Decision(*u) << std::endl;
      }
      if (u->isNewDowning && toFetch.empty()) toFetch = u->needDownloadList;  // the order of the downloads
      for (; fetched < u->finishedDownloadCount && std::size_t(fetched) < toFetch.size(); ++fetched) {
        bar.Show(*u, true);
        bar.Done();
        std::cout << "fetched " << toFetch[std::size_t(fetched)] << std::endl;
      }
      bar.Show(*u, false);
    }
    if (u && u->started) {
      // The hand-over runs the scripts' EnterGame there and then: it showed the hall or it failed.
      bar.Done();
      if (!hallShown) {
        code = Stop("the scripts did not show the hall after the hand-over");
        break;
      }
      std::cout << "hall shown" << std::endl;
      break;
    }
    if (!launch.Failure().empty()) {
      code = Stop(launch.Failure());
      break;
    }
    auto& tip = Launch::UINoticeTip::Instance();
    if (tip.IsShowing() && tip.UIObject()) {
      bar.Done();
      code = Stop("stopped by the dialog \"" + tip.Title() + "\": " + tip.Content());
      break;
    }
    if (u && u->needDownloadGame && u->isGetPassPortScuess && !u->started && !runtime.application().OpenedUrls().empty()) {
      code = Stop("a new app is required: " + runtime.application().OpenedUrls().back());
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      bar.Done();
      code = Stop("the start-up did not reach the hall within " + std::to_string(int(timeout)) + " s");
      break;
    }
  }
  Launch::UninstallStartupHooks();
  return tools::Finish(kTool, code);
}
