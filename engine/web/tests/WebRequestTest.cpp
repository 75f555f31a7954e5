/*
 * Sends real requests through the runtime's web service to local server processes and checks what
 * each one reports: status, error flags and text, body, byte counts and the download file. The
 * base fixture starts a plain HTTP server and puts the application's folders inside a temporary
 * folder; the derived fixture adds a TLS server. A sent request moves on only while frames run, so
 * the tests alternate a short Wait with Frame until the request is done or a limit passes.
 */
#include "engine/web/WebRequest.h"

#include <gmock/gmock.h>

#include <chrono>

#include "engine/files/Files.h"
#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"
#include "engine/web/tests/TestPeer.h"

namespace EngineTests {
namespace {

using Engine::WebRequest;
using ::testing::HasSubstr;
namespace Files = Engine::Files;

class WebRequestTest : public EngineTest {
 protected:
  // Constructing the peer blocks until the server prints its "port N" line, so the port is known
  // before a test body runs. The four folders set below are the ones file addresses may read from.
  WebRequestTest() : http_(PythonServer(), "port ") {
    EXPECT_TRUE(http_.ready());
    auto& app = runtime_.application();
    app.SetPersistentDataPath(folder_ / "persistent");
    app.SetStreamingAssetsPath(folder_ / "streaming");
    app.SetTemporaryCachePath(folder_ / "cache");
    app.SetDataPath(folder_ / "data");
    Files::MakeFolder(folder_ / "persistent");
  }

  std::string Url(const std::string& path, const TestPeer& peer, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(peer.port()) + path;
  }
  std::string Url(const std::string& path) const { return Url(path, http_); }

  // Runs frames until the request is done, at most `seconds` of real time.
  bool Await(WebRequest& request, double seconds = 10) {
    // The limit is real time from a steady clock, not a number of frames, because the server runs
    // at its own pace.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
      // Wait returns early on network activity, which keeps the loop from spinning; the Frame
      // after it is what completes the request.
      runtime_.web().Wait(20);
      Frame();
    }
    return request.IsDone();
  }
  std::unique_ptr<WebRequest> Fetch(const std::string& url, int timeout = 10) {
    auto request = WebRequest::Get(url);
    request->SetTimeout(timeout);
    request->Send();
    // A non-fatal check: the request is returned even when it did not finish, so the caller's own
    // checks still run and report.
    EXPECT_TRUE(Await(*request)) << url;
    return request;
  }

  // Declared before the server, so it is created first and destroyed last.
  TempFolder folder_;
  TestPeer http_;
};

TEST_F(WebRequestTest, StatusesBodiesAndFlags) {
  // An empty `error` means the request must report no error at all; otherwise it is a part of the
  // expected message. /cut and /loop show that a network error can come with a real status: 200
  // from a response whose body breaks off, 302 from the hop where following redirects was given
  // up.
  struct Case {
    std::string path;
    long status;
    bool networkError;
    std::string body, error;
  } cases[] = {
      {"/text", 200, false, "hello", ""},
      {"/empty", 200, false, "", ""},
      {"/status/404", 404, false, "status 404", "HTTP/1.1 404 Not Found"},
      {"/status/500", 500, false, "status 500", "HTTP/1.1 500 Internal Server Error"},
      {"/redirect?to=/text", 200, false, "hello", ""},
      {"/cut", 200, true, "", "500 bytes remaining"},
      {"/loop", 302, true, "", "redirects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(Url(c.path));
    EXPECT_EQ(request->ResponseCode(), c.status);
    EXPECT_EQ(request->IsNetworkError(), c.networkError);
    // The HTTP error flag follows the status alone: 404 sets it without a network error, while
    // /cut has status 200 and sets only the network error.
    EXPECT_EQ(request->IsHttpError(), c.status >= 400);
    if (!c.networkError) {
      // An HTTP error keeps its body, such as "status 404". After a network error the body is not
      // compared.
      EXPECT_EQ(request->Text(), c.body);
    }
    if (c.error.empty()) {
      EXPECT_EQ(request->Error(), "");
    } else {
      EXPECT_THAT(request->Error(), HasSubstr(c.error));
    }
    // Progress ends at 1 for failed requests too.
    EXPECT_EQ(request->Progress(), 1.0f);
  }
  EXPECT_EQ(runtime_.web().Running(), 0u);
}

TEST_F(WebRequestTest, StalledBodyTimesOut) {
  auto start = std::chrono::steady_clock::now();
  auto request = Fetch(Url("/stall"), 1);
  // Five seconds lies between the request's timeout of 1 and Await's limit of 10, so this tells a
  // request that ended itself from a loop that gave up.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_THAT(request->Error(), HasSubstr("timed out"));
  // The bytes that came before the stall stay counted after the timeout.
  EXPECT_EQ(request->DownloadedBytes(), 10u);
}

TEST_F(WebRequestTest, FormPostAndPutReachTheServerIntact) {
  Engine::WebForm form;
  form.AddField("logArr", "a b&c=d+e%\xE9\xBB\x91");
  form.AddField("deviceId", "");
  auto post = WebRequest::Post(Url("/echo"), form);
  post->Send();
  ASSERT_TRUE(Await(*post));
  EXPECT_THAT(std::string(post->Text()), HasSubstr("\"method\": \"POST\""));
  EXPECT_THAT(std::string(post->Text()), HasSubstr("\"type\": \"application/x-www-form-urlencoded\""));
  EXPECT_THAT(std::string(post->Text()), HasSubstr(R"("logArr": "a b&c=d+e%\u9ed1", "deviceId": "")"));

  // The zero byte would cut the body short if it were handled as a C string, and 0xff is not valid
  // UTF-8. The server echoes the bytes in hex.
  auto put = WebRequest::Put(Url("/echo"), {0, 1, 0x7f, 0xff});
  put->Send();
  ASSERT_TRUE(Await(*put));
  EXPECT_THAT(std::string(put->Text()), HasSubstr(R"("method": "PUT", "type": "application/octet-stream", "body": "00017fff")"));
  // Header names are looked up without regard to case.
  EXPECT_EQ(put->ResponseHeader("content-TYPE"), "application/json");
}

TEST_F(WebRequestTest, DownloadReplacesTheFileOnlyWhenWhole) {
  auto target = folder_ / "persistent/pack.bin";
  Files::WriteText(target, "old");
  // Three ways to fail: an error status with a complete body, a body that breaks off, and a
  // redirect loop. The old file must survive each.
  for (const char* path : {"/status/404", "/cut", "/loop"}) {
    SCOPED_TRACE(path);
    auto request = WebRequest::Get(Url(path));
    request->SetDownloadFile(target);
    request->Send();
    ASSERT_TRUE(Await(*request));
    EXPECT_TRUE(request->IsNetworkError() || request->IsHttpError());
    EXPECT_EQ(Files::ReadText(target), "old");
  }
  {  // disposed while running: aborted, nothing written
    auto request = WebRequest::Get(Url("/stall"));
    request->SetDownloadFile(target);
    request->Send();
    // Stops as soon as body bytes have arrived, so that the request is destroyed in the middle of
    // its download and not before it began.
    for (int i = 0; i < 20 && request->DownloadedBytes() == 0; ++i) {
      runtime_.web().Wait(20);
      Frame();
    }
    EXPECT_EQ(request->DownloadedBytes(), 10u);
    EXPECT_FALSE(request->IsDone());
  }
  // Destroying the request at the end of the block also took it off the service's running list.
  EXPECT_EQ(runtime_.web().Running(), 0u);
  EXPECT_EQ(Files::ReadText(target), "old");

  // Whole, byte for byte, whether the request flushes the file or leaves that to its caller.
  for (bool flush : {true, false}) {
    SCOPED_TRACE(flush);
    Files::WriteText(target, "old");
    auto request = WebRequest::Get(Url("/bytes/3000000"));
    request->SetDownloadFile(target);
    request->SetDownloadFlush(flush);
    request->Send();
    ASSERT_TRUE(Await(*request));
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(request->DownloadedBytes(), 3000000u);
    // A body that goes to a file is not kept as text as well.
    EXPECT_EQ(request->Text(), "");
    auto bytes = Files::ReadBytes(target);
    ASSERT_EQ(bytes.size(), 3000000u);
    std::size_t wrong = 0;
    // The expected body counts from 0 to 250 over and over, so byte 251 is 0 again. As 251 does
    // not divide a 16 KB piece (16384 % 251 is 69), a lost or repeated piece shifts the pattern
    // and shows up as wrong bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) wrong += bytes[i] != i % 251;
    EXPECT_EQ(wrong, 0u);
    // The target is the only file left in the folder, so the temporary file beside it is gone.
    EXPECT_THAT(Files::ListFiles(folder_ / "persistent"), ::testing::ElementsAre(target));
  }
}

TEST_F(WebRequestTest, ProgressIsSeenBeforeTheEnd) {
  auto request = WebRequest::Get(Url("/stall"));
  request->SetTimeout(10);
  request->Send();
  // The stalled body holds the request partway, which leaves time to read a progress between 0 and
  // 1.
  for (int i = 0; i < 100 && request->DownloadedBytes() == 0; ++i) {
    runtime_.web().Wait(20);
    Frame();
  }
  Frame();
  EXPECT_FLOAT_EQ(request->Progress(), 0.1f);
}

// Completion is seen in a frame, and a routine waiting for the request resumes in that frame.
class Fetcher : public Engine::Component {
 public:
  explicit Fetcher(std::string url) : url_(std::move(url)) {}
  void OnStart() override { StartRoutine(Run()); }
  Engine::Routine Run() {
    // Kept in a member and not in the routine's frame, so the test can still read the request
    // after the routine has ended.
    request = WebRequest::Get(url_);
    request->Send();
    co_await *request;
    resumedInFrame = runtime().time().FrameCount();
    sawDone = request->IsDone();
  }
  std::string url_;
  std::unique_ptr<WebRequest> request;
  std::int64_t resumedInFrame = -1;
  bool sawDone = false;
};

TEST_F(WebRequestTest, RoutineAwaitsTheRequest) {
  auto& fetcher = runtime_.CreateObject("fetcher").AddComponent<Fetcher>(Url("/text"));
  std::int64_t doneInFrame = -1;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fetcher.resumedInFrame < 0 && std::chrono::steady_clock::now() < end) {
    runtime_.web().Wait(20);
    Frame();
    // Taken right after the frame that completed the request. The two frame numbers agree only if
    // completion comes before the routines run; otherwise the routine would resume one frame
    // later. The request is null until the routine has started.
    if (doneInFrame < 0 && fetcher.request && fetcher.request->IsDone()) doneInFrame = runtime_.time().FrameCount();
  }
  EXPECT_TRUE(fetcher.sawDone);
  EXPECT_EQ(fetcher.resumedInFrame, doneInFrame);
  EXPECT_EQ(fetcher.request->Text(), "hello");
}

TEST_F(WebRequestTest, RefusesOtherSchemesAndFilesOutsideTheAppFolders) {
  Files::WriteText(folder_ / "persistent/res_version.bytes", "17");
  Files::WriteText(folder_ / "secret", "no");
  // The link's own path lies in an allowed folder, but its target does not.
  std::filesystem::create_symlink(folder_ / "secret", folder_ / "persistent/link");
  auto ok = Fetch("file://" + (folder_ / "persistent/res_version.bytes").string());
  EXPECT_FALSE(ok->IsNetworkError()) << ok->Error();
  EXPECT_EQ(ok->Text(), "17");

  // The file addresses try a direct path, a climb with "..", a symbolic link and a foreign host.
  // The one with the foreign host names a readable file, so only its host can be the reason for
  // the refusal.
  const std::string refused[] = {
      "ftp://127.0.0.1/x",
      "gopher://127.0.0.1/x",
      "file://" + (folder_ / "secret").string(),
      "file://" + (folder_ / "persistent/../secret").string(),
      "file://" + (folder_ / "persistent/link").string(),
      "file://other.host" + (folder_ / "persistent/res_version.bytes").string(),
      "not an address",
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    request->Send();
    // No frame has run since Send: a refused address completes the request at once.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Text(), "");
  }
}

class HttpsTest : public WebRequestTest {
 protected:
  HttpsTest() : https_(PythonServer("--tls " + CertFile("localhost.crt") + " " + CertFile("localhost.key")), "port ") {
    EXPECT_TRUE(https_.ready());
  }
  // openssl s_server with one of the test certificates, answering every GET with its status page.
  static std::string SServer(const std::string& cert, int port) {
    return "openssl s_server -www -accept 127.0.0.1:" + std::to_string(port) + " -cert " + CertFile(cert + ".crt") +
           " -key " + CertFile(cert + ".key");
  }
  TestPeer https_;
};

TEST_F(HttpsTest, TrustsOnlyACheckedChainAndHostName) {
  // Has to come before SetCaFile, which changes the trust for requests sent after it.
  auto system = Fetch(Url("/text", https_, "https"));
  EXPECT_TRUE(system->IsNetworkError());  // the test CA is not in the system's store

  runtime_.web().SetCaFile(CertFile("ca.crt"));
  auto trusted = Fetch(Url("/text", https_, "https"));
  EXPECT_FALSE(trusted->IsNetworkError()) << trusted->Error();
  EXPECT_EQ(trusted->Text(), "hello");
  // The same certificate must pass under the name localhost as well as under 127.0.0.1.
  auto named = Fetch("https://localhost:" + std::to_string(https_.port()) + "/text");
  EXPECT_EQ(named->Text(), "hello");

  for (const char* cert : {"untrusted", "otherhost", "expired"}) {
    SCOPED_TRACE(cert);
    // s_server is told its port and prints no "port N" line, so the address is built from this
    // number and not from the peer.
    int port = TestPeer::FreePort();
    TestPeer server(SServer(cert, port), "ACCEPT");
    ASSERT_TRUE(server.ready());
    auto request = Fetch("https://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_TRUE(request->IsNetworkError());
    // The handshake failed before any HTTP response, so there is no status.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_THAT(request->Error(), ::testing::AnyOf(HasSubstr("certificate"), HasSubstr("SSL")));
  }
}

TEST_F(HttpsTest, NeverRedirectsFromHttpsToHttp) {
  runtime_.web().SetCaFile(CertFile("ca.crt"));
  // The plain server's counter includes the /count request itself. If it reads 1 here, it must
  // read 2 afterwards; a followed redirect would have fetched /text too and made it 3.
  auto before = Fetch(Url("/count"));
  auto request = Fetch(Url("/redirect?to=" + Url("/text"), https_, "https"));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_THAT(request->Error(), HasSubstr("redirect from https to http refused"));
  auto after = Fetch(Url("/count"));
  EXPECT_EQ(std::stoi(std::string(after->Text())), std::stoi(std::string(before->Text())) + 1);  // only /count came

  auto up = Fetch(Url("/redirect?to=" + Url("/text", https_, "https")));  // http to https is fine
  EXPECT_EQ(up->Text(), "hello");
}

}  // namespace
}  // namespace EngineTests
