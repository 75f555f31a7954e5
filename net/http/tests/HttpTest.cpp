// The HTTP helpers against real peers on loopback: a Python http.server handler (statuses, slow
// answers, "errMsg" bodies, a form echo, the error-log endpoint, a PUT endpoint that recomputes
// the object-storage signature), openssl for the signature and s_server with a certificate that
// must be refused.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>

#include "app/NetHooks.h"
#include "app/QVNativeCallLua.h"
#include "app/utils/QVUtils.h"
#include "app/log/Logger.h"
#include "app/settings/ServiceConfig.h"
#include "app/settings/Setting.h"
#include "app/tests/AppTest.h"
#include "engine/files/Files.h"
#include "engine/web/WebRequest.h"
#include "engine/web/tests/TestPeer.h"
#include "json/Json.h"
#include "net/http/AliyunHelper.h"
#include "net/http/Crawler.h"
#include "net/http/HttpHelper.h"
#include "net/http/NetAppHooks.h"
#include "net/http/SimpleHttp.h"

namespace {

using ::testing::HasSubstr;
using EngineTests::TestPeer;
using Net::SimpleHttp;

// The pair goes both to the peer's command line and into the settings, so both ends sign with the
// same secret.
constexpr const char* kKeyId = "LTAItestkey12345";                // 16 letters and digits
constexpr const char* kSecret = "abcdefghij0123456789ABCDEFGHIJ";  // 30

class HttpTest : public AppTests::AppTest {
 protected:
  // The "port " argument goes with the line in which the peer tells its port; Url builds every
  // address from that port.
  HttpTest()
      : peer_(std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/net/http/tests/http_peer.py " + kKeyId + " " +
                  kSecret,
              "port ") {}
  void SetUp() override {
    ASSERT_TRUE(peer_.ready());
    Engine::Files::MakeFolder(runtime_.application().PersistentDataPath());
    auto& lua = App::QVNativeCallLua::instance();
    lua.isInit = true;
    lua.Toast = [this](std::string text) { events.push_back("toast " + text); };
    lua.ToastError = [this](std::string text) { events.push_back("error " + text); };
    lua.RemoveAllNetWait = [this] { events.push_back("removeAll"); };
    App::ServiceConfig config;
    // Url("") carries a scheme, so uploads put the bucket first in the path and stay on loopback
    // instead of going to a bucket host.
    config.objectStorage = {Url(""), kKeyId, kSecret};
    config.videoPlayerUrl = "https://player.example/player.html";
    App::ServiceConfig::Set(config);
    // The Logger tests need this: the error upload reaches the network through the hooks.
    Net::InstallAppHooks();
  }
  // All of this is global state that outlives the fixture. The script functions capture `this`, so
  // they must be released before the fixture is gone.
  void TearDown() override {
    App::QVNativeCallLua::instance().ReleaseDelegate();
    App::ServiceConfig::Unload();
    App::ResetNetHooks();
    App::Setting::Reset();
    App::Logger::ResetForTests();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(peer_.port()) + path; }
  // Frames until the condition holds, at most `seconds` of real time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      // Waits up to 10 ms for network activity rather than spinning, then runs a frame so that
      // components and routines move on.
      runtime_.web().Wait(10);
      Frame();
    }
    // The condition is asked once more, so one that came true in the last frame still counts. It
    // must therefore bear being called repeatedly.
    return done();
  }
  // Uses a bare request, so it leaves no "SimpleHttp" object behind for the tests that look for
  // one. It runs frames while it waits, so other work in progress moves on too.
  std::string Get(const std::string& path) {
    auto request = Engine::WebRequest::Get(Url(path));
    request->Send();
    RunUntil([&] { return request->IsDone(); });
    // A copy, because the request dies on return.
    return std::string(request->Text());
  }

  TestPeer peer_;
  std::vector<std::string> events;
};

// Covers the order inside Complete: callback, then toasts, then the destruction of the object.
// "/array" and "/empty" show that only an object holding "errMsg" leads to ToastError.
TEST_F(HttpTest, TheCallbackComesFirstThenTheToastsAndTheObjectGoes) {
  struct Case {
    std::string path;
    std::vector<std::string> events;
  } cases[] = {
      {"/plain", {"callback 200"}},
      {"/array", {"callback 200"}},
      {"/empty", {"callback 200"}},
      {"/errmsg", {"callback 200", "error {\"errMsg\": \"x\"}"}},
      {"/status/500", {"callback 500", "toast 网络连接出错，请重试", "removeAll"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    events.clear();
    SimpleHttp::send(Url(c.path), [this](const Engine::WebRequest* r) {
      events.push_back("callback " + std::to_string(r->ResponseCode()));
    });
    // send creates the object before it returns, so it can be found without running a frame.
    ASSERT_NE(runtime_.Find("SimpleHttp"), nullptr);
    // The object goes in the last step of Complete, so once it is missing, `events` is final.
    ASSERT_TRUE(RunUntil([&] { return runtime_.Find("SimpleHttp") == nullptr; }));
    EXPECT_EQ(events, c.events);
  }
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "500 Internal Server Error"), 1);

  // Two in one frame: two objects, each its own callback once; a null callback still cleans up.
  int first = 0, second = 0;
  SimpleHttp::send(Url("/plain"), [&](const Engine::WebRequest*) { ++first; });
  SimpleHttp::send(Url("/plain"), [&](const Engine::WebRequest*) { ++second; });
  SimpleHttp::send(Url("/status/404"), nullptr);
  int objects = 0;
  // The objects are kept across scene loads, so they are counted among the roots of the kept
  // scene. The third one belongs to the 404 request.
  for (int i = 0; i < runtime_.KeptScene().RootCount(); ++i) objects += runtime_.KeptScene().Root(i).Name() == "SimpleHttp";
  EXPECT_EQ(objects, 3);
  ASSERT_TRUE(RunUntil([&] { return runtime_.Find("SimpleHttp") == nullptr; }));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// Failures before the scripts are bound must not call script functions that may not be there yet.
TEST_F(HttpTest, BeforeTheScriptsAFailureReachesOnlyTheCallback) {
  App::QVNativeCallLua::instance().isInit = false;
  bool called = false;
  SimpleHttp::send(Url("/status/503"), [&](const Engine::WebRequest* r) { called = App::QVUtils::IsHttpError(r); });
  ASSERT_TRUE(RunUntil([&] { return called; }));
  // One more frame gives a late toast the chance to show up before `events` is checked.
  Frame();
  EXPECT_TRUE(events.empty());
  // Complete writes the request's error text only when the scripts are bound.
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "503"), 0);
}

TEST_F(HttpTest, WholeSecondTimeOutsEscapedAddressesAndLogLinesWithoutQueries) {
  bool timedOut = false;
  auto start = std::chrono::steady_clock::now();
  // StartHttp cuts 1.9 to 1, so the request has to end after about one second, below the 1900 ms
  // checked further down.
  SimpleHttp::send(Url("/slow"), [&](const Engine::WebRequest* r) { timedOut = r->IsNetworkError(); }, 1.9f);
  ASSERT_TRUE(RunUntil([&] { return runtime_.Find("SimpleHttp") == nullptr; }));
  EXPECT_TRUE(timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));  // 1 s, not 1.9

  std::string answer;
  // The space and the quote must be escaped, while "?", "&" and "=" stay, or the peer would see no
  // separate fields.
  SimpleHttp::send(Url("/echo?name=a b&token=secret\"x"), [&](const Engine::WebRequest* r) { answer = r->Text(); });
  ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }));
  EXPECT_THAT(answer, HasSubstr("\"query\": \"name=a%20b&token=secret%22x\""));
  EXPECT_EQ(Logged(Engine::LogLevel::Info, "=====HTTP_SEND:" + Url("/echo") + "?<query hidden>"), 1);
  // This covers the answer as well: the echoed body contains the token, but only its size is
  // logged.
  EXPECT_EQ(Logged(Engine::LogLevel::Info, "secret"), 0);
  // "ü" is two bytes in UTF-8, C3 and BC, and each is encoded by itself. The lone "%" becomes
  // "%25", while the brackets and "#" are reserved and stay.
  EXPECT_EQ(SimpleHttp::EscapeUriString("a b/ü?x=1&y=[2]#f%"), "a%20b/%C3%BC?x=1&y=[2]#f%25");

  Engine::WebForm form;
  // The "&" inside the value shows that the form encodes its fields; sent raw, it would split the
  // field in two.
  form.AddField("k", "v&w");
  answer.clear();
  SimpleHttp::sendPost(Url("/echo"), form, [&](const Engine::WebRequest* r) { answer = r->Text(); });
  ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }));
  EXPECT_THAT(answer, HasSubstr("\"fields\": {\"k\": \"v&w\"}"));
}

// Follows one record through a refused and then an accepted upload. It may leave the pending list
// and the store only after the accepted one.
TEST_F(HttpTest, ErrorRecordsReachTheLoginServerAndStayUntilConfirmed) {
  App::Setting::LOGIN_URL = Url("/500");
  App::Logger::InitLog();
  App::Logger::LogError(App::Logger::LogType::NetError, false, "socket {0}", {"closed"});
  // Five calls are enough to get an upload under way; CanTakeError turns true again when it has
  // ended.
  for (int i = 0; i < 5; ++i) App::Logger::CheckReportError();
  ASSERT_TRUE(RunUntil([] { return App::Logger::CanTakeError(); }));
  EXPECT_EQ(App::Logger::PendingRecords().size(), 1u);  // the 500 left it pending
  // The stored copy is what would let the record survive a restart.
  EXPECT_NE(runtime_.store().GetString("SENDERRORLOG"), "");

  App::Setting::LOGIN_URL = Url("");
  for (int i = 0; i < 5; ++i) App::Logger::CheckReportError();
  ASSERT_TRUE(RunUntil([] { return App::Logger::CanTakeError(); }));
  EXPECT_TRUE(App::Logger::PendingRecords().empty());
  EXPECT_EQ(runtime_.store().GetString("SENDERRORLOG"), "");
  Json::Document last = Json::Parse(Get("/last"), "last");
  EXPECT_STREQ(last["path"].GetString(), "/errorLog");
  // The placeholder is filled in before sending: "socket {0}" with "closed" arrives as "socket
  // closed".
  EXPECT_STREQ(last["fields"]["logArr"].GetString(), R"([{"errType":1,"log":{"log":"socket closed"}}])");
  EXPECT_EQ(std::string(last["fields"]["deviceId"].GetString()), runtime_.application().DeviceId());
}

// The peer never completes this answer, so only a time-out can free the Logger for the next batch.
TEST_F(HttpTest, AHangingErrorUploadTimesOutAndKeepsTheBatch) {
  App::Setting::LOGIN_URL = Url("/hang");
  App::Logger::InitLog();
  App::Logger::LogError(App::Logger::LogType::OtherError, false, "stuck");
  for (int i = 0; i < 5; ++i) App::Logger::CheckReportError();
  // The upload is in flight now; this also proves that the five calls above started one.
  EXPECT_FALSE(App::Logger::CanTakeError());
  // The limit is raised to 15 seconds to leave room for the upload's own time-out.
  ASSERT_TRUE(RunUntil([] { return App::Logger::CanTakeError(); }, 15));
  EXPECT_EQ(App::Logger::PendingRecords().size(), 1u);
  // The helper's own notice (the scripts are bound): the network toast.
  EXPECT_THAT(events, ::testing::Contains("toast 网络连接出错，请重试"));
}

// One helper runs three downloads in a row: a refused one, one with a declared length and one
// without. This also checks that its state is reset between them.
TEST_F(HttpTest, DownloadsReportProgressAndReplaceTheFileOnlyWhenWhole) {
  auto target = runtime_.application().PersistentDataPath() / "game.apk";
  Engine::Files::WriteText(target, "old");
  Net::HttpHelper helper(target.string());
  std::vector<float> progress;
  int succeeded = 0, failed = 0;
  helper.downLoadGameProgress = [&](float p) { progress.push_back(p); };
  helper.downLoadGameSucceed = [&] { ++succeeded; };
  helper.downLoadGameFail = [&] { ++failed; };

  ASSERT_TRUE(helper.AsyDownLoad(Url("/status/404")));
  EXPECT_FALSE(helper.AsyDownLoad(Url("/bytes/10")));  // one at a time
  ASSERT_TRUE(RunUntil([&] { return failed == 1; }));
  // The body of the 404 must not replace the file that was there before.
  EXPECT_EQ(Engine::Files::ReadText(target), "old");
  // Step reports progress only under status 200, so the bytes of an error page do not count.
  EXPECT_TRUE(progress.empty());

  ASSERT_TRUE(helper.AsyDownLoad(Url("/bytes/300000")));
  ASSERT_TRUE(RunUntil([&] { return succeeded == 1; }));
  EXPECT_EQ(Engine::Files::Size(target), 300000u);
  EXPECT_EQ(helper.nFileLength, 300000);
  ASSERT_FALSE(progress.empty());
  // The last report is 300000 / 300000 = 1, and it comes before the success callback.
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  progress.clear();
  ASSERT_TRUE(helper.AsyDownLoad(Url("/nolength/2000")));
  ASSERT_TRUE(RunUntil([&] { return succeeded == 2; }));
  // AsyDownLoad put the length back to -1; without that the 300000 of the previous download would
  // still stand here.
  EXPECT_EQ(helper.nFileLength, -1);
  ASSERT_FALSE(progress.empty());
  // 2000 bytes over a length of -1 give -2000, so a negative progress tells the receiver that the
  // total is unknown.
  EXPECT_FLOAT_EQ(progress.back(), -2000.0f);  // against -1: what the server declared
}

TEST_F(HttpTest, ObjectUploadsAreSignedAndOnlyA2xxCounts) {
  auto file = folder_.path() / "head.png";
  AppTests::WriteFile(file, "\x89PNG head image");
  // The space in the key tells the two forms apart: the path has to carry "%20", while the signed
  // text holds the key as given.
  EXPECT_TRUE(Net::AliyunHelper::instance().PutObject("heads", "userhead/head 1.png", file));
  Json::Document last = Json::Parse(Get("/last"), "last");
  EXPECT_STREQ(last["path"].GetString(), "/heads/userhead/head%201.png");
  // The escape \x89 is one byte, since "P" is no hex digit, and 14 characters follow it: 15 in
  // all.
  EXPECT_EQ(last["bodyLength"].GetInt(), 15);
  std::string date = last["headers"]["date"].GetString();
  EXPECT_THAT(date, ::testing::MatchesRegex("[A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]{4} [0-9:]{8} GMT"));

  // The signature, recomputed by openssl over the same text.
  std::string toSign = last["stringToSign"].GetString();
  // printf '%s' adds no newline, so openssl digests exactly the signed text. base64 does end its
  // output with one, which is why it is appended to our side below.
  std::string theirs = AppTests::RunCommand("printf '%s' " + AppTests::Quote(toSign) + " | openssl dgst -sha1 -hmac " +
                                            AppTests::Quote(kSecret) + " -binary | base64");
  EXPECT_EQ(Net::AliyunHelper::Sign(kSecret, toSign) + "\n", theirs);

  EXPECT_FALSE(Net::AliyunHelper::instance().PutObject("refused", "k", file));  // a 403
  // The file cannot be read, so PutObject gives up before it makes a request.
  EXPECT_FALSE(Net::AliyunHelper::instance().PutObject("heads", "k", folder_.path() / "missing.png"));
  App::ServiceConfig config = App::ServiceConfig::Instance();
  // The peer still holds the original secret, so the signature it computes differs from the one
  // sent.
  config.objectStorage.accessKeySecret = "wrongwrongwrongwrongwrongwrong";
  App::ServiceConfig::Set(config);
  EXPECT_FALSE(Net::AliyunHelper::instance().PutObject("heads", "k", file));
  // No log line carries the secret, the key id or a signature.
  for (const auto& [level, line] : logs_) {
    EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    EXPECT_EQ(line.find(kKeyId), std::string::npos) << line;
    EXPECT_EQ(line.find("OSS "), std::string::npos) << line;
  }
}

// Both the upload and the one-shot client must fail in the handshake, when the peer's certificate
// does not lead to the configured CA.
TEST_F(HttpTest, AServerWithAnUntrustedCertificateIsRefused) {
  // s_server gets its port on the command line, so a free one has to be picked before it starts.
  int port = TestPeer::FreePort();
  TestPeer tls("openssl s_server -www -accept 127.0.0.1:" + std::to_string(port) + " -cert " +
                   EngineTests::CertFile("untrusted.crt") + " -key " + EngineTests::CertFile("untrusted.key"),
               "ACCEPT");
  ASSERT_TRUE(tls.ready());
  // Sets the CA the requests check against; the peer presents a certificate that must be refused
  // under it.
  runtime_.web().SetCaFile(EngineTests::CertFile("ca.crt"));
  App::ServiceConfig config = App::ServiceConfig::Instance();
  config.objectStorage.endpoint = "https://127.0.0.1:" + std::to_string(port);
  App::ServiceConfig::Set(config);
  auto file = folder_.path() / "f.bin";
  AppTests::WriteFile(file, "x");
  EXPECT_FALSE(Net::AliyunHelper::instance().PutObject("b", "k", file));
  bool failed = false;
  SimpleHttp::send("https://127.0.0.1:" + std::to_string(port) + "/", [&](const Engine::WebRequest* r) {
    // A refused certificate counts as a network failure: no HTTP status ever arrives.
    failed = r->IsNetworkError();
  });
  ASSERT_TRUE(RunUntil([&] { return runtime_.Find("SimpleHttp") == nullptr; }));
  EXPECT_TRUE(failed);
}

// Runs the whole path from the page address to the cached picture, first with a list of parts,
// then without one, and ends with pages that must give no answer.
TEST_F(HttpTest, TheVideoPageGivesItsIdsThePlayerPageAndACachedCover) {
  std::vector<Net::Crawler::Answer> answers;
  auto collect = [&](const Net::Crawler::Answer& a) { answers.push_back(a); };
  Net::Crawler::CrawlerVideoPage(Url("/page"), collect);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
  // A reference into `answers`, which may move its elements when the next answer is added, so `a`
  // is used only before the second crawl.
  const auto& a = answers[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : a) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "content", "aid", "cid", "page", "html", "image"}));
  // The markup in the title arrives unchanged, and the exact "html" value below shows that none of
  // it got into the player page.
  EXPECT_EQ(a[0].second, "A <b>title</b>");
  EXPECT_EQ(a[2].second, "12");
  // This "cid" comes from the first entry of "pages"; the second crawl gets 77 from the video
  // itself.
  EXPECT_EQ(a[3].second, "5");
  EXPECT_EQ(a[5].second,
            "<html><body><iframe src=\"https://player.example/player.html?aid=12&cid=5&page=1\" scrolling=\"no\" "
            "border=\"0\" frameborder=\"no\" framespacing=\"0\" allowfullscreen=\"true\"> </iframe></body></html>");
  EXPECT_EQ(Engine::Files::ReadText(a[6].second), "\x89PNG cover");
  // The file name depends only on the cover's address, which is how the second crawl finds the
  // same file.
  EXPECT_THAT(a[6].second, HasSubstr("AssetBundles/KTPlay/Cover/" + Net::Crawler::CoverFileName(Url("/cover.png")) + ".png"));

  // Again without parts: no "page", the video's own cid; the cover comes from the cache.
  Net::Crawler::CrawlerVideoPage(Url("/page?noparts=1"), collect);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1].size(), 6u);
  EXPECT_EQ(answers[1][3].second, "77");
  // Without "page" the entries after it move up by one, so "html" is at index 4 here and not 5.
  EXPECT_THAT(answers[1][4].second, HasSubstr("?aid=12&cid=77\""));
  // Two crawls but one request for the cover: the second found the file and skipped the fetch.
  EXPECT_EQ(Get("/count/cover.png"), "1");

  // An id that is no integer never reaches the HTML.
  std::string page = Get("/page?badaid=1");
  // The page is parsed within this call, so the error reaches the caller directly. Through
  // CrawlerVideoPage it would be caught and logged by SimpleHttp.
  EXPECT_THROW(Net::Crawler::Instance().GetVideoPageInfo(page, collect), Json::Error);
  // Without the marker or the closing "};": nothing.
  Net::Crawler::Instance().GetVideoPageInfo("<html>nothing</html>", collect);
  // The marker is there but the closing "};" is not, so nothing is parsed and nothing is thrown.
  Net::Crawler::Instance().GetVideoPageInfo("window.__INITIAL_STATE__={\"a\":1", collect);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(HttpTest, ACoverIsTriedAFewTimesWithPausesAndOnlyOverHttp) {
  std::vector<Net::Crawler::Answer> answers;
  auto collect = [&](const Net::Crawler::Answer& a) { answers.push_back(a); };
  // The smallest page the crawler accepts. It has no "pages", so "cid" is read from the video
  // itself.
  auto pageWith = [](const std::string& pic) {
    return "window.__INITIAL_STATE__={\"reduxAsyncConnect\":{\"videoInfo\":{\"title\":\"t\",\"desc\":\"d\",\"aid\":1,"
           "\"cid\":2,\"pic\":\"" +
           pic + "\"}}};";
  };
  Net::Crawler::Instance().GetVideoPageInfo(pageWith(Url("/cover-flaky.png")), collect);
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }, 20));
  // The third attempt succeeded, after pauses of 1 and 2 seconds, which is why the wait above
  // allows 20.
  EXPECT_EQ(Get("/count/cover-flaky.png"), "3");
  Net::Crawler::Instance().GetVideoPageInfo(pageWith(Url("/status/404")), collect);
  // Four attempts take at least 1 + 2 + 4 = 7 seconds of pauses. The condition sends a request of
  // its own, and the frames run for it move the cover routine on.
  ASSERT_TRUE(RunUntil([&] { return Get("/count/status") == "4"; }, 30));
  // The peer counts the fourth request before the routine has seen its answer; these frames let it
  // log the failure and end.
  Frame(5);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "after 4 attempts"), 1);
  // The scheme is checked before any routine starts, so the refusal is in the log as soon as the
  // call returns.
  Net::Crawler::Instance().GetVideoPageInfo(pageWith("file:///etc/passwd"), collect);
  EXPECT_EQ(Logged(Engine::LogLevel::Error, "no http or https address"), 1);
}

}  // namespace
