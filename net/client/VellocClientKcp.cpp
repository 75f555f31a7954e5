/*
 * Carries a game connection over a KCP instance on a UDP socket. initClient builds the instance,
 * then the socket, then a protocol that gets a raw pointer to the instance, and sends the
 * handshake, whose answer reaches OnLogin. update counts the frames spent in CONNECTING, retries
 * or gives up, then advances the KCP clock before the base delivers states and pumps. The instance
 * must outlive the protocol's use of it, which sets the order of every teardown here.
 */
#include "net/client/VellocClientKcp.h"

#include "battle/base/Fps.h"

#include <netdb.h>
#include <sys/socket.h>

#include <stdexcept>

namespace Networks {

namespace {

// host as a literal address, else the last IPv4 and the last IPv6 address of one lookup, IPv6
// first.
std::optional<EndPoint> KcpAddress(const std::string& host, int port) {
  if (auto literal = EndPoint::Parse(host, port)) return literal;
  std::optional<EndPoint> v4, v6;
  // A later address replaces an earlier one of its family: two IPv4 answers and no IPv6 give the
  // second IPv4.
  for (const std::string& address : ResolveHost(host)) {
    auto end = EndPoint::Parse(address, port);
    if (!end) continue;
    (end->family() == AF_INET6 ? v6 : v4) = end;
  }
  return v6 ? v6 : v4;
}

}  // namespace

void ConfigureClientKcp(Kcp& kcp) {
  kcp.WndSize(64, 64);
  kcp.NoDelay(1, 10, 2, 1);
  kcp.SetMtu(512);
}

VellocClientKcp::~VellocClientKcp() {
  // Dispose takes the transporter's lock to free the instance, so the protocol may go only
  // afterwards.
  Dispose();
  protocol.reset();
  Game::Fps::Log("Release:VellocClientKcp");
}

void VellocClientKcp::initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback) {
  VellocClient::initClient(host, port, isTcpEncrypt, ActionCallback());
  eventManager = EventManager();
  NetWorkChanged(NetWorkState::CONNECTING);
  try {
    std::optional<EndPoint> endPoint = KcpAddress(host, port);
    if (!endPoint) throw std::runtime_error("no address for " + host);
    // A new connection: the old protocol (which used the old instance) goes first.
    if (protocol && !disposed) SelfDisconnect();
    protocol.reset();
    kcp = std::make_unique<Kcp>(nKcpConv, nUserID);
    ConfigureClientKcp(*kcp);
    second = 0;
    Socket socket = Socket::Udp(endPoint->family());
    if (!socket.valid()) throw std::runtime_error("cannot make a UDP socket");
    socket.SetBuffers(SOCKET_BUFFER, SOCKET_BUFFER);
    int no = 0;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &no, sizeof no);
    // Port 0 lets the system choose the local port; the wildcard address must match the socket's
    // family.
    if (!socket.Bind(*EndPoint::Parse(endPoint->family() == AF_INET6 ? "::" : "0.0.0.0", 0)))
      throw std::runtime_error("cannot bind a UDP socket");
    MakeProtocol(std::move(socket), false, endPoint, kcp.get());
    reConnectTimes = 0;
    timeoutSecond = 0;
    if (!connect(nullptr, [this](const Json::Value&) { OnLogin("loginSuccess"); }))
      throw std::runtime_error("the handshake could not be sent");
  } catch (const std::exception& e) {
    NetWorkChanged(NetWorkState::ERROR);
    throw std::runtime_error(FormatNetText("Exception:{0}, host:{1}", {e.what(), host}));
  }
}

void VellocClientKcp::OnLogin(const char* line) {
  WriteBattleLog(line);
  NetWorkState now = state();
  // An answer that comes after TIMEOUT or ERROR is logged but does not bring the connection back.
  if (now != NetWorkState::TIMEOUT && now != NetWorkState::ERROR) NetWorkChanged(NetWorkState::CONNECTED);
}

void VellocClientKcp::update(float deltaTime) {
  if (state() == NetWorkState::CONNECTING && !disposed) {
    timeoutSecond += 1;
    // With 8000 ms the limit is 8000 * 60 / 1000 = 480, so the 481st update acts. The first try
    // and four retries take 5 * 481 = 2405 updates before TIMEOUT.
    if (std::int64_t(timeoutSecond) > std::int64_t(connectTimeoutMSec) * 60 / 1000) {
      if (reConnectTimes >= MAX_RECONNECTS) {
        NetWorkChanged(NetWorkState::TIMEOUT);
        Dispose();
      } else {
        reConnectTimes += 1;
        timeoutSecond = 0;
        reConnect();
      }
    }
  }
  kcpUpdate();
  VellocClient::update(deltaTime);
}

void VellocClientKcp::kcpUpdate() {
  if (disposed || !protocol) return;
  second += 16;
  protocol->transporter->KcpUpdate(second);
}

void VellocClientKcp::reConnect() {
  WriteBattleLog("reConnect");
  NetWorkChanged(NetWorkState::CONNECTING);
  connect(nullptr, [this](const Json::Value&) { OnLogin("reConnectSuccess"); });
  timeoutSecond = 0;
}

void VellocClientKcp::Dispose() {
  VellocClient::Dispose();
  if (!kcp) return;
  if (protocol) {
    // While a protocol exists its transporter may be using the instance under this lock, so the
    // release has to hold it too.
    std::lock_guard hold(protocol->transporter->KcpLock());
    kcp.reset();
  } else {
    kcp.reset();
  }
}

}  // namespace Networks
