#include "net/codec/PackageProtocol.h"

#include "net/codec/CodecError.h"
#include "net/buffer/StreamBufferPool.h"

#include <cstring>
#include <string>

namespace Networks {

PooledBuffer PackageProtocol::encode(PackageType type) {
  PooledBuffer package = StreamBufferPool::GetBuffer(HEADER_LENGTH);
  package[0] = std::uint8_t(type);
  return package;
}

std::array<std::uint8_t, PackageProtocol::HEADER_LENGTH> PackageProtocol::head(PackageType type, std::size_t bodyLength) {
  if (bodyLength > MAX_BODY_LENGTH)
    throw CodecError("Package body of " + std::to_string(bodyLength) + " bytes is longer than " +
                     std::to_string(MAX_BODY_LENGTH));
  return {std::uint8_t(type), std::uint8_t(bodyLength >> 16), std::uint8_t(bodyLength >> 8), std::uint8_t(bodyLength)};
}

PooledBuffer PackageProtocol::encode(PackageType type, std::span<const std::uint8_t> body) {
  const auto packageHead = head(type, body.size());
  PooledBuffer package = StreamBufferPool::GetBufferForOverwrite(int(body.size()) + HEADER_LENGTH);
  std::memcpy(package.data(), packageHead.data(), packageHead.size());
  if (!body.empty()) std::memcpy(package.data() + HEADER_LENGTH, body.data(), body.size());
  return package;
}

Package PackageProtocol::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < std::size_t(HEADER_LENGTH))
    throw CodecError("Package of " + std::to_string(bytes.size()) + " bytes has no whole head");
  if (bytes.size() - HEADER_LENGTH > MAX_BODY_LENGTH)
    throw CodecError("Package of " + std::to_string(bytes.size()) + " bytes is longer than a head can announce");
  Package package;
  package.type = PackageType(bytes[0]);
  package.length = std::int32_t(bytes.size() - HEADER_LENGTH);
  package.body = StreamBufferPool::GetBuffer(StreamBufferPool::GetCapacity(package.length));
  if (package.length > 0) std::memcpy(package.body.data(), bytes.data() + HEADER_LENGTH, std::size_t(package.length));
  return package;
}

}  // namespace Networks
