#pragma once
// The engine's ping: one ICMP echo to an IPv4 address, polled for its answer. It sends through an
// unprivileged ICMP socket where the system allows one, else through a raw socket; without either
// (or for a text that is no IPv4 address) it never answers. isDone() looks for the answer without
// waiting; time() is the round trip in whole milliseconds once done, -1 before. Main thread.
#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

class Ping {
 public:
  explicit Ping(std::string address);
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  bool isDone();
  int time() const { return time_; }
  const std::string& ip() const { return ip_; }
  // Whether the echo went out (a socket was allowed and the address was valid).
  bool sent() const { return sent_; }

 private:
  std::string ip_;
  int fd_ = -1;
  bool raw_ = false;
  bool sent_ = false;
  int time_ = -1;
  std::uint16_t id_ = 0, seq_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace Engine
