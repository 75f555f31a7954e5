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
  if (bufferOffset == total) Complete();
  return n;
}

void PackageFramer::Complete() {
  PooledBuffer package = std::move(buffer);
  lastTotal = package.size();
  bufferOffset = 0;
  pkgLength = 0;
  transportState = TransportState::readHead;
  onPackage_(std::move(package));
}

void PackageFramer::inPlaceParts(std::vector<std::span<std::uint8_t>>& parts) {
  offeredRest = offeredGuesses = 0;
  if (transportState == TransportState::readBody) {
    // Only what the array holds already: a long body grows its array as it comes.
    offeredRest = buffer.size() - bufferOffset;
    if (offeredRest > 0) parts.emplace_back(buffer.data() + bufferOffset, offeredRest);
    if (buffer.size() < pkgLength + PackageProtocol::HEADER_LENGTH) return;
  } else if (bufferOffset > 0) {
    return;  // part of a head came: it is completed through processBytes
  }
  if (lastTotal < DIRECT_MIN || lastTotal > FIRST_ROOM) {
    guesses.clear();
    return;
  }
  if (!guesses.empty() && guesses.front().size() != lastTotal) guesses.clear();
  const std::size_t wanted = std::min(DIRECT_GUESSES, DIRECT_BYTES / lastTotal);
  while (guesses.size() < wanted) guesses.push_back(StreamBufferPool::GetBufferForOverwrite(int(lastTotal)));
  for (PooledBuffer& guess : guesses) parts.emplace_back(guess.span());
  offeredGuesses = guesses.size();
}

void PackageFramer::readInPlace(std::size_t n) {
  const std::size_t rest = std::min(n, offeredRest);
  if (rest > 0) {
    bufferOffset += rest;
    n -= rest;
    if (bufferOffset == pkgLength + PackageProtocol::HEADER_LENGTH) Complete();
  }
  std::size_t used = 0;  // guesses filled and taken as they are
  bool guessing = true;
  for (std::size_t i = 0; i < offeredGuesses && n > 0; ++i) {
    PooledBuffer& guess = guesses[i];
    const std::size_t got = std::min(n, guess.size());
    n -= got;
    // A guess holds the next package when the framer waits for a head and the head it got
    // announces exactly the guessed length; otherwise its bytes are framed as they come.
    guessing = guessing && transportState == TransportState::readHead && bufferOffset == 0 &&
               got >= std::size_t(PackageProtocol::HEADER_LENGTH) &&
               PackageProtocol::bodyLength(guess.data()) + PackageProtocol::HEADER_LENGTH == guess.size();
    if (!guessing) {
      processBytes(guess.span().first(got));
      continue;
    }
    ++used;
    pkgLength = guess.size() - PackageProtocol::HEADER_LENGTH;
    bufferOffset = got;
    buffer = std::move(guess);
    transportState = TransportState::readBody;
    if (got == buffer.size()) Complete();
  }
  guesses.erase(guesses.begin(), guesses.begin() + std::ptrdiff_t(std::min(used, guesses.size())));
  offeredRest = offeredGuesses = 0;
}

void PackageFramer::grow(std::size_t needed, std::size_t total) {
  std::size_t size = std::min(total, std::max(needed, 2 * buffer.size()));
  PooledBuffer bigger = StreamBufferPool::GetBufferForOverwrite(int(size));
  std::memcpy(bigger.data(), buffer.data(), bufferOffset);
  buffer = std::move(bigger);
}

void PackageFramer::reset() {
  buffer = PooledBuffer();
  guesses.clear();
  lastTotal = offeredRest = offeredGuesses = 0;
  bufferOffset = 0;
  pkgLength = 0;
  transportState = TransportState::readHead;
}

}  // namespace Networks
