/*
 * Brings up a TCP connection step by step from update, so that no frame waits for the network.
 * initClient picks a resolved address and StartConnect leaves its socket in connecting;
 * PollConnect later hands that socket to a new protocol and sets mIsSocketConnected. update takes
 * the flag as its signal to send the handshake, and OnHandshake reports CONNECTED and calls the
 * stored callback. Failures meet in OnConnectFailed, which calls initClient again for the next
 * address.
 */
#include "net/client/VellocClientTcp.h"

#include "app/ErrorRecord.h"
#include "net/transport/NetLog.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Networks {

VellocClientTcp::~VellocClientTcp() { connecting.Close(); }

void VellocClientTcp::Dispose() {
  connecting.Close();
  // Clearing the flag keeps the next update from starting a handshake on a closed protocol.
  mIsSocketConnected = false;
  VellocClient::Dispose();
}

void VellocClientTcp::initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback) {
  nDnsTimes = 0;
  eventManager.ClearAllEvent();
  VellocClient::initClient(host, port, isTcpEncrypt, ActionCallback());
  NetWorkChanged(NetWorkState::CONNECTING);
  if (hostEntry.empty()) {
    NetWorkChanged(NetWorkState::ERROR);
    throw std::runtime_error("can not parse host :" + host);
  }
  // A later host may resolve to fewer addresses than the index reached before.
  if (m_nCurrentAddress >= int(hostEntry.size())) m_nCurrentAddress = 0;
  mCallBack = std::move(callback);
  // The index is kept between calls, so a later initClient begins with the address reached last,
  // not with the first.
  StartConnect(hostEntry[std::size_t(m_nCurrentAddress)], port);
}

void VellocClientTcp::StartConnect(const std::string& address, int port) {
  if (connecting.valid() || (protocol && !disposed)) SelfDisconnect();
  connecting.Close();
  mIsSocketConnected = false;
  auto endPoint = EndPoint::Parse(address, port);
  if (!endPoint) {
    OnConnectFailed("not an address: " + address);
    return;
  }
  Socket socket = Socket::Tcp(endPoint->family());
  if (!socket.valid()) {
    OnConnectFailed(std::strerror(errno));
    return;
  }
  socket.SetBuffers(SOCKET_BUFFER, SOCKET_BUFFER);
  socket.SetNonBlocking();
  disposed = false;
  connectingAddress = endPoint->ToString();
  connectDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connectTimeoutMSec);
  int result;
  do {
    result = ::connect(socket.fd(), endPoint->addr(), endPoint->length());
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno != EINPROGRESS) {
    // The text is taken before anything else can change errno.
    std::string error = std::strerror(errno);
    connecting = std::move(socket);
    OnConnectFailed(error);
    return;
  }
  connecting = std::move(socket);
  // A connect that succeeds at once still goes through PollConnect, so there is one way to a
  // protocol.
  if (result == 0) PollConnect();
}

void VellocClientTcp::PollConnect() {
  if (!connecting.valid()) return;
  pollfd ready{connecting.fd(), POLLOUT, 0};
  int n = ::poll(&ready, 1, 0);
  if (n == 0) {
    // The deadline counts only while the socket is not ready; a connect found complete after it is
    // still accepted.
    if (std::chrono::steady_clock::now() >= connectDeadline) OnConnectFailed("Connection timed out");
    return;
  }
  int error = 0;
  socklen_t length = sizeof error;
  // A socket becomes ready on failure as well as on success, and SO_ERROR tells the two apart.
  if (n < 0 || ::getsockopt(connecting.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) {
    OnConnectFailed(std::strerror(error));
    return;
  }
  MakeProtocol(std::move(connecting), true, std::nullopt, nullptr);
  mIsSocketConnected = true;
}

void VellocClientTcp::OnConnectFailed(const std::string& error) {
  // Only the failed socket ends here; the client goes on with the next address, if any.
  connecting.Close();
  // With three addresses, failures at index 0 and 1 move on and a failure at index 2 ends the
  // client.
  if (m_nCurrentAddress + 1 < int(hostEntry.size())) {
    NetLog::Console("Connect Failed" + connectingAddress);
    ++m_nCurrentAddress;
    initClient(mHost, port, mIsTcpEncpry, std::move(mCallBack));
    return;
  }
  if (state() != NetWorkState::TIMEOUT) NetWorkChanged(NetWorkState::ERROR);
  Dispose();
  App::RecordError(App::ErrorType::Network, false,
                   FormatNetText("Exception:{0}, host:{1}, port{2}", {error, mHost, std::to_string(port)}));
}

void VellocClientTcp::update(float deltaTime) {
  PollConnect();
  VellocClient::update(deltaTime);
  if (mIsSocketConnected) {
    // Cleared before connect, so each established socket gets one handshake.
    mIsSocketConnected = false;
    connect(nullptr, [this](const Json::Value&) { OnHandshake(); });
  }
}

void VellocClientTcp::OnHandshake() {
  NetWorkState now = state();
  if (now == NetWorkState::TIMEOUT || now == NetWorkState::ERROR) {
    App::RecordError(App::ErrorType::Network, true,
                     FormatNetText("Exception:{0}, host:{1}, port{2}", {NetWorkStateName(now), mHost, std::to_string(port)}));
    return;
  }
  NetLog::Console("Connect Scuess");
  NetWorkChanged(NetWorkState::CONNECTED);
  // The member is emptied before the call, so the callback may start a new initClient without its
  // own callback being lost. It runs before the listeners hear CONNECTED, which is only queued
  // here.
  ActionCallback callback = std::move(mCallBack);
  mCallBack = ActionCallback();
  if (callback) callback();
}

}  // namespace Networks
