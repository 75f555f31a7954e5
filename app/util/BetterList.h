#pragma once
// A list that keeps its buffer: Clear keeps it for reuse, and ToArray hands out the trimmed buffer
// itself. Capacity starts at 32 and doubles. Pop and RemoveAt reset the freed slot to T{} so that
// what it held is released. The indexer checks the buffer's bounds (std::out_of_range), not size.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace App {

template <class T>
class BetterList {
 public:
  std::vector<T>& buffer() { return buffer_; }  // the buffer itself: its length is the capacity
  int size = 0;

  T& operator[](int i) { return buffer_.at(static_cast<std::size_t>(i)); }
  const T& operator[](int i) const { return buffer_.at(static_cast<std::size_t>(i)); }
  int Capacity() const { return static_cast<int>(buffer_.size()); }
  bool HasBuffer() const { return !buffer_.empty(); }

  void Add(T item) {
    if (size == Capacity()) AllocateMore();
    buffer_[static_cast<std::size_t>(size++)] = std::move(item);
  }

  // For 0 <= index < size the tail moves up one; any other index appends.
  void Insert(int index, T item) {
    if (size == Capacity()) AllocateMore();
    if (index >= 0 && index < size) {
      for (int i = size; i > index; --i) buffer_[static_cast<std::size_t>(i)] = std::move(buffer_[static_cast<std::size_t>(i - 1)]);
      buffer_[static_cast<std::size_t>(index)] = std::move(item);
      ++size;
    } else {
      buffer_[static_cast<std::size_t>(size++)] = std::move(item);
    }
  }

  int IndexOf(const T& item) const {
    for (int i = 0; i < size; ++i)
      if (buffer_[static_cast<std::size_t>(i)] == item) return i;
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  bool Remove(const T& item) {
    int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

  // An index outside 0 .. size-1 does nothing.
  void RemoveAt(int index) {
    if (index < 0 || index >= size) return;
    --size;
    for (int i = index; i < size; ++i) buffer_[static_cast<std::size_t>(i)] = std::move(buffer_[static_cast<std::size_t>(i + 1)]);
    buffer_[static_cast<std::size_t>(size)] = T{};
  }

  // The last element, its slot reset; T{} when empty.
  T Pop() {
    if (size == 0) return T{};
    T item = std::move(buffer_[static_cast<std::size_t>(--size)]);
    buffer_[static_cast<std::size_t>(size)] = T{};
    return item;
  }

  void Clear() { size = 0; }
  void Release() {
    buffer_ = {};
    size = 0;
  }
  // Shrinks the buffer to exactly size elements (none when empty).
  void Trim() {
    if (size == 0) return Release();
    buffer_.resize(static_cast<std::size_t>(size));
    buffer_.shrink_to_fit();
  }
  // Trims, then the buffer itself.
  std::vector<T>& ToArray() {
    Trim();
    return buffer_;
  }

  // Stable exchange sort: adjacent pairs with comparer(a, b) > 0 are swapped until a pass swaps none;
  // a pass starts just before the first swap of the previous one.
  void Sort(const std::function<int(const T&, const T&)>& comparer) {
    int start = 0;
    bool changed = true;
    while (changed) {
      changed = false;
      for (int i = start; i < size - 1; ++i) {
        if (comparer(buffer_[static_cast<std::size_t>(i)], buffer_[static_cast<std::size_t>(i + 1)]) > 0) {
          std::swap(buffer_[static_cast<std::size_t>(i)], buffer_[static_cast<std::size_t>(i + 1)]);
          if (!changed) start = i == 0 ? 0 : i - 1;
          changed = true;
        }
      }
    }
  }

  // Enumeration: the slots 0 .. size-1.
  T* begin() { return buffer_.data(); }
  T* end() { return buffer_.data() + size; }
  const T* begin() const { return buffer_.data(); }
  const T* end() const { return buffer_.data() + size; }

 private:
  void AllocateMore() {
    std::size_t capacity = buffer_.empty() ? 32 : std::max<std::size_t>(buffer_.size() * 2, 32);
    buffer_.resize(capacity);
  }

  std::vector<T> buffer_;
};

}  // namespace App
