/*
 * Passes datagrams between a front socket, which the client sends to, and a back socket connected
 * to the server, all on one thread that polls both and a stop signal. Client datagrams are counted
 * first; then either direction takes the same path of forging, dropping, holding back, delivering
 * and duplicating. The counters are atomic because other threads read them while Run works.
 */
#include "net/tests/support/LossyRelay.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace NetTest {

using Networks::EndPoint;
using Networks::Socket;

LossyRelay::LossyRelay(const EndPoint& server, Faults faults)
    : faults_(faults), frontSocket_(Socket::Udp(server.family())), backSocket_(Socket::Udp(server.family())) {
  auto local = EndPoint::Parse(server.family() == AF_INET6 ? "::1" : "127.0.0.1", 0);
  // The connected back socket needs no address for each send and receives from the server only.
  if (!frontSocket_.Bind(*local) || !backSocket_.Connect(server)) throw std::runtime_error("relay: no sockets");
  frontSocket_.SetBuffers(4 << 20, 4 << 20);
  backSocket_.SetBuffers(4 << 20, 4 << 20);
  front_ = *frontSocket_.LocalEndPoint();
  // The thread starts last because Run uses the sockets set up above.
  thread_ = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay() {
  stop_.Signal();
  thread_.join();
}

LossyRelay::ClientTraffic LossyRelay::clientTraffic() const {
  // Four separate loads: while traffic flows, the numbers may stem from slightly different
  // moments.
  return {clientDatagrams_.load(), clientAcks_.load(), clientPushes_.load(), clientSegments_.load()};
}

void LossyRelay::CountClient(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = 24;  // conv u32, cmd u8, frg u8, wnd u16, ts u32, sn u32, una u32, len u32
  constexpr std::uint8_t kPush = 81, kAck = 82;
  // KCP numbers are little-endian: bytes 05 01 00 00 give 261.
  auto get32 = [](const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  };
  bool acksOnly = size >= kHead;
  // One datagram can carry several segments. An acknowledgement (24 bytes) followed by a push with
  // 100 bytes of data moves at from 0 to 24 to 148, counts one push and clears acksOnly.
  for (std::size_t at = 0; at + kHead <= size;) {
    std::uint8_t cmd = data[at + 4];
    std::uint32_t sn = get32(data + at + 12);
    std::uint32_t len = get32(data + at + 20);
    if (cmd != kAck) acksOnly = false;
    if (cmd == kPush) {
      ++clientPushes_;
      // Numbers start at 0, so the highest plus 1 is the count, and a resend doesn't raise it. The
      // sum is 64 bits wide, so the highest 32-bit number doesn't wrap to 0.
      if (sn + 1ull > clientSegments_.load()) clientSegments_ = sn + 1ull;
    }
    if (len > size - at - kHead) break;
    at += kHead + len;
  }
  ++clientDatagrams_;
  if (acksOnly) ++clientAcks_;
}

void LossyRelay::Run() {
  using Clock = std::chrono::steady_clock;
  struct Direction {
    std::mt19937 random;
    std::vector<std::uint8_t> held;
    Clock::time_point heldSince;
    bool holding = false;
  };
  // Each direction draws from its own generator, so traffic one way doesn't shift the draws of the
  // other. Seed 1 gives the seeds 1 and 7920.
  Direction up{std::mt19937(faults_.seed), {}, {}, false};
  Direction down{std::mt19937(faults_.seed * 7919u + 1), {}, {}, false};
  std::optional<EndPoint> client;
  std::vector<std::uint8_t> datagram(70000);
  std::uniform_real_distribution<double> chance(0.0, 1.0);

  auto deliver = [&](bool toServer, const std::uint8_t* data, std::size_t size) {
    if (toServer)
      ::send(backSocket_.fd(), data, size, MSG_NOSIGNAL);
    else if (client)
      ::sendto(frontSocket_.fd(), data, size, MSG_NOSIGNAL, client->addr(), client->length());
    ++forwarded_;
  };
  auto release = [&](Direction& d, bool toServer) {
    if (!d.holding) return;
    d.holding = false;
    deliver(toServer, d.held.data(), d.held.size());
  };
  auto pass = [&](Direction& d, bool toServer, std::size_t size) {
    if (faults_.forge) {
      for (const auto& forged : faults_.forge(std::span(datagram).first(size), toServer))
        deliver(false, forged.data(), forged.size());
    }
    if (chance(d.random) < faults_.drop) {
      ++dropped_;
      return;
    }
    // At most one datagram is held per direction. If 1 is held and 2 gets through, the receiver
    // sees 2, then 1; if 2 is dropped, 1 stays held.
    if (!d.holding && chance(d.random) < faults_.reorder) {
      d.held.assign(datagram.begin(), datagram.begin() + std::ptrdiff_t(size));
      d.heldSince = Clock::now();
      d.holding = true;
      return;
    }
    deliver(toServer, datagram.data(), size);
    if (chance(d.random) < faults_.duplicate) deliver(toServer, datagram.data(), size);
    release(d, toServer);  // the held one now comes after a later datagram
  };

  for (;;) {
    pollfd p[3] = {{frontSocket_.fd(), POLLIN, 0}, {backSocket_.fd(), POLLIN, 0}, {stop_.fd(), POLLIN, 0}};
    // While something is held, poll wakes every 2 ms so that the 5 ms limit below is noticed
    // without new traffic.
    bool holding = up.holding || down.holding;
    ::poll(p, 3, holding ? 2 : 100);
    if (p[2].revents) return;
    // Reading also clears a pending error (a refused datagram), which would wake poll again.
    for (int i = 0; p[0].revents && i < 64; ++i) {
      sockaddr_storage from;
      socklen_t length = sizeof from;
      ssize_t n = ::recvfrom(frontSocket_.fd(), datagram.data(), datagram.size(), MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&from), &length);
      if (n < 0) break;
      // Replies go to whoever sent last, so a client that changes its port is followed.
      client = EndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&from), length);
      CountClient(datagram.data(), std::size_t(n));
      pass(up, true, std::size_t(n));
    }
    // At most 64 datagrams a turn, so a busy direction can't keep the other, or the stop signal,
    // waiting.
    for (int i = 0; p[1].revents && i < 64; ++i) {
      ssize_t n = ::recv(backSocket_.fd(), datagram.data(), datagram.size(), MSG_DONTWAIT);
      if (n < 0) break;
      pass(down, false, std::size_t(n));
    }
    auto now = Clock::now();
    if (up.holding && now - up.heldSince > std::chrono::milliseconds(5)) release(up, true);
    if (down.holding && now - down.heldSince > std::chrono::milliseconds(5)) release(down, false);
  }
}

}  // namespace NetTest
