/*
 * Reads a protobuf body into a JSON object, guided by field descriptors found by tag. decode sets
 * up the state the other methods share (read position, limit, allocator, slots), then decodeMsg
 * loops over the keys and hands values to decodeProp or decodeArray, which come back to decodeMsg
 * for nested messages. A length prefix narrows limit_ while its content is read. Because of this
 * shared state, one decoder can run only one decode at a time.
 */
#include "net/codec/MsgDecoder.h"

#include "net/codec/CodecError.h"
#include "net/codec/Decoder.h"

#include <bit>
#include <cstring>
#include <string>

namespace Networks {

namespace {

// Starts from the last byte, so the first ends up lowest: 00 00 80 3F gives 0x3F800000.
std::uint64_t LittleEndian(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

MsgDecoder::MsgDecoder(const Json::Value& protos) : protos_(protos) {}

std::optional<Json::Document> MsgDecoder::decode(std::string_view route, std::span<const std::uint8_t> buffer) {
  const ProtoMessage* proto = lastRoute_.find(protos_, route);
  if (!proto) return std::nullopt;
  Json::Document doc(rapidjson::kObjectType);
  // Names, strings and arrays made below are allocated from this document, so the pointer is set
  // anew for each call.
  allocator_ = &doc.GetAllocator();
  offset_ = buffer.data();
  limit_ = buffer.data() + buffer.size();
  // A decode that threw left its slots behind; bases must start from an empty vector again.
  slots_.clear();
  try {
    decodeMsg(doc, *proto, 0);
  } catch (const CodecError& e) {
    throw CodecError("Protobuf body of " + std::string(route) + ": " + e.what());
  }
  return doc;
}

void MsgDecoder::decodeMsg(Json::Value& msg, const ProtoMessage& proto, int depth) {
  if (depth > MAX_DEPTH) throw CodecError("messages nested more than " + std::to_string(MAX_DEPTH) + " deep");
  // An empty body passes even without tags and gives an empty object.
  if (offset_ < limit_ && !proto.hasTags) throw CodecError(proto.where + " has no \"__tags\" to read fields by");
  const std::size_t base = slots_.size();
  // Each message being read owns the stretch of slots_ from its base on, a nested one behind its
  // parent's; -1 marks a field not met yet.
  slots_.resize(base + proto.fields.size(), -1);
  while (offset_ < limit_) {
    // A key is the tag shifted left by 3 plus the wire type: 0x12 is tag 2 with wire type 2.
    std::uint32_t key = readVarint();
    std::uint32_t wireType = key & 7;
    std::int32_t i = proto.findTag(key >> 3);
    if (i < 0) {
      skip(wireType);
      continue;
    }
    const ProtoField& f = proto.fields[std::size_t(i)];
    if (f.kind == FieldKind::Unsupported) {
      skip(wireType);
      continue;
    }
    if (f.kind == FieldKind::Broken) throw CodecError(f.fault);
    // slots_ grows while a nested message is read: it is indexed afresh, never held.
    const std::size_t slot = base + std::size_t(i);
    switch (f.option) {
      case FieldOption::Required:
      case FieldOption::Optional: {
        if (slots_[slot] >= 0) throw CodecError(proto.where + "." + f.name + " occurs twice");
        Json::Value value = decodeProp(f, depth);
        slots_[slot] = std::int32_t(msg.MemberCount());
        msg.AddMember(Json::Value(f.name.data(), rapidjson::SizeType(f.name.size()), *allocator_), value,
                      *allocator_);
        break;
      }
      case FieldOption::Repeated: {
        if (slots_[slot] < 0) {
          // An index is kept instead of a pointer, since AddMember may move the members.
          slots_[slot] = std::int32_t(msg.MemberCount());
          msg.AddMember(Json::Value(f.name.data(), rapidjson::SizeType(f.name.size()), *allocator_),
                        Json::Value(rapidjson::kArrayType), *allocator_);
        }
        // Elements of one list may arrive with other fields between them; each further key of this
        // tag adds to the same array.
        decodeArray(msg.MemberBegin()[slots_[slot]].value, f, depth);
        break;
      }
      case FieldOption::Other:
        skip(wireType);
        break;
    }
  }
  // Gives the stretch back, so the parent's slots are last again.
  slots_.resize(base);
}

// Reads one value at offset_, by the field's kind; the key must have been consumed already.
Json::Value MsgDecoder::decodeProp(const ProtoField& f, int depth) {
  switch (f.kind) {
    case FieldKind::UInt32:
      return Json::Value(readVarint());
    case FieldKind::SInt32:
      return Json::Value(Decoder::unzigzag(readVarint()));
    case FieldKind::Float:
      return Json::Value(double(std::bit_cast<float>(std::uint32_t(LittleEndian(take(4), 4)))));
    case FieldKind::Double:
      return Json::Value(std::bit_cast<double>(LittleEndian(take(8), 8)));
    case FieldKind::Bool:
      return Json::Value(*take(1) != 0);
    case FieldKind::String: {
      std::uint32_t n = readVarint();
      // The length counts bytes, not characters. Passing the allocator below makes the value copy
      // the text, so it does not depend on buffer afterwards.
      const std::uint8_t* bytes = take(n);
      return Json::Value(reinterpret_cast<const char*>(bytes), rapidjson::SizeType(n), *allocator_);
    }
    case FieldKind::Message: {
      std::uint32_t n = readVarint();
      // Compares sizes rather than offset_ + n with limit_, as a huge n could carry the pointer
      // out of range.
      if (std::size_t(limit_ - offset_) < n) throw CodecError(f.name + ": a message runs past the end of the body");
      const std::uint8_t* outer = limit_;
      // Confines the nested reads to their n bytes. decodeMsg returns only once offset_ has
      // reached this limit, so the outer one can then be restored. An error skips the restoring,
      // but the next decode sets limit_ anew.
      limit_ = offset_ + n;
      Json::Value nested(rapidjson::kObjectType);
      decodeMsg(nested, protos_.message(f.nested), depth + 1);
      limit_ = outer;
      return nested;
    }
    case FieldKind::Unsupported:
    case FieldKind::Broken:
      break;
  }
  throw CodecError(f.fault);
}

void MsgDecoder::decodeArray(Json::Value& list, const ProtoField& f, int depth) {
  if (!f.packed) {
    list.PushBack(decodeProp(f, depth), *allocator_);
    return;
  }
  // For unsigned integers, 03 01 AC 02 gives 1 and 300: three bytes, two elements. MsgEncoder
  // writes the element count in this place, so the two are not mirror images.
  std::uint32_t n = readVarint();  // a byte length when reading
  if (std::size_t(limit_ - offset_) < n) throw CodecError(f.name + ": a packed field runs past the end of the body");
  const std::uint8_t* outer = limit_;
  limit_ = offset_ + n;
  while (offset_ < limit_) list.PushBack(decodeProp(f, depth), *allocator_);
  limit_ = outer;
}

// Must step over exactly one value, or the next key would be read from the middle of it.
void MsgDecoder::skip(std::uint32_t wireType) {
  switch (wireType) {
    case 0:  // a varint of up to 64 bits
      // Goes byte by byte because readVarint refuses values above 32 bits, which a skipped field
      // may hold.
      for (int i = 0; i < 10; ++i)
        if (*take(1) < 0x80) return;
      throw CodecError("a varint longer than 10 bytes");
    case 1:
      take(8);
      return;
    case 2:
      take(readVarint());
      return;
    case 5:
      take(4);
      return;
    default:
      throw CodecError("wire type " + std::to_string(wireType) + " is not supported");
  }
}

std::uint32_t MsgDecoder::readVarint() {
  std::uint32_t value = 0;
  std::size_t n = Decoder::readVarint(offset_, limit_, value);
  if (n == 0) throw CodecError("the body ends inside a varint");
  offset_ += n;
  return value;
}

// Returns the start of the next n bytes and moves past them; on failure offset_ stays put. The
// pointer aims into the caller's buffer.
const std::uint8_t* MsgDecoder::take(std::size_t n) {
  if (std::size_t(limit_ - offset_) < n) throw CodecError("the body ends inside a value");
  const std::uint8_t* at = offset_;
  offset_ += n;
  return at;
}

}  // namespace Networks
