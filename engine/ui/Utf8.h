#pragma once
// UTF-8 to code points. Bytes that do not form a valid sequence (stray continuation bytes,
// truncated or overlong sequences, encoded surrogate halves, values past U+10FFFF) each read as
// U+FFFD, so any text can be measured and drawn.
#include <string>
#include <string_view>

namespace Engine::UI {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code point at text[pos], advancing pos past it. pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine::UI
