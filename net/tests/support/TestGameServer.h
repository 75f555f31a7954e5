#pragma once
// A game server for the tests: speaks the package protocol over TCP, TLS or KCP on loopback,
// on its own thread, for the transport, protocol and client tests.
//
// Game mode: a handshake is answered with Options::handshake; a heartbeat with a heartbeat; a
// request (data message with an id) with a response of the same id whose body is the request's
// body; the request route "kick" with a kick package instead, and the route "push" with the
// response and then a push of route "onPush" with the same body. Notifies are only recorded.
// Relay mode (Options::relayPlayers > 0, on top of game mode): the notify "frameKeys" with the
// body {"side":S,"frameIndex":F,"ls":[...]} gives one player's keys of key frame F; once every
// player has given frame F, the key frames of all sides (in side order) go to every client as the
// push "onFrameRolesKeyData" with the body {"frameIndex":F,"ls":[...]}, the way a battle server
// relays a lockstep battle. The relayed frames are kept for the tests.
// Echo mode: every byte (TCP, TLS) or KCP message received goes straight back.
//
// Every package received is recorded; the test thread reads the records and asks for sends,
// which the server thread carries out.
#include "net/codec/Package.h"
#include "net/transport/Socket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace NetTest {

class TestGameServer {
 public:
  enum class Link { Tcp, Tls, Kcp };
  enum class Mode { Game, Echo };
  struct Options {
    Link link = Link::Tcp;
    Mode mode = Mode::Game;
    std::string handshake = R"({"code":200,"sys":{"heartbeat":0}})";
    bool answerHandshake = true;
    bool answerHeartbeat = true;
    std::string certFile, keyFile;  // TLS; empty: the test certificate for localhost
    std::uint32_t kcpConv = 123123;
    int relayPlayers = 0;  // relay mode for this many players
    int answerDelayMs = 0;  // responses go out this much later
  };
  static Options Echo(Link link = Link::Tcp) {
    Options options;
    options.link = link;
    options.mode = Mode::Echo;
    return options;
  }
  static Options Game(Link link = Link::Tcp, std::string handshake = "") {
    Options options;
    options.link = link;
    if (!handshake.empty()) options.handshake = std::move(handshake);
    return options;
  }
  struct Received {
    Networks::PackageType type;
    std::string body;
  };
  // One key frame as relayed.
  struct RelayedFrame {
    std::uint32_t frameIndex = 0;
    std::vector<std::uint32_t> ls;
  };
  // A data message as the server read it.
  struct Request {
    int type = 0;  // MessageType
    std::uint32_t id = 0;
    std::string route;
    std::string body;
  };

  explicit TestGameServer(Options options);
  TestGameServer() : TestGameServer(Options()) {}
  ~TestGameServer();
  TestGameServer(const TestGameServer&) = delete;
  TestGameServer& operator=(const TestGameServer&) = delete;

  Networks::EndPoint endPoint() const { return endPoint_; }
  int port() const { return endPoint_.port(); }

  std::vector<Received> Packages() const;
  std::vector<Request> Messages() const;
  std::size_t Count(Networks::PackageType type) const;
  std::vector<RelayedFrame> Relayed() const;
  // Connections not being closed.
  int Clients() const { return clients_; }
  // Polls condition until it holds or timeoutMs passed.
  static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);

  // To every connected client.
  void Send(Networks::PackageType type, std::string body);
  void SendRaw(std::string bytes);
  void Push(std::string route, std::string json);
  // Ends every connection as a server does: the clients read the end of the stream.
  void CloseClients();

 private:
  struct Conn;
  void Run();
  void Post(std::function<void()> command);
  void OnPackage(Conn& conn, Networks::PackageType type, std::string body);
  void OnFrameKeys(const std::string& body);
  void Write(Conn& conn, std::string_view bytes);
  void Flush(Conn& conn);
  // Writes what the socket takes now; gives the count.
  std::size_t WriteSome(Conn& conn, std::string_view bytes);
  void ReadStream(Conn& conn);
  void ReadDatagrams();
  void Accept();

  Options options_;
  std::vector<std::pair<std::string, std::uint16_t>> dict_;  // from the handshake answer
  Networks::Socket listen_;
  Networks::EndPoint endPoint_;
  void* tlsContext_ = nullptr;
  std::vector<std::unique_ptr<Conn>> conns_;  // server thread only
  Networks::WakeUp wake_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> clients_{0};
  std::chrono::steady_clock::time_point start_;
  mutable std::mutex lock_;
  std::vector<std::function<void()>> commands_;
  std::vector<Received> received_;
  std::vector<Request> messages_;
  std::vector<RelayedFrame> relayed_;
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    Conn* conn;
    std::string bytes;
  };
  std::vector<Delayed> delayed_;  // server thread
  std::map<std::uint32_t, std::map<int, std::vector<std::uint32_t>>> pendingFrames_;  // server thread
  std::thread thread_;
};

// The test certificates made at build time: "ca.crt", "localhost.crt", "localhost.key", ...
std::string CertFile(std::string_view name);

}  // namespace NetTest
