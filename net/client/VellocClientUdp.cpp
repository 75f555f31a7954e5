/*
 * Opens a game connection over a UDP socket with a single handshake and no retry. initClient sends
 * it and sets a wall-clock deadline; the answer sets answered, queues CONNECTED and runs the
 * caller's callback. update pumps the base first and only then looks at the deadline.
 */
#include "net/client/VellocClientUdp.h"

#include <sys/socket.h>

#include <stdexcept>

namespace Networks {

void VellocClientUdp::initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback) {
  VellocClient::initClient(host, port, isTcpEncrypt, ActionCallback());
  answered = false;
  // Push handlers added before initClient are dropped here.
  eventManager = EventManager();
  NetWorkChanged(NetWorkState::CONNECTING);
  std::optional<EndPoint> endPoint = EndPoint::Parse(host, port);
  if (!endPoint || endPoint->family() != AF_INET) {
    NetWorkChanged(NetWorkState::ERROR);
    throw std::runtime_error("not an IPv4 address: " + host);
  }
  if (protocol && !disposed) SelfDisconnect();
  Socket socket = Socket::Udp(AF_INET);
  int no = 0;
  ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &no, sizeof no);
  MakeProtocol(std::move(socket), false, endPoint, nullptr);
  deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMSec);
  connect(nullptr, [this, callback](const Json::Value&) {
    answered = true;
    NetWorkChanged(NetWorkState::CONNECTED);
    if (callback) callback();
  });
}

void VellocClientUdp::update(float deltaTime) {
  VellocClient::update(deltaTime);
  // An answer pumped in by the base update just above wins even when the deadline has passed.
  if (!answered && !disposed && state() == NetWorkState::CONNECTING && std::chrono::steady_clock::now() >= deadline) {
    // This frame's delivery is already over, so the listeners get TIMEOUT from the next update.
    NetWorkChanged(NetWorkState::TIMEOUT);
    Dispose();
  }
}

}  // namespace Networks
