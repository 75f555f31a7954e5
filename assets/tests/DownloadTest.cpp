// Downloads from the web requests' real HTTP test server (Python's http.server) on loopback.
#include <gmock/gmock.h>

#include "assets/AssetBundleManager.h"
#include "assets/ResourceDownLoadRequester.h"
#include "assets/tests/AssetsTest.h"
#include "engine/packs/PackWriter.h"
#include "engine/packs/tests/PackFixture.h"
#include "engine/web/tests/TestPeer.h"

namespace AssetsTests {
namespace {

using Game::ResourceDownLoadRequester;
using ::testing::HasSubstr;

std::string Pattern(std::size_t n) {  // what the server's /bytes/N sends
  std::string s(n, '\0');
  // The pattern repeats every 251 bytes, out of step with power-of-two buffer sizes, so a block
  // lost or put in the wrong place would show up in a comparison.
  for (std::size_t i = 0; i < n; ++i) s[i] = char(i % 251);
  return s;
}

// Points the manager at the local server for the length of one test. The address source is static,
// so the destructor has to reset it or later tests would inherit it.
class Download : public AssetsTest {
 protected:
  Download() : http_(EngineTests::PythonServer(), "port ") {
    EXPECT_TRUE(http_.ready());
    std::filesystem::create_directories(Persistent(""));
    const std::string base = "http://127.0.0.1:" + std::to_string(http_.port()) + "/";
    // Captures the address by value because the function outlives the constructor that made it.
    Game::AssetBundleManager::DownloadUrlSource = [base] { return base; };
  }
  ~Download() override { Game::AssetBundleManager::DownloadUrlSource = nullptr; }

  // Steps the requester once a frame until it is done (at most 10 s of real time).
  void Drive(ResourceDownLoadRequester& r) {
    // The limit is in real time so that a silent server fails the test instead of hanging it. It
    // must leave room for the 601 updates that a stall takes.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.IsDone() && std::chrono::steady_clock::now() < end) {
      runtime_.web().Wait(1);
      Frame();
      r.Update();
    }
    // A fatal assertion returns only from this helper; the calling test goes on.
    ASSERT_TRUE(r.IsDone());
  }
  // The object belongs to the pool. The caller reads its results first and then disposes it, after
  // which another Get may hand it out.
  ResourceDownLoadRequester& Fetch(const std::string& path, const std::string& md5, const std::string& name = "p.assetbundle") {
    auto* r = ResourceDownLoadRequester::Pool::Get();
    r->Init(name, "http://127.0.0.1:" + std::to_string(http_.port()) + path, md5);
    r->Start();
    Drive(*r);
    return *r;
  }
  void Good(const std::string& text) { std::ofstream(Persistent("p.assetbundle"), std::ios::binary) << text; }
  std::string Final() { return EngineTests::ReadAll(Persistent("p.assetbundle")); }

  EngineTests::TestPeer http_;
};

TEST_F(Download, AWholeBodyReplacesTheFileWithOrWithoutAnMd5) {
  const std::string body = Pattern(3000);
  // "0" takes the rename path and the real hash takes the check-and-copy path; both must end with
  // the new body and no temporary file.
  for (std::string md5 : {std::string("0"), Engine::Packs::Md5Hex(body)}) {
    // Written anew each round, so the second round can't pass on the file left by the first.
    Good("old");
    auto& r = Fetch("/bytes/3000", md5);
    // The message is evaluated only when the expectation fails, which is when there is an error to
    // dereference.
    EXPECT_FALSE(r.error()) << *r.error();
    EXPECT_EQ(Final(), body);
    EXPECT_FALSE(std::filesystem::exists(Persistent("p.assetbundle_bk")));
    EXPECT_EQ(r.GetTotalSize(), 3000u);
    // The first call counts from the zero set by Init; the second finds no new bytes.
    EXPECT_EQ(r.GetDownLoadSizeInSecond(), 3000u);
    EXPECT_EQ(r.GetDownLoadSizeInSecond(), 0u);
    r.Dispose();
  }
}

TEST_F(Download, AWrongCutOrRefusedBodyNeverReplacesTheFile) {
  struct Case {
    std::string path, md5, error;
  };
  // The first hash is well formed but wrong, so its body arrives whole and fails at the
  // comparison. The 500 case has a hash too, yet reports the status, because Finish returns before
  // hashing.
  const Case cases[] = {
      {"/bytes/3000", "0123456789abcdef0123456789abcdef", "File MD5 ERROR"},
      {"/status/404", "0", "404"},
      {"/status/500", "0123456789abcdef0123456789abcdef", "500"},
      {"/cut", "0", ""},
  };
  for (const auto& c : cases) {
    Good("good pack");
    auto& r = Fetch(c.path, c.md5);
    ASSERT_TRUE(r.error()) << c.path;
    EXPECT_THAT(*r.error(), HasSubstr(c.error)) << c.path;
    EXPECT_EQ(Final(), "good pack") << c.path;
    r.Dispose();
  }
  // A pooled requester starts its next use without the old error.
  auto* again = ResourceDownLoadRequester::Pool::Get();
  // Only Init is called, so no request is sent to this address.
  again->Init("p.assetbundle", "http://127.0.0.1:1/", "0");
  EXPECT_FALSE(again->error());
  again->Dispose();
}

TEST_F(Download, ANameOutsideThePackFolderIsRefused) {
  // Start ends the requester at once, so Drive has nothing to step.
  auto& r = Fetch("/bytes/10", "0", "../escape.assetbundle");
  EXPECT_TRUE(r.error());
  // This is where "../" would lead from the persistent pack folder.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "persistent/escape.assetbundle"));
  r.Dispose();
}

TEST_F(Download, AStalledDownloadTimesOutWithAnError) {
  Good("good pack");
  auto& r = Fetch("/stall", "0");
  // The time-out is counted in updates, not seconds: Drive steps the requester until the count
  // passes kStallFrames.
  EXPECT_TRUE(r.isTimeOut);
  ASSERT_TRUE(r.error());
  EXPECT_EQ(*r.error(), std::string(ResourceDownLoadRequester::kTimeOutError));
  r.Dispose();
  // Read after Dispose, so the check also covers aborting the running request.
  EXPECT_EQ(Final(), "good pack");
}

TEST_F(Download, TheManagerBuildsItsRequestsOnTheResourceServer) {
  auto& m = Manager();
  // The name serves as both address and local path: "bytes/64" is appended to the server address
  // and stored in a "bytes" subfolder. The requester comes back already started, since Drive only
  // steps it.
  auto* r = m.DownloadFileFromResServerAsync("bytes/64", "0");
  ASSERT_TRUE(r);
  Drive(*r);
  EXPECT_EQ(EngineTests::ReadAll(Persistent("bytes/64")), Pattern(64));
  r->Dispose();
  auto request = m.DownloadAssetFileAsync("text");
  request->Send();
  while (!request->IsDone()) {
    runtime_.web().Wait(5);
    Frame();
  }
  EXPECT_EQ(request->Text(), "hello");
  // A file request prefers the persistent copy unless told to take the streaming one.
  std::filesystem::create_directories(Streaming(""));
  // The two copies differ in text, so the result shows which one was read.
  std::ofstream(Streaming("f.txt")) << "shipped";
  std::ofstream(Persistent("f.txt")) << "downloaded";
  for (bool streamingOnly : {false, true}) {
    auto file = m.RequestAssetFileAsync("f.txt", streamingOnly);
    file->Send();
    while (!file->IsDone()) Frame();
    EXPECT_EQ(file->Text(), streamingOnly ? "shipped" : "downloaded");
  }
  // Without an address source both calls must return null instead of a request.
  Game::AssetBundleManager::DownloadUrlSource = nullptr;
  EXPECT_FALSE(m.DownloadFileFromResServerAsync("x", "0"));
  EXPECT_FALSE(m.DownloadAssetFileAsync("x"));
}

}  // namespace
}  // namespace AssetsTests
