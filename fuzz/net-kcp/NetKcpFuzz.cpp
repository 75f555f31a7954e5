// Arbitrary datagrams into a KCP instance set up as the client sets it up, between clock
// updates, sends and receives: nothing may crash, and every message read whole matches the
// size announced for it.
#include "net/transport/kcp/Kcp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Networks::Kcp kcp(123123, 1);
  kcp.WndSize(64, 64);
  kcp.NoDelay(1, 10, 2, 1);
  kcp.SetMtu(512);
  std::size_t sent = 0;
  kcp.SetOutput([&](std::span<const std::uint8_t> datagram) {
    if (datagram.size() > 512) __builtin_trap();
    sent += datagram.size();
  });
  std::vector<std::uint8_t> message(1 << 17);
  std::uint32_t clock = 0;
  // Each record: one byte of length (0: a clock step and a send instead), then the datagram.
  std::span<const std::uint8_t> in(data, size);
  while (!in.empty()) {
    std::size_t length = in[0];
    in = in.subspan(1);
    if (length == 0) {
      kcp.Update(clock += 16);
      kcp.Send(std::span(message).first(clock % 2000));
      continue;
    }
    length = std::min(length * 4, in.size());
    kcp.Input(in.first(length));
    in = in.subspan(length);
    for (int peek; (peek = kcp.PeekSize()) >= 0;) {
      if (kcp.Recv(message) != peek) __builtin_trap();
    }
  }
  kcp.Update(clock + 16);
  return 0;
}
