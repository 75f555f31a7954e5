#pragma once
// The process-wide pool of byte arrays (package arrays) and of stream buffers (receive buffers),
// shared by the main thread, the transport threads and the heartbeat timer thread.
//
// Arrays are handed out as PooledBuffer handles of exactly the size asked for. Behind them the
// pool keeps storage in power-of-two size classes, so a returned array serves every later request
// of its class. What the pool holds is bounded: at most BUFFER_POOL_SIZE + 1 arrays and
// BUFFER_POOL_BYTES bytes of them, arrays above MAX_POOLED_ARRAY are never kept, and stream
// buffers are kept up to STREAM_POOL_BYTES. A taken array is all zero: the bytes its last holder
// could have written are cleared when it is handed out again.
#include "net/buffer/PooledBuffer.h"
#include "net/buffer/StreamBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Networks {

class StreamBufferPool {
 public:
  static constexpr int BUFFER_POOL_SIZE = 500;
  static constexpr std::size_t BUFFER_POOL_BYTES = std::size_t(16) << 20;
  static constexpr std::size_t MAX_POOLED_ARRAY = std::size_t(1) << 20;
  static constexpr std::size_t STREAM_POOL_BYTES = std::size_t(16) << 20;

  // An all-zero array of exactly expectedSize bytes; expectedSize <= 0 raises
  // std::invalid_argument("expectedSize must > 0!").
  static PooledBuffer GetBuffer(int expectedSize);
  // The same for a taker that writes every one of its bytes before anything reads them (a
  // package being encoded or framed, a copy): what it writes is not cleared first.
  static PooledBuffer GetBufferForOverwrite(int expectedSize);
  // Returns the array now (the same as letting the handle go). An empty handle is ignored.
  static void RecycleBuffer(PooledBuffer&& buffer);
  // Returns every array of the list (taking the lock once) and empties the list.
  static void RecycleAll(std::vector<PooledBuffer>& buffers) noexcept;
  // The smallest power of two >= n, 1 for n <= 1; n above 2^30 raises std::length_error.
  static int GetCapacity(int n);
  // A pooled copy; an empty source gives an empty handle.
  static PooledBuffer DeepCopy(std::span<const std::uint8_t> src);

  // A stream buffer of exactly expectedSize bytes with the given permissions.
  static std::unique_ptr<StreamBuffer> GetStream(int expectedSize, bool canRead, bool canWrite);
  // Zeroes and rewinds the buffer and keeps it for the next GetStream of its size. Null is ignored.
  static void RecycleStream(std::unique_ptr<StreamBuffer> sb);
  // Pooled copies of a stream buffer's whole array or of a range of it.
  static PooledBuffer GetBuffer(const StreamBuffer& sb) { return sb.ToArray(); }
  static PooledBuffer GetBuffer(const StreamBuffer& sb, int start, int length) { return sb.ToArray(start, length); }

  // What the pools hold now.
  static int BufferCount();
  static std::size_t BufferBytes();
  static int StreamCount();
  // Drops everything held (low memory, tests).
  static void Clear();

 private:
  friend class PooledBuffer;
  static PooledBuffer Take(int expectedSize, bool overwrite);
  static void Return(std::unique_ptr<std::uint8_t[]> storage, std::size_t size, std::size_t capacity) noexcept;
  // Under the pool's lock: keeps an array whose first `size` bytes may hold data (moving it out
  // of storage), unless the pool is full.
  static bool Keep(std::unique_ptr<std::uint8_t[]>& storage, std::size_t size, std::size_t capacity) noexcept;
};

}  // namespace Networks
