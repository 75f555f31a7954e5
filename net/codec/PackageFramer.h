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
#include <vector>

namespace Networks {

enum class TransportState : std::uint8_t { readHead = 1, readBody = 2, closed = 3 };

class PackageFramer {
 public:
  using Handler = std::function<void(PooledBuffer package)>;

  static constexpr std::size_t FIRST_ROOM = std::size_t(64) << 10;

  explicit PackageFramer(Handler onPackage) : onPackage_(std::move(onPackage)) {}

  void processBytes(std::span<const std::uint8_t> bytes);

  // In-place reads: the arrays the next bytes of the stream may be read into straight away, in
  // stream order (appended to `parts`): the rest of the package being assembled and, after a
  // package of at least DIRECT_MIN bytes, a few arrays of that same size for the packages that
  // follow, on the guess that they are as long. readInPlace(n) then takes the first n bytes
  // read into them; whatever the guess got wrong goes through processBytes, so the packages
  // handed over are the same as processBytes gives for those bytes. A stream that reads into
  // them reads whatever comes after them with processBytes as usual.
  // The guesses take up to DIRECT_BYTES (a read as long as a plain receive buffer's), at most
  // DIRECT_GUESSES arrays; an idle stream keeps them for its next read.
  static constexpr std::size_t DIRECT_MIN = 4096;
  static constexpr std::size_t DIRECT_BYTES = std::size_t(1) << 20;
  static constexpr std::size_t DIRECT_GUESSES = 64;
  void inPlaceParts(std::vector<std::span<std::uint8_t>>& parts);
  void readInPlace(std::size_t n);
  TransportState state() const { return transportState; }
  // Drops a package being assembled and starts again at a head.
  void reset();
  // Bytes of the array held for the package being assembled.
  std::size_t heldBytes() const { return buffer.size(); }

 private:
  std::size_t readHead(std::span<const std::uint8_t> bytes);
  std::size_t readBody(std::span<const std::uint8_t> bytes);
  void grow(std::size_t needed, std::size_t total);
  void Complete();  // hands the assembled package over and waits for a head

  Handler onPackage_;
  TransportState transportState = TransportState::readHead;
  std::array<std::uint8_t, 4> headBuffer{};
  PooledBuffer buffer;           // the package being assembled
  std::size_t bufferOffset = 0;  // bytes of it (or of the head) received
  std::size_t pkgLength = 0;     // its body length
  std::size_t lastTotal = 0;     // the length of the last package handed over, head included
  std::vector<PooledBuffer> guesses;  // arrays of lastTotal bytes for in-place reads
  std::size_t offeredRest = 0;        // bytes of the package being assembled offered in place
  std::size_t offeredGuesses = 0;     // guesses offered in place
};

}  // namespace Networks
