#pragma once
// Cuts whole packages (4-byte head: type, 24-bit big-endian body length; then the body) out of
// a byte stream that arrives in pieces of any size.
#include "net/PooledBuffer.h"
#include "net/StreamBufferPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace Networks {

class PackageFramer {
 public:
  static constexpr int HeadLength = 4;
  enum class TransportState { readHead = 1, readBody = 2, closed = 3 };

  // Feeds bytes; each package completed by them goes to onPackage(PooledBuffer) as a pooled
  // array of exactly its length, head included. A package with an empty body completes with
  // its 4th head byte.
  template <class OnPackage>
  void processBytes(std::span<const std::uint8_t> bytes, OnPackage&& onPackage) {
    for (;;) {
      if (transportState == TransportState::readHead) {
        std::size_t take = std::min<std::size_t>(HeadLength - bufferOffset, bytes.size());
        std::memcpy(headBuffer + bufferOffset, bytes.data(), take);
        bufferOffset += int(take);
        bytes = bytes.subspan(take);
        if (bufferOffset < HeadLength) return;
        pkgLength = headBuffer[1] << 16 | headBuffer[2] << 8 | headBuffer[3];
        buffer = StreamBufferPool::GetBuffer(pkgLength + HeadLength);
        std::memcpy(buffer.data(), headBuffer, HeadLength);
        transportState = TransportState::readBody;
      }
      std::size_t take = std::min<std::size_t>(pkgLength + HeadLength - bufferOffset, bytes.size());
      if (take > 0) std::memcpy(buffer.data() + bufferOffset, bytes.data(), take);
      bufferOffset += int(take);
      bytes = bytes.subspan(take);
      if (bufferOffset < pkgLength + HeadLength) return;
      bufferOffset = 0;
      pkgLength = 0;
      transportState = TransportState::readHead;
      onPackage(std::move(buffer));
      if (bytes.empty()) return;
    }
  }

  // Drops a package cut short and waits for a head again.
  void Reset() {
    transportState = TransportState::readHead;
    buffer = PooledBuffer();
    bufferOffset = 0;
    pkgLength = 0;
  }

 private:
  TransportState transportState = TransportState::readHead;
  std::uint8_t headBuffer[HeadLength] = {};
  PooledBuffer buffer;  // the package being assembled
  int bufferOffset = 0;
  int pkgLength = 0;
};

}  // namespace Networks
