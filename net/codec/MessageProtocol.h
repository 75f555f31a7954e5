#pragma once
// The message layer of one handshake: the route dictionary, the two proto sets and the requests
// waiting for their responses.
//
// Message format: a flag byte (bit 0: the route is a 16-bit code; bits 1-3: the MessageType), the
// request id as a varint (requests, and responses and notifies read from the server), the route
// (a code, or a length byte and UTF-8, for requests, notifies and pushes), then the body: protobuf
// when the route has a proto in the applicable set, else the UTF-8 text of a JSON object.
#include "json/Json.h"
#include "net/codec/Message.h"
#include "net/buffer/PooledBuffer.h"
#include "net/codec/Protobuf.h"
#include "net/codec/StringMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Networks {

class MessageProtocol {
 public:
  static constexpr int MSG_Route_Limit = 255;
  static constexpr std::uint8_t MSG_Route_Mask = 1;
  static constexpr std::uint8_t MSG_Type_Mask = 7;

  // dict: route -> code (each an integer 0 to 65535, else CodecError); the proto sets as the
  // handshake's "protos"."server" and "protos"."client" hold them. Anything but an object counts
  // as empty.
  MessageProtocol(const Json::Value& dict, const Json::Value& serverProtos, const Json::Value& clientProtos);

  // A notify (id 0) or a request (any other id). Raises CodecError for a route of 256 bytes or
  // more ("Route is too long!"), an id still waiting for its response, a message the protobuf
  // codec refuses, and a message that is not an object.
  PooledBuffer encode(std::string_view route, const Json::Value& msg) { return encode(route, 0, msg); }
  PooledBuffer encode(std::string_view route, std::uint32_t id, const Json::Value& msg);

  // The message in the first length bytes of buffer, or nullopt for one the client drops: a
  // response or notify whose id it is not waiting for, a request, an unknown type. Bad bytes
  // raise CodecError, a JSON body that is not an object Json::Error.
  std::optional<Message> decode(std::span<const std::uint8_t> buffer, std::size_t length);

  // Forgets request id (one whose package could not be sent): no response is awaited for it.
  void cancelRequest(std::uint32_t id);

  std::size_t pendingRequests() const { return reqMap.size(); }

 private:
  void remember(std::uint32_t id, std::string_view route);
  std::string forget(std::unordered_map<std::uint32_t, std::string>::iterator it);

  StringMap<std::uint16_t> dict;
  std::unordered_map<std::uint16_t, std::string> abbrs;
  std::unordered_map<std::uint32_t, std::string> reqMap;
  std::vector<std::unordered_map<std::uint32_t, std::string>::node_type> spareNodes_;  // reused entries
  Protobuf protobuf;
  std::string jsonText_;  // reused for JSON bodies
};

}  // namespace Networks
