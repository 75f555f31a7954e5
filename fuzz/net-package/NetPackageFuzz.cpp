// Arbitrary received bytes through the package framer, split where the input says, and every
// framed package through the package decoder.
#include "net/codec/PackageFramer.h"
#include "net/codec/PackageProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t piece = std::size_t(data[0] % 16) + 1;  // the reads' size
  std::span<const std::uint8_t> stream(data + 1, size - 1);
  Networks::PackageFramer framer([&](Networks::PooledBuffer package) {
    Networks::Package decoded = Networks::PackageProtocol::decode(package.span());
    if (std::size_t(decoded.length) + 4 != package.size() || decoded.body.size() < std::size_t(decoded.length))
      __builtin_trap();
  });
  for (std::size_t at = 0; at < stream.size(); at += piece)
    framer.processBytes(stream.subspan(at, std::min(piece, stream.size() - at)));
  return 0;
}
