#pragma once
// UTF-8 (our texts) to UTF-16 (what the game counts and stores) and back. A byte that is not part
// of valid UTF-8 becomes U+FFFD; so does a lone surrogate on the way back.
#include <string>
#include <string_view>

namespace App {

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace App
