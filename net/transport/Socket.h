#pragma once
// Sockets as the transports use them: an owned descriptor (closed once, by its owner), the
// address of a peer, and the wake-up descriptor that lets a closing thread interrupt the
// socket threads' waits.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Networks {

// An IPv4 or IPv6 address and port.
class EndPoint {
 public:
  EndPoint() = default;
  // A literal address ("127.0.0.1", "::1") and a port; none for anything else.
  static std::optional<EndPoint> Parse(std::string_view ip, int port);
  static EndPoint FromSockaddr(const sockaddr* addr, socklen_t length);

  int family() const { return storage_.ss_family; }
  int port() const;
  const sockaddr* addr() const { return reinterpret_cast<const sockaddr*>(&storage_); }
  socklen_t length() const { return length_; }
  std::string ToString() const;  // "127.0.0.1:80", "[::1]:80"
  bool operator==(const EndPoint& other) const;

 private:
  sockaddr_storage storage_{};
  socklen_t length_ = 0;
};

// Owns one socket descriptor. Move-only; the descriptor is closed by Close or the destructor.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Close(); }

  // A new socket of the family (AF_INET, AF_INET6); an invalid one on failure.
  static Socket Tcp(int family);
  static Socket Udp(int family);

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void Close();

  bool SetBuffers(int sendBytes, int receiveBytes);
  bool SetNonBlocking();
  bool Bind(const EndPoint& local);
  // Blocking connect bounded by timeoutMs; the socket is left blocking. For UDP it fixes the
  // only peer whose datagrams are received.
  bool Connect(const EndPoint& remote, int timeoutMs = 8000);
  bool Connected() const;  // has a peer
  void Shutdown();         // both directions; wakes threads blocked on it
  std::optional<EndPoint> LocalEndPoint() const;

 private:
  int fd_ = -1;
};

// An event descriptor that a thread waits on beside its socket; Signal makes it readable for
// good, so every wait that includes it returns at once.
class WakeUp {
 public:
  WakeUp();
  ~WakeUp();
  WakeUp(const WakeUp&) = delete;
  WakeUp& operator=(const WakeUp&) = delete;

  int fd() const { return fd_; }
  void Signal();
  void Reset();  // readable no more (before the threads start again)

 private:
  int fd_;
};

// Waits until fd is ready for events (POLLIN, POLLOUT) or wake is signalled, at most timeoutMs
// (-1: no limit). Gives the ready events of fd, 0 on time-out, -1 when woken.
int WaitFor(int fd, short events, const WakeUp& wake, int timeoutMs = -1);

}  // namespace Networks
