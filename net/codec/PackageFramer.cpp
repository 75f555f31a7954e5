#include "net/codec/PackageFramer.h"

#include "net/codec/PackageProtocol.h"
#include "net/buffer/StreamBufferPool.h"

#include <algorithm>
#include <cstring>

namespace Networks {

void PackageFramer::processBytes(std::span<const std::uint8_t> bytes) {
  while (true) {
    std::size_t used = transportState == TransportState::readHead ? readHead(bytes) : readBody(bytes);
    bytes = bytes.subspan(used);
    // A completed head goes on to its body even with no bytes left, so that a head-only package
    // completes at once.
    if (bytes.empty() && !(transportState == TransportState::readBody && bufferOffset == pkgLength + 4)) return;
  }
}

std::size_t PackageFramer::readHead(std::span<const std::uint8_t> bytes) {
  std::size_t n = std::min(bytes.size(), headBuffer.size() - bufferOffset);
  if (n > 0) std::memcpy(headBuffer.data() + bufferOffset, bytes.data(), n);
  bufferOffset += n;
  if (bufferOffset < headBuffer.size()) return n;
  pkgLength = PackageProtocol::bodyLength(headBuffer.data());
  std::size_t total = pkgLength + PackageProtocol::HEADER_LENGTH;
  buffer = StreamBufferPool::GetBufferForOverwrite(int(std::min(total, FIRST_ROOM)));
  std::memcpy(buffer.data(), headBuffer.data(), headBuffer.size());
  transportState = TransportState::readBody;
  return n;
}

std::size_t PackageFramer::readBody(std::span<const std::uint8_t> bytes) {
  std::size_t total = pkgLength + PackageProtocol::HEADER_LENGTH;
  std::size_t n = std::min(bytes.size(), total - bufferOffset);
  if (bufferOffset + n > buffer.size()) grow(bufferOffset + n, total);
  if (n > 0) std::memcpy(buffer.data() + bufferOffset, bytes.data(), n);
  bufferOffset += n;
  if (bufferOffset == total) {
    PooledBuffer package = std::move(buffer);
    bufferOffset = 0;
    pkgLength = 0;
    transportState = TransportState::readHead;
    onPackage_(std::move(package));
  }
  return n;
}

void PackageFramer::grow(std::size_t needed, std::size_t total) {
  std::size_t size = std::min(total, std::max(needed, 2 * buffer.size()));
  PooledBuffer bigger = StreamBufferPool::GetBufferForOverwrite(int(size));
  std::memcpy(bigger.data(), buffer.data(), bufferOffset);
  buffer = std::move(bigger);
}

void PackageFramer::reset() {
  buffer = PooledBuffer();
  bufferOffset = 0;
  pkgLength = 0;
  transportState = TransportState::readHead;
}

}  // namespace Networks
