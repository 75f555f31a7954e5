/*
 * Builds outgoing requests and notifies and reads incoming messages, for one route dictionary and
 * one pair of proto sets. encode leaves an entry in reqMap for a request, and decode takes it out
 * again to learn the route of a response, whose bytes carry only the id. Bodies go through
 * protobuf when the route has a proto, else through JSON text.
 */
#include "net/codec/MessageProtocol.h"

#include "net/codec/CodecError.h"
#include "net/codec/Decoder.h"
#include "net/codec/Encoder.h"
#include "net/buffer/StreamBufferPool.h"

#include <charconv>
#include <cstring>

namespace Networks {

namespace {

// Caps the map nodes kept for reuse, so a burst of requests does not hold all its memory
// afterwards.
constexpr std::size_t kSpareNodes = 64;

// Takes the code as a number or as decimal text: 258 and "258" both give 258, while "", "2x" and
// 65536 raise CodecError.
std::uint16_t RouteCode(std::string_view route, const Json::Value& v) {
  std::uint32_t code = 0;
  bool ok = v.IsUint();
  if (ok) {
    code = v.GetUint();
  } else if (v.IsString()) {
    const char* end = v.GetString() + v.GetStringLength();
    auto [at, ec] = std::from_chars(v.GetString(), end, code);
    ok = ec == std::errc() && at == end && v.GetStringLength() > 0;
  }
  if (!ok || code > 0xFFFF)
    throw CodecError("Route code of \"" + std::string(route) + "\" is not an integer from 0 to 65535: " +
                     Json::Write(v));
  return std::uint16_t(code);
}

}  // namespace

MessageProtocol::MessageProtocol(const Json::Value& routeDict, const Json::Value& serverProtos,
                                 const Json::Value& clientProtos)
    : protobuf(clientProtos, serverProtos) {
  if (routeDict.IsObject()) {
    for (auto it = routeDict.MemberBegin(); it != routeDict.MemberEnd(); ++it) {
      std::string route(it->name.GetString(), it->name.GetStringLength());
      std::uint16_t code = RouteCode(route, it->value);
      // When two routes share a code, the later one wins here while dict keeps both. The route is
      // copied first because the next line moves from it.
      abbrs.insert_or_assign(code, route);
      dict.insert_or_assign(std::move(route), code);
    }
  }
  reqMap.reserve(16);
}

PooledBuffer MessageProtocol::encode(std::string_view route, std::uint32_t id, const Json::Value& msg) {
  if (route.size() > std::size_t(MSG_Route_Limit)) throw CodecError("Route is too long!");
  // reqMap holds one route per id, so a second request under a waiting id could not be told apart
  // when the response comes.
  if (id != 0 && reqMap.contains(id))
    throw CodecError("Request id " + std::to_string(id) + " is still waiting for its response");

  // Only a view of storage that the encoder or jsonText_ owns and the next call overwrites; the
  // bytes are copied into out below.
  std::span<const std::uint8_t> body;
  if (protobuf.encoder.hasRoute(route)) {
    auto encoded = protobuf.encoder.encodeInPlace(route, msg);
    if (!encoded)
      throw CodecError("Protobuf refused the message of route " + std::string(route) + ": a required field is missing");
    body = *encoded;
  } else {
    if (!msg.IsObject()) throw CodecError("The message of route " + std::string(route) + " is not a JSON object");
    Json::Write(msg, jsonText_);
    body = {reinterpret_cast<const std::uint8_t*>(jsonText_.data()), jsonText_.size()};
  }

  auto code = dict.find(route);
  bool compressed = code != dict.end();
  auto type = id != 0 ? MessageType::MSG_REQUEST : MessageType::MSG_NOTIFY;
  // Flag byte, id, route, body. A request with id 300, a coded route and 10 body bytes needs 1 + 2
  // + 2 + 10 = 15. This sum must match the writes below, or they would overrun the buffer or leave
  // stale bytes in it.
  std::size_t size = 1 + (id != 0 ? Encoder::varintSize(id) : 0) + (compressed ? 2 : 1 + route.size()) + body.size();
  PooledBuffer out = StreamBufferPool::GetBufferForOverwrite(int(size));  // every byte is written below
  std::uint8_t* p = out.data();
  *p++ = std::uint8_t((std::uint8_t(type) << 1) | (compressed ? 1 : 0));
  if (id != 0) p += Encoder::writeVarint(p, id);
  if (compressed) {
    *p++ = std::uint8_t(code->second >> 8);
    *p++ = std::uint8_t(code->second);
  } else {
    *p++ = std::uint8_t(route.size());
    if (!route.empty()) std::memcpy(p, route.data(), route.size());
    p += route.size();
  }
  if (!body.empty()) std::memcpy(p, body.data(), body.size());

  // Done last, so that an error raised above leaves no id waiting for a response that cannot come.
  if (id != 0) remember(id, route);
  return out;
}

std::optional<Message> MessageProtocol::decode(std::span<const std::uint8_t> buffer, std::size_t length) {
  if (length > buffer.size())
    throw CodecError("Message length " + std::to_string(length) + " is past its " + std::to_string(buffer.size()) +
                     "-byte array");
  if (length == 0) throw CodecError("Message is empty");
  const std::uint8_t* bytes = buffer.data();
  const std::uint8_t* end = bytes + length;
  // Flag 0x04 is a response, 0x07 a push with a route code. The mask lets 4 to 7 through as well;
  // the default case drops those together with requests.
  auto type = MessageType((bytes[0] >> 1) & MSG_Type_Mask);
  bool compressed = (bytes[0] & MSG_Route_Mask) != 0;

  // The message is made last: a default-made document would allocate for nothing.
  std::uint32_t id = 0;
  std::string route;
  std::size_t at = 1;
  switch (type) {
    case MessageType::MSG_NOTIFY:
    case MessageType::MSG_RESPONSE: {
      // In a one-byte message bytes + 1 equals end; readVarint then reads nothing and returns 0.
      std::size_t n = Decoder::readVarint(bytes + 1, end, id);
      if (n == 0) throw CodecError("Message ends inside its id");
      at += n;
      auto it = id != 0 ? reqMap.find(id) : reqMap.end();
      if (it == reqMap.end()) return std::nullopt;  // not asked for, or answered already
      // The entry goes before the body is read: a body that fails to decode still ends the wait,
      // and a second message with this id is dropped.
      route = forget(it);
      break;
    }
    case MessageType::MSG_PUSH:
      if (compressed) {
        if (length < 3) throw CodecError("Message ends inside its route code");
        // High byte first, as encode writes it: 01 02 is code 258.
        auto code = std::uint16_t((bytes[1] << 8) | bytes[2]);
        auto known = abbrs.find(code);
        if (known == abbrs.end()) throw CodecError("Push of unknown route code " + std::to_string(code));
        route = known->second;
        at = 3;
      } else {
        // The first test keeps bytes[1] from being read past the end. A length byte of 5 needs at
        // least 7 bytes in all.
        if (length < 2 || length < 2 + std::size_t(bytes[1])) throw CodecError("Message ends inside its route");
        route.assign(reinterpret_cast<const char*>(bytes + 2), bytes[1]);
        at = 2 + std::size_t(bytes[1]);
      }
      break;
    default:
      return std::nullopt;
  }

  std::span<const std::uint8_t> body(bytes + at, end);
  if (auto data = protobuf.decode(route, body)) return Message{type, std::move(route), id, std::move(*data)};
  std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  Json::Document data = Json::Parse(text, "message body of " + route);
  if (!data.IsObject()) throw Json::Error("message body of " + route + ": expected a JSON object");
  return Message{type, std::move(route), id, std::move(data)};
}

// An id that is not waiting is ignored, so a call after the response has arrived changes nothing.
void MessageProtocol::cancelRequest(std::uint32_t id) {
  if (auto it = reqMap.find(id); it != reqMap.end()) forget(it);
}

// The id must not be in reqMap, which encode has checked: emplace and insert both leave an
// existing entry as it is, and the new route would be lost.
void MessageProtocol::remember(std::uint32_t id, std::string_view route) {
  if (spareNodes_.empty()) {
    reqMap.emplace(id, route);
    return;
  }
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  // A key can be changed only while its node is outside the map.
  node.key() = id;
  node.mapped().assign(route);  // keeps the string's storage
  reqMap.insert(std::move(node));
}

// Unlinks the entry and keeps its node for remember to refill. The iterator must point at an
// entry, not at end().
std::string MessageProtocol::forget(std::unordered_map<std::uint32_t, std::string>::iterator it) {
  auto node = reqMap.extract(it);
  // Copied rather than moved, so that the spare node keeps its string storage.
  std::string route = node.mapped();
  if (spareNodes_.size() < kSpareNodes) spareNodes_.push_back(std::move(node));
  return route;
}

}  // namespace Networks
