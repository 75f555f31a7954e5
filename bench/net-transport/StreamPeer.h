#pragma once
// The far end of the TCP throughput figure: one thread takes in everything the client sends and
// another sends the client a stream of whole packages, so neither direction waits on the other
// and the peer spends one copy on each byte. An echo served by one thread does the work of both
// directions on one core and becomes the bottleneck before the client does.
#include "net/transport/Socket.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace NetBench {

class StreamPeer {
 public:
  // Listens on loopback; each direction carries `packages` packages of `packageSize` bytes
  // (head included).
  StreamPeer(std::size_t packageSize, std::uint64_t packages);
  ~StreamPeer();
  StreamPeer(const StreamPeer&) = delete;
  StreamPeer& operator=(const StreamPeer&) = delete;

  Networks::EndPoint endPoint() const { return endPoint_; }
  // Takes the client's connection (made before) and starts both directions.
  void Start();
  // Bytes taken in from the client so far.
  std::uint64_t received() const { return received_.load(std::memory_order_relaxed); }

 private:
  void Sink();
  void Source();

  std::size_t packageSize_;
  std::uint64_t bytes_;  // each way
  Networks::Socket listen_, conn_;
  Networks::EndPoint endPoint_;
  std::atomic<std::uint64_t> received_{0};
  std::thread sink_, source_;
};

}  // namespace NetBench
