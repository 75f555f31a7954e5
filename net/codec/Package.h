#pragma once
// A package of the game-server link: a 4-byte head (type, 24-bit big-endian body length) and a body.
#include "net/buffer/PooledBuffer.h"

#include <cstdint>
#include <span>

namespace Networks {

enum class PackageType : std::uint8_t {
  PKG_HANDSHAKE = 1,      // both ways: UTF-8 JSON text
  PKG_HANDSHAKE_ACK = 2,  // client to server: empty
  PKG_HEARTBEAT = 3,      // both ways: empty
  PKG_DATA = 4,           // both ways: one message
  PKG_KICK = 5,           // server to client: ignored
  PKG_TEST = 6,           // client to server: "Test Package" or empty
};

// A decoded package. body is pooled and may be longer than the body: only its first length
// bytes are the body's. Letting the package go returns body to the pool.
struct Package {
  PackageType type{};
  std::int32_t length = 0;
  PooledBuffer body;

  std::span<const std::uint8_t> bytes() const { return body.span().first(std::size_t(length)); }
};

}  // namespace Networks
