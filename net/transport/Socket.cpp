/*
 * Wraps the POSIX socket calls for the transports and supplies the wait that their threads use.
 * EndPoint holds an address in the form the kernel takes, Socket owns a descriptor, and WakeUp is
 * an eventfd. WaitFor polls a socket together with a WakeUp, so a thread stuck on a silent peer
 * can still be told to stop. Failures come back as false, an empty optional or an invalid socket,
 * not as exceptions.
 */
#include "net/transport/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace Networks {

// Tries IPv4 first, then IPv6 with or without brackets, so "[::1]" is read as "::1". Host names
// are not resolved, and port 0 is accepted.
std::optional<EndPoint> EndPoint::Parse(std::string_view ip, int port) {
  if (port < 0 || port > 65535) return std::nullopt;
  std::string text(ip);
  EndPoint ep;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&ep.storage_);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&ep.storage_);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(std::uint16_t(port));
    ep.length_ = sizeof(sockaddr_in);
    return ep;
  }
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(std::uint16_t(port));
    ep.length_ = sizeof(sockaddr_in6);
    return ep;
  }
  return std::nullopt;
}

EndPoint EndPoint::FromSockaddr(const sockaddr* addr, socklen_t length) {
  EndPoint ep;
  // Cut to the storage size, so the copy below cannot overrun it.
  ep.length_ = std::min<socklen_t>(length, sizeof(ep.storage_));
  std::memcpy(&ep.storage_, addr, ep.length_);
  return ep;
}

int EndPoint::port() const {
  if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
  if (family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
  return 0;
}

std::string EndPoint::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (family() == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(port());
  }
  if (family() == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr, text, sizeof text);
    std::string out = "[";
    out += text;
    out += "]:";
    out += std::to_string(port());
    return out;
  }
  return "?";
}

// Compares the raw address bytes, so family, port and address must all match, and for IPv6 the
// flow label and scope id as well.
bool EndPoint::operator==(const EndPoint& other) const {
  return length_ == other.length_ && std::memcmp(&storage_, &other.storage_, length_) == 0;
}

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one is taken, or it would leak. The self-check
    // above keeps a self-move from closing the socket.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Socket Socket::Tcp(int family) { return Socket(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)); }
Socket Socket::Udp(int family) { return Socket(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)); }

void Socket::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second Close harmless; the kernel may already have given the same number to another
  // file.
  fd_ = -1;
}

bool Socket::SetBuffers(int sendBytes, int receiveBytes) {
  return ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBytes, sizeof sendBytes) == 0 &&
         ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes) == 0;
}

bool Socket::SetNonBlocking() {
  int flags = ::fcntl(fd_, F_GETFL);
  return flags >= 0 && ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool Socket::Bind(const EndPoint& local) { return ::bind(fd_, local.addr(), local.length()) == 0; }

// Switches to non-blocking mode for the connect so that poll can bound it, then puts the former
// flags back. A UDP connect just records the peer and needs no wait.
bool Socket::Connect(const EndPoint& remote, int timeoutMs) {
  int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  bool ok = ::connect(fd_, remote.addr(), remote.length()) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd_, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    // Becoming writable says that the attempt has ended, not that it succeeded; SO_ERROR holds the
    // outcome.
    ok = ::poll(&p, 1, timeoutMs) == 1 && ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  ::fcntl(fd_, F_SETFL, flags);
  return ok;
}

bool Socket::Connected() const {
  sockaddr_storage peer;
  socklen_t length = sizeof peer;
  return fd_ >= 0 && ::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

// The descriptor stays open, so its number cannot be reused while other threads still hold it.
void Socket::Shutdown() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

std::optional<EndPoint> Socket::LocalEndPoint() const {
  sockaddr_storage local;
  socklen_t length = sizeof local;
  if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return std::nullopt;
  return EndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&local), length);
}

WakeUp::WakeUp() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
WakeUp::~WakeUp() {
  if (fd_ >= 0) ::close(fd_);
}
// Adds to the eventfd's counter, which stays readable until Reset reads it.
void WakeUp::Signal() {
  std::uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(fd_, &one, sizeof one);
}
// One read clears the counter however many signals came in. The descriptor is non-blocking, so
// this returns at once when there were none.
void WakeUp::Reset() {
  std::uint64_t count;
  [[maybe_unused]] auto n = ::read(fd_, &count, sizeof count);
}

int WaitFor(int fd, short events, const WakeUp& wake, int timeoutMs) {
  pollfd p[2] = {{fd, events, 0}, {wake.fd(), POLLIN, 0}};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The remaining time is worked out again on each pass, so signals cannot stretch the limit:
    // 8000 ms interrupted after 3000 leaves 5000.
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      wait = int(std::max<long long>(left.count(), 0));
    }
    int n = ::poll(p, 2, wait);
    if (n < 0 && errno == EINTR) continue;
    // Reported as an error on fd, so the caller goes back to its socket call instead of taking it
    // for a time-out.
    if (n < 0) return POLLERR;
    // Checked before fd's own events, so closing wins when both are ready.
    if (p[1].revents) return -1;
    if (n == 0) return 0;
    return p[0].revents;
  }
}

}  // namespace Networks
