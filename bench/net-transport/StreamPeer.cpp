/*
 * Serves one loopback client over TCP, draining its bytes on one thread and sending it prepared
 * packages on another. The constructor binds and listens, the client connects to endPoint(), and
 * only then can Start accept and launch the threads. Both loops share conn_ and end at bytes_, or
 * earlier when a socket call returns zero or less.
 */
#include "bench/net-transport/StreamPeer.h"

#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace NetBench {

using Networks::EndPoint;
using Networks::Socket;

namespace {
constexpr int kSocketBuffer = 4 << 20;
constexpr std::size_t kBlock = 1 << 20;  // what one call moves at most
}  // namespace

StreamPeer::StreamPeer(std::size_t packageSize, std::uint64_t packages)
    : packageSize_(packageSize), bytes_(packageSize * packages), listen_(Socket::Tcp(AF_INET)) {
  // The first test keeps packageSize - 4 from wrapping; the second keeps the body length within
  // the three bytes Source writes for it.
  if (packageSize < 4 || packageSize - 4 > 0xFFFFFF) throw std::invalid_argument("stream peer: package size");
  // Port 0 lets the system choose a free port, so the real one is read back below.
  if (!listen_.Bind(*EndPoint::Parse("127.0.0.1", 0)) || ::listen(listen_.fd(), 1) != 0)
    throw std::runtime_error("stream peer: cannot listen");
  endPoint_ = *listen_.LocalEndPoint();
}

StreamPeer::~StreamPeer() {
  conn_.Shutdown();  // wakes both threads if they still wait
  if (sink_.joinable()) sink_.join();
  if (source_.joinable()) source_.join();
}

void StreamPeer::Start() {
  // Blocks until a client has connected.
  conn_ = Socket(::accept4(listen_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!conn_.valid()) throw std::runtime_error("stream peer: no client");
  conn_.SetBuffers(kSocketBuffer, kSocketBuffer);
  sink_ = std::thread([this] { Sink(); });
  source_ = std::thread([this] { Source(); });
}

void StreamPeer::Sink() {
  pthread_setname_np(pthread_self(), "peer-sink");
  std::vector<std::uint8_t> buffer(kBlock);
  std::uint64_t total = 0;
  while (total < bytes_) {
    ssize_t n = ::recv(conn_.fd(), buffer.data(), buffer.size(), 0);
    if (n <= 0) return;
    total += std::uint64_t(n);
    received_.store(total, std::memory_order_relaxed);
  }
}

void StreamPeer::Source() {
  pthread_setname_np(pthread_self(), "peer-source");
  // A block of whole packages of type data, sent again and again; the last send is cut to size.
  std::size_t perBlock = std::max<std::size_t>(kBlock / packageSize_, 1);
  // For 1,000-byte packages this is 1,048 of them, 1,048,000 bytes; a package above kBlock gets a
  // block of its own size.
  std::vector<std::uint8_t> block(perBlock * packageSize_, 's');
  std::size_t body = packageSize_ - 4;
  for (std::size_t at = 0; at < block.size(); at += packageSize_) {
    block[at] = 4;
    // Body length, high byte first: 1,000 becomes 0, 3, 232.
    block[at + 1] = std::uint8_t(body >> 16);
    block[at + 2] = std::uint8_t(body >> 8);
    block[at + 3] = std::uint8_t(body);
  }
  std::uint64_t sent = 0;
  std::size_t at = 0;
  while (sent < bytes_) {
    std::size_t size = std::size_t(std::min<std::uint64_t>(block.size() - at, bytes_ - sent));
    ssize_t n = ::send(conn_.fd(), block.data() + at, size, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::uint64_t(n);
    // A short send resumes mid-package; the wrap lands on a package head because the block holds
    // whole packages.
    at = (at + std::size_t(n)) % block.size();
  }
}

}  // namespace NetBench
