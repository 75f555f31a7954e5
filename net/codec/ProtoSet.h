#pragma once
// One proto set (the "client" or the "server" side of a handshake's "protos"), read once from its
// JSON description into tables the encoder and decoder walk: per message proto, its fields in
// key order with their precomputed keys, a name index, a tag index (from "__tags") and the
// nested protos already looked up ("__messages" of the proto, then "message T" of the set).
//
// Nothing here fails on a malformed set: a field that cannot be used records why, and the codec
// raises that reason when a message needs the field.
#include "json/Json.h"
#include "json/ShortText.h"
#include "net/codec/StringMap.h"
#include "net/codec/Util.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Networks {

enum class FieldOption : std::uint8_t { Required, Optional, Repeated, Other };

// What the codec writes and reads for a field's type.
enum class FieldKind : std::uint8_t {
  UInt32,       // "uInt32"
  SInt32,       // "int32" and "sInt32", both zigzag
  Float,
  Double,
  Bool,
  String,
  Message,      // a message type found by the nested lookup
  Unsupported,  // a type without a value writer: refused on encode, skipped on decode
  Broken,       // the description itself is unusable (fault says why): refused both ways
};

struct ProtoField {
  std::string name;
  std::string type;  // the type name as given ("" when the descriptor has none)
  FieldOption option = FieldOption::Other;
  FieldKind kind = FieldKind::Unsupported;
  bool writable = false;  // the descriptor has a "type" and a usable "tag"
  bool packed = false;    // repeated of a packed type: one key, then the elements
  std::uint8_t keyLength = 0;
  std::uint8_t key[5] = {};  // varint of (tag << 3) | wire type
  std::int32_t nested = -1;  // ProtoSet::message index for FieldKind::Message
  std::string fault;         // why an Unsupported or Broken field cannot be used
  std::string tagFault;      // why a present "tag" cannot be written (encoding the field fails)
  bool named = false;        // the field that the name index gives for its name
};

// Whether two member names are equal.
inline bool SameName(std::string_view a, std::string_view b) { return Json::SameShortText(a, b); }

struct ProtoMessage {
  std::string where;  // the proto's place in the set, for error messages
  std::vector<ProtoField> fields;
  bool hasTags = false;
  std::uint64_t requiredMask = 0;  // bit i: fields[i] is required (first 64 fields)
  std::vector<std::int32_t> requiredBeyond;  // required fields from index 64 on

  // The field of a message member: looked up for every member written, so an open-addressing
  // table over a short hash rather than a node-based map.
  std::int32_t findName(std::string_view name) const {
    if (byName.empty()) return -1;
    std::uint32_t hash = NameHash(name);
    for (std::size_t at = hash & (byName.size() - 1);; at = (at + 1) & (byName.size() - 1)) {
      const NameSlot& slot = byName[at];
      if (slot.field < 0) return -1;
      if (slot.hash == hash && SameName(fields[std::size_t(slot.field)].name, name)) return slot.field;
    }
  }
  // The same, trying the field `guess` first: members mostly come in the order of the fields, so
  // the field after the last member's is a good guess and spares the hash.
  std::int32_t findName(std::string_view name, std::int32_t guess) const {
    if (guess >= 0 && std::size_t(guess) < fields.size()) {
      const ProtoField& f = fields[std::size_t(guess)];
      if (f.named && SameName(f.name, name)) return guess;
    }
    return findName(name);
  }
  void indexName(std::int32_t field);  // a later field of the same name replaces an earlier one
  void markNamed();                    // sets ProtoField::named once every field is indexed

  static std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
  }
  struct NameSlot {
    std::uint32_t hash = 0;
    std::int32_t field = -1;
  };
  std::vector<NameSlot> byName;  // a power of two, at most half full
  std::int32_t findTag(std::uint32_t tag) const {
    if (tag < byTagDense.size()) return byTagDense[tag];
    auto it = byTagSparse.find(tag);
    return it == byTagSparse.end() ? -1 : it->second;
  }

  std::vector<std::int32_t> byTagDense;  // tags below 256
  std::unordered_map<std::uint32_t, std::int32_t> byTagSparse;
};

class ProtoSet {
 public:
  ProtoSet() = default;
  explicit ProtoSet(const Json::Value& protos);  // anything but an object is an empty set

  // protos[route] when it is a message proto; routes and "message T" keys alike.
  const ProtoMessage* find(std::string_view route) const {
    auto it = topLevel_.find(route);
    return it == topLevel_.end() ? nullptr : &messages_[std::size_t(it->second)];
  }
  const ProtoMessage& message(std::int32_t index) const { return messages_[std::size_t(index)]; }
  bool empty() const { return topLevel_.empty(); }

 private:
  std::vector<ProtoMessage> messages_;
  StringMap<std::int32_t> topLevel_;
};

// The proto of the last route asked for, kept by a codec: messages of one route come in runs, and
// comparing a route with the last one costs less than hashing it.
class LastRoute {
 public:
  LastRoute() = default;
  // A copied or moved codec holds another set: its cache starts empty.
  LastRoute(const LastRoute&) {}
  LastRoute& operator=(const LastRoute&) {
    route_.clear();
    proto_ = nullptr;
    return *this;
  }

  const ProtoMessage* find(const ProtoSet& set, std::string_view route) {
    if (proto_ && route_ == route) return proto_;
    const ProtoMessage* proto = set.find(route);
    if (proto) {
      route_.assign(route);
      proto_ = proto;
    }
    return proto;
  }

 private:
  std::string route_;
  const ProtoMessage* proto_ = nullptr;
};

}  // namespace Networks
