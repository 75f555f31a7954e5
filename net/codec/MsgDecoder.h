#pragma once
// Reads protobuf bodies into message objects by the server proto set. Every read is bounded by
// the body (and inside it by the enclosing message or packed field): a cut value raises
// CodecError. A packed field's number is its byte length; keys of unknown tags, and of types the
// codec has no reader for, are skipped by their wire type.
#include "json/Json.h"
#include "net/codec/ProtoSet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Networks {

class MsgDecoder {
 public:
  static constexpr int MAX_DEPTH = 64;  // nested messages

  explicit MsgDecoder(const Json::Value& protos);

  // The message protos[route] reads from buffer; nullopt when the set lacks the route.
  std::optional<Json::Document> decode(std::string_view route, std::span<const std::uint8_t> buffer);
  bool hasRoute(std::string_view route) const { return protos_.find(route) != nullptr; }

 private:
  void decodeMsg(Json::Value& msg, const ProtoMessage& proto, int depth);
  Json::Value decodeProp(const ProtoField& field, int depth);
  void decodeArray(Json::Value& list, const ProtoField& field, int depth);
  void skip(std::uint32_t wireType);
  std::uint32_t readVarint();
  const std::uint8_t* take(std::size_t n);

  ProtoSet protos_;
  LastRoute lastRoute_;
  const std::uint8_t* offset_ = nullptr;  // the read position
  const std::uint8_t* limit_ = nullptr;   // the end of what is being read
  Json::Document::AllocatorType* allocator_ = nullptr;
  std::vector<std::int32_t> slots_;  // per message being read: the member index of each field
};

}  // namespace Networks
