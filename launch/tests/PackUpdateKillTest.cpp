// A real pack update in a child process, killed with SIGKILL at many points (during downloads,
// right after a pack moved into place, during the apply) and started again each time, against
// the test server (tests/pack_server.py) pacing its bodies so that a kill lands mid-download.
// After every kill: each installed pack is the old or the new one whole; the version file and the
// manifest name the new version only once every new pack is in place; packs the resume list
// named at the start were not asked for again. In the end the folder is the new version.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/Store.h"
#include "engine/tests/TempFolder.h"
#include "engine/web/tests/TestPeer.h"
#include "launch/tests/HeadlessUpdate.h"
#include "launch/tests/ServerFiles.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;

using LaunchTests::ReadFile;

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The pack files of a built folder (name -> bytes): every file but the lists.
std::map<std::string, std::string> PacksOf(const fs::path& folder) {
  std::map<std::string, std::string> packs;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.ends_with(".assetbundle")) packs[name] = ReadFile(e.path());
  }
  return packs;
}

std::string Bytes(std::mt19937& random, std::size_t size) {
  std::string s(size, '\0');
  for (auto& c : s) c = char(random() & 0xFF);
  return s;
}

class PackUpdateKill : public ::testing::Test {
 protected:
  static constexpr int kPacks = 40;

  PackUpdateKill() : server_(Command(), "port ") {
    base_ = "http://127.0.0.1:" + std::to_string(server_.port());
    std::mt19937 random(29);
    const fs::path src = dir_.path() / "src";
    Write(src / "Lua/Common/Main.lua.bytes", "print('57')");
    Write(src / "jsondata/interface/channels_id.json", "{}");
    Write(src / "battlever/ver.bytes", "57");
    Write(src / "same/keep.bytes", "unchanged");
    for (int i = 0; i < kPacks; ++i) Write(src / Name(i) / "data.bytes", Bytes(random, 100000 + 5000 * i));
    PackTool::Build(src, Streaming(), "fightcore");
    Write(Streaming() / "res_version.bytes", "57");
    // The app had updated to 57 before: the same packs are installed in the persistent folder.
    fs::create_directories(Persistent());
    for (const auto& e : fs::directory_iterator(Streaming())) fs::copy_file(e.path(), Persistent() / e.path().filename());
    // The server's 58: every numbered pack and the three always-fetched ones changed.
    Write(src / "Lua/Common/Main.lua.bytes", "print('58')");
    Write(src / "battlever/ver.bytes", "58");
    for (int i = 0; i < kPacks; ++i) Write(src / Name(i) / "data.bytes", Bytes(random, 120000 + 3000 * i));
    PackTool::Build(src, Served(), "fightcore");
    oldPacks_ = PacksOf(Persistent());
    newPacks_ = PacksOf(Served());
    oldManifest_ = ReadFile(Persistent() / "fightcore");
    newManifest_ = ReadFile(Served() / "fightcore");
  }

  static std::string Name(int i) { return "p" + std::to_string(10 + i); }
  std::string Command() {
    fs::create_directories(dir_.path() / "server");
    // 16 KB every 0.4 ms: a pack takes some milliseconds to arrive.
    return std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/launch/tests/pack_server.py " +
           (dir_.path() / "server").string() + " 0.0004";
  }
  fs::path Streaming() const { return dir_.path() / "streaming/AssetBundles"; }
  fs::path Persistent() const { return dir_.path() / "persistent/AssetBundles"; }
  fs::path Served() const { return dir_.path() / "server/fightcore/58"; }

  // The server's request counts of the packs.
  std::map<std::string, int> Counts() {
    std::map<std::string, int> counts;
    FILE* pipe = ::popen(("curl -s --max-time 5 " + base_ + "/_counts").c_str(), "r");
    if (!pipe) return counts;
    char path[512];
    int n = 0;
    while (std::fscanf(pipe, "%511s %d", path, &n) == 2) counts[fs::path(path).filename().string()] = n;
    ::pclose(pipe);
    return counts;
  }
  std::string ResumeList() {
    Engine::Store store(dir_.path() / "persistent/store.sqlite3");
    return store.GetString("AlreadyDownLoadList_58", "0");
  }

  // Starts the update in a child; its events come down the pipe: "S n" when n packs are in place,
  // "A" when the apply step starts.
  pid_t Start(int& events) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      int shown = -1;
      LaunchTests::HeadlessUpdate options{dir_.path(), base_ + "/fightcore/58/", "58", 20, nullptr};
      options.onStatus = [&](const Launch::AssetbundleUpdater& u, const std::string& text) {
        std::string event;
        if (text == "正在准备资源...") event = "A\n";
        else if (u.finishedDownloadCount != shown && u.totalDownloadCount > 0) event = "S " + std::to_string(shown = u.finishedDownloadCount) + "\n";
        if (!event.empty() && ::write(fds[1], event.data(), event.size()) < 0) ::_exit(3);
      };
      ::_exit(LaunchTests::RunHeadlessUpdate(options) ? 0 : 1);
    }
    ::close(fds[1]);
    events = fds[0];
    return child;
  }

  // Reads events until `stop` answers true for one (or the child ends); false when it ended.
  static bool WaitFor(int events, const std::function<bool(const std::string&)>& stop) {
    std::string buffer;
    pollfd wait{events, POLLIN, 0};
    while (::poll(&wait, 1, 20000) > 0) {
      char chunk[256];
      const ssize_t n = ::read(events, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer.append(chunk, std::size_t(n));
      for (std::size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
        if (stop(buffer.substr(0, end))) return true;
      }
    }
    return false;
  }

  // The folder as the app had it before the update: the old packs, manifest and version, no
  // resume list.
  void BackToTheOldVersion() {
    for (const auto& e : fs::directory_iterator(Persistent())) fs::remove_all(e.path());
    for (const auto& e : fs::directory_iterator(Streaming())) fs::copy_file(e.path(), Persistent() / e.path().filename());
    Engine::Store store(dir_.path() / "persistent/store.sqlite3");
    store.DeleteKey("AlreadyDownLoadList_58");
    store.Save();
  }

  void CheckState(const std::string& when) {
    SCOPED_TRACE(when);
    bool allNew = true;
    for (const auto& [name, bytes] : newPacks_) {
      const fs::path file = Persistent() / name;
      ASSERT_TRUE(fs::exists(file)) << name << " (the old one was installed)";
      const std::string now = ReadFile(file);
      const auto old = oldPacks_.find(name);
      EXPECT_TRUE(now == bytes || (old != oldPacks_.end() && now == old->second)) << name << " is torn";
      allNew = allNew && now == bytes;
    }
    const std::string version = ReadFile(Persistent() / "res_version.bytes");
    const std::string manifest = ReadFile(Persistent() / "fightcore");
    EXPECT_TRUE(version == "57" || version == "58") << version;
    EXPECT_TRUE(manifest == oldManifest_ || manifest == newManifest_) << "the manifest is torn";
    if (version == "58" || manifest == newManifest_) {
      EXPECT_TRUE(allNew) << "the new version is named before every new pack is in place";
    }
    if (version == "58") {
      EXPECT_EQ(manifest, newManifest_);
    }
    if (manifest == newManifest_ && version == "57") ++betweenApplyWrites_;
  }

  EngineTests::TempFolder dir_;
  EngineTests::TestPeer server_;
  std::string base_;
  std::map<std::string, std::string> oldPacks_, newPacks_;
  std::string oldManifest_, newManifest_;
  int betweenApplyWrites_ = 0;  // kills that found the new manifest beside the old version
};

TEST_F(PackUpdateKill, KilledAnywhereItResumesAndNeverShowsATornState) {
  ASSERT_TRUE(server_.ready());
  const std::set<std::string> always = {"jsondata.assetbundle", "battlever.assetbundle", "lua.assetbundle"};
  std::mt19937 random(7);
  constexpr int kMinKills = 20;
  int kills = 0, applyKills = 0, selfEnded = 0, resets = 0;
  bool done = false, applyMissed = false;
  // Kinds of kill, in turn: right after a pack moved in; at a random moment of the downloads;
  // some time into the apply step.
  const int applyDelaysUs[] = {0, 50, 200, 500, 1000, 2000, 4000, 8000};
  const auto applyOver = [&] { return applyMissed || applyKills >= int(std::size(applyDelaysUs)); };
  for (int round = 0; round < 80 && !done; ++round) {
    const std::string listed = ResumeList();
    const auto before = Counts();
    int events = -1;
    const pid_t child = Start(events);
    ASSERT_GT(child, 0);
    bool reached = false;
    std::chrono::microseconds delay{0};
    if (!applyOver() && round >= 16) {
      reached = WaitFor(events, [](const std::string& e) { return e == "A"; });
      delay = std::chrono::microseconds(applyDelaysUs[applyKills]);
      if (reached) ++applyKills;
    } else if (round % 2 == 0) {
      int first = -1;
      reached = WaitFor(events, [&](const std::string& e) {
        if (e.rfind("S ", 0) != 0) return false;
        const int n = std::stoi(e.substr(2));
        if (first < 0) first = n;
        return n > first;
      });
    } else {
      reached = WaitFor(events, [](const std::string& e) { return e.rfind("S ", 0) == 0; });
      delay = std::chrono::microseconds(random() % 20000);
    }
    if (reached) {
      std::this_thread::sleep_for(delay);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(events);
    bool ended = false;
    if (WIFSIGNALED(status)) {
      ++kills;
    } else {
      ++selfEnded;
      ended = WIFEXITED(status) && WEXITSTATUS(status) == 0 && ReadFile(Persistent() / "res_version.bytes") == "58" &&
              ResumeList() == "0";
    }
    CheckState("round " + std::to_string(round));
    if (ended && reached && round >= 16 && !applyOver()) {
      // The apply ended before this delay ran out: longer ones cannot land either.
      applyMissed = true;
    }
    if (ended && (kills < kMinKills || !applyOver())) {
      // On a loaded machine a run can end before its kill: back to the old version, and on.
      BackToTheOldVersion();
      ++resets;
      continue;
    }
    done = ended;
    // What the resume list named at this start was not asked for again.
    const auto after = Counts();
    for (const auto& [name, bytes] : newPacks_) {
      if (!always.contains(name) && listed.find(name + ";") != std::string::npos) {
        EXPECT_EQ(after.contains(name) ? after.at(name) : 0, before.contains(name) ? before.at(name) : 0)
            << name << " fetched again in round " << round;
      }
    }
    if (applyOver() && kills >= kMinKills && !done) {
      // Every kind of kill was made: the last run goes to its end.
      int ignored = -1;
      const pid_t last = Start(ignored);
      int lastStatus = 0;
      ::waitpid(last, &lastStatus, 0);
      ::close(ignored);
      ASSERT_TRUE(WIFEXITED(lastStatus) && WEXITSTATUS(lastStatus) == 0) << lastStatus;
      done = true;
      CheckState("the last run");
    }
  }
  ASSERT_TRUE(done);
  EXPECT_GE(kills, kMinKills);
  EXPECT_GE(applyKills, 1) << "no kill landed in the apply step";
  // The new version byte for byte, nothing left over.
  EXPECT_EQ(ReadFile(Persistent() / "res_version.bytes"), "58");
  EXPECT_EQ(ReadFile(Persistent() / "fightcore"), newManifest_);
  EXPECT_EQ(PacksOf(Persistent()), newPacks_);
  EXPECT_EQ(ResumeList(), "0");
  for (const auto& e : fs::directory_iterator(Persistent())) {
    EXPECT_EQ(e.path().filename().string().find("_temp"), std::string::npos) << e.path();
  }
  // An unchanged pack was never fetched.
  const auto counts = Counts();
  for (const auto& [name, bytes] : newPacks_) {
    if (!always.contains(name) && oldPacks_.at(name) == bytes) {
      EXPECT_FALSE(counts.contains(name)) << name << " did not change";
    }
  }
  std::cerr << kills << " kills (" << applyKills << " in the apply step" << (applyMissed ? " before it got quicker than the delay" : "") << ", "
            << betweenApplyWrites_ << " between its two writes), " << selfEnded << " runs to the end, " << resets
            << " back to the old version\n";
}

}  // namespace
