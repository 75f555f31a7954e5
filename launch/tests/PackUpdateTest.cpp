// The pack update against a real HTTP server (tests/pack_server.py, Python's http.server) serving
// a resource tree made by the pack builder.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/hash/HashHelper.h"
#include "assets/tests/AssetsTest.h"
#include "engine/Store.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequests.h"
#include "engine/web/tests/TestPeer.h"
#include "launch/AssetbundleUpdater.h"
#include "launch/tests/ServerFiles.h"
#include "platform/channel/ChannelManager.h"
#include "app/native/AndroidBridgeUtil.h"
#include "app/settings/Setting.h"
#include "engine/platform/RecordingBridge.h"

namespace {
using AssetsTests::AssetsTest;

using Launch::AssetbundleUpdater;
namespace fs = std::filesystem;

using LaunchTests::ReadFile;

TEST(PackUpdateRules, SizesPromptsAndNames) {
  for (auto [kb, text] : {std::pair<std::uint64_t, const char*>{0, "0K"}, {512, "512K"}, {1023, "1023K"},
                          {1024, "1.0M"}, {1536, "1.5M"}, {5120, "5.0M"}}) {
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(kb), text);
  }
  EXPECT_FALSE(AssetbundleUpdater::ShowUpdatePrompt(5119, false));
  EXPECT_TRUE(AssetbundleUpdater::ShowUpdatePrompt(5120, false));
  EXPECT_FALSE(AssetbundleUpdater::ShowUpdatePrompt(1u << 30, true));
  for (const char* good : {"lua.assetbundle", "ui/prefabs/a.assetbundle"}) EXPECT_TRUE(AssetbundleUpdater::IsServerPackName(good));
  for (const char* bad : {"", "../x.assetbundle", "a/../../x", "/etc/passwd", "a\\b.assetbundle", ".."})
    EXPECT_FALSE(AssetbundleUpdater::IsServerPackName(bad)) << bad;
  const auto sizes = AssetbundleUpdater::ParseSizeList("x.assetbundle,12\n\r\ny.assetbundle,abc\nz\r\nw.assetbundle,3\n");
  EXPECT_EQ(sizes, (std::map<std::string, std::uint64_t>{{"x.assetbundle", 12}, {"y.assetbundle", 0}, {"w.assetbundle", 3}}));
}

class PackUpdate : public AssetsTest {
 protected:
  PackUpdate() : server_(Command(), "port ") {
    EXPECT_TRUE(server_.ready());
    base_ = "http://127.0.0.1:" + std::to_string(server_.port());
    // The installed app: version 57.
    Source("Lua/Common/Main.lua.bytes", "print('57')");
    Source("jsondata/interface/channels_id.json", "{}");
    Source("battlever/ver.bytes", "57");
    Source("ui/a.bytes", "same");
    Source("art/b.bytes", "old art");
    Source("sound/c.bytes", "old sound");
    BuildPacks();
    std::ofstream(Streaming("res_version.bytes")) << "57";
    // The server's version 58: art and sound changed, the rest did not.
    Source("art/b.bytes", "new art, a longer body than before");
    Source("sound/c.bytes", std::string(200000, 's'));
    PackTool::Build(dir_ / "src", Served(""), "fightcore");
    fs::create_directories(Persistent(""));
    Initialize();
  }
  ~PackUpdate() override { GameChannel::ChannelManager::ResetForTests(); }
  std::string Command() {
    fs::create_directories(serverRoot_);
    return std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/launch/tests/pack_server.py " + serverRoot_.string();
  }
  fs::path Served(const std::string& name) { return serverRoot_ / "fightcore/58" / name; }
  std::string Call(const std::string& path) { return LaunchTests::CallServer(runtime_, base_ + path); }
  int Count(const std::string& name) { return std::stoi(Call("/_count/fightcore/58/" + name)); }
  void Fault(const std::string& mode, int times, const std::string& name) { Call("/_fault/" + mode + "/" + std::to_string(times) + "/fightcore/58/" + name); }

  // Runs the whole update (at most 20 s of real time); the notices are recorded and pressed at once.
  AssetbundleUpdater& Run(bool sequence = false) {
    GameChannel::ChannelManager::instance().Init("TapTap");  // a store channel: the version query is asked
    auto& o = runtime_.CreateObject("launch");
    auto& u = o.AddComponent<AssetbundleUpdater>();
    u.serverAddress = base_ + "/fightcore/58/";
    u.serverResVersion = "58";
    u.loginUrl = base_ + "/pp";
    u.appVersion = 30;
    u.stallSeconds = 2;  // of the manual clock: 120 frames with no byte
    u.openUrl = [this](const std::string& url) { opened_.push_back(url); };
    u.notice = [this](const Launch::Notice& n) -> Engine::Routine {
      notices_.push_back(n.title);
      if (onNotice_) onNotice_();
      co_await Engine::NextFrame{};
    };
    u.choice = [this](const Launch::Choice& c) {
      notices_.push_back(c.title);
      choices_.push_back(c);
    };
    if (setup_) setup_(u);
    auto routine = u.StartRoutine(routine_ ? routine_(u) : sequence ? u.CheckUpdateOrDownloadGame() : u.CheckGameUpdate(false));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (routine.Running() && std::chrono::steady_clock::now() < end) {
      runtime_.web().Wait(2);
      Frame();
    }
    EXPECT_FALSE(routine.Running());
    return u;
  }
  fs::path serverRoot_ = dir_ / "server";  // before the server, whose command names it
  EngineTests::TestPeer server_;
  std::string base_;
  std::vector<std::string> notices_;
  std::function<void()> onNotice_;
  std::vector<std::string> opened_;
  std::vector<Launch::Choice> choices_;
  std::function<void(AssetbundleUpdater&)> setup_;            // after the channel, before the start
  std::function<Engine::Routine(AssetbundleUpdater&)> routine_;  // what runs in place of the update
};

// A channel whose SDK start-up reports nothing, and whose always-update flag is the test's.
struct TestChannel : GameChannel::BaseChannel {
  bool awaysUpdate = false;
  void Init() override {}
  void Login() override {}
  bool IsAwaysUpdate() override { return awaysUpdate; }
  std::string GetAwaysUpdateUrl() override { return "http://always.test/res"; }
};

void Answer(const fs::path& root, const std::string& body) {
  fs::create_directories(root / "pp");
  std::ofstream(root / "pp/gameUpdate") << body;
}

TEST_F(PackUpdate, FetchesTheChangedAndTheAlwaysFetchedPacksThenApplies) {
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(u.finishedDownloadCount, 5);
  for (const char* name : {"art.assetbundle", "sound.assetbundle", "jsondata.assetbundle", "battlever.assetbundle",
                           "lua.assetbundle"})
    EXPECT_EQ(Count(name), 1) << name;
  EXPECT_EQ(Count("ui.assetbundle"), 0);  // unchanged
  EXPECT_EQ(ReadFile(Persistent("art.assetbundle")), ReadFile(Served("art.assetbundle")));
  EXPECT_EQ(ReadFile(Persistent("fightcore")), ReadFile(Served("fightcore")));
  EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), "58");
  EXPECT_EQ(runtime_.store().GetString("AlreadyDownLoadList_58", "0"), "0");
  EXPECT_FALSE(fs::exists(Persistent("art.assetbundle_temp")));
  // The manager now reads the new packs.
  EXPECT_EQ(u.clientResVersion, "58");
  EXPECT_EQ(u.lastStatus, "正在准备资源...");
}

// What a killed update left behind goes before the next one downloads; other files stay.
TEST_F(PackUpdate, LeftoversOfAnInterruptedUpdateAreRemoved) {
  for (const char* name : {"art.assetbundle_temp", "art.assetbundle_temp.tmp-Q3sp0g", "fightcore.tmp-1ZAmXR",
                           "ui/prefabs/x.assetbundle_temp"}) {
    fs::create_directories(Persistent(name).parent_path());
    std::ofstream(Persistent(name)) << "half";
  }
  std::ofstream(Persistent("notes.tmp")) << "mine";
  std::ofstream(Persistent("a.tmp-short")) << "mine";
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(Persistent("")))
    if (e.is_regular_file() && AssetbundleUpdater::IsLeftoverName(e.path().filename().string())) left.push_back(e.path().string());
  EXPECT_THAT(left, ::testing::IsEmpty());
  EXPECT_TRUE(fs::exists(Persistent("notes.tmp")));
  EXPECT_TRUE(fs::exists(Persistent("a.tmp-short")));
}

TEST_F(PackUpdate, AResumedUpdateSkipsWhatItFetchedButNotTheAlwaysFetched) {
  fs::copy_file(Served("art.assetbundle"), Persistent("art.assetbundle"));
  fs::copy_file(Served("lua.assetbundle"), Persistent("lua.assetbundle"));
  runtime_.store().SetString("AlreadyDownLoadList_58", "art.assetbundle;lua.assetbundle;");
  runtime_.store().SetString("AlreadyDownLoadList_59", "sound.assetbundle;");  // another target: not used
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_EQ(Count("art.assetbundle"), 0);
  EXPECT_EQ(Count("lua.assetbundle"), 1);
  EXPECT_EQ(Count("sound.assetbundle"), 1);
  EXPECT_EQ(u.alreadyDownLoaded, (std::vector<std::string>{"art.assetbundle", "lua.assetbundle", "sound.assetbundle",
                                                           "jsondata.assetbundle", "battlever.assetbundle"}));
  EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), "58");
}

// The resume list is only trusted as far as the files in place match the MD5 list: a listed pack
// that is torn (as after a power cut lost part of it) or missing is fetched again.
TEST_F(PackUpdate, AListedPackThatIsNotTheListedOneIsFetchedAgain) {
  const std::string art = ReadFile(Served("art.assetbundle"));
  std::ofstream(Persistent("art.assetbundle"), std::ios::binary) << art.substr(0, art.size() / 2);
  runtime_.store().SetString("AlreadyDownLoadList_58", "art.assetbundle;sound.assetbundle;");  // sound: no file
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_TRUE(notices_.empty());
  for (const char* name : {"art.assetbundle", "sound.assetbundle"}) {
    EXPECT_EQ(Count(name), 1) << name;
    EXPECT_EQ(ReadFile(Persistent(name)), ReadFile(Served(name))) << name;
    EXPECT_EQ(std::count(u.alreadyDownLoaded.begin(), u.alreadyDownLoaded.end(), name), 1) << name;
  }
  EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), "58");
}

// The version query decides, the update follows, and only then is the game handed over.
TEST_F(PackUpdate, TheSequenceUpdatesDownloadsOrStopsAsTheAnswerSays) {
  const std::string res = "\"resUrl\":\"" + base_ + "\"";
  struct Case {
    std::string answer;
    bool started, updated;
    std::vector<std::string> notices, opened;
  } cases[] = {
      {"{\"resVersion\":\"58\"," + res + "}", true, true, {}, {}},
      {"{\"resVersion\":\"57\"," + res + "}", true, false, {}, {}},
      {"{\"resVersion\":\"58\",\"errMsg\":\"ip\"," + res + "}", false, false, {"网络连接失败"}, {}},
      {"{\"gameVersion\":31,\"gameDownloadUrl\":\"https://store.test/app\"}", false, false, {"游戏下载"},
       {"https://store.test/app"}},
      {"{\"gameVersion\":31,\"gameDownloadUrl\":\"file:///etc/passwd\"}", false, false, {"游戏下载"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    fs::remove_all(Persistent(""));
    fs::create_directories(Persistent(""));
    notices_.clear();
    opened_.clear();
    fs::create_directories(serverRoot_ / "pp");
    std::ofstream(serverRoot_ / "pp/gameUpdate") << c.answer;
    const int before = Count("ABMD5FileName.bytes");
    auto& u = Run(true);
    EXPECT_EQ(u.started, c.started);
    EXPECT_EQ(Count("ABMD5FileName.bytes") - before, c.updated ? 1 : 0);
    EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), c.updated ? "58" : "57");
    EXPECT_EQ(notices_, c.notices);
    EXPECT_EQ(opened_, c.opened);
  }
}

TEST_F(PackUpdate, AFailedVersionQueryIsAskedAgainAfterTheDialog) {
  fs::create_directories(serverRoot_ / "pp");
  std::ofstream(serverRoot_ / "pp/gameUpdate") << "{\"resVersion\":\"57\"}";
  Call("/_fault/500/1/pp/gameUpdate");
  auto& u = Run(true);
  EXPECT_TRUE(u.started);
  EXPECT_EQ(notices_, (std::vector<std::string>{"连接失败"}));
}

// The update stopped after every few frames (its routine and request ended as by a kill between
// two frames), then started again, until it finishes: at every stop each installed pack is whole,
// and the version names 58 only once every new pack is in place; listed packs are not fetched again.
TEST_F(PackUpdate, AnUpdateStoppedAnywhereResumesAndNeverShowsATornState) {
  const std::vector<std::string> newPacks = {"art.assetbundle", "sound.assetbundle", "jsondata.assetbundle",
                                             "battlever.assetbundle", "lua.assetbundle"};
  bool finished = false;
  int stops = 0;
  for (int frames = 1; !finished && frames < 2000; frames += 1 + frames / 4) {
    const auto listed = runtime_.store().GetString("AlreadyDownLoadList_58", "0");
    std::map<std::string, int> before;
    for (const auto& name : newPacks) before[name] = Count(name);
    auto& o = runtime_.CreateObject("launch");
    auto& u = o.AddComponent<AssetbundleUpdater>();
    u.serverAddress = base_ + "/fightcore/58/";
    u.serverResVersion = "58";
    auto routine = u.StartRoutine(u.CheckGameUpdate(false));
    for (int i = 0; i < frames && routine.Running(); ++i) {
      runtime_.web().Wait(2);
      // A frame takes some time also while no request runs (the checks and flushes run meanwhile).
      if (runtime_.web().Running() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    finished = !routine.Running() && u.finished;
    runtime_.DestroyNow(o);
    if (!finished) ++stops;
    for (const auto& name : newPacks) {
      if (fs::exists(Persistent(name))) {
        EXPECT_EQ(ReadFile(Persistent(name)), ReadFile(Served(name))) << name;
      }
      // A changed pack that the resume list named at this start was not asked for again.
      const bool changed = name == "art.assetbundle" || name == "sound.assetbundle";
      if (changed && listed.find(name) != std::string::npos) {
        EXPECT_EQ(Count(name), before[name]) << name;
      }
    }
    if (fs::exists(Persistent("res_version.bytes")) && ReadFile(Persistent("res_version.bytes")) == "58") {
      for (const auto& name : newPacks) {
        EXPECT_EQ(ReadFile(Persistent(name)), ReadFile(Served(name))) << name;
      }
      EXPECT_EQ(ReadFile(Persistent("fightcore")), ReadFile(Served("fightcore")));
    } else {
      EXPECT_FALSE(fs::exists(Persistent("fightcore")));
    }
  }
  ASSERT_TRUE(finished);
  EXPECT_GT(stops, 5);
  EXPECT_EQ(ReadFile(Persistent("res_version.bytes")), "58");
  EXPECT_EQ(runtime_.store().GetString("AlreadyDownLoadList_58", "0"), "0");
  for (const auto& entry : fs::directory_iterator(Persistent("")))
    EXPECT_EQ(entry.path().filename().string().find("_temp"), std::string::npos) << entry.path();
}

TEST_F(PackUpdate, APackMissingFromTheMd5ListIsRecordedAndLeftOut) {
  auto list = ReadFile(Served("ABMD5FileName.bytes"));
  const auto at = list.find("\"art.assetbundle\"");
  ASSERT_NE(at, std::string::npos);
  list.replace(at, 5, "\"zz_");  // the entry now names another pack
  std::ofstream(Served("ABMD5FileName.bytes"), std::ios::binary) << list;
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_EQ(Count("art.assetbundle"), 0);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "no md5 info : art.assetbundle"));
  EXPECT_EQ(u.finishedDownloadCount, 4);
}

TEST_F(PackUpdate, TheProgressNeitherDividesByZeroNorRunsBackwards) {
  auto& u = runtime_.CreateObject("launch").AddComponent<AssetbundleUpdater>();
  std::vector<float> shown;
  u.progress = [&](float v) { shown.push_back(v); };
  u.isNewDowning = true;
  u.downloadSize = 0;
  u.lastSecondDown = 1u << 20;  // a sample above what the restarted pack has received
  Frame(10);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 0.0f);
  EXPECT_EQ(u.curSecondDown, 0u);
  EXPECT_EQ(u.lastStatus, "正在更新资源:0/0\n下载进度:0K/0K,下载速度:0K/秒");
}

// A pack answered 500, cut mid-body, with other bytes (its MD5 then differs), or stalled after
// half its body (given up after stallSeconds), twice.
class PackFault : public PackUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(PackFault, IsNeverInstalledAndIsFetchedAgain) {
  Fault(GetParam(), 2, "sound.assetbundle");
  // While the dialog is up, nothing of the bad pack is in place and the version is not written.
  onNotice_ = [this] {
    EXPECT_FALSE(fs::exists(Persistent("sound.assetbundle")));
    EXPECT_FALSE(fs::exists(Persistent("res_version.bytes")));
  };
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_EQ(notices_, (std::vector<std::string>{"资源下载出错", "资源下载出错"}));
  EXPECT_EQ(Count("sound.assetbundle"), 3);
  EXPECT_EQ(ReadFile(Persistent("sound.assetbundle")), ReadFile(Served("sound.assetbundle")));
  EXPECT_EQ(u.finishedDownloadCount, 5);
  EXPECT_EQ(u.alreadyDownLoaded.size(), 5u);  // counted once
}

INSTANTIATE_TEST_SUITE_P(Modes, PackFault, ::testing::Values("500", "cut", "wrong", "stall"));

TEST_F(PackUpdate, ABadListOrManifestIsFetchedAgainAfterTheDialog) {
  Fault("500", 1, "ABMD5FileName.bytes");
  Fault("wrong", 1, "fightcore");  // a manifest whose MD5 does not match
  Fault("500", 1, "assetbundls_size.bytes");
  auto& u = Run();
  EXPECT_TRUE(u.finished);
  EXPECT_EQ(notices_, (std::vector<std::string>{"网络错误(GetFilesMD5List)", "网络错误(GetHostManifest)",
                                                "网络错误(GetDownloadAssetBundlesSize)"}));
  EXPECT_EQ(ReadFile(Persistent("fightcore")), ReadFile(Served("fightcore")));
}

}  // namespace

namespace {

TEST_F(PackUpdate, AChannelSdkThatNeverReportsIsWaitedForThenLeftBehind) {
  Answer(serverRoot_, "{\"resVersion\":\"57\"}");
  setup_ = [](AssetbundleUpdater& u) {
    GameChannel::ChannelManager::instance().channel = std::make_unique<TestChannel>();
    u.initSdkSeconds = 1;
  };
  auto& u = Run(true);
  EXPECT_TRUE(u.started);
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "InitSDK: the channel did not report its SDK started"));
  EXPECT_GE(runtime_.time().RealTimeSinceStart(), 1.0);
}

// The app download goes where the publisher's channel code says: a store plug-in, a store page,
// or the version answer's address; only http(s) addresses are opened.
TEST_F(PackUpdate, TheAppDownloadFollowsTheChannelCode) {
  Answer(serverRoot_, "{\"gameVersion\":31,\"gameDownloadUrl\":\"https://site.test/app\"}");
  auto* bridge = dynamic_cast<Engine::RecordingBridge*>(&runtime_.bridge());
  ASSERT_TRUE(bridge);
  struct Case {
    bool android;
    std::string media, page;
    std::vector<std::string> opened;
    std::string plug;  // the "WakeTool" plug-in's argument, "" when not started
  } cases[] = {
      {false, "", "https://store.test/page", {"https://site.test/app"}, ""},
      {true, "M1", "https://store.test/page", {"https://site.test/app"}, ""},
      {true, "M289935", "https://store.test/page", {"https://store.test/page"}, ""},
      {true, "M289935", "", {}, ""},
      {true, "M289934", "https://store.test/page", {}, R"({"tapId":"id\"1","type":"tapWake"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    opened_.clear();
    bridge->ClearCalls();
    runtime_.application().SetPlatform(c.android ? Engine::Platform::Android : Engine::Platform::Linux);
    bridge->SetAnswer(std::string(App::AndroidBridgeUtil::kSdkHelperClass) + ".GetPropertiesValue", c.media);
    setup_ = [&c](AssetbundleUpdater& u) {
      u.tapStoreId = "id\"1";
      u.storePageUrl = c.page;
    };
    auto& u = Run(true);
    EXPECT_FALSE(u.started);
    EXPECT_EQ(opened_, c.opened);
    std::string plug;
    for (const auto& call : bridge->Calls())
      if (call.member == "StartPlug" && call.args.size() == 2 && std::get<std::string>(call.args[0]) == "WakeTool")
        plug = std::get<std::string>(call.args[1]);
    EXPECT_EQ(plug, c.plug);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Morvane渠道M值：" + (c.android ? c.media : std::string("0"))));
  }
}

// The development build's query: versions 999, the operators' flag, a refusal whose one-button
// dialog copies the device id from the sixth press on, and the always-update channel's address.
TEST_F(PackUpdate, TheDevelopmentQueryReadsTheFlagsItNeeds) {
  routine_ = [](AssetbundleUpdater& u) { return u.GetEditorUrlList(); };
  Answer(serverRoot_, "{\"isGM\":true,\"errMsg\":\"ip\"}");
  auto* u = &Run(true);
  EXPECT_NE(Call("/_query/pp/gameUpdate").find("&ver=999&resVersion=999&"), std::string::npos);
  EXPECT_TRUE(App::Setting::ISGM);
  EXPECT_TRUE(u->needUpdateGame);
  EXPECT_TRUE(u->isGetPassPortScuess);
  EXPECT_TRUE(choices_.empty());

  Answer(serverRoot_, "{\"errMsg\":\"ip\"}");
  runtime_.application().SetClipboard("");
  u = &Run(true);
  EXPECT_FALSE(App::Setting::ISGM);
  EXPECT_TRUE(u->isIpLimit);
  EXPECT_FALSE(u->isGetPassPortScuess);
  ASSERT_EQ(choices_.size(), 1u);
  ASSERT_EQ(choices_[0].buttons.size(), 1u);
  EXPECT_EQ(choices_[0].buttons[0].first, "确定");
  for (int i = 1; i <= 5; ++i) choices_[0].buttons[0].second();
  EXPECT_EQ(runtime_.application().Clipboard(), "");
  choices_[0].buttons[0].second();
  EXPECT_EQ(runtime_.application().Clipboard(), runtime_.application().DeviceId());

  Answer(serverRoot_, "{}");
  setup_ = [](AssetbundleUpdater&) {
    auto channel = std::make_unique<TestChannel>();
    channel->awaysUpdate = true;
    GameChannel::ChannelManager::instance().channel = std::move(channel);
  };
  u = &Run(true);
  EXPECT_TRUE(u->isGetPassPortScuess);
  EXPECT_TRUE(u->needUpdateGame);
  EXPECT_EQ(u->serverAddress, "http://always.test/res/");
}

// For the scripts: what of the MD5 list is not installed as listed (the downloaded copy first).
TEST_F(PackUpdate, TheNeedListNamesWhatIsMissingOrDiffers) {
  std::ofstream(Persistent("sound.assetbundle")) << "torn";
  routine_ = [this](AssetbundleUpdater& u) {
    const auto md5 = [](const fs::path& f) { return App::HashHelper::ComputeMD5(f); };
    u.jsonFileMD5 = {{"ui.assetbundle", md5(Streaming("ui.assetbundle"))},
                     {"art.assetbundle", md5(Served("art.assetbundle"))},
                     {"gone.assetbundle", "00"},
                     {"sound.assetbundle", md5(Streaming("sound.assetbundle"))},
                     {"../x.assetbundle", "00"}};
    u.needDownloadList = {"stale"};
    return u.GetNeedDownLoadList();
  };
  auto& u = Run();
  EXPECT_EQ(u.needDownloadList, (std::vector<std::string>{"art.assetbundle", "gone.assetbundle", "sound.assetbundle"}));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "refused pack name : ../x.assetbundle"));
}

}  // namespace
