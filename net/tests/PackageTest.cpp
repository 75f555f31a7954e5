// Packages: encoding and decoding whole packages, and cutting them out of a split stream.
#include "net/codec/PackageFramer.h"
#include "net/codec/PackageProtocol.h"
#include "net/buffer/StreamBufferPool.h"

#include "net/tests/NetTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace Networks;
using NetTest::Bytes;
using NetTest::ErrorOf;
using NetTest::Of;

TEST(PackageProtocol, EncodesHeadAndBody) {
  // A head is the type byte and the body length in three bytes, highest first; a package without a
  // body is its head alone.
  EXPECT_EQ(Of(PackageProtocol::encode(PackageType::PKG_HEARTBEAT).span()), Bytes({3, 0, 0, 0}));
  EXPECT_EQ(Of(PackageProtocol::encode(PackageType::PKG_DATA, Of("abc")).span()), Bytes({4, 0, 0, 3, 'a', 'b', 'c'}));
  EXPECT_EQ(Of(PackageProtocol::encode(PackageType::PKG_HANDSHAKE_ACK, {}).span()), Bytes({2, 0, 0, 0}));
}

TEST(PackageProtocol, RefusesABodyItsHeadCannotAnnounce) {
  Bytes longest(PackageProtocol::MAX_BODY_LENGTH);
  PooledBuffer package = PackageProtocol::encode(PackageType::PKG_DATA, longest);
  EXPECT_EQ(package.size(), longest.size() + 4);
  EXPECT_EQ(Of(package.span().first(4)), Bytes({4, 0xFF, 0xFF, 0xFF}));
  longest.push_back(0);  // one more would wrap the 3-byte length to 0 and corrupt the stream
  EXPECT_EQ(ErrorOf([&] { PackageProtocol::encode(PackageType::PKG_DATA, longest); }),
            "Package body of 16777216 bytes is longer than 16777215");
}

TEST(PackageProtocol, DecodesIntoPooledPowerOfTwoBodies) {
  // Even an empty body gets an array of one byte, the smallest power of two, so length and not the
  // size of the array tells how much was sent.
  Package empty = PackageProtocol::decode(Bytes({3, 0, 0, 0}));
  EXPECT_EQ(empty.type, PackageType::PKG_HEARTBEAT);
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(Of(empty.body.span()), Bytes({0}));

  Package five = PackageProtocol::decode(Bytes({4, 0, 0, 5, 1, 2, 3, 4, 5}));
  EXPECT_EQ(five.length, 5);
  // Five bytes land in an array of eight with zeros behind them; bytes() gives just the announced
  // five.
  EXPECT_EQ(Of(five.body.span()), Bytes({1, 2, 3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(Of(five.bytes()), Bytes({1, 2, 3, 4, 5}));

  EXPECT_EQ(ErrorOf([] { PackageProtocol::decode(Bytes({4, 0, 0})); }), "Package of 3 bytes has no whole head");
  // 0x01 * 65536 + 0x00 * 256 + 0x02 = 65538; the type byte in front is not part of it.
  EXPECT_EQ(PackageProtocol::bodyLength(Bytes({4, 0x01, 0x00, 0x02}).data()), 65538u);
}

// Frames every package of stream, fed in the given pieces.
std::vector<Bytes> Frame(const Bytes& stream, const std::vector<std::size_t>& pieces) {
  std::vector<Bytes> packages;
  // The package's buffer ends with the callback, so its bytes are copied out.
  PackageFramer framer([&](PooledBuffer package) { packages.push_back(Of(package.span())); });
  std::size_t at = 0;
  for (std::size_t n : pieces) {
    // Pieces may add up to more than the stream; a piece past the end shrinks to what is left,
    // down to zero.
    n = std::min(n, stream.size() - at);
    framer.processBytes(std::span(stream).subspan(at, n));
    at += n;
  }
  framer.processBytes(std::span(stream).subspan(at));
  return packages;
}

TEST(PackageFramer, CutsPackagesAtAnySplit) {
  const Bytes a = {4, 0, 0, 3, 'a', 'b', 'c'};
  const Bytes heartbeat = {3, 0, 0, 0};
  const Bytes b = {4, 0, 0, 2, 'x', 'y'};
  const Bytes stream = NetTest::Cat(NetTest::Cat(a, heartbeat), b);
  // The stream is 7 + 4 + 6 = 17 bytes. Sixteen reads of one byte leave the last to the closing
  // call in Frame, and after {2} that call brings everything else.
  const std::vector<std::vector<std::size_t>> splits = {
      {},                  // all at once
      {2},                 // after 2 head bytes
      {7 + 3},             // a package together with the first 3 bytes of the next
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {0, 4, 0, 3},        // empty reads change nothing
  };
  for (const auto& pieces : splits) EXPECT_EQ(Frame(stream, pieces), (std::vector<Bytes>{a, heartbeat, b}));
}

TEST(PackageFramer, AHeadOnlyPackageCompletesWithItsFourthByte) {
  int packages = 0;
  PackageFramer framer([&](PooledBuffer package) {
    EXPECT_EQ(Of(package.span()), Bytes({3, 0, 0, 0}));
    ++packages;
  });
  // No later byte would come to trigger a package without a body, so it has to be handed on with
  // the last byte of its head.
  framer.processBytes(Bytes({3, 0, 0}));
  EXPECT_EQ(packages, 0);
  framer.processBytes(Bytes({0}));
  EXPECT_EQ(packages, 1);
  EXPECT_EQ(framer.state(), TransportState::readHead);
}

TEST(PackageFramer, AHeadAloneCostsNothingAndTheBodyGrowsAsItArrives) {
  std::vector<Bytes> packages;
  PackageFramer framer([&](PooledBuffer package) { packages.push_back(Of(package.span())); });
  Bytes body(PackageProtocol::MAX_BODY_LENGTH);
  // i * 7 repeats every 256 bytes; adding i >> 16 shifts the pattern every 64 KiB, so blocks
  // misplaced while the room grows show up too.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = std::uint8_t(i * 7 + (i >> 16));
  const Bytes stream = Of(PackageProtocol::encode(PackageType::PKG_DATA, body).span());
  auto feed = [&](std::size_t from, std::size_t to) { framer.processBytes(std::span(stream).subspan(from, to - from)); };
  feed(0, 4);  // a head announcing 16 MiB
  EXPECT_LE(framer.heldBytes(), PackageFramer::FIRST_ROOM);
  feed(4, 1000);
  EXPECT_LE(framer.heldBytes(), PackageFramer::FIRST_ROOM);
  feed(1000, 1 << 20);
  EXPECT_GE(framer.heldBytes(), std::size_t(1) << 20);
  EXPECT_LE(framer.heldBytes(), std::size_t(2) << 20) << "room grows with what arrived, not with what was announced";
  EXPECT_TRUE(packages.empty());
  for (std::size_t at = 1 << 20; at < stream.size(); at += 777777) feed(at, std::min(stream.size(), at + 777777));
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_TRUE(packages[0] == stream);
  EXPECT_EQ(framer.heldBytes(), 0u);
}

// A package of random bytes and type with a body of `length` bytes, added to what was sent and to
// the stream.
void AddRandomPackage(std::mt19937& random, std::size_t length, std::vector<Bytes>& sent, Bytes& stream) {
  Bytes body(length);
  for (auto& x : body) x = std::uint8_t(random());
  PooledBuffer package = PackageProtocol::encode(PackageType(1 + random() % 6), body);
  sent.push_back(Of(package.span()));
  stream.insert(stream.end(), package.begin(), package.end());
}

// Read lengths drawn by `draw` until they cover `total` bytes.
template <class Draw>
std::vector<std::size_t> Pieces(std::size_t total, Draw draw) {
  std::vector<std::size_t> pieces;
  // back() is the piece just drawn, as the step runs after the body. The sum may pass total, and a
  // draw of 0 is kept without moving on, so a draw that gives only zeros would never end.
  for (std::size_t at = 0; at < total; at += pieces.back()) pieces.push_back(draw());
  return pieces;
}

TEST(PackageFramer, RandomSplitsOfARandomStream) {
  // A fixed seed gives the same stream and splits on every run.
  std::mt19937 random(7);
  std::vector<Bytes> sent;
  Bytes stream;
  for (int i = 0; i < 300; ++i) {
    // About 1.4 in 100 bodies, some four of the 300, have 65538 bytes, which needs the highest of
    // the three length bytes; the rest have 0 to 299.
    AddRandomPackage(random, random() % 70000 < 69000 ? random() % 300 : 65538, sent, stream);  // some long ones
  }
  EXPECT_EQ(Frame(stream, Pieces(stream.size(), [&] { return std::size_t(random() % 600); })), sent);
}

// Frames the stream the way a socket read with in-place arrays does: each read of `pieces`
// bytes fills the framer's in-place arrays in order, then a receive buffer, whose bytes the
// framer then takes as usual.
std::vector<Bytes> FrameInPlace(const Bytes& stream, const std::vector<std::size_t>& pieces,
                                std::size_t* inPlaceBytes = nullptr) {
  std::vector<Bytes> packages;
  PackageFramer framer([&](PooledBuffer package) { packages.push_back(Of(package.span())); });
  std::vector<std::span<std::uint8_t>> parts;
  std::size_t at = 0;
  for (std::size_t i = 0; at < stream.size(); ++i) {
    // Past the end of pieces one read takes all that is left, so the loop ends.
    std::size_t n = std::min(i < pieces.size() ? pieces[i] : stream.size(), stream.size() - at);
    parts.clear();
    // Asked anew before each read, since the bytes taken by the last one change where the next
    // belong.
    framer.inPlaceParts(parts);
    std::size_t direct = 0;
    for (std::span<std::uint8_t> part : parts) {
      // Once the read is used up, m is 0 and the remaining arrays stay untouched.
      std::size_t m = std::min(part.size(), n - direct);
      std::copy_n(stream.begin() + std::ptrdiff_t(at + direct), m, part.begin());
      direct += m;
    }
    // The bytes placed in the arrays come first in the stream, so they are reported before the
    // rest is processed.
    if (!parts.empty()) framer.readInPlace(direct);
    framer.processBytes(std::span(stream).subspan(at + direct, n - direct));
    if (inPlaceBytes) *inPlaceBytes += direct;
    at += n;
  }
  return packages;
}

TEST(PackageFramer, InPlaceReadsGiveWhatFramingTheBytesGives) {
  struct Case {
    const char* name;
    std::vector<std::size_t> bodies;  // body lengths of the stream's packages, in order
    std::size_t meanPiece;
  };
  const std::vector<std::size_t> equal(200, 16380);
  std::vector<std::size_t> mixed;
  // Eight lengths repeated 25 times, among them a package that is a head alone and one with a body
  // of 70000 bytes.
  for (int i = 0; i < 200; ++i) mixed.push_back(std::vector<std::size_t>{16380, 16380, 5000, 0, 7, 16380, 70000, 4092}[i % 8]);
  const Case cases[] = {
      {"equal packages, long reads", equal, 200000},
      {"equal packages, reads shorter than one", equal, 3000},
      {"equal packages, reads longer than the arrays offered", equal, 3 * PackageFramer::DIRECT_BYTES / 2},
      {"lengths the guesses miss, heads split", mixed, 9000},
      {"lengths the guesses miss, long reads", mixed, 300000},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    std::vector<Bytes> sent;
    Bytes stream;
    for (std::size_t length : c.bodies) AddRandomPackage(random, length, sent, stream);
    // Lengths run from 1 to twice the mean, never 0: a mean of 3000 draws 1 to 6000.
    const std::vector<std::size_t> pieces =
        Pieces(stream.size(), [&] { return std::size_t(1 + random() % (2 * c.meanPiece)); });
    std::size_t inPlace = 0;
    EXPECT_EQ(FrameInPlace(stream, pieces, &inPlace), sent) << c.name;
    EXPECT_EQ(Frame(stream, pieces), sent) << c.name;
    // A stream of equal packages goes mostly into the packages' own arrays.
    if (c.bodies == equal && c.meanPiece < PackageFramer::DIRECT_BYTES) {
      // The 200 equal packages of 16380 + 4 bytes make 3276800, so more than 2457600 must land in
      // place. The case with a mean above DIRECT_BYTES is left out, as what the arrays cannot hold
      // goes through the receive buffer.
      EXPECT_GT(inPlace, stream.size() * 3 / 4) << c.name;
    }
  }
}

}  // namespace
