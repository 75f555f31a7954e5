/*
 * Runs the real service inside a test runtime and talks to it with curl, Python and a raw socket.
 * Requests are answered only when a frame runs, so a client blocks on its own thread while the
 * test thread calls Frame, usually through Finish. Tests that care about the queue use WaitQueued
 * instead, which runs no frames. The callback set in Start records each answer in answered_ for
 * the checks on order, path and method.
 */
#include "net/check/HTTPServer.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "battle/base/Fps.h"
#include "engine/files/Files.h"
#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"
#include "engine/web/tests/TestPeer.h"

// The HTTP library is a shared object built without ThreadSanitizer: the checker cannot see its
// inner synchronisation and reports the library's own reads between its worker threads. Only
// what the library itself calls is left out; our side of the queue stays checked.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so.0.11\n"; }

namespace NetCheckTests {
namespace {

using Networks::HTTPServer;
using Networks::HTTPServerSettings;
using ::testing::HasSubstr;
namespace Files = Engine::Files;

const std::filesystem::path kSample = std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/sample";

// A client process on its own thread, while the test runs frames.
class Client {
 public:
  explicit Client(std::string command)
      : thread_([this, command = std::move(command)] {
          out_ = EngineTests::RunShell(command);
          // Set after out_ is written: whoever sees done() true may read out() without a lock.
          done_ = true;
        }) {}
  // Blocks until the command ends, so commands carry their own time limit.
  ~Client() { thread_.join(); }
  bool done() const { return done_; }
  const std::string& out() const { return out_; }

 private:
  std::string out_;
  std::atomic<bool> done_{false};
  // Declared last, so out_ and done_ exist before the thread that writes them starts.
  std::thread thread_;
};

struct Answered {
  // The frame count at the time of the answer, to tell whether two requests shared a frame.
  std::int64_t frame;
  std::string method, path, answer;
};

class HTTPServerTest : public EngineTests::EngineTest {
 protected:
  HTTPServer& Start(HTTPServerSettings settings = {}) {
    settings.port = settings.port ? settings.port : 0;
    settings.recordsFolder = kSample / "records";
    settings.dataFolder = kSample;
    auto& server = runtime_.CreateObject("HTTPServer").AddComponent<HTTPServer>(settings);
    // Set before the first frame, so no answer can be missed.
    server.onAnswered = [this](std::string_view method, std::string_view path, std::string_view answer) {
      answered_.push_back({runtime_.time().FrameCount(), std::string(method), std::string(path), std::string(answer)});
    };
    // The first frame runs the service's start-up; after it Port() holds the bound port, or 0 if
    // listening failed.
    Frame();
    return server;
  }
  HTTPServerSettings AnyPort() {
    HTTPServerSettings settings;
    // Port 0 lets the system pick a free port, so tests do not compete for a fixed one.
    settings.port = 0;
    return settings;
  }
  std::string Url(const HTTPServer& server, const std::string& rest = "/") {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + rest;
  }
  // Runs frames until the client is done (at most 20 s of real time); its output.
  std::string Finish(Client& client) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client.done() && std::chrono::steady_clock::now() < end) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(client.done());
    return client.out();
  }
  // Runs no frames, so requests stay queued while it polls. False means too few came within 10 s,
  // or more than count are waiting.
  bool WaitQueued(HTTPServer& server, std::size_t count) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Queued() < count && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return server.Queued() == count;
  }
  static std::string Result(const std::string& name) {
    std::string text = Files::ReadText(kSample / "records" / (name + ".result"));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The file's final newline is cut because the answer puts a closing brace directly after the
    // result.
    return text;
  }

  // Filled by the callback during Frame, on the test's own thread, so it needs no lock.
  std::vector<Answered> answered_;
  EngineTests::TempFolder temp_;
};

TEST_F(HTTPServerTest, CurlPostIsCheckedWithOneContentType) {
  HTTPServer& server = Start(AnyPort());
  ASSERT_TRUE(server.Listening());
  Client curl("curl -s -i --max-time 20 -H 'Content-Type: application/json' --data '{\"filePath\":\"fireball.json\"}' " +
              Url(server));
  std::string out = Finish(curl);
  EXPECT_THAT(out, HasSubstr("HTTP/1.1 200 OK"));
  EXPECT_THAT(out, HasSubstr("\r\n\r\n{\"code\":0,\"checkResult\":" + Result("fireball") + "}"));
  std::size_t types = 0;
  // Stepping one past each hit makes the next search find a new header; a header sent twice would
  // count 2.
  for (std::size_t at = 0; (at = out.find("\nContent-Type: application/json;charset=UTF-8", at)) != std::string::npos; ++at) {
    ++types;
  }
  EXPECT_EQ(types, 1u);
  ASSERT_EQ(answered_.size(), 1u);
  EXPECT_EQ(answered_[0].path, "fireball.json");
}

TEST_F(HTTPServerTest, PythonClientGetsCodeOneForBadPaths) {
  HTTPServer& server = Start(AnyPort());
  // Asks for one path after another and prints each body on its own line. urlopen raises on an
  // error status, so refusals must arrive with status 200 for the script to go on.
  const char* script =
      "import sys, urllib.request, urllib.parse\n"
      "for p in sys.argv[2:]:\n"
      "    print(urllib.request.urlopen(sys.argv[1] + '?path=' + urllib.parse.quote(p), timeout=20).read().decode())\n";
  Files::WriteText(temp_ / "client.py", script);
  Client python("/usr/bin/python3 " + (temp_ / "client.py").string() + " " + Url(server) +
                " '' ../fightcore.json /etc/passwd missing.json guard.json");
  std::string out = Finish(python);
  EXPECT_THAT(out, HasSubstr("{\"code\":1,\"errMsg\":\"Param filePath is null\"}\n"));
  EXPECT_THAT(out, HasSubstr("\\\"../fightcore.json\\\" refused: holds \\\"..\\\""));
  EXPECT_THAT(out, HasSubstr("\\\"/etc/passwd\\\" refused: absolute"));
  EXPECT_THAT(out, HasSubstr("missing.json\\\": No such file or directory"));
  EXPECT_THAT(out, HasSubstr("{\"code\":0,\"checkResult\":" + Result("guard") + "}\n"));
}

TEST_F(HTTPServerTest, RequestsOfOneFrameAreAnsweredInArrivalOrder) {
  HTTPServer& server = Start(AnyPort());
  auto post = [&](const std::string& name) {
    return "curl -s --max-time 20 --data '{\"filePath\":\"" + name + "\"}' " + Url(server);
  };
  Client first(post("knockout.json"));
  // The second client starts only once the first request is queued; otherwise their arrival order
  // would be left to chance.
  ASSERT_TRUE(WaitQueued(server, 1));
  Client second("curl -s --max-time 20 -X PUT --data '{}' " + Url(server));
  ASSERT_TRUE(WaitQueued(server, 2));
  // One frame takes the whole queue, so both requests are answered here.
  Frame();
  ASSERT_EQ(answered_.size(), 2u);
  EXPECT_EQ(answered_[0].path, "knockout.json");
  EXPECT_EQ(answered_[1].method, "PUT");
  EXPECT_EQ(answered_[0].frame, answered_[1].frame);
  // The answers are already made; Finish now only lets the clients receive them and exit.
  EXPECT_EQ(Finish(first), "{\"code\":0,\"checkResult\":" + Result("knockout") + "}");
  EXPECT_EQ(Finish(second), "{\"code\":1,\"errMsg\":\"Param filePath is null\"}");
}

TEST_F(HTTPServerTest, APortInUseStopsTheStartUpBeforeTheHooks) {
  HTTPServer& first = Start(AnyPort());
  ASSERT_TRUE(first.Listening());
  // Replaces the hook the first service installed. If the second start-up got as far as the hooks,
  // it would overwrite this marker.
  Game::Fps::instance().LoadStrDele = [](std::string_view) { return std::string("marker"); };
  HTTPServerSettings same;
  same.port = first.Port();
  HTTPServer& second = Start(same);
  // Listening() looks at the listener thread, which is started only after the port was bound.
  EXPECT_FALSE(second.Listening());
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "cannot listen on 127.0.0.1:" + std::to_string(first.Port())) ||
              Logged(Engine::LogLevel::Error, "cannot listen on 127.0.0.1:" + std::to_string(first.Port())));
  EXPECT_EQ(Game::Fps::LoadJsonStr("x"), "marker");
}

TEST_F(HTTPServerTest, OversizedAndStalledRequestsNeverReachTheMainThread) {
  HTTPServerSettings settings = AnyPort();
  settings.maxBodyBytes = 1000;
  settings.readTimeoutSeconds = 1;
  HTTPServer& server = Start(settings);

  // About 5000 bytes against a limit of 1000.
  Files::WriteText(temp_ / "big.json", "{\"filePath\":\"" + std::string(5000, 'a') + "\"}");
  // The body is discarded and only the status code printed, so the output is exactly "413".
  Client big2("curl -s -o /dev/null -w '%{http_code}' --max-time 20 --data-binary @" + (temp_ / "big.json").string() +
              " " + Url(server));
  EXPECT_EQ(Finish(big2), "413");

  // A client that sends half a request and then nothing: the service goes on answering others and
  // drops it after the read time-out.
  int stalled = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(stalled, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Announces 100 body bytes but sends 12, so the service keeps waiting for the other 88.
  std::string half = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"filePath\":";
  ASSERT_EQ(::send(stalled, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
  // Must be answered although the stalled connection was opened first.
  Client other("curl -s --max-time 20 " + Url(server, "/?path=combo.json"));
  EXPECT_EQ(Finish(other), "{\"code\":0,\"checkResult\":" + Result("combo") + "}");
  // Longer than the service's read time-out of 1 s, so the service has time to close first.
  timeval wait{5, 0};
  ::setsockopt(stalled, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char chunk[512];
  ssize_t got;
  // Skips whatever the service sends before closing. At the end, 0 means the peer closed and -1
  // means an error or our own time-out.
  while ((got = ::recv(stalled, chunk, sizeof chunk, 0)) > 0) {
  }
  EXPECT_EQ(got, 0);  // closed by the service, not left open until our own time-out
  ::close(stalled);
  // Neither the oversized nor the stalled request may have reached the callback.
  for (const auto& a : answered_) EXPECT_EQ(a.path, "combo.json");
}

TEST_F(HTTPServerTest, DataFileHookLoadsEachNameOnce) {
  Start(AnyPort());
  // The counter is static and the start-up loads files too, so only the difference counts.
  std::size_t before = HTTPServer::LoadCount();
  std::string first = Game::Fps::LoadJsonStr("jsondata/nosuchfile.json");
  // The text kept for a name without a file is reused as well: two asks, one load.
  std::string again = Game::Fps::LoadJsonStr("jsondata/nosuchfile.json");
  EXPECT_EQ(first, again);
  EXPECT_EQ(HTTPServer::LoadCount(), before + 1);
}

}  // namespace
}  // namespace NetCheckTests
