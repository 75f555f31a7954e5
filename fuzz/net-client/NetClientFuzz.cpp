// Arbitrary server packages through the game-server client after a valid handshake: each piece
// of the input (a length byte, then that many bytes) is one package handed to the protocol, the
// way the transporter hands what it framed; the decoded messages reach the client's callbacks and
// push handlers. A package the protocol refuses raises (the transporter records it); nothing else
// may go wrong, and the client must still dispose cleanly.
#include "net/client/VellocClient.h"
#include "net/transport/NetLog.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

class FuzzClient : public Networks::VellocClient {
 public:
  FuzzClient() { MakeProtocol(Networks::Socket(), true, std::nullopt, nullptr); }
};

std::vector<std::uint8_t> Package(int type, std::string_view body) {
  std::vector<std::uint8_t> out = {std::uint8_t(type), std::uint8_t(body.size() >> 16), std::uint8_t(body.size() >> 8),
                                   std::uint8_t(body.size())};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Networks::NetLog::SetSink([](Networks::NetLog::Kind, std::string_view) {}), true);
  (void)quiet;
  FuzzClient client;
  client.connect(nullptr, [](const Json::Value&) {});
  client.protocol->processMessage(Package(1, R"({"code":200,"sys":{"heartbeat":0,"dict":{"a.b":1,"onPush":2}}})"));
  int answers = 0;
  for (int i = 0; i < 4; ++i) client.request("a.b", [&](const Json::Value&) { ++answers; });
  client.addEvent("onPush", [&](const Json::Value&) { ++answers; });
  std::span<const std::uint8_t> input(data, size);
  while (!input.empty()) {
    std::size_t n = std::min<std::size_t>(input[0], input.size() - 1);
    std::span<const std::uint8_t> package = input.subspan(1, n);
    input = input.subspan(1 + n);
    try {
      client.protocol->processMessage(package);
    } catch (const std::exception&) {
    }
  }
  client.Dispose();
  return 0;
}
