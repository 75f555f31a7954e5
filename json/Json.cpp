/*
 * Parses and writes JSON text with RapidJSON and gives checked access to the values through Node.
 * Parse refuses bad text with its offset, and Write refuses numbers that JSON cannot express. A
 * Node's getters check the kind before they read, and a mismatch goes through Fail, which finds
 * the value's path from the root for the message. That search runs only on failure, so successful
 * reads pay nothing for it.
 */
#include "json/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/writer.h>

#include <utility>
#include <vector>

namespace Json {

namespace {

// Offset of the first bracket that opens a level deeper than kMaxDepth, or npos.
std::size_t TooDeepAt(std::string_view text) {
  // Runs before the parser and looks only at strings and brackets. Stray closing brackets can take
  // depth below 0; such text is left for the parser to refuse.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string and brackets after
      // it are still taken as text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

Document Parse(std::string_view text, std::string_view source) {
  // Deeper documents are refused, so no code that walks a document recursively can exhaust the stack.
  if (std::size_t at = TooDeepAt(text); at != std::string_view::npos)
    throw Error(std::string(source) + ": malformed JSON at offset " + std::to_string(at) + ": nested deeper than " +
                std::to_string(kMaxDepth) + " levels");
  // The parser takes a NUL byte for the end of the text, so whatever follows one would go unread:
  // a NUL is refused wherever it stands (JSON text holds none outside an escape).
  const std::size_t nul = text.find('\0');
  // A parse error before the first NUL is reported as it is. One at or after it is only a result
  // of the NUL, so the NUL is reported instead. Without a NUL, npos is larger than any offset and
  // every parse error is reported here.
  Document document;
  // The iterative parser keeps its state on the heap instead of recursing, so nesting does not use
  // up the call stack here.
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (document.HasParseError() && document.GetErrorOffset() < nul) {
    throw Error(std::string(source) + ": malformed JSON at offset " + std::to_string(document.GetErrorOffset()) +
                ": " + rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (nul != std::string_view::npos)
    throw Error(std::string(source) + ": malformed JSON at offset " + std::to_string(nul) + ": a NUL byte");
  return document;
}

namespace {

// RapidJSON's output stream concept over a std::string.
struct StringOutput {
  using Ch = char;
  std::string& text;
  void Put(char c) { text.push_back(c); }
  void Flush() {}
};

}  // namespace

void Write(const Value& value, std::string& out) {
  // Clearing keeps the string's capacity as a rule, so a caller that writes many values can reuse
  // one buffer.
  out.clear();
  StringOutput output{out};
  rapidjson::Writer<StringOutput> writer(output);
  // The writer stops at NaN or infinity with the text half written; it is cleared so that the
  // caller is not left with broken JSON.
  if (!value.Accept(writer)) {
    out.clear();
    throw Error("JSON text cannot hold the value NaN or infinity");
  }
}

std::string Write(const Value& value) {
  std::string text;
  Write(value, text);
  return text;
}

namespace {

const char* KindName(rapidjson::Type type) {
  switch (type) {
    case rapidjson::kNullType: return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: return "a boolean";
    case rapidjson::kObjectType: return "an object";
    case rapidjson::kArrayType: return "an array";
    case rapidjson::kStringType: return "a text";
    case rapidjson::kNumberType: return "a number";
  }
  return "a value";
}

std::string Describe(const Value& v) {
  // Tells apart the numbers that Int and Int64 refuse: for Int, 3000000000 is "an integer out of
  // range", while 1.5 is "a float".
  if (v.IsNumber() && !v.IsInt()) return v.IsInt64() || v.IsUint64() ? "an integer out of range" : "a float";
  return KindName(v.GetType());
}

// The member path from the root to target ("a.b[2].c"), or "" when target is the root or absent.
std::string PathTo(const Value& root, const Value* target) {
  struct Step {
    const Value* value;
    std::size_t parent;  // index of the parent step
    std::string_view key;
    std::size_t index;   // array index when key is empty
  };
  // A walk with its own stack, not recursion. Steps refer to their parent by index because the
  // vector may move its elements as it grows, which would break pointers.
  std::vector<Step> steps{{&root, 0, {}, 0}};
  std::vector<std::size_t> todo{0};
  std::size_t found = SIZE_MAX;
  while (!todo.empty() && found == SIZE_MAX) {
    std::size_t at = todo.back();
    todo.pop_back();
    const Value* v = steps[at].value;
    // Compares addresses, not contents, so of two equal values the right one is found. The target
    // must therefore lie inside root; a copy of it would yield "".
    if (v == target) {
      found = at;
      break;
    }
    if (v->IsObject()) {
      for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it) {
        steps.push_back({&it->value, at, std::string_view(it->name.GetString(), it->name.GetStringLength()), 0});
        todo.push_back(steps.size() - 1);
      }
    } else if (v->IsArray()) {
      for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        steps.push_back({&(*v)[i], at, {}, i});
        todo.push_back(steps.size() - 1);
      }
    }
  }
  if (found == SIZE_MAX || found == 0) return {};
  std::vector<std::size_t> chain;
  // Runs from the target up to the root, so the path is built from it in reverse. For "a.b[2]" the
  // chain holds [2], b, a.
  for (std::size_t at = found; at != 0; at = steps[at].parent) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Step& s = steps[*it];
    // The parent's kind decides, not an empty key, because "" is a valid member name in JSON.
    if (steps[s.parent].value->IsArray()) {
      path += '[' + std::to_string(s.index) + ']';
    } else {
      if (!path.empty()) path += '.';
      path += s.key;
    }
  }
  return path;
}

}  // namespace

// RapidJSON's getters assert on a wrong kind instead of converting, so the check must come first;
// Fail throws, so the getter is not reached after a mismatch. The other getters follow the same
// pattern.
int Node::Int() const {
  if (!value_->IsInt()) Fail("expected an integer, found " + Describe(*value_));
  return value_->GetInt();
}

std::int64_t Node::Int64() const {
  if (!value_->IsInt64()) Fail("expected an integer, found " + Describe(*value_));
  return value_->GetInt64();
}

double Node::Number() const {
  if (!value_->IsNumber()) Fail(std::string("expected a number, found ") + KindName(value_->GetType()));
  return value_->GetDouble();
}

bool Node::Bool() const {
  if (!value_->IsBool()) Fail(std::string("expected a boolean, found ") + Describe(*value_));
  return value_->GetBool();
}

// The view points into the value's own text, so it must not outlive the document or a change to
// the value. The explicit length keeps any NUL that came from an escape.
std::string_view Node::String() const {
  if (!value_->IsString()) Fail(std::string("expected a text, found ") + Describe(*value_));
  return {value_->GetString(), value_->GetStringLength()};
}

// The key only refers to name without copying it, which is enough for the lookup, and name needs
// no terminating NUL. The object check comes first because FindMember asserts on other kinds.
const Value* Node::Find(std::string_view name) const {
  if (!value_->IsObject()) return nullptr;
  Value key(rapidjson::StringRef(name.data(), rapidjson::SizeType(name.size())));
  auto it = value_->FindMember(key);
  return it == value_->MemberEnd() ? nullptr : &it->value;
}

std::optional<Node> Node::Get(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return std::nullopt;
  return Child(*v);
}

// Unlike Get, which returns nothing for both, this reports a value that is not an object
// separately from a member that is absent.
Node Node::Require(std::string_view name) const {
  if (!value_->IsObject()) Fail(std::string("expected an object, found ") + Describe(*value_));
  const Value* v = Find(name);
  if (!v) FailMember(name, "missing member");
  return Child(*v);
}

// The functions ending in If treat a wrong kind like an absent member and do not fail: a text "5"
// or the number 1.5 gives nullopt here.
std::optional<int> Node::IntIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsInt()) return std::nullopt;
  return v->GetInt();
}

std::optional<double> Node::NumberIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsNumber()) return std::nullopt;
  return v->GetDouble();
}

std::optional<bool> Node::BoolIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsBool()) return std::nullopt;
  return v->GetBool();
}

std::optional<std::string_view> Node::StringIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsString()) return std::nullopt;
  return std::string_view(v->GetString(), v->GetStringLength());
}

std::optional<Node> Node::ObjectIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsObject()) return std::nullopt;
  return Child(*v);
}

std::optional<Node> Node::ArrayIf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v || !v->IsArray()) return std::nullopt;
  return Child(*v);
}

// The fallback stands in only for an absent member. One that is present but null or of another
// kind still throws, with its own path in the message.
int Node::IntOr(std::string_view name, int fallback) const {
  const Value* v = Find(name);
  return v ? Child(*v).Int() : fallback;
}

std::string_view Node::StringOr(std::string_view name, std::string_view fallback) const {
  const Value* v = Find(name);
  return v ? Child(*v).String() : fallback;
}

std::size_t Node::Size() const {
  if (value_->IsObject()) return value_->MemberCount();
  if (value_->IsArray()) return value_->Size();
  return 0;
}

// Compares exact types. RapidJSON has separate types for true and false, so Bool checks with
// IsBool instead.
void Node::RequireKind(rapidjson::Type type) const {
  if (value_->GetType() != type) Fail(std::string("expected ") + KindName(type) + ", found " + Describe(*value_));
}

std::string Node::Where() const {
  std::string path = PathTo(*root_, value_);
  return path.empty() ? std::string(source_) : std::string(source_) + ": " + path;
}

void Node::Fail(std::string_view what) const { throw Error(Where() + ": " + std::string(what)); }

// An absent member has no value to search for, so the path of the object is found and the name
// added: "c" missing in "a.b" is reported as "a.b.c", and in the root as "c".
void Node::FailMember(std::string_view name, std::string_view what) const {
  std::string path = PathTo(*root_, value_);
  std::string member = path.empty() ? std::string(name) : path + "." + std::string(name);
  throw Error(std::string(source_) + ": " + member + ": " + std::string(what));
}

}  // namespace Json
