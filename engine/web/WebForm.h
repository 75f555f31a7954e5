#pragma once
// The text fields of a form POST, sent as application/x-www-form-urlencoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class WebForm {
 public:
  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

  // "name=value&..." in the order added; every byte but the unreserved ones (letters, digits,
  // "-", ".", "_", "~") is percent-encoded, so "&", "=", "+" and spaces inside values survive.
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-encodes every byte but the unreserved ones.
std::string EscapeFormText(std::string_view text);
// Percent-encodes every byte but the unreserved ones and those in alsoKept.
std::string PercentEncode(std::string_view text, std::string_view alsoKept);

}  // namespace Engine
