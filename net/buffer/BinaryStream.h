#pragma once
// A fixed-size memory stream over a byte array, and little-endian binary reads and writes on it.
// The stream never grows: a write or read past the array's end raises std::out_of_range.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace Networks {

class MemoryStream {
 public:
  explicit MemoryStream(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  std::span<std::uint8_t> GetBuffer() const { return buffer_; }
  std::size_t Length() const { return buffer_.size(); }
  std::int64_t Position() const { return std::int64_t(position_); }
  void SetPosition(std::int64_t position);  // 0 to Length()

  std::size_t Read(std::span<std::uint8_t> into);  // bytes read, fewer at the end
  void Write(std::span<const std::uint8_t> bytes);
  void ReadExactly(std::span<std::uint8_t> into);  // all or std::out_of_range

 private:
  std::span<std::uint8_t> buffer_;
  std::size_t position_ = 0;
};

template <class T>
concept BinaryValue = std::is_arithmetic_v<T>;

class BinaryReader {
 public:
  explicit BinaryReader(MemoryStream& stream) : stream_(stream) {}
  template <BinaryValue T>
  T Read() {
    std::uint8_t bytes[sizeof(T)];
    stream_.ReadExactly(bytes);
    if constexpr (std::endian::native == std::endian::big) Reverse(bytes);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  void ReadBytes(std::span<std::uint8_t> into) { stream_.ReadExactly(into); }

 private:
  template <std::size_t N>
  static void Reverse(std::uint8_t (&b)[N]) {
    for (std::size_t i = 0; i < N / 2; ++i) std::swap(b[i], b[N - 1 - i]);
  }
  MemoryStream& stream_;
};

class BinaryWriter {
 public:
  explicit BinaryWriter(MemoryStream& stream) : stream_(stream) {}
  template <BinaryValue T>
  void Write(T value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    stream_.Write(bytes);
  }
  void WriteBytes(std::span<const std::uint8_t> bytes) { stream_.Write(bytes); }

 private:
  MemoryStream& stream_;
};

}  // namespace Networks
