#pragma once
// The core's one JSON reader: RapidJSON's DOM behind the typed member rules.
//  - members keep their order; integers are told from floats (5 is an integer, 5.0 is not);
//  - a member read "if" it has a type is ignored when absent or of another type;
//  - a required member that is missing, or any strict read of the wrong type, raises Json::Error
//    whose message names the source (an asset path) and the member, e.g.
//    "jsondata/basedata/hero.json: 1001.hp: expected an integer".
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Json {

using Value = rapidjson::Value;
using Document = rapidjson::Document;

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deepest nesting of arrays and objects that Parse accepts.
inline constexpr int kMaxDepth = 512;

// Parses a whole text, by its length. Malformed text, a NUL byte anywhere, anything but white
// space after the root value, or text nested deeper than kMaxDepth, raises
// Error("<source>: malformed JSON at offset N: <reason>").
Document Parse(std::string_view text, std::string_view source);

// Writes a value as compact JSON text, members in their order. A value JSON text cannot hold
// (a NaN or an infinity) raises Error.
std::string Write(const Value& value);
// The same into out, replacing what it held and reusing its storage.
void Write(const Value& value, std::string& out);

// A value inside a parsed document, with what an error message needs to name it.
// Cheap to copy; valid while the document and the source text live.
class Node {
 public:
  Node(const Document& document, std::string_view source) : Node(document, document, source) {}

  const Value& value() const { return *value_; }
  std::string_view source() const { return source_; }

  bool IsObject() const { return value_->IsObject(); }
  bool IsArray() const { return value_->IsArray(); }
  bool IsString() const { return value_->IsString(); }
  bool IsInt() const { return value_->IsInt(); }
  bool IsNumber() const { return value_->IsNumber(); }

  // Strict reads of this value: another type raises Error.
  int Int() const;
  std::int64_t Int64() const;
  double Number() const;  // an integer or a float
  bool Bool() const;
  std::string_view String() const;

  // Members of an object (a non-object has none).
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::optional<Node> Get(std::string_view name) const;
  Node Require(std::string_view name) const;  // missing raises Error naming the member

  // Typed member reads that ignore an absent member or one of another type.
  std::optional<int> IntIf(std::string_view name) const;
  std::optional<double> NumberIf(std::string_view name) const;
  std::optional<bool> BoolIf(std::string_view name) const;
  std::optional<std::string_view> StringIf(std::string_view name) const;
  std::optional<Node> ObjectIf(std::string_view name) const;
  std::optional<Node> ArrayIf(std::string_view name) const;

  // Strict member reads: the default when absent, Error when present with another type.
  int IntOr(std::string_view name, int fallback) const;
  std::string_view StringOr(std::string_view name, std::string_view fallback) const;

  // Strict required member reads.
  int RequireInt(std::string_view name) const { return Require(name).Int(); }
  std::string_view RequireString(std::string_view name) const { return Require(name).String(); }

  // Children: object members in their order (f(name, node)) or array elements (f(index, node)).
  // A value of another kind raises Error.
  template <class F>
  void ForEachMember(F&& f) const {
    RequireKind(rapidjson::kObjectType);
    for (auto it = value_->MemberBegin(); it != value_->MemberEnd(); ++it)
      f(std::string_view(it->name.GetString(), it->name.GetStringLength()), Child(it->value));
  }
  template <class F>
  void ForEachElement(F&& f) const {
    RequireKind(rapidjson::kArrayType);
    for (rapidjson::SizeType i = 0; i < value_->Size(); ++i) f(std::size_t(i), Child((*value_)[i]));
  }
  std::size_t Size() const;  // members of an object, elements of an array, else 0

  // "<source>: a.b[2].c", found by searching the document; "<source>" for the root.
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view what) const;
  [[noreturn]] void FailMember(std::string_view name, std::string_view what) const;

 private:
  Node(const Value& root, const Value& value, std::string_view source)
      : root_(&root), value_(&value), source_(source) {}
  Node Child(const Value& v) const { return Node(*root_, v, source_); }
  const Value* Find(std::string_view name) const;
  void RequireKind(rapidjson::Type type) const;

  const Value* root_;
  const Value* value_;
  std::string_view source_;
};

}  // namespace Json
