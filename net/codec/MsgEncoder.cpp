#include "net/codec/MsgEncoder.h"

#include "net/codec/CodecError.h"
#include "net/codec/Encoder.h"
#include "net/buffer/StreamBufferPool.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace Networks {

namespace {

std::string_view Name(const Json::Value& v) { return {v.GetString(), v.GetStringLength()}; }

std::string Shown(const Json::Value& value) {
  std::string text = Json::Write(value);
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

[[noreturn]] void BadValue(const ProtoMessage& proto, const ProtoField& f, const Json::Value& value,
                           const char* expected) {
  throw CodecError(proto.where + "." + f.name + " (" + f.type + "): expected " + expected + ", found " + Shown(value));
}

[[noreturn]] void TooDeep(const ProtoMessage& proto) {
  throw CodecError(proto.where + ": messages nested more than " + std::to_string(MsgEncoder::MAX_DEPTH) + " deep");
}

// A field the encoder must write but cannot: raises its reason.
void RequireWritable(const ProtoField& f) {
  if (f.kind == FieldKind::Unsupported || f.kind == FieldKind::Broken) throw CodecError(f.fault);
}

// Whether msg has every required field of proto; seen: the fields among the first 64 it has.
bool HasRequired(const Json::Value& msg, const ProtoMessage& proto, std::uint64_t seen) {
  if ((seen & proto.requiredMask) != proto.requiredMask) return false;
  for (std::int32_t i : proto.requiredBeyond) {
    const std::string& name = proto.fields[std::size_t(i)].name;
    if (msg.FindMember(Json::Value(rapidjson::StringRef(name.data(), rapidjson::SizeType(name.size())))) ==
        msg.MemberEnd())
      return false;
  }
  return true;
}

}  // namespace

MsgEncoder::MsgEncoder(const Json::Value& protos) : protos_(protos) {}

std::optional<std::span<const std::uint8_t>> MsgEncoder::encodeInPlace(std::string_view route,
                                                                       const Json::Value& msg) {
  const ProtoMessage* proto = lastRoute_.find(protos_, route);
  if (!proto) return std::nullopt;
  // One pass that writes and checks at once. Whatever it does not pass (a missing required field,
  // a fault, anything checkMsg would look at apart) goes the way of two passes, check then write,
  // which give the answer and the error to report.
  if (msg.IsObject()) {
    offset_ = 0;
    bool complete = false;
    try {
      complete = encodeMsg(msg, *proto, 0, true);
    } catch (const CodecError&) {
    }
    if (complete) return std::span<const std::uint8_t>(buff_.data(), offset_);
  }
  if (!checkMsg(msg, *proto)) return std::nullopt;
  offset_ = 0;
  encodeMsg(msg, *proto, 0, false);
  return std::span<const std::uint8_t>(buff_.data(), offset_);
}

std::optional<PooledBuffer> MsgEncoder::encode(std::string_view route, const Json::Value& msg) {
  auto bytes = encodeInPlace(route, msg);
  if (!bytes) return std::nullopt;
  return StreamBufferPool::DeepCopy(*bytes);
}

bool MsgEncoder::checkMsg(const Json::Value& msg, const ProtoMessage& proto, int depth) const {
  if (depth > MAX_DEPTH) TooDeep(proto);
  if (!msg.IsObject()) throw CodecError(proto.where + ": expected an object, found " + Shown(msg));
  std::uint64_t seen = 0;
  std::int32_t guess = 0;
  for (auto it = msg.MemberBegin(); it != msg.MemberEnd(); ++it) {
    std::int32_t i = proto.findName(Name(it->name), guess);
    if (i < 0) continue;
    guess = i + 1;
    if (i < 64) seen |= std::uint64_t(1) << i;
    const ProtoField& f = proto.fields[std::size_t(i)];
    if (f.option != FieldOption::Optional && f.option != FieldOption::Repeated) continue;
    if (f.kind == FieldKind::Broken) throw CodecError(f.fault);
    if (f.kind != FieldKind::Message) continue;
    const ProtoMessage& nested = protos_.message(f.nested);
    if (f.option == FieldOption::Optional) {
      if (!checkMsg(it->value, nested, depth + 1)) return false;
    } else {
      if (!it->value.IsArray()) BadValue(proto, f, it->value, "a list");
      for (const Json::Value& element : it->value.GetArray())
        if (!checkMsg(element, nested, depth + 1)) return false;
    }
  }
  return HasRequired(msg, proto, seen);
}

bool MsgEncoder::encodeMsg(const Json::Value& msg, const ProtoMessage& proto, int depth, bool checking) {
  if (depth > MAX_DEPTH) TooDeep(proto);
  std::uint64_t seen = 0;
  std::int32_t guess = 0;
  for (auto it = msg.MemberBegin(); it != msg.MemberEnd(); ++it) {
    std::int32_t i = proto.findName(Name(it->name), guess);
    if (i < 0) continue;
    guess = i + 1;
    const ProtoField& f = proto.fields[std::size_t(i)];
    const Json::Value& value = it->value;
    if (checking) {
      if (i < 64) seen |= std::uint64_t(1) << i;
      // What checkMsg looks at but the writer may pass over: leave it to checkMsg.
      bool inspected = f.option == FieldOption::Optional || f.option == FieldOption::Repeated;
      if (inspected && (f.kind == FieldKind::Broken || (f.kind == FieldKind::Message && !f.writable))) return false;
    }
    switch (f.option) {
      case FieldOption::Required:
      case FieldOption::Optional:
        if (!f.writable) {
          if (!f.tagFault.empty()) throw CodecError(f.tagFault);
          continue;  // a descriptor without type or tag is passed over
        }
        RequireWritable(f);
        putKey(f);
        // The most common field, an unsigned integer, is written here; the rest by encodeProp.
        if (f.kind == FieldKind::UInt32 && value.IsUint()) {
          putVarint(value.GetUint());
          break;
        }
        // checkMsg looks into optional nested messages, not into required ones.
        if (!encodeProp(value, f, proto, depth, checking && f.option == FieldOption::Optional)) return false;
        break;
      case FieldOption::Repeated:
        if (!value.IsArray()) BadValue(proto, f, value, "a list");
        if (value.Empty()) continue;
        if (!encodeArray(value, f, proto, depth, checking)) return false;
        break;
      case FieldOption::Other:
        break;
    }
  }
  if (!checking) return true;
  return HasRequired(msg, proto, seen);
}

bool MsgEncoder::encodeArray(const Json::Value& list, const ProtoField& f, const ProtoMessage& proto, int depth,
                             bool checking) {
  if (!f.writable) {
    if (!f.tagFault.empty()) throw CodecError(f.tagFault);
    return true;
  }
  RequireWritable(f);
  if (f.packed) {
    putKey(f);
    putVarint(list.Size());  // the element count: this protocol's own rule
    for (const Json::Value& element : list.GetArray())
      if (!encodeProp(element, f, proto, depth, checking)) return false;
  } else {
    for (const Json::Value& element : list.GetArray()) {
      putKey(f);
      if (!encodeProp(element, f, proto, depth, checking)) return false;
    }
  }
  return true;
}

bool MsgEncoder::encodeProp(const Json::Value& value, const ProtoField& f, const ProtoMessage& proto, int depth,
                            bool checking) {
  switch (f.kind) {
    case FieldKind::UInt32:
      if (!value.IsUint()) BadValue(proto, f, value, "an unsigned 32-bit integer");
      putVarint(value.GetUint());
      return true;
    case FieldKind::SInt32:
      if (!value.IsInt()) BadValue(proto, f, value, "a signed 32-bit integer");
      putVarint(Encoder::zigzag(value.GetInt()));
      return true;
    case FieldKind::Float: {
      if (!value.IsNumber()) BadValue(proto, f, value, "a number");
      float x = float(value.GetDouble());
      if (std::isinf(x)) BadValue(proto, f, value, "a number in the range of a 32-bit float");
      auto bytes = Encoder::encodeFloat(x);
      putBytes(bytes.data(), bytes.size());
      return true;
    }
    case FieldKind::Double: {
      if (!value.IsNumber()) BadValue(proto, f, value, "a number");
      std::uint64_t bits = std::bit_cast<std::uint64_t>(value.GetDouble());
      std::uint8_t* out = room(8);
      for (int b = 0; b < 8; ++b) out[b] = std::uint8_t(bits >> (8 * b));
      offset_ += 8;
      return true;
    }
    case FieldKind::Bool: {
      std::uint8_t byte = 0;
      try {
        byte = Encoder::encodeBool(value);
      } catch (const CodecError&) {
        BadValue(proto, f, value, "true, false or an integer from 0 to 255");
      }
      putBytes(&byte, 1);
      return true;
    }
    case FieldKind::String:
      if (!value.IsString()) BadValue(proto, f, value, "a text");
      putVarint(value.GetStringLength());
      putBytes(reinterpret_cast<const std::uint8_t*>(value.GetString()), value.GetStringLength());
      return true;
    case FieldKind::Message: {
      if (!value.IsObject()) BadValue(proto, f, value, "an object");
      // The length goes before the bytes: keep one byte for it and move the bytes along in the
      // rare case that the length needs more.
      std::size_t lengthAt = offset_;
      room(1);
      offset_ += 1;
      if (!encodeMsg(value, protos_.message(f.nested), depth + 1, checking)) return false;
      auto length = std::uint32_t(offset_ - lengthAt - 1);
      std::size_t lengthSize = Encoder::varintSize(length);
      if (lengthSize > 1) {
        room(lengthSize - 1);
        std::memmove(buff_.data() + lengthAt + lengthSize, buff_.data() + lengthAt + 1, length);
        offset_ += lengthSize - 1;
      }
      Encoder::writeVarint(buff_.data() + lengthAt, length);
      return true;
    }
    case FieldKind::Unsupported:
    case FieldKind::Broken:
      throw CodecError(f.fault);
  }
  return true;
}

std::uint8_t* MsgEncoder::room(std::size_t n) {
  if (BUFFER_SIZE - offset_ < n)
    throw CodecError("Protobuf encoding is longer than " + std::to_string(BUFFER_SIZE) + " bytes");
  return buff_.data() + offset_;
}

void MsgEncoder::putBytes(const std::uint8_t* bytes, std::size_t n) {
  std::uint8_t* out = room(n);
  if (n > 0) std::memcpy(out, bytes, n);
  offset_ += n;
}

void MsgEncoder::putKey(const ProtoField& f) {
  // A key is at most five bytes: all five are copied (a copy of known size is a move, not a call)
  // and the offset moves by the key's length; the scratch bytes behind it are written over next.
  if (BUFFER_SIZE - offset_ < sizeof f.key) return putBytes(f.key, f.keyLength);
  std::memcpy(buff_.data() + offset_, f.key, sizeof f.key);
  offset_ += f.keyLength;
}

void MsgEncoder::putVarint(std::uint32_t n) {
  if (BUFFER_SIZE - offset_ < Encoder::MAX_VARINT32) room(Encoder::varintSize(n));
  offset_ += Encoder::writeVarint(buff_.data() + offset_, n);
}

}  // namespace Networks
