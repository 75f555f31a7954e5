/*
 * Runs a TCP link that carries packages behind a 4-byte length. DoConnect resolves the host on the
 * caller's thread and leaves the connect to a thread of its own, which on success starts the
 * receive and send threads. SendMessage queues an array and then raises the semaphore on which the
 * send thread sleeps. DoReceive cuts the incoming stream into packages for the main thread.
 */
#include "net/transport/NxTcpNetwork.h"

#include "net/buffer/StreamBufferPool.h"
#include "net/transport/NetLog.h"

#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Networks {

// The answer is the host, "&&" and the address family; with "ipv4", getIPType keeps the host as
// given and AF_INET.
std::string IPv6SupportMidleware::GetIPv6(const std::string& host, int) { return host + "&&ipv4"; }

void IPv6SupportMidleware::getIPType(const std::string& host, int port, std::string& newHost, int& family) {
  newHost = host;
  family = AF_INET;
  try {
    std::string typed = GetIPv6(host, port);
    std::size_t at = typed.find("&&");
    if (at != std::string::npos && typed.substr(at + 2) == "ipv6") {
      newHost = typed.substr(0, at);
      family = AF_INET6;
    }
  } catch (const std::exception& e) {
    NetLog::Error(std::string("getIPType err : ") + e.what() + "\n");
  }
}

NxTcpNetwork::NxTcpNetwork(int maxBytesOnceSent, int maxReceiveBuffer, bool)
    : NxNetworkBase(maxBytesOnceSent, maxReceiveBuffer) {}

// Virtual calls made from here stop at this class, so a derived class that overrides the thread
// methods must dispose in its own destructor.
NxTcpNetwork::~NxTcpNetwork() { Dispose(); }

void NxTcpNetwork::Dispose() {
  mSendMsgQueue.Dispose();
  Close();
  StopAllThread();  // a connect still under way has no socket to close, but a thread to end
}

void NxTcpNetwork::DoConnect() {
  std::string host;
  int family = AF_INET;
  IPv6SupportMidleware::getIPType(mIp, mPort, host, family);
  std::optional<EndPoint> remote = EndPoint::Parse(host, mPort);
  if (!remote) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &answer) != 0 || !answer)
      throw std::runtime_error("can not resolve host " + host);
    EndPoint first = EndPoint::FromSockaddr(answer->ai_addr, answer->ai_addrlen);
    ::freeaddrinfo(answer);
    // The lookup named no service, so its result lacks the wanted port: the text before the last
    // colon is parsed again with mPort.
    remote = EndPoint::Parse(first.ToString().substr(0, first.ToString().rfind(':')), mPort);
    if (!remote) throw std::runtime_error("can not resolve host " + host);
  }
  Socket socket = Socket::Tcp(remote->family());
  // Without non-blocking mode, connect would hold the thread where neither the timeout nor the
  // wake-up could reach it.
  if (!socket.valid() || !socket.SetNonBlocking()) throw std::runtime_error(std::strerror(errno));
  mClientSocket = std::move(socket);
  mStatus = SOCKSTAT::CONNECTING;
  mConnectThread = std::thread([this, end = *remote] { ConnectThread(end); });
}

void NxTcpNetwork::ConnectThread(EndPoint remote) {
  pthread_setname_np(pthread_self(), "net-connect");
  const int fd = mClientSocket.fd();
  std::string error;
  if (::connect(fd, remote.addr(), remote.length()) != 0 && errno != EINPROGRESS) {
    error = std::strerror(errno);
  } else {
    int ready = WaitFor(fd, POLLOUT, mWake, CONNECT_TIMEOUT_MS);
    if (ready < 0) return;  // closed meanwhile
    int code = 0;
    socklen_t length = sizeof code;
    if (ready == 0) code = ETIMEDOUT;
    else ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length);
    if (code != 0) error = std::strerror(code);
  }
  if (!error.empty()) {
    mStatus = SOCKSTAT::CLOSED;
    ReportSocketConnected(NETWORK_FAILED, error);
    return;
  }
  OnConnected();
}

void NxTcpNetwork::StartAllThread() {
  NxNetworkBase::StartAllThread();
  if (mSendThread.joinable()) return;
  mSendWork = true;
  mSendThread = std::thread([this] { SendThread(); });
}

void NxTcpNetwork::StopAllThread() {
  mWake.Signal();
  // The connect thread goes first because OnConnected, running on it, may still be starting the
  // other two. The id check keeps that thread from joining itself.
  if (mConnectThread.joinable() && mConnectThread.get_id() != std::this_thread::get_id()) mConnectThread.join();
  NxNetworkBase::StopAllThread();
  mSendWork = false;
  // The send thread may be asleep on the semaphore, which mWake does not reach; this unit wakes it
  // to find mSendWork false.
  mSendSemaphore.ProduceResrouce();
  if (mSendThread.joinable()) mSendThread.join();
}

void NxTcpNetwork::SendMessage(PooledBuffer bytes) {
  mSendMsgQueue.Add(std::move(bytes));
  // Raised after the Add, so a woken send thread finds the array in the queue.
  mSendSemaphore.ProduceResrouce();
}

void NxTcpNetwork::SendThread() {
  BlockBrokenPipeSignal();
  pthread_setname_np(pthread_self(), "net-send");
  std::vector<PooledBuffer> list;
  int code = 0;
  std::string error;
  while (mSendWork && code == 0) {
    // Takes the whole count, since one MoveTo fetches everything queued so far. An array added
    // between the two leaves a unit behind, and the next round may then find an empty list, which
    // does no harm.
    mSendSemaphore.WaitAllResources();
    if (!mSendWork) break;
    mSendMsgQueue.MoveTo(list);
    const int fd = mClientSocket.fd();
    for (const PooledBuffer& bytes : list) {
      std::size_t offset = 0;
      while (offset < bytes.size() && mSendWork) {
        ssize_t n = ::send(fd, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL);
        if (n >= 0) {
          // The socket may take only part: after 400 of 1000 bytes the next send starts at 400.
          offset += std::size_t(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
          if (WaitFor(fd, POLLOUT, mWake) < 0) break;
        } else {
          code = errno == EBADF || errno == ENOTSOCK ? SEND_DISPOSED : SEND_FAILED;
          error = std::strerror(errno);
          break;
        }
      }
      if (code != 0) break;
    }
    StreamBufferPool::RecycleAll(list);
  }
  LeaveConnected();
  if (code != 0) ReportSocketClosed(code, error);
}

void NxTcpNetwork::DoReceive(StreamBuffer& buffer, int& filled) {
  std::span<std::uint8_t> bytes = buffer.GetBuffer();
  int p = 0;
  while (filled - p >= 4) {
    // The length is little-endian and leaves out its own 4 bytes: 2C 01 00 00 means 300 bytes of
    // body, 304 in all.
    std::int32_t n = std::int32_t(std::uint32_t(bytes[std::size_t(p)]) | std::uint32_t(bytes[std::size_t(p) + 1]) << 8 |
                                  std::uint32_t(bytes[std::size_t(p) + 2]) << 16 |
                                  std::uint32_t(bytes[std::size_t(p) + 3]) << 24);
    // A length the buffer can never hold would wait for ever: the link ends instead.
    if (n < 0 || std::int64_t(n) > std::int64_t(bytes.size()) - 4) {
      std::string message = "package length " + std::to_string(n) + " out of range";
      NetLog::Error("Tcp receive package err : " + message + "\n ");
      throw std::length_error(message);
    }
    // The rest of this package has not come yet; its bytes stay for the next read.
    if (filled - p < n + 4) break;
    // The package is copied because the move below overwrites the buffer while the main thread may
    // still be reading it.
    mReceiveMsgQueue.Add(StreamBufferPool::DeepCopy(bytes.subspan(std::size_t(p) + 4, std::size_t(n))));
    p += 4 + n;
  }
  if (p > 0) {
    // With 12 bytes filled and a first package of 4 + 5, p is 9: the last 3 bytes move to the
    // front and filled becomes 3.
    std::memmove(bytes.data(), bytes.data() + p, std::size_t(filled - p));
    filled -= p;
  }
}

}  // namespace Networks
