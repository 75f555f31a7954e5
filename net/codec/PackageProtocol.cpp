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

PooledBuffer PackageProtocol::encode(PackageType type, std::span<const std::uint8_t> body) {
  if (body.size() > MAX_BODY_LENGTH)
    throw CodecError("Package body of " + std::to_string(body.size()) + " bytes is longer than " +
                     std::to_string(MAX_BODY_LENGTH));
  PooledBuffer package = StreamBufferPool::GetBufferForOverwrite(int(body.size()) + HEADER_LENGTH);
  package[0] = std::uint8_t(type);
  package[1] = std::uint8_t(body.size() >> 16);
  package[2] = std::uint8_t(body.size() >> 8);
  package[3] = std::uint8_t(body.size());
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
