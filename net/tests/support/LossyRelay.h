#pragma once
// A UDP relay on loopback between one client and one server that loses, reorders and duplicates
// datagrams, each direction alike, from a seeded random source, and may add forged ones.
#include "net/transport/Socket.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>
#include <vector>

namespace NetTest {

class LossyRelay {
 public:
  struct Faults {
    double drop = 0;       // fraction of datagrams lost
    double reorder = 0;    // fraction held back behind the next datagram (at most 5 ms)
    double duplicate = 0;  // fraction sent twice
    std::uint32_t seed = 1;
    // Sees every datagram that arrives, either way (toServer: from the client), before the faults;
    // the datagrams it gives go to the client at once, as from the server: a forger on the path.
    std::function<std::vector<std::vector<std::uint8_t>>(std::span<const std::uint8_t> datagram, bool toServer)> forge =
        nullptr;
  };

  LossyRelay(const Networks::EndPoint& server, Faults faults);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  // Where the client sends its datagrams.
  Networks::EndPoint endPoint() const { return front_; }
  std::uint64_t dropped() const { return dropped_; }
  std::uint64_t forwarded() const { return forwarded_; }

  // What the client sent, read from the KCP segment heads of its datagrams before any fault.
  struct ClientTraffic {
    std::uint64_t datagrams = 0;
    std::uint64_t ackDatagrams = 0;  // datagrams of acknowledgements only
    std::uint64_t pushes = 0;        // data segments sent, resends included
    std::uint64_t segments = 0;      // distinct data segments (the highest number + 1)
  };
  ClientTraffic clientTraffic() const;

 private:
  void Run();
  void CountClient(const std::uint8_t* data, std::size_t size);

  Faults faults_;
  Networks::Socket frontSocket_, backSocket_;
  Networks::EndPoint front_;
  Networks::WakeUp stop_;
  std::atomic<std::uint64_t> dropped_{0}, forwarded_{0};
  std::atomic<std::uint64_t> clientDatagrams_{0}, clientAcks_{0}, clientPushes_{0}, clientSegments_{0};
  std::thread thread_;
};

}  // namespace NetTest
