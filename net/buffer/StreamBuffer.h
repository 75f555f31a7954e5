#pragma once
// A byte array with a memory stream, a binary reader and a binary writer over it, each made on
// first use. The transports take them from StreamBufferPool as receive buffers.
#include "net/buffer/BinaryStream.h"
#include "net/buffer/PooledBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace Networks {

class StreamBuffer {
 public:
  // bufferSize <= 0 raises std::invalid_argument("expectedSize must > 0!").
  StreamBuffer(int bufferSize, bool canRead, bool canWrite);

  // An empty array that cannot be written raises "bufferSize must > 0 when can not write".
  void SetOperate(bool canRead, bool canWrite);
  bool CanRead() const { return canRead; }
  bool CanWrite() const { return canWrite; }

  // Each raises std::logic_error when the permissions forbid it:
  // "The stream buffer can not read and can not write!", "... can not read!", "... can not write!".
  MemoryStream& memStream();
  BinaryReader& binaryReader();
  BinaryWriter& binaryWriter();

  int size() const { return int(size_); }
  std::span<std::uint8_t> GetBuffer() { return {mBuffer.get(), size_}; }
  std::span<const std::uint8_t> GetBuffer() const { return {mBuffer.get(), size_}; }

  // Block copies into and out of the array; a range outside either side raises std::out_of_range.
  void CopyFrom(std::span<const std::uint8_t> src, int srcOffset, int dstOffset, int length);
  void CopyTo(std::span<std::uint8_t> dst, int srcOffset, int dstOffset, int length) const;

  std::int64_t Position() { return memStream().Position(); }
  void SetPosition(std::int64_t position) { memStream().SetPosition(position); }

  PooledBuffer ToArray() const;                     // pooled copy of the whole array
  PooledBuffer ToArray(int start, int length) const;  // pooled copy of a range
  void ClearBuffer();                                // zero every byte
  void ResetStream();                                // stream position 0
  void Dispose();                                    // drops reader, writer and stream

 private:
  std::unique_ptr<std::uint8_t[]> mBuffer;
  std::size_t size_;
  std::optional<MemoryStream> mMemStream;
  std::optional<BinaryReader> mBinaryReader;
  std::optional<BinaryWriter> mBinaryWriter;
  bool canWrite = false;
  bool canRead = false;
};

}  // namespace Networks
