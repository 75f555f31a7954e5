#include "net/codec/ProtoSet.h"

#include "net/codec/Encoder.h"

#include <bit>
#include <charconv>
#include <utility>

namespace Networks {

namespace {

constexpr std::uint32_t kMaxTag = (1u << 29) - 1;
constexpr std::uint32_t kDenseTags = 256;

std::string_view Text(const Json::Value& v) { return {v.GetString(), v.GetStringLength()}; }

const Json::Value* Member(const Json::Value& object, std::string_view name) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(Json::Value(rapidjson::StringRef(name.data(), rapidjson::SizeType(name.size()))));
  return it == object.MemberEnd() ? nullptr : &it->value;
}

bool ParseDecimal(std::string_view text, std::uint32_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

FieldOption OptionOf(const Json::Value& v) {
  if (!v.IsString()) return FieldOption::Other;
  std::string_view s = Text(v);
  if (s == "required") return FieldOption::Required;
  if (s == "optional") return FieldOption::Optional;
  if (s == "repeated") return FieldOption::Repeated;
  return FieldOption::Other;
}

// The kind of a type with a value writer, Unsupported for the listed types without one, and
// Message for everything else (to be looked up).
FieldKind KindOf(std::string_view type) {
  if (type == "uInt32") return FieldKind::UInt32;
  if (type == "int32" || type == "sInt32") return FieldKind::SInt32;
  if (type == "float") return FieldKind::Float;
  if (type == "double") return FieldKind::Double;
  if (type == "bool") return FieldKind::Bool;
  if (type == "string") return FieldKind::String;
  if (type == "uInt64" || type == "sInt64" || type == "int64" || type == "fixed32" || type == "sfixed32" ||
      type == "fixed64" || type == "sfixed64" || type == "bytes")
    return FieldKind::Unsupported;
  return FieldKind::Message;
}

class Builder {
 public:
  Builder(std::vector<ProtoMessage>& messages, const Json::Value& set) : messages_(messages), set_(set) {}

  std::int32_t Intern(const Json::Value& proto, std::string where) {
    auto found = memo_.find(&proto);
    if (found != memo_.end()) return found->second;
    auto index = std::int32_t(messages_.size());
    messages_.emplace_back().where = std::move(where);
    memo_.emplace(&proto, index);
    todo_.emplace_back(&proto, index);
    return index;
  }

  void Run() {
    while (!todo_.empty()) {
      auto [proto, index] = todo_.back();
      todo_.pop_back();
      Compile(*proto, index);
    }
  }

 private:
  void Compile(const Json::Value& proto, std::int32_t index) {
    ProtoMessage m;
    m.where = messages_[std::size_t(index)].where;
    const Json::Value* nestedTypes = Member(proto, "__messages");
    for (auto it = proto.MemberBegin(); it != proto.MemberEnd(); ++it) {
      std::string_view name = Text(it->name);
      if (name == "__messages" || name == "__tags" || !it->value.IsObject()) continue;
      const Json::Value* option = Member(it->value, "option");
      if (!option) continue;  // not a field
      ProtoField f = Field(m.where, name, *option, it->value, nestedTypes);
      auto at = std::int32_t(m.fields.size());
      if (f.option == FieldOption::Required) {
        if (at < 64)
          m.requiredMask |= std::uint64_t(1) << at;
        else
          m.requiredBeyond.push_back(at);
      }
      m.fields.push_back(std::move(f));
    }
    m.byName.assign(std::bit_ceil(m.fields.size() * 2 + 1), {});
    for (std::int32_t i = 0; i < std::int32_t(m.fields.size()); ++i) m.indexName(i);
    m.markNamed();
    if (const Json::Value* tags = Member(proto, "__tags"); tags && tags->IsObject()) {
      m.hasTags = true;
      for (auto it = tags->MemberBegin(); it != tags->MemberEnd(); ++it) {
        std::uint32_t tag = 0;
        if (!ParseDecimal(Text(it->name), tag) || !it->value.IsString()) continue;
        std::int32_t field = m.findName(Text(it->value));
        if (field < 0) continue;
        if (tag < kDenseTags) {
          if (m.byTagDense.size() <= tag) m.byTagDense.resize(tag + 1, -1);
          m.byTagDense[tag] = field;
        } else {
          m.byTagSparse[tag] = field;
        }
      }
    }
    messages_[std::size_t(index)] = std::move(m);
  }

  ProtoField Field(const std::string& where, std::string_view name, const Json::Value& option,
                   const Json::Value& descriptor, const Json::Value* nestedTypes) {
    ProtoField f;
    f.name = std::string(name);
    f.option = OptionOf(option);
    const std::string what = where + "." + f.name;
    const Json::Value* type = Member(descriptor, "type");
    bool hasType = type && type->IsString();
    if (hasType) f.type = std::string(Text(*type));

    std::uint32_t tag = 0;
    bool hasTag = false;
    if (const Json::Value* t = Member(descriptor, "tag")) {
      hasTag = t->IsUint() ? (tag = t->GetUint(), true) : t->IsString() && ParseDecimal(Text(*t), tag);
      if (!hasTag || tag == 0 || tag > kMaxTag) {
        hasTag = false;
        f.tagFault = what + ": tag " + Json::Write(*t) + " is not a field number from 1 to 536870911";
      }
    }

    if (!hasType) {
      f.kind = FieldKind::Unsupported;
      f.fault = what + " has no type";
    } else {
      f.kind = KindOf(f.type);
      if (f.kind == FieldKind::Unsupported) {
        f.fault = what + ": type \"" + f.type + "\" is not supported";
      } else if (f.kind == FieldKind::Message) {
        Nested(f, what, nestedTypes);
      }
    }
    f.packed = f.option == FieldOption::Repeated && Util::isPacked(f.type);
    f.writable = hasType && hasTag;
    if (f.writable)
      f.keyLength = std::uint8_t(Encoder::writeVarint(f.key, (tag << 3) | std::uint32_t(Util::wireType(f.type))));
    return f;
  }

  // The nested proto of a message field: the proto's own "__messages"[T], else the set's "message T".
  void Nested(ProtoField& f, const std::string& what, const Json::Value* nestedTypes) {
    if (!nestedTypes || !nestedTypes->IsObject()) {
      f.kind = FieldKind::Broken;
      f.fault = what + ": the proto has no \"__messages\" object for the type \"" + f.type + "\"";
      return;
    }
    if (const Json::Value* own = Member(*nestedTypes, f.type); own && own->IsObject()) {
      f.nested = Intern(*own, what.substr(0, what.rfind('.')) + ".__messages." + f.type);
      return;
    }
    std::string shared = "message " + f.type;
    if (const Json::Value* common = Member(set_, shared); common && common->IsObject()) {
      f.nested = Intern(*common, shared);
      return;
    }
    f.kind = FieldKind::Unsupported;
    f.fault = what + ": no message type \"" + f.type + "\"";
  }

  std::vector<ProtoMessage>& messages_;
  const Json::Value& set_;
  std::unordered_map<const Json::Value*, std::int32_t> memo_;
  std::vector<std::pair<const Json::Value*, std::int32_t>> todo_;
};

}  // namespace

void ProtoMessage::indexName(std::int32_t field) {
  const std::string& name = fields[std::size_t(field)].name;
  std::uint32_t hash = NameHash(name);
  for (std::size_t at = hash & (byName.size() - 1);; at = (at + 1) & (byName.size() - 1)) {
    NameSlot& slot = byName[at];
    if (slot.field < 0 || (slot.hash == hash && fields[std::size_t(slot.field)].name == name)) {
      slot = {hash, field};
      return;
    }
  }
}

void ProtoMessage::markNamed() {
  for (const NameSlot& slot : byName)
    if (slot.field >= 0) fields[std::size_t(slot.field)].named = true;
}

ProtoSet::ProtoSet(const Json::Value& protos) {
  if (!protos.IsObject()) return;
  Builder builder(messages_, protos);
  for (auto it = protos.MemberBegin(); it != protos.MemberEnd(); ++it) {
    if (!it->value.IsObject()) continue;
    std::string key(Text(it->name));
    topLevel_.insert_or_assign(key, builder.Intern(it->value, key));
  }
  builder.Run();
}

}  // namespace Networks
