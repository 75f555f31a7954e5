/*
 * Copies bytes between caller spans and a fixed array at a position kept within 0..Length(), so
 * the bytes left can be computed by subtraction without wrapping.
 */
#include "net/buffer/BinaryStream.h"

#include <algorithm>
#include <stdexcept>

namespace Networks {

void MemoryStream::SetPosition(std::int64_t position) {
  if (position < 0 || std::uint64_t(position) > buffer_.size())
    throw std::out_of_range("Stream position " + std::to_string(position) + " is outside 0.." +
                            std::to_string(buffer_.size()));
  position_ = std::size_t(position);
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> into) {
  std::size_t n = std::min(into.size(), buffer_.size() - position_);
  if (n > 0) std::memcpy(into.data(), buffer_.data() + position_, n);
  position_ += n;
  return n;
}

void MemoryStream::ReadExactly(std::span<std::uint8_t> into) {
  // Checked before copying, so a failed read moves nothing: at position 6 of 8, a request for 3
  // bytes exceeds the 2 left and throws.
  if (into.size() > buffer_.size() - position_) throw std::out_of_range("Unable to read beyond the end of the stream.");
  Read(into);
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > buffer_.size() - position_) throw std::out_of_range("Memory stream is not expandable.");
  if (!bytes.empty()) std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
}

}  // namespace Networks
