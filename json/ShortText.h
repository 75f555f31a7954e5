#pragma once
// Equality of short texts (member names, act names), compared in place. Such texts are a few bytes
// long, where a call to memcmp or a loop over the bytes (whose exit the processor mispredicts)
// costs more than the comparison itself: up to 16 bytes are compared as two words of each, loaded
// so that they overlap inside the text and never read beyond it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Json {

namespace ShortTextWords {
template <class T>
inline T Load(const char* p) {
  T word;
  std::memcpy(&word, p, sizeof word);
  return word;
}
// The first and the last sizeof(T) bytes of n (sizeof(T) <= n <= 2 * sizeof(T)).
template <class T>
inline bool Same(const char* a, const char* b, std::size_t n) {
  return ((Load<T>(a) ^ Load<T>(b)) | (Load<T>(a + n - sizeof(T)) ^ Load<T>(b + n - sizeof(T)))) == 0;
}
}  // namespace ShortTextWords

inline bool SameShortText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8) {
    return n <= 16 ? ShortTextWords::Same<std::uint64_t>(a.data(), b.data(), n)
                   : std::memcmp(a.data(), b.data(), n) == 0;
  }
  if (n >= 4) return ShortTextWords::Same<std::uint32_t>(a.data(), b.data(), n);
  if (n >= 2) return ShortTextWords::Same<std::uint16_t>(a.data(), b.data(), n);
  return n == 0 || a[0] == b[0];
}

}  // namespace Json
