// Arbitrary message bodies through the message decoder of a handshake with a route dictionary,
// proto routes and requests waiting for their responses.
#include "json/Json.h"
#include "net/codec/MessageProtocol.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

// The three documents a handshake supplies: route numbers, then the server's and the client's
// message layouts. The number 515 does not fit in one byte, "chat" has no layout, and "onFrame"
// nests a repeated message, so the decoder meets each of these cases.
struct Handshake {
  Json::Document dict = Json::Parse(R"({"onFrame": 1, "area.move": 2, "chat": 515})", "dict");
  Json::Document server = Json::Parse(R"({
    "onFrame": {"frame": {"option": "required", "type": "uInt32", "tag": 1},
      "keys": {"option": "repeated", "type": "Key", "tag": 2},
      "__messages": {"Key": {"id": {"option": "required", "type": "uInt32", "tag": 1},
        "key": {"option": "optional", "type": "int32", "tag": 2}, "__messages": {}, "__tags": {"1": "id", "2": "key"}}},
      "__tags": {"1": "frame", "2": "keys"}},
    "area.move": {"ok": {"option": "optional", "type": "bool", "tag": 1}, "at": {"option": "repeated", "type": "float", "tag": 2},
      "__messages": {}, "__tags": {"1": "ok", "2": "at"}}})", "server");
  Json::Document client = Json::Parse(R"({"area.move": {"x": {"option": "required", "type": "int32", "tag": 1},
      "__messages": {}, "__tags": {"1": "x"}}})", "client");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Parsed once and kept for later inputs; the protocol below is new for each input, so no waiting
  // request carries over.
  static const Handshake handshake;
  static const Json::Document move = Json::Parse(R"({"x": 1})", "move");
  static const Json::Document empty = Json::Parse("{}", "empty");
  Networks::MessageProtocol protocol(handshake.dict, handshake.server, handshake.client);
  // Encoding with an id is what leaves a request waiting, so a decoded response with id 2, 3 or
  // 300 can find its route. "player.info" is in neither the dictionary nor the layouts, and 300
  // needs more than one byte.
  protocol.encode("area.move", 2, move);
  protocol.encode("player.info", 3, empty);
  protocol.encode("onFrame", 300, empty);
  try {
    // Decoding may give no message; one that comes back must also be writable as JSON.
    if (auto message = protocol.decode(std::span(data, size), size)) (void)Json::Write(message->data);
  } catch (const std::exception&) {
  }
  return 0;
}
