#pragma once
// The protobuf codec of one handshake: an encoder over the client proto set and a decoder over
// the server proto set. Used by one thread at a time.
#include "json/Json.h"
#include "net/codec/MsgDecoder.h"
#include "net/codec/MsgEncoder.h"
#include "net/buffer/PooledBuffer.h"

#include <optional>
#include <span>
#include <string_view>

namespace Networks {

class Protobuf {
 public:
  Protobuf(const Json::Value& encodeProtos, const Json::Value& decodeProtos)
      : encoder(encodeProtos), decoder(decodeProtos) {}

  std::optional<PooledBuffer> encode(std::string_view route, const Json::Value& msg) {
    return encoder.encode(route, msg);
  }
  std::optional<Json::Document> decode(std::string_view route, std::span<const std::uint8_t> buffer) {
    return decoder.decode(route, buffer);
  }

  MsgEncoder encoder;
  MsgDecoder decoder;
};

}  // namespace Networks
