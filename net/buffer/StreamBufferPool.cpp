#include "net/buffer/StreamBufferPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Networks {

namespace {

constexpr int kClasses = std::bit_width(StreamBufferPool::MAX_POOLED_ARRAY);  // 2^0 .. 2^20

// A free array and how much of it its last holder may have written: the bytes past that are
// zero already.
struct FreeArray {
  std::unique_ptr<std::uint8_t[]> storage;
  std::size_t dirty = 0;
};

// First-in first-out queue of free arrays of one size class; grows, never shrinks, so a steady
// flow of takes and returns allocates nothing.
class FreeRing {
 public:
  bool empty() const { return count_ == 0; }
  void push(FreeArray array) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = std::move(array);
    ++count_;
  }
  FreeArray pop() {
    FreeArray array = std::move(slots_[head_]);
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return array;
  }
  void clear() {
    slots_.clear();
    head_ = count_ = 0;
  }

 private:
  void Grow() {
    std::vector<FreeArray> bigger(slots_.empty() ? 4 : slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(bigger);
    head_ = 0;
  }
  std::vector<FreeArray> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

struct BufferPool {
  std::mutex lock;
  std::array<FreeRing, kClasses> free;
  std::atomic<int> count{0};
  std::atomic<std::size_t> bytes{0};
};

struct StreamPool {
  std::mutex lock;
  std::map<int, std::deque<std::unique_ptr<StreamBuffer>>> free;
  std::atomic<int> count{0};
  std::size_t bytes = 0;
};

// Never destroyed: handles released by other static objects at exit still find their pool.
BufferPool& Buffers() {
  static BufferPool& pool = *new BufferPool;
  return pool;
}
StreamPool& Streams() {
  static StreamPool& pool = *new StreamPool;
  return pool;
}

int SizeClass(std::size_t n) { return n <= 1 ? 0 : int(std::bit_width(n - 1)); }

void RequirePositive(int expectedSize) {
  if (expectedSize <= 0) throw std::invalid_argument("expectedSize must > 0!");
}

}  // namespace

// Arrays are cleared when they are taken again rather than when they come back, and only as far as
// their last holder could have written; a taker that writes every byte itself skips that part.
PooledBuffer StreamBufferPool::Take(int expectedSize, bool overwrite) {
  RequirePositive(expectedSize);
  std::size_t size = std::size_t(expectedSize);
  if (size > MAX_POOLED_ARRAY) {
    if (overwrite) return PooledBuffer(std::make_unique_for_overwrite<std::uint8_t[]>(size), size, size);
    return PooledBuffer(std::make_unique<std::uint8_t[]>(size), size, size);
  }
  int c = SizeClass(size);
  std::size_t capacity = std::size_t(1) << c;
  BufferPool& pool = Buffers();
  FreeArray array;
  {
    std::lock_guard guard(pool.lock);
    if (!pool.free[c].empty()) {
      pool.count.fetch_sub(1);
      pool.bytes.fetch_sub(capacity);
      array = pool.free[c].pop();
    }
  }
  if (!array.storage) {
    if (!overwrite) return PooledBuffer(std::make_unique<std::uint8_t[]>(capacity), size, capacity);
    array.storage = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    array.dirty = capacity;
  }
  // Past the size lent out the array stays zero, whoever takes it next.
  std::size_t from = overwrite ? std::min(size, array.dirty) : 0;
  if (array.dirty > from) std::memset(array.storage.get() + from, 0, array.dirty - from);
  return PooledBuffer(std::move(array.storage), size, capacity);
}

PooledBuffer StreamBufferPool::GetBuffer(int expectedSize) { return Take(expectedSize, false); }

PooledBuffer StreamBufferPool::GetBufferForOverwrite(int expectedSize) { return Take(expectedSize, true); }

bool StreamBufferPool::Keep(std::unique_ptr<std::uint8_t[]>& storage, std::size_t size, std::size_t capacity) noexcept {
  BufferPool& pool = Buffers();
  if (pool.count.load() > BUFFER_POOL_SIZE || pool.bytes.load() + capacity > BUFFER_POOL_BYTES) return false;
  try {
    pool.free[SizeClass(capacity)].push({std::move(storage), size});
  } catch (const std::bad_alloc&) {
    return false;  // no room to keep it: the array is freed
  }
  pool.count.fetch_add(1);
  pool.bytes.fetch_add(capacity);
  return true;
}

void StreamBufferPool::Return(std::unique_ptr<std::uint8_t[]> storage, std::size_t size,
                              std::size_t capacity) noexcept {
  if (capacity > MAX_POOLED_ARRAY) return;  // freed here, never kept
  std::lock_guard guard(Buffers().lock);
  Keep(storage, size, capacity);
}

void StreamBufferPool::RecycleAll(std::vector<PooledBuffer>& buffers) noexcept {
  {
    std::lock_guard guard(Buffers().lock);
    for (PooledBuffer& buffer : buffers)
      if (buffer.storage_ && buffer.capacity_ <= MAX_POOLED_ARRAY) Keep(buffer.storage_, buffer.size_, buffer.capacity_);
  }
  // What the pool did not keep is freed here, outside the lock.
  for (PooledBuffer& buffer : buffers) {
    buffer.storage_.reset();
    buffer.size_ = buffer.capacity_ = 0;
  }
  buffers.clear();
}

void PooledBuffer::Return() noexcept {
  if (storage_) StreamBufferPool::Return(std::move(storage_), size_, capacity_);
  size_ = capacity_ = 0;
}

void StreamBufferPool::RecycleBuffer(PooledBuffer&& buffer) { PooledBuffer returned(std::move(buffer)); }

int StreamBufferPool::GetCapacity(int n) {
  if (n <= 1) return 1;
  if (n > (1 << 30)) throw std::length_error("GetCapacity: " + std::to_string(n) + " is above 2^30");
  return int(std::bit_ceil(unsigned(n)));
}

PooledBuffer StreamBufferPool::DeepCopy(std::span<const std::uint8_t> src) {
  if (src.empty()) return {};
  PooledBuffer copy = GetBufferForOverwrite(int(src.size()));
  std::memcpy(copy.data(), src.data(), src.size());
  return copy;
}

std::unique_ptr<StreamBuffer> StreamBufferPool::GetStream(int expectedSize, bool canRead, bool canWrite) {
  RequirePositive(expectedSize);
  StreamPool& pool = Streams();
  {
    std::lock_guard guard(pool.lock);
    auto it = pool.free.find(expectedSize);
    if (it != pool.free.end()) {
      auto sb = std::move(it->second.front());
      it->second.pop_front();
      if (it->second.empty()) pool.free.erase(it);
      pool.count.fetch_sub(1);
      pool.bytes -= std::size_t(expectedSize);
      sb->SetOperate(canRead, canWrite);
      return sb;
    }
  }
  return std::make_unique<StreamBuffer>(expectedSize, canRead, canWrite);
}

void StreamBufferPool::RecycleStream(std::unique_ptr<StreamBuffer> sb) {
  if (!sb || sb->size() <= 0) return;
  sb->ClearBuffer();
  sb->ResetStream();
  StreamPool& pool = Streams();
  std::lock_guard guard(pool.lock);
  std::size_t size = std::size_t(sb->size());
  if (pool.bytes + size > STREAM_POOL_BYTES) return;
  pool.free[sb->size()].push_back(std::move(sb));
  pool.count.fetch_add(1);
  pool.bytes += size;
}

int StreamBufferPool::BufferCount() { return Buffers().count.load(); }
std::size_t StreamBufferPool::BufferBytes() { return Buffers().bytes.load(); }
int StreamBufferPool::StreamCount() { return Streams().count.load(); }

void StreamBufferPool::Clear() {
  {
    BufferPool& pool = Buffers();
    std::lock_guard guard(pool.lock);
    for (FreeRing& ring : pool.free) ring.clear();
    pool.count = 0;
    pool.bytes = 0;
  }
  StreamPool& pool = Streams();
  std::lock_guard guard(pool.lock);
  pool.free.clear();
  pool.count = 0;
  pool.bytes = 0;
}

}  // namespace Networks
