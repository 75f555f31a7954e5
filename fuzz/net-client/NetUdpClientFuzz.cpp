// Arbitrary datagrams through the TCP-plus-UDP client's handling (pings, messages), then the
// frame that hands the queued ones to OnMessage: every byte of every message must come back.
#include "net/AsycUdpClient.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Net::AsycUdpClient client;
  std::size_t delivered = 0, expected = 0;
  int pings = 0;
  client.OnMessage.add([&](const std::vector<std::uint8_t>& m) { delivered += m.size(); });
  client.OnPing.add([&](std::int32_t) { ++pings; });
  std::size_t at = 0;
  while (at < size) {
    std::size_t n = std::min<std::size_t>(data[at] % 8, size - at - 1);
    std::vector<std::uint8_t> datagram(data + at + 1, data + at + 1 + n);
    at += 1 + n;
    if (!(datagram.size() == 1 && datagram[0] == Net::AsycUdpClient::pingByte)) expected += datagram.size();
    client.Receive(std::move(datagram));
  }
  client.Update();
  if (delivered != expected || pings != 0) __builtin_trap();  // no ping was under way
  return 0;
}
