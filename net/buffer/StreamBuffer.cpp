/*
 * Owns a fixed array and builds one memory stream over it on demand. Reader and writer share that
 * stream and its position, so a read after a write continues where the write stopped unless the
 * position is set back. Permissions guard the stream, reader and writer, while the block copies
 * check ranges only.
 */
#include "net/buffer/StreamBuffer.h"

#include "net/buffer/StreamBufferPool.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Networks {

namespace {

// Negatives are ruled out before the casts, and the sum is taken in std::size_t, where two ints
// cannot overflow it. For 8 bytes, 6+2 passes, 6+3 throws, and 8+0 passes as an empty range.
void CheckRange(std::size_t size, int offset, int length, const char* side) {
  if (offset < 0 || length < 0 || std::size_t(offset) + std::size_t(length) > size)
    throw std::out_of_range(std::string(side) + " range " + std::to_string(offset) + "+" + std::to_string(length) +
                            " is outside an array of " + std::to_string(size) + " bytes");
}

}  // namespace

StreamBuffer::StreamBuffer(int bufferSize, bool canRead, bool canWrite) {
  if (bufferSize <= 0) throw std::invalid_argument("expectedSize must > 0!");
  size_ = std::size_t(bufferSize);
  mBuffer = std::make_unique<std::uint8_t[]>(size_);
  SetOperate(canRead, canWrite);
}

void StreamBuffer::SetOperate(bool read, bool write) {
  // Tested before the assignments, so a refused change leaves the old permissions in place.
  if (size_ == 0 && !write) throw std::logic_error("bufferSize must > 0 when can not write");
  canRead = read;
  canWrite = write;
}

MemoryStream& StreamBuffer::memStream() {
  if (!canRead && !canWrite) throw std::logic_error("The stream buffer can not read and can not write!");
  if (!mMemStream) mMemStream.emplace(GetBuffer());
  return *mMemStream;
}

BinaryReader& StreamBuffer::binaryReader() {
  if (!canRead) throw std::logic_error("The stream buffer can not read!");
  if (!mBinaryReader) mBinaryReader.emplace(memStream());
  return *mBinaryReader;
}

BinaryWriter& StreamBuffer::binaryWriter() {
  if (!canWrite) throw std::logic_error("The stream buffer can not write!");
  if (!mBinaryWriter) mBinaryWriter.emplace(memStream());
  return *mBinaryWriter;
}

void StreamBuffer::CopyFrom(std::span<const std::uint8_t> src, int srcOffset, int dstOffset, int length) {
  CheckRange(src.size(), srcOffset, length, "Source");
  CheckRange(size_, dstOffset, length, "Destination");
  // memmove, unlike memcpy, allows src to be a part of this same array.
  if (length > 0) std::memmove(mBuffer.get() + dstOffset, src.data() + srcOffset, std::size_t(length));
}

void StreamBuffer::CopyTo(std::span<std::uint8_t> dst, int srcOffset, int dstOffset, int length) const {
  CheckRange(size_, srcOffset, length, "Source");
  CheckRange(dst.size(), dstOffset, length, "Destination");
  if (length > 0) std::memmove(dst.data() + dstOffset, mBuffer.get() + srcOffset, std::size_t(length));
}

PooledBuffer StreamBuffer::ToArray() const { return StreamBufferPool::DeepCopy(GetBuffer()); }

PooledBuffer StreamBuffer::ToArray(int start, int length) const {
  CheckRange(size_, start, length, "Source");
  return StreamBufferPool::DeepCopy(GetBuffer().subspan(std::size_t(start), std::size_t(length)));
}

void StreamBuffer::ClearBuffer() { std::memset(mBuffer.get(), 0, size_); }

void StreamBuffer::ResetStream() {
  // With no stream made yet there is nothing to do, as a new one starts at 0.
  if (mMemStream) mMemStream->SetPosition(0);
}

void StreamBuffer::Dispose() {
  // Reader and writer refer to the stream, so they go before it. The array and permissions stay,
  // and the next access builds new ones.
  mBinaryWriter.reset();
  mBinaryReader.reset();
  mMemStream.reset();
}

}  // namespace Networks
