// The pool of byte arrays and stream buffers: sizes, reuse, bounds and ownership.
#include "net/buffer/StreamBufferPool.h"

#include "net/tests/NetTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

using namespace Networks;
using NetTest::ErrorOf;

// Checks the pool by what it can count and compare: how many arrays and streams it keeps, whether
// a request gets back the same storage address, and whether that storage reads as zero. The pool
// is static, so the fixture empties it before and after each test and the expected counts are
// absolute. An array goes back when its handle is recycled, assigned over or destroyed, while a
// stream has to be handed back explicitly. Tests therefore note a raw address, let the handle go,
// and ask again for a size of the same power-of-two class.
bool AllZero(const PooledBuffer& b) {
  return std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; });
}

class StreamBufferPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { StreamBufferPool::Clear(); }
  void TearDown() override { StreamBufferPool::Clear(); }
};

TEST_F(StreamBufferPoolTest, SizesMustBePositive) {
  // Zero is the boundary value. The same text is expected from a StreamBuffer built directly, so
  // the check does not depend on going through the pool.
  for (int size : {0, -1}) {
    EXPECT_EQ(ErrorOf([&] { StreamBufferPool::GetBuffer(size); }), "expectedSize must > 0!");
    EXPECT_EQ(ErrorOf([&] { StreamBufferPool::GetStream(size, true, true); }), "expectedSize must > 0!");
    EXPECT_EQ(ErrorOf([&] { StreamBuffer(size, true, true); }), "expectedSize must > 0!");
  }
}

TEST_F(StreamBufferPoolTest, AReturnedArrayIsHandedOutAgainZeroed) {
  PooledBuffer first = StreamBufferPool::GetBuffer(5);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_TRUE(AllZero(first));
  // Non-zero bytes make the later AllZero check meaningful: zeros can then come only from the pool
  // clearing the array.
  std::fill(first.begin(), first.end(), 0xAB);
  // Kept for comparison only, because the move below leaves the handle without its pointer.
  const std::uint8_t* storage = first.data();
  StreamBufferPool::RecycleBuffer(std::move(first));
  EXPECT_EQ(StreamBufferPool::BufferCount(), 1);

  PooledBuffer again = StreamBufferPool::GetBuffer(5);
  EXPECT_EQ(again.data(), storage);
  EXPECT_EQ(again.size(), 5u);
  EXPECT_TRUE(AllZero(again));
  EXPECT_EQ(StreamBufferPool::BufferCount(), 0);

  // Storage serves every size of its power-of-two class: 5 bytes were lent from 8.
  std::fill(again.begin(), again.end(), 0xCD);
  // Assigning an empty handle gives the array back. Without this the pool would be empty and the
  // next request could not get the same address.
  again = PooledBuffer();
  PooledBuffer wider = StreamBufferPool::GetBuffer(8);
  EXPECT_EQ(wider.data(), storage);
  EXPECT_TRUE(AllZero(wider));
}

TEST_F(StreamBufferPoolTest, AnArrayTakenForOverwriteLeavesNoOldBytesBehind) {
  // 12 bytes written into 16, then 9 lent for overwriting: bytes 9 to 11 are old data that its
  // taker never touches, and must be gone for whoever takes the array after it.
  PooledBuffer first = StreamBufferPool::GetBuffer(12);
  std::fill(first.begin(), first.end(), 0xAB);
  const std::uint8_t* storage = first.data();
  first = PooledBuffer();
  // 12 and 9 both round up to 16, so the same array is due.
  PooledBuffer narrow = StreamBufferPool::GetBufferForOverwrite(9);
  ASSERT_EQ(narrow.data(), storage);
  std::fill(narrow.begin(), narrow.end(), 0xCD);
  narrow = PooledBuffer();
  // All 16 bytes are visible here, both the 0xCD ones at 0 to 8 and the 0xAB ones at 9 to 11 that
  // the narrow handle could not see.
  PooledBuffer whole = StreamBufferPool::GetBuffer(16);
  ASSERT_EQ(whole.data(), storage);
  EXPECT_TRUE(AllZero(whole));
  // A new array lent for overwriting is zero past its size too.
  StreamBufferPool::Clear();
  // 3 rounds up to 4, so byte 3 is never written by this taker, and the request for 4 below reads
  // it.
  PooledBuffer fresh = StreamBufferPool::GetBufferForOverwrite(3);
  std::fill(fresh.begin(), fresh.end(), 0xEF);
  fresh = PooledBuffer();
  EXPECT_TRUE(AllZero(StreamBufferPool::GetBuffer(4)));
}

TEST_F(StreamBufferPoolTest, HandlesAreMoveOnlyAndReturnOnce) {
  // A copied handle would give two owners to one array, which could then be returned twice.
  static_assert(!std::is_copy_constructible_v<PooledBuffer> && !std::is_copy_assignable_v<PooledBuffer>);
  PooledBuffer a = StreamBufferPool::GetBuffer(16);
  PooledBuffer b = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.data(), nullptr);
  StreamBufferPool::RecycleBuffer(std::move(a));  // the moved-from handle holds nothing
  EXPECT_EQ(StreamBufferPool::BufferCount(), 0);
  StreamBufferPool::RecycleBuffer(std::move(b));
  StreamBufferPool::RecycleBuffer(std::move(b));  // a second return of the same array is a no-op
  EXPECT_EQ(StreamBufferPool::BufferCount(), 1);
  { PooledBuffer scoped = StreamBufferPool::GetBuffer(3); }  // letting it go returns it too
  // 3 needs an array of 4, so the pooled one of 16 was not taken for it. Had the classes matched,
  // the count would have stayed at 1.
  EXPECT_EQ(StreamBufferPool::BufferCount(), 2);
}

TEST_F(StreamBufferPoolTest, HoldsAtMost501Arrays) {
  std::vector<PooledBuffer> taken;
  // All 520 are held at once, so each needs storage of its own. Returned one by one, a single
  // array would serve every turn.
  for (int i = 0; i < 520; ++i) taken.push_back(StreamBufferPool::GetBuffer(64));
  taken.clear();
  EXPECT_EQ(StreamBufferPool::BufferCount(), StreamBufferPool::BUFFER_POOL_SIZE + 1);
}

TEST_F(StreamBufferPoolTest, HoldsABoundedNumberOfBytes) {
  const int mib = 1 << 20;
  std::vector<PooledBuffer> taken;
  for (int i = 0; i < 40; ++i) taken.push_back(StreamBufferPool::GetBuffer(mib));
  // This rounds up to 32 MiB, more than the whole byte bound, so it would not fit even in an empty
  // pool.
  taken.push_back(StreamBufferPool::GetBuffer(16 * mib + 4));  // the longest package: never kept
  taken.clear();
  // 16 arrays of 1 MiB fill the bound exactly, which is why the total can be compared for
  // equality.
  EXPECT_EQ(StreamBufferPool::BufferBytes(), StreamBufferPool::BUFFER_POOL_BYTES);
  EXPECT_EQ(StreamBufferPool::BufferCount(), 16);

  std::vector<std::unique_ptr<StreamBuffer>> streams;
  for (int i = 0; i < 40; ++i) streams.push_back(StreamBufferPool::GetStream(mib, true, true));
  // Destroying the unique_ptr would delete the stream, so each one is moved back into the pool.
  for (auto& s : streams) StreamBufferPool::RecycleStream(std::move(s));
  EXPECT_EQ(StreamBufferPool::StreamCount(), 16);
}

TEST_F(StreamBufferPoolTest, CapacityIsTheNextPowerOfTwo) {
  // Values below 1 give 1, and exact powers stay as they are. 65538 is just past 65536 and so
  // doubles to 131072.
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 8}, {8, 8}, {9, 16}, {65538, 131072},
                                       {1 << 30, 1 << 30}};
  for (auto [n, capacity] : cases) EXPECT_EQ(StreamBufferPool::GetCapacity(n), capacity) << n;
  // The next power, 1 << 31, does not fit in an int, so the request has to fail.
  EXPECT_NE(ErrorOf([] { StreamBufferPool::GetCapacity((1 << 30) + 1); }), "no error");
}

TEST_F(StreamBufferPoolTest, DeepCopy) {
  // Empty input yields an empty handle, not the error that GetBuffer(0) raises.
  EXPECT_TRUE(StreamBufferPool::DeepCopy({}).empty());
  const std::uint8_t src[] = {1, 2, 3};
  PooledBuffer copy = StreamBufferPool::DeepCopy(src);
  EXPECT_EQ(NetTest::Of(copy.span()), NetTest::Bytes({1, 2, 3}));
}

TEST_F(StreamBufferPoolTest, StreamBuffersAreReusedClearedAndRewound) {
  auto sb = StreamBufferPool::GetStream(16, true, true);
  sb->binaryWriter().Write<std::int32_t>(-2);
  sb->binaryWriter().Write<std::uint16_t>(0x0102);
  sb->binaryWriter().Write<float>(1.5f);
  EXPECT_EQ(sb->Position(), 10);
  // Values are little-endian and unpadded, 4 + 2 + 4 bytes: -2 is FE FF FF FF, 0x0102 is 02 01,
  // and 1.5f (0x3FC00000) is 00 00 C0 3F.
  EXPECT_EQ(NetTest::Of(sb->GetBuffer().first(10)), NetTest::Bytes({0xFE, 0xFF, 0xFF, 0xFF, 2, 1, 0, 0, 0xC0, 0x3F}));
  // Reader and writer share one position, so it must go back before the values can be read.
  sb->SetPosition(0);
  EXPECT_EQ(sb->binaryReader().Read<std::int32_t>(), -2);
  EXPECT_EQ(sb->binaryReader().Read<std::uint16_t>(), 0x0102);
  EXPECT_EQ(sb->binaryReader().Read<float>(), 1.5f);
  EXPECT_EQ(NetTest::Of(sb->ToArray(4, 2).span()), NetTest::Bytes({2, 1}));
  // Only 4 of the 16 bytes remain from here, too few for a double of 8.
  sb->SetPosition(12);
  EXPECT_EQ(ErrorOf([&] { sb->binaryReader().Read<double>(); }), "Unable to read beyond the end of the stream.");
  EXPECT_EQ(ErrorOf([&] { sb->binaryWriter().Write<double>(1.0); }), "Memory stream is not expandable.");

  StreamBuffer* storage = sb.get();
  StreamBufferPool::RecycleStream(std::move(sb));
  // The same object comes back with other access flags, so those are set at each request and not
  // kept from the last user.
  auto again = StreamBufferPool::GetStream(16, true, false);
  EXPECT_EQ(again.get(), storage);
  EXPECT_EQ(again->Position(), 0);
  EXPECT_TRUE(std::all_of(again->GetBuffer().begin(), again->GetBuffer().end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(ErrorOf([&] { again->binaryWriter(); }), "The stream buffer can not write!");
  again->SetOperate(false, false);
  EXPECT_EQ(ErrorOf([&] { again->Position(); }), "The stream buffer can not read and can not write!");
  EXPECT_NE(ErrorOf([&] { again->CopyFrom(NetTest::Bytes(4), 0, 14, 4); }), "no error");
}

}  // namespace
