#pragma once
// Writes message objects as protobuf by the client proto set: fields in the message's own key
// order, "int32" zigzagged like "sInt32", packed fields with one key and an element count.
#include "json/Json.h"
#include "net/buffer/PooledBuffer.h"
#include "net/codec/ProtoSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Networks {

class MsgEncoder {
 public:
  static constexpr std::size_t BUFFER_SIZE = 8192;  // the longest encoding
  static constexpr int MAX_DEPTH = 64;              // nested messages

  explicit MsgEncoder(const Json::Value& protos);

  // The encoding of msg by protos[route]; nullopt when the set lacks the route or the message
  // lacks a required field (also inside a present optional or repeated nested message). A value
  // of the wrong kind, a type without a value writer and an encoding longer than BUFFER_SIZE
  // raise CodecError.
  std::optional<PooledBuffer> encode(std::string_view route, const Json::Value& msg);
  // The same, leaving the bytes in the encoder's scratch array, valid until the next call.
  std::optional<std::span<const std::uint8_t>> encodeInPlace(std::string_view route, const Json::Value& msg);

  bool hasRoute(std::string_view route) const { return protos_.find(route) != nullptr; }

  // Whether msg holds every required field of proto, and every present optional or repeated
  // nested message passes too. A nested value that is not an object raises CodecError.
  bool checkMsg(const Json::Value& msg, const ProtoMessage& proto, int depth = 0) const;

 private:
  // Write msg by proto. With `checking`, they also answer what checkMsg would: false as soon as
  // the message is not one that checkMsg passes (a required field missing where checkMsg looks,
  // or a field that checkMsg inspects and the writer passes over); the bytes are then of no use.
  bool encodeMsg(const Json::Value& msg, const ProtoMessage& proto, int depth, bool checking);
  bool encodeProp(const Json::Value& value, const ProtoField& field, const ProtoMessage& proto, int depth,
                  bool checking);
  bool encodeArray(const Json::Value& list, const ProtoField& field, const ProtoMessage& proto, int depth,
                   bool checking);

  std::uint8_t* room(std::size_t n);
  void putBytes(const std::uint8_t* bytes, std::size_t n);
  void putKey(const ProtoField& f);
  void putVarint(std::uint32_t n);

  ProtoSet protos_;
  LastRoute lastRoute_;
  std::size_t offset_ = 0;
  std::array<std::uint8_t, BUFFER_SIZE> buff_;
};

}  // namespace Networks
