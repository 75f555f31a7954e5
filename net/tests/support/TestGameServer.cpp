/*
 * Runs a loopback server over TCP, TLS or KCP that either echoes bytes or answers game packages.
 * One thread does the network work in Run: it polls, reads, passes bytes through a connection's
 * framer to OnPackage, and sends answers with Write. Test threads don't touch the connections;
 * they queue commands with Post, which wakes that thread. What tests read back (received_,
 * messages_, relayed_) is guarded by lock_. A failed or finished connection is only marked closed
 * and is erased at the end of the turn, so references to it hold until then.
 */
#include "net/tests/support/TestGameServer.h"

#include "json/Json.h"
#include "net/codec/PackageFramer.h"
#include "net/transport/kcp/Kcp.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <stdexcept>

namespace NetTest {

using Networks::EndPoint;
using Networks::Kcp;
using Networks::PackageFramer;
using Networks::PackageType;
using Networks::PooledBuffer;
using Networks::Socket;

namespace {

// Checked before a read and not in Write, so the answer to one read can take the queue past this
// limit.
constexpr std::size_t kMaxPending = 4 << 20;  // stop reading while this much waits to be written

// The type byte, then the length in 3 bytes, highest first: 300 becomes 00 01 2C. A length must
// stay below 1 << 24, as higher bits are cut off.
std::string Head(PackageType type, std::size_t length) {
  return {char(type), char(length >> 16), char(length >> 8), char(length)};
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
void PutVarint(std::string& out, std::uint32_t n) {
  while (n >= 0x80) {
    out += char((n & 0x7F) | 0x80);
    n >>= 7;
  }
  out += char(n);
}

// Moves at past the bytes it reads: AC 02 gives 44 + (2 << 7) = 300. There is no value when the
// input ends inside the number or when five bytes all have the top bit set.
std::optional<std::uint32_t> GetVarint(std::string_view in, std::size_t& at) {
  std::uint32_t value = 0;
  for (int shift = 0; at < in.size() && shift < 35; shift += 7) {
    std::uint8_t byte = std::uint8_t(in[at++]);
    value |= std::uint32_t(byte & 0x7F) << shift;
    if (byte < 0x80) return value;
  }
  return std::nullopt;
}

}  // namespace

std::string CertFile(std::string_view name) { return std::string(FIGHTCORE_BINARY_DIR) + "/net-certs/" + std::string(name); }

// One client. A set kcp marks a KCP session, known by its peer address; otherwise socket is in
// use, with ssl on top for TLS. The framer's callback and delayed_ keep raw pointers to it, so it
// must stay at one address, which conns_ ensures by holding unique_ptrs.
struct TestGameServer::Conn {
  Socket socket;  // TCP and TLS
  SSL* ssl = nullptr;
  // Until the TLS handshake is done, WriteSome sends nothing and the bytes wait in out.
  bool tlsReady = false;
  std::string out;                 // bytes waiting to be written, from outAt on
  // An offset spares moving the rest of the string after each partial write.
  std::size_t outAt = 0;
  std::unique_ptr<PackageFramer> framer;
  std::unique_ptr<Kcp> kcp;        // KCP sessions
  EndPoint peer;
  bool closing = false;  // our side is shut down; reading on until the client closes
  bool closed = false;
  ~Conn() {
    // This runs before the socket member closes the descriptor that ssl uses.
    if (ssl) SSL_free(ssl);
  }
  // The server reads on only while not too much waits to be written.
  bool wantsInput() const { return closing || out.size() - outAt < kMaxPending; }
  // Run asks for POLLOUT only then; a writable socket with nothing to send would wake poll at once
  // each time.
  bool wantsOutput() const { return outAt < out.size(); }
};

TestGameServer::TestGameServer(Options options) : options_(std::move(options)), start_(std::chrono::steady_clock::now()) {
  Json::Document answer = Json::Parse(options_.handshake, "test handshake");
  // The handshake answer may give routes short codes, as in {"sys":{"dict":{"kick":1}}}. OnPackage
  // uses the pairs to turn a code back into its route.
  if (answer.IsObject() && answer.HasMember("sys") && answer["sys"].IsObject() && answer["sys"].HasMember("dict")) {
    const Json::Value& dict = answer["sys"]["dict"];
    for (auto it = dict.MemberBegin(); dict.IsObject() && it != dict.MemberEnd(); ++it)
      if (it->value.IsInt()) dict_.emplace_back(it->name.GetString(), std::uint16_t(it->value.GetInt()));
  }
  bool udp = options_.link == Link::Kcp;
  listen_ = udp ? Socket::Udp(AF_INET) : Socket::Tcp(AF_INET);
  int yes = 1;
  ::setsockopt(listen_.fd(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  listen_.SetBuffers(4 << 20, 4 << 20);
  if (!listen_.Bind(*EndPoint::Parse("127.0.0.1", 0)) || (!udp && ::listen(listen_.fd(), 16) != 0))
    throw std::runtime_error("test server: cannot listen");
  listen_.SetNonBlocking();
  // The bind was to port 0, so the real port is known only now.
  endPoint_ = *listen_.LocalEndPoint();
  if (options_.link == Link::Tls) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    std::string cert = options_.certFile.empty() ? CertFile("localhost.crt") : options_.certFile;
    std::string key = options_.keyFile.empty() ? CertFile("localhost.key") : options_.keyFile;
    if (!context || SSL_CTX_use_certificate_chain_file(context, cert.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) != 1)
      throw std::runtime_error("test server: cannot load " + cert);
    // Accept also takes a set context as the sign to speak TLS.
    tlsContext_ = context;
  }
  // Started last, since Run uses all that is set up above.
  thread_ = std::thread([this] { Run(); });
}

TestGameServer::~TestGameServer() {
  // The flag is set before the signal, so the woken thread sees it. Only after the join may this
  // thread touch conns_.
  stopping_ = true;
  wake_.Signal();
  thread_.join();
  conns_.clear();
  if (tlsContext_) SSL_CTX_free(static_cast<SSL_CTX*>(tlsContext_));
}

std::vector<TestGameServer::Received> TestGameServer::Packages() const {
  // The caller gets a copy, which it can read without the lock while the server goes on.
  std::lock_guard hold(lock_);
  return received_;
}

std::vector<TestGameServer::Request> TestGameServer::Messages() const {
  std::lock_guard hold(lock_);
  return messages_;
}

std::size_t TestGameServer::Count(PackageType type) const {
  std::lock_guard hold(lock_);
  std::size_t n = 0;
  for (const Received& r : received_) n += r.type == type;
  return n;
}

bool TestGameServer::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition runs on the caller's thread without lock_, so it may call Count or Messages,
  // which take the lock themselves. It is tested before the deadline, so one that already holds
  // succeeds with any timeout.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::vector<TestGameServer::RelayedFrame> TestGameServer::Relayed() const {
  std::lock_guard hold(lock_);
  return relayed_;
}

// Gathers one key list per side for a frame. When relayPlayers different sides have sent theirs,
// the joined list goes to every connection as one push.
void TestGameServer::OnFrameKeys(const std::string& body) {
  Json::Document keys = Json::Parse(body, "frame keys");
  if (!keys.IsObject() || !keys.HasMember("side") || !keys.HasMember("frameIndex") || !keys.HasMember("ls") ||
      !keys["side"].IsInt() || !keys["frameIndex"].IsUint() || !keys["ls"].IsArray())
    return;
  std::uint32_t frame = keys["frameIndex"].GetUint();
  std::vector<std::uint32_t>& side = pendingFrames_[frame][keys["side"].GetInt()];
  // A second message from the same side for a waiting frame replaces its keys and doesn't count as
  // another player.
  side.clear();
  for (const Json::Value& v : keys["ls"].GetArray())
    if (v.IsUint()) side.push_back(v.GetUint());
  if (int(pendingFrames_[frame].size()) < options_.relayPlayers) return;
  RelayedFrame relayed{frame, {}};
  for (auto& [index, ls] : pendingFrames_[frame]) relayed.ls.insert(relayed.ls.end(), ls.begin(), ls.end());
  // The keys were copied into relayed; this ends the life of the vector that side refers to.
  pendingFrames_.erase(frame);
  // Frame 7 with keys 1 and 2 gives {"frameIndex":7,"ls":[1,2]}.
  std::string json = "{\"frameIndex\":" + std::to_string(frame) + ",\"ls\":[";
  for (std::size_t i = 0; i < relayed.ls.size(); ++i) {
    if (i) json += ',';
    json += std::to_string(relayed.ls[i]);
  }
  json += "]}";
  // The first byte of a message holds its type from bit 1 up, and bit 0 says whether the route is
  // a code. So 3 << 1 is a push whose route follows as text, after one length byte.
  std::string push(1, char(3 << 1));
  const std::string route = "onFrameRolesKeyData";
  push += char(route.size());
  push += route;
  push += json;
  for (auto& each : conns_) Write(*each, Head(PackageType::PKG_DATA, push.size()) + push);
  std::lock_guard hold(lock_);
  relayed_.push_back(std::move(relayed));
}

// The command runs later on the server's thread, in the order of posting; the call doesn't wait
// for it. The lock is released before the signal, so the woken thread can take it at once.
void TestGameServer::Post(std::function<void()> command) {
  {
    std::lock_guard hold(lock_);
    commands_.push_back(std::move(command));
  }
  wake_.Signal();
}

void TestGameServer::Send(PackageType type, std::string body) {
  Post([this, type, body = std::move(body)] {
    // Reaches the connections that exist when the command runs, not those at the time of the call.
    for (auto& conn : conns_) Write(*conn, Head(type, body.size()) + body);
  });
}

void TestGameServer::SendRaw(std::string bytes) {
  Post([this, bytes = std::move(bytes)] {
    for (auto& conn : conns_) Write(*conn, bytes);
  });
}

void TestGameServer::Push(std::string route, std::string json) {
  std::string body(1, char(3 << 1));
  // The length is a single byte, so a route can have at most 255 bytes.
  body += char(route.size());
  body += route;
  body += json;
  Send(PackageType::PKG_DATA, std::move(body));
}

void TestGameServer::CloseClients() {
  // A graceful close: the client reads the end of the stream (a close with unread bytes would
  // reset the connection instead).
  Post([this] {
    for (auto& conn : conns_) {
      if (conn->kcp) {
        // This sends the client no notice: the session is just erased at the end of the turn.
        conn->closed = true;
      } else {
        ::shutdown(conn->socket.fd(), SHUT_WR);
        // From here Write ignores new bytes and ReadStream discards what arrives until the client
        // closes.
        conn->closing = true;
      }
    }
  });
}

void TestGameServer::OnPackage(Conn& conn, PackageType type, std::string body) {
  {
    std::lock_guard hold(lock_);
    // Recorded before any answer goes out, so a test that has seen the answer finds the package
    // here.
    received_.push_back({type, body});
  }
  switch (type) {
    case PackageType::PKG_HANDSHAKE:
      if (options_.answerHandshake) Write(conn, Head(type, options_.handshake.size()) + options_.handshake);
      return;
    case PackageType::PKG_HEARTBEAT:
      if (options_.answerHeartbeat) Write(conn, Head(type, 0));
      return;
    case PackageType::PKG_DATA:
      break;
    default:
      return;
  }
  if (body.empty()) return;
  Request request;
  // Type 0 is a request, the only one with an id and an answer. The body 00 05 04 "kick" is a
  // request with id 5 and route kick.
  request.type = (std::uint8_t(body[0]) >> 1) & 7;
  std::size_t at = 1;
  if (request.type == 0) request.id = GetVarint(body, at).value_or(0);
  if (std::uint8_t(body[0]) & 1) {
    // A route code has two bytes, high byte first: 01 02 is 258. A code that isn't in dict_ leaves
    // the route empty.
    std::uint16_t code = at + 1 < body.size() ? std::uint16_t(std::uint8_t(body[at]) << 8 | std::uint8_t(body[at + 1])) : 0;
    at += 2;
    for (auto& [route, value] : dict_)
      if (value == code) request.route = route;
  } else if (at < body.size()) {
    std::size_t n = std::uint8_t(body[at++]);
    request.route = body.substr(at, n);
    at += n;
  }
  // at may lie past the end after a cut-off code or route, where substr would throw; the body is
  // then empty.
  request.body = at < body.size() ? body.substr(at) : "";
  {
    std::lock_guard hold(lock_);
    messages_.push_back(request);
  }
  if (request.type == 1 && options_.relayPlayers > 0 && request.route == "frameKeys") OnFrameKeys(request.body);
  if (request.type != 0) return;
  if (request.route == "kick") {
    // This request gets a kick package in place of a response; the server keeps the connection
    // open.
    Write(conn, Head(PackageType::PKG_KICK, 0));
    return;
  }
  // A response names no route, only the id of its request, and returns the request's body. For id
  // 300 it starts 04 AC 02.
  std::string response(1, char(2 << 1));
  PutVarint(response, request.id);
  response += request.body;
  if (options_.answerDelayMs > 0) {
    // The raw pointer may outlive its connection, so Run sets it to null before it erases one.
    delayed_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.answerDelayMs), &conn,
                        Head(PackageType::PKG_DATA, response.size()) + response});
    return;
  }
  Write(conn, Head(PackageType::PKG_DATA, response.size()) + response);
  if (request.route == "push") {
    std::string push(1, char(3 << 1));
    push += char(6);
    push += "onPush";
    push += request.body;
    Write(conn, Head(PackageType::PKG_DATA, push.size()) + push);
  }
}

void TestGameServer::Write(Conn& conn, std::string_view bytes) {
  if (conn.closing) return;
  if (conn.kcp) {
    conn.kcp->Send(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Sends now where the window allows, without waiting for the next Update in Run.
    conn.kcp->Flush();
    return;
  }
  // Straight from the caller's bytes when nothing waits before them; only the rest is kept.
  if (conn.outAt == conn.out.size()) bytes.remove_prefix(WriteSome(conn, bytes));
  // If older bytes were waiting, all the new ones queue behind them, which keeps the order. Run
  // then asks for POLLOUT and Flush sends them.
  conn.out.append(bytes);
}

// Gives the number of bytes taken, possibly 0. A broken connection isn't reported to the caller
// but marked closed.
std::size_t TestGameServer::WriteSome(Conn& conn, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size() && !conn.closed) {
    std::size_t left = bytes.size() - written;
    ssize_t n;
    if (conn.ssl) {
      if (!conn.tlsReady) break;
      // SSL_write takes its length as an int, hence pieces of at most 1 MiB.
      n = SSL_write(conn.ssl, bytes.data() + written, int(std::min<std::size_t>(left, 1 << 20)));
      if (n <= 0) {
        int error = SSL_get_error(conn.ssl, int(n));
        if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) conn.closed = true;
        // SSL_get_error also looks at the thread's error queue, which all connections share here;
        // a leftover entry could make a later call on another one look failed.
        ERR_clear_error();
        break;
      }
    } else {
      // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would by default
      // end the whole test process.
      n = ::send(conn.socket.fd(), bytes.data() + written, left, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) conn.closed = true;
        break;
      }
    }
    written += std::size_t(n);
  }
  return written;
}

void TestGameServer::Flush(Conn& conn) {
  // Of 10 waiting bytes, 6 written leaves outAt at 6, more than half, so the last 4 move to the
  // front. After only 4 written nothing moves and outAt stays 4.
  conn.outAt += WriteSome(conn, std::string_view(conn.out).substr(conn.outAt));
  if (conn.outAt == conn.out.size()) {
    conn.out.clear();
    conn.outAt = 0;
  } else if (conn.outAt > conn.out.size() / 2) {
    conn.out.erase(0, conn.outAt);  // moves less than was written
    conn.outAt = 0;
  }
}

void TestGameServer::ReadStream(Conn& conn) {
  // One buffer serves all connections of the thread; each read overwrites the last one's bytes.
  static thread_local std::vector<std::uint8_t> chunk(256 * 1024);
  if (conn.closing) {  // what still comes is dropped, until the client closes too
    for (;;) {
      ssize_t n = ::recv(conn.socket.fd(), chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (n > 0) continue;
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) conn.closed = true;
      return;
    }
  }
  if (conn.ssl && !conn.tlsReady) {
    // The handshake usually takes several round trips; each time the socket turns readable, this
    // goes on where it stopped.
    int ret = SSL_accept(conn.ssl);
    if (ret == 1) {
      conn.tlsReady = true;
      // Sends what Write had to keep back during the handshake.
      Flush(conn);
    } else {
      int error = SSL_get_error(conn.ssl, ret);
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) conn.closed = true;
      ERR_clear_error();
      return;
    }
  }
  // Both conditions are tested again after each read, as the answers written below can fill the
  // queue or find the connection broken.
  while (!conn.closed && conn.wantsInput()) {
    ssize_t n;
    if (conn.ssl) {
      n = SSL_read(conn.ssl, chunk.data(), int(chunk.size()));
      if (n <= 0) {
        int error = SSL_get_error(conn.ssl, int(n));
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) conn.closed = true;
        ERR_clear_error();
        return;
      }
    } else {
      n = ::recv(conn.socket.fd(), chunk.data(), chunk.size(), MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) conn.closed = true;
      if (n <= 0) return;
    }
    std::span<const std::uint8_t> bytes(chunk.data(), std::size_t(n));
    if (options_.mode == Mode::Echo)
      Write(conn, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    else
      conn.framer->processBytes(bytes);
  }
}

void TestGameServer::Accept() {
  for (;;) {
    // Takes all waiting connections; the listening socket doesn't block, so the call fails when
    // none is left.
    int fd = ::accept4(listen_.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    auto conn = std::make_unique<Conn>();
    conn->socket = Socket(fd);
    conn->socket.SetBuffers(4 << 20, 4 << 20);
    if (tlsContext_) {
      conn->ssl = SSL_new(static_cast<SSL_CTX*>(tlsContext_));
      // This doesn't hand over the descriptor: conn->socket still closes it.
      SSL_set_fd(conn->ssl, fd);
      // Write tries to send from the caller's bytes, but Flush repeats the rest from conn.out.
      // OpenSSL refuses a retry from another address unless the moving buffer mode is set.
      SSL_set_mode(conn->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    // Moving the unique_ptr into conns_ leaves the Conn where it is, so this pointer stays good
    // for the callback.
    Conn* raw = conn.get();
    conn->framer = std::make_unique<PackageFramer>([this, raw](PooledBuffer package) {
      std::string body(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
      OnPackage(*raw, PackageType(package[0]), std::move(body));
    });
    conns_.push_back(std::move(conn));
    ++clients_;
  }
}

void TestGameServer::ReadDatagrams() {
  static thread_local std::vector<std::uint8_t> datagram(70000), message(1 << 17);
  // The limit lets Run get to the KCP updates even under steady traffic.
  for (int i = 0; i < 256; ++i) {
    sockaddr_storage from;
    socklen_t length = sizeof from;
    ssize_t n = ::recvfrom(listen_.fd(), datagram.data(), datagram.size(), MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;
    EndPoint peer = EndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&from), length);
    Conn* conn = nullptr;
    for (auto& c : conns_)
      if (c->peer == peer) conn = c.get();
    // A datagram from an unknown address opens a session; there is no accept step.
    if (!conn) {
      auto fresh = std::make_unique<Conn>();
      fresh->peer = peer;
      fresh->kcp = std::make_unique<Kcp>(options_.kcpConv, 0);
      fresh->kcp->WndSize(64, 128);
      fresh->kcp->NoDelay(1, 10, 2, 1);
      fresh->kcp->SetMtu(512);
      int fd = listen_.fd();
      // All sessions send through the one listening socket, so each keeps its own copy of the peer
      // address.
      fresh->kcp->SetOutput([fd, peer](std::span<const std::uint8_t> d) {
        ::sendto(fd, d.data(), d.size(), MSG_NOSIGNAL, peer.addr(), peer.length());
      });
      conn = fresh.get();
      fresh->framer = std::make_unique<PackageFramer>([this, conn](PooledBuffer package) {
        std::string body(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
        OnPackage(*conn, PackageType(package[0]), std::move(body));
      });
      conns_.push_back(std::move(fresh));
      ++clients_;
    }
    conn->kcp->Input(std::span(datagram.data(), std::size_t(n)));
    // One datagram can complete several messages or none; PeekSize is negative when no whole
    // message is ready.
    for (int size; (size = conn->kcp->PeekSize()) >= 0;) {
      if (std::size_t(size) > message.size()) message.resize(std::size_t(size));
      int got = conn->kcp->Recv(message);
      std::span<const std::uint8_t> bytes(message.data(), std::size_t(std::max(got, 0)));
      if (options_.mode == Mode::Echo)
        Write(*conn, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      else
        conn->framer->processBytes(bytes);
    }
  }
}

void TestGameServer::Run() {
  bool udp = options_.link == Link::Kcp;
  std::vector<pollfd> polls;
  while (!stopping_) {
    // Rebuilt each turn because connections and their interests change. Slot 0 is the wake-up, 1
    // the listening socket, and slot i from 2 on belongs to conns_[i - 2]. KCP sessions have no
    // slot.
    polls.clear();
    polls.push_back({wake_.fd(), POLLIN, 0});
    polls.push_back({listen_.fd(), POLLIN, 0});
    for (auto& conn : conns_)
      if (!conn->kcp)
        polls.push_back({conn->socket.fd(), short((conn->wantsInput() ? POLLIN : 0) | (conn->wantsOutput() ? POLLOUT : 0)), 0});
    ::poll(polls.data(), nfds_t(polls.size()), udp || !delayed_.empty() ? 2 : 50);
    if (polls[0].revents) {
      // Reset comes before the commands are taken, so a Post that arrives after the swap signals
      // anew and isn't missed.
      wake_.Reset();
      std::vector<std::function<void()>> commands;
      {
        std::lock_guard hold(lock_);
        // Swapped out so that the commands run without the lock and don't hold up a test that
        // calls Post.
        commands.swap(commands_);
      }
      for (auto& command : commands) command();
    }
    if (polls[1].revents) udp ? ReadDatagrams() : Accept();
    // Accept only appends to conns_ and nothing is erased before the end of the turn, so the slots
    // still match. New connections are polled from the next turn on.
    for (std::size_t i = 2; i < polls.size(); ++i) {
      Conn& conn = *conns_[i - 2];
      // Writing first can bring the queue below its limit, so that ReadStream reads again.
      if (polls[i].revents & POLLOUT) Flush(conn);
      // TLS may hold decrypted bytes that no socket readiness announces.
      if ((polls[i].revents & (POLLIN | POLLHUP | POLLERR)) || (conn.ssl && SSL_pending(conn.ssl) > 0))
        ReadStream(conn);
    }
    if (udp) {
      auto now = std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count());
      for (auto& conn : conns_) conn->kcp->Update(now);
    }
    auto now = std::chrono::steady_clock::now();
    std::erase_if(delayed_, [&](Delayed& d) {
      if (d.due > now) return false;
      // d.conn is only compared with the live connections, never followed.
      for (auto& conn : conns_)
        if (conn.get() == d.conn && !conn->closed) Write(*conn, d.bytes);
      return true;
    });
    std::erase_if(delayed_, [](Delayed& d) { return d.conn == nullptr; });
    // Must come before the erase below: a new Conn could get the address of an old one and receive
    // its late answer.
    for (auto& conn : conns_)
      if (conn->closed)
        for (Delayed& d : delayed_)
          if (d.conn == conn.get()) d.conn = nullptr;
    std::erase_if(conns_, [](const std::unique_ptr<Conn>& conn) { return conn->closed; });
    // Connections that are closing no longer count as clients, though they are still drained.
    clients_ = int(std::count_if(conns_.begin(), conns_.end(), [](auto& conn) { return !conn->closing; }));
  }
}

}  // namespace NetTest
