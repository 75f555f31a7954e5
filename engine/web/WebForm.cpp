/*
 * Percent-encodes text byte by byte and builds a form body from it, with Encode passing each name
 * and value through EscapeFormText.
 */
#include "engine/web/WebForm.h"

namespace Engine {

std::string PercentEncode(std::string_view text, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                      b == '.' || b == '_' || b == '~';
    if (unreserved || alsoKept.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      // High four bits first: for "/" (0x2F) the digits are kHex[2] and kHex[15], giving "%2F".
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string EscapeFormText(std::string_view text) { return PercentEncode(text, {}); }

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    // A field with an empty name and value still adds "=", so out is empty just before the first
    // field.
    if (!out.empty()) out += '&';
    out += EscapeFormText(name);
    out += '=';
    out += EscapeFormText(value);
  }
  return out;
}

}  // namespace Engine
