#pragma once
// A byte array lent by StreamBufferPool. Move-only: exactly one owner at a time, and the array
// goes back to the pool exactly once, when its last owner lets it go (destruction, assignment,
// or StreamBufferPool::RecycleBuffer). An array taken with GetBuffer is all zero.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Networks {

class PooledBuffer {
 public:
  PooledBuffer() = default;
  PooledBuffer(PooledBuffer&& other) noexcept
      : storage_(std::move(other.storage_)), size_(other.size_), capacity_(other.capacity_) {
    other.size_ = other.capacity_ = 0;
  }
  PooledBuffer& operator=(PooledBuffer&& other) noexcept {
    if (this != &other) {
      Return();
      storage_ = std::move(other.storage_);
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.size_ = other.capacity_ = 0;
    }
    return *this;
  }
  PooledBuffer(const PooledBuffer&) = delete;
  PooledBuffer& operator=(const PooledBuffer&) = delete;
  ~PooledBuffer() { Return(); }

  std::uint8_t* data() { return storage_.get(); }
  const std::uint8_t* data() const { return storage_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t& operator[](std::size_t i) { return storage_[i]; }
  std::uint8_t operator[](std::size_t i) const { return storage_[i]; }
  std::uint8_t* begin() { return data(); }
  std::uint8_t* end() { return data() + size_; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::span<std::uint8_t> span() { return {data(), size_}; }
  std::span<const std::uint8_t> span() const { return {data(), size_}; }

 private:
  friend class StreamBufferPool;
  PooledBuffer(std::unique_ptr<std::uint8_t[]> storage, std::size_t size, std::size_t capacity)
      : storage_(std::move(storage)), size_(size), capacity_(capacity) {}
  void Return() noexcept;

  std::unique_ptr<std::uint8_t[]> storage_;
  std::size_t size_ = 0;      // the length the taker asked for
  std::size_t capacity_ = 0;  // the storage behind it (the pool's size class)
};

}  // namespace Networks
