#pragma once
// Cuts whole packages out of a received byte stream split anywhere: the transports feed it what
// each read gives and it hands every completed package (head included, in a pooled array of
// exactly its size) to the handler, at once, also for a head-only package. A package's array is
// taken at most FIRST_ROOM bytes long at its head and grows (doubling) as its body arrives, so a
// head that announces a long body costs nothing until the body comes.
#include "net/buffer/PooledBuffer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace Networks {

enum class TransportState : std::uint8_t { readHead = 1, readBody = 2, closed = 3 };

class PackageFramer {
 public:
  using Handler = std::function<void(PooledBuffer package)>;

  static constexpr std::size_t FIRST_ROOM = std::size_t(64) << 10;

  explicit PackageFramer(Handler onPackage) : onPackage_(std::move(onPackage)) {}

  void processBytes(std::span<const std::uint8_t> bytes);
  TransportState state() const { return transportState; }
  // Drops a package being assembled and starts again at a head.
  void reset();
  // Bytes of the array held for the package being assembled.
  std::size_t heldBytes() const { return buffer.size(); }

 private:
  std::size_t readHead(std::span<const std::uint8_t> bytes);
  std::size_t readBody(std::span<const std::uint8_t> bytes);
  void grow(std::size_t needed, std::size_t total);

  Handler onPackage_;
  TransportState transportState = TransportState::readHead;
  std::array<std::uint8_t, 4> headBuffer{};
  PooledBuffer buffer;           // the package being assembled
  std::size_t bufferOffset = 0;  // bytes of it (or of the head) received
  std::size_t pkgLength = 0;     // its body length
};

}  // namespace Networks
