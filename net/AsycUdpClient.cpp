/*
 * Runs each session on a shared Link that its threads hold by shared_ptr, so the sockets outlive a
 * disconnect until the last of them lets go. Connect publishes the Link in link_ and starts the
 * connect thread, which does the handshake and then starts the three loops. Whoever takes link_
 * out under linkLock ends the session, which is why the connect and alive threads compare their
 * own link with it first. Datagrams cross threads in two queues that are swapped out whole, so
 * handlers and socket calls run with neither queue locked.
 */
#include "net/AsycUdpClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Net {

using Networks::EndPoint;
using Networks::Socket;
using Networks::WaitFor;
using Networks::WakeUp;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Limits each wait on its own, not the handshake as a whole: the TCP connect and then each token
// byte may take up to 8 seconds.
constexpr int kConnectTimeoutMs = 8000;

// Reads errno, so call it straight after the failing call.
std::runtime_error SystemError(const char* what) { return std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

// A non-blocking connect that the wake-up interrupts.
void ConnectOrThrow(Socket& socket, const EndPoint& remote, const WakeUp& wake) {
  if (!socket.valid() || !socket.SetNonBlocking()) throw SystemError("socket");
  if (::connect(socket.fd(), remote.addr(), remote.length()) == 0) return;
  if (errno != EINPROGRESS) throw SystemError("connect");
  int ready = WaitFor(socket.fd(), POLLOUT, wake, kConnectTimeoutMs);
  if (ready <= 0) throw std::runtime_error(ready == 0 ? "connect: timed out" : "connect: disconnected");
  // Writability only says that the connect has finished; SO_ERROR tells how, with 0 for success.
  int error = 0;
  socklen_t length = sizeof error;
  ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
  if (error != 0) throw std::runtime_error(std::string("connect: ") + std::strerror(error));
}

// Cuts off the fraction: 1.9 ms gives 1, and anything under 1 ms gives 0.
std::int32_t WholeMilliseconds(SteadyClock::duration elapsed) {
  return std::int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

// Made anew by each Connect, so a loop left from an earlier session sees its own flag and sockets,
// not those of the next.
struct AsycUdpClient::Link {
  Socket tcp, udp;
  WakeUp wake;
  std::atomic<bool> open{true};
};

AsycUdpClient::~AsycUdpClient() { Dispose(); }

void AsycUdpClient::Connect(const std::string& ip, int tcpPort, int udpPort) {
  // Both addresses are parsed before any state changes, so a bad one throws with the client as it
  // was.
  auto tcp = EndPoint::Parse(ip, tcpPort), udp = EndPoint::Parse(ip, udpPort);
  if (!tcp || !udp) throw std::invalid_argument("not a numeric IP address: " + ip);
  std::shared_ptr<Link> link;
  {
    std::lock_guard hold(linkLock);
    if (link_) return;  // connected, or connecting
    tcpAdress = *tcp;
    udpAdress = *udp;
    link_ = link = std::make_shared<Link>();
  }
  std::lock_guard hold(threadLock);
  threads.emplace_back([this, link] { ConnectSequence(link); });
}

void AsycUdpClient::ConnectSequence(std::shared_ptr<Link> link) {
  try {
    link->tcp = Socket::Tcp(tcpAdress.family());
    link->udp = Socket::Udp(udpAdress.family());
    ConnectOrThrow(link->tcp, tcpAdress, link->wake);
    // A connected UDP socket takes the server's datagrams only.
    if (!link->udp.valid() || !link->udp.SetNonBlocking() ||
        ::connect(link->udp.fd(), udpAdress.addr(), udpAdress.length()) != 0)
      throw SystemError("udp");
    std::uint8_t token[TOKEN_LENGTH];
    // TCP may deliver the token in pieces, hence the loop; asking for one byte per call never
    // reads past its end.
    for (int got = 0; got < TOKEN_LENGTH;) {
      int ready = WaitFor(link->tcp.fd(), POLLIN, link->wake, kConnectTimeoutMs);
      if (ready <= 0) throw std::runtime_error(ready == 0 ? "token: timed out" : "token: disconnected");
      ssize_t n = ::recv(link->tcp.fd(), token + got, 1, 0);
      if (n == 0) throw std::runtime_error("token: the server closed the connection");
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        throw SystemError("token");
      }
      got += int(n);
    }
    if (::send(link->udp.fd(), token, TOKEN_LENGTH, MSG_NOSIGNAL) != TOKEN_LENGTH) throw SystemError("token send");
    {
      // Checked under the thread lock: a Dispose that took the thread list meanwhile sees none added.
      std::lock_guard hold(threadLock);
      if (!link->open) return;
      connected_ = true;
      threads.emplace_back([this, link] { ReceiveLoop(link); });
      threads.emplace_back([this, link] { SendLoop(link); });
      threads.emplace_back([this, link] { AliveLoop(link); });
    }
    // Raised with threadLock released, because a handler that calls Dispose needs that lock in
    // Join.
    OnConnect.raise();
  } catch (const std::exception& e) {
    CatchException(e);
    {
      std::lock_guard hold(linkLock);
      if (link_ != link) return;  // disconnected meanwhile
    }
    Disconnect();
  }
}

void AsycUdpClient::ReceiveLoop(std::shared_ptr<Link> link) {
  // Larger than any ordinary UDP payload, so recv does not cut a datagram short.
  std::vector<std::uint8_t> buffer(65536);
  while (link->open) {
    if (WaitFor(link->udp.fd(), POLLIN, link->wake) < 0) break;
    ssize_t n = ::recv(link->udp.fd(), buffer.data(), buffer.size(), 0);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      // An error on an open link is reported and the loop goes on, since a UDP error need not end
      // the socket; after Disconnect it is expected and stays silent.
      if (link->open) CatchException(SystemError("receive"));
      continue;
    }
    Handle(link.get(), std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n));
  }
}

void AsycUdpClient::Receive(std::vector<std::uint8_t> datagram) {
  std::shared_ptr<Link> link;
  {
    std::lock_guard hold(linkLock);
    link = link_;
  }
  Handle(link.get(), std::move(datagram));
}

// Both callers hold a shared_ptr during the call, so the raw pointer stays valid. Only a single
// byte 255 counts as a ping: {255, 0}, {7} and an empty datagram are all queued as data.
void AsycUdpClient::Handle(Link* link, std::vector<std::uint8_t> datagram) {
  if (DebugInfo::Data) Debug("Received " + std::to_string(datagram.size()));
  if (datagram.size() == 1 && datagram[0] == pingByte) {
    // The time is copied out so that OnPing runs without pingLock; a handler may then call
    // Pinging() without a deadlock.
    std::optional<std::int32_t> elapsed;
    {
      std::lock_guard hold(pingLock);
      if (pingWatch) elapsed = WholeMilliseconds(SteadyClock::now() - *pingWatch);
    }
    if (elapsed) {
      OnPing.raise(*elapsed);  // then the ping is over: Pinging() turns false after its handlers ran
      std::lock_guard hold(pingLock);
      pingWatch.reset();
    } else if (link && ::send(link->udp.fd(), &pingByte, 1, MSG_NOSIGNAL) != 1) {  // the peer's ping, answered
      CatchException(SystemError("ping answer"));
    }
    return;
  }
  std::int32_t size = std::int32_t(datagram.size());
  {
    std::lock_guard hold(inLock);
    inMessages.push_back(std::move(datagram));
  }
  // Pings have returned above and are not counted. DownBytes() sets the first counter back to 0,
  // while the second runs on.
  downByteBuffer += size;
  downByteTotal += size;
}

void AsycUdpClient::SendLoop(std::shared_ptr<Link> link) {
  std::vector<std::vector<std::uint8_t>> pass;
  while (link->open) {
    {
      std::lock_guard hold(outLock);
      pass.swap(outMessages);
    }
    for (const auto& datagram : pass) {
      if (DebugInfo::Data) Debug("Sent " + std::to_string(datagram.size()));
      // A datagram that fails to send is reported and dropped, not queued again, and leaves the
      // counters alone.
      if (::send(link->udp.fd(), datagram.data(), datagram.size(), MSG_NOSIGNAL) < 0) {
        CatchException(SystemError("send"));
        continue;
      }
      upByteBuffer += std::int32_t(datagram.size());
      upByteTotal += std::int32_t(datagram.size());
    }
    pass.clear();
    // Send does not wake this thread, so it polls; the pause keeps an idle loop from spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void AsycUdpClient::AliveLoop(std::shared_ptr<Link> link) {
  const std::uint8_t alive = 1;
  while (link->open) {
    if (::send(link->tcp.fd(), &alive, 1, MSG_NOSIGNAL) != 1) {
      // Saved first, because building the exception and running its handlers can change errno.
      int error = errno;
      CatchException(SystemError("keep-alive"));
      // A stream the server has ended is no longer connected.
      if (error == EPIPE || error == ECONNRESET || error == ENOTCONN) break;
    }
    pollfd wake{link->wake.fd(), POLLIN, 0};
    // Serves as both the one-second interval and the stop signal: a timeout gives 0 and loops, a
    // wake-up ends the wait at once.
    if (::poll(&wake, 1, 1000) > 0) break;
  }
  if (link->open) {
    std::lock_guard hold(linkLock);
    if (link_ != link) return;
  } else {
    return;
  }
  Disconnect();
}

// Works without a link too: the datagram stays queued until the send thread of a later session
// takes it.
void AsycUdpClient::Send(std::vector<std::uint8_t> data) {
  std::lock_guard hold(outLock);
  outMessages.push_back(std::move(data));
}

void AsycUdpClient::Ping() {
  std::shared_ptr<Link> link;
  {
    std::lock_guard hold(linkLock);
    link = link_;
  }
  // A link exists from the start of the handshake, so connected_ is tested as well; an earlier
  // ping could overtake the token, which must be the first datagram.
  if (!link || !connected_) return;
  {
    std::lock_guard hold(pingLock);
    if (pingWatch) return;
    // Started before the send, so that a quick answer finds the watch running and is not taken for
    // the peer's own ping.
    pingWatch = SteadyClock::now();
  }
  if (::send(link->udp.fd(), &pingByte, 1, MSG_NOSIGNAL) != 1) CatchException(SystemError("ping"));
}

bool AsycUdpClient::Pinging() const {
  std::lock_guard hold(pingLock);
  return pingWatch.has_value();
}

std::int64_t AsycUdpClient::Ping(const EndPoint& ip) {
  Socket socket = Socket::Udp(ip.family());
  if (!socket.valid() || ::connect(socket.fd(), ip.addr(), ip.length()) != 0) throw SystemError("ping");
  auto start = SteadyClock::now();
  ::send(socket.fd(), &pingByte, 1, MSG_NOSIGNAL);
  return WholeMilliseconds(SteadyClock::now() - start);
}

void AsycUdpClient::Update() {
  std::vector<std::vector<std::uint8_t>> received;
  {
    std::lock_guard hold(inLock);
    received.swap(inMessages);
  }
  for (const auto& datagram : received) OnMessage.raise(datagram);
  std::vector<std::string> lines;
  {
    std::lock_guard hold(debugLock);
    // Taken even when OnDebug has no handler, so the list cannot pile up; those lines are dropped.
    lines.swap(debugMessageList);
  }
  if (!OnDebug.empty())
    for (const std::string& line : lines) OnDebug.raise(line);
}

void AsycUdpClient::Debug(std::string line) {
  std::lock_guard hold(debugLock);
  debugMessageList.push_back(std::move(line));
}

void AsycUdpClient::CatchException(const std::exception& e) { OnException.raise(e); }

void AsycUdpClient::Disconnect() {
  std::shared_ptr<Link> link;
  {
    std::lock_guard hold(linkLock);
    // Of several concurrent callers one gets the link; the others find null and return.
    link = std::move(link_);
  }
  if (!link) return;
  connected_ = false;
  // Cleared before the wake-up, so a woken loop sees it. The shutdown ends the stream but keeps
  // the descriptor valid for threads still using it.
  link->open = false;
  link->wake.Signal();
  if (link->tcp.valid()) ::shutdown(link->tcp.fd(), SHUT_RDWR);
  {
    std::lock_guard hold(pingLock);
    pingWatch.reset();
  }
  // The descriptors close with the last thread that holds the link.
  OnDisconnect.raise();
}

// Joins with threadLock released, since a connect thread may need that lock to finish, and looks
// again until the list is empty to catch threads added meanwhile.
void AsycUdpClient::Join() {
  for (;;) {
    std::vector<std::thread> ending;
    {
      std::lock_guard hold(threadLock);
      ending.swap(threads);
    }
    if (ending.empty()) return;
    for (std::thread& t : ending) {
      if (t.get_id() == std::this_thread::get_id())
        t.detach();  // Dispose from one of our own handlers: that thread ends by itself
      else if (t.joinable())
        t.join();
    }
  }
}

// Handlers go first, so the disconnect raises nothing to them; Join must follow Disconnect,
// because the loops run until the link closes.
void AsycUdpClient::Dispose() {
  OnConnect.clear();
  OnDisconnect.clear();
  OnMessage.clear();
  OnException.clear();
  OnPing.clear();
  OnDebug.clear();
  Disconnect();
  Join();
}

}  // namespace Net
