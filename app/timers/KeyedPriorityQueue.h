#pragma once
// A binary min-heap of (key, value, priority) stored from slot 1, with a head-changed event.
//
// Smaller priorities come out first. A priority p1 "ranks above" p2 when p1 <= p2, so a node sifts
// up past an equal parent, and sifting down swaps a child of equal priority above its parent (the
// right child winning over an equal left one): among equal priorities the order is the heap's,
// not the order of insertion.
//
// FirstElementChanged is raised, on the calling thread and after the heap is consistent, when
// the head value changes (by V's ==) and somebody is subscribed: by Enqueue and Remove with the
// old and the new head, by Dequeue with no old head. A handler may change the queue. The queue has
// no lock of its own; subscribing and cancelling are safe from any thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace App {

template <class V>
struct KeyedPriorityQueueHeadChangedEventArgs {
  std::optional<V> OldFirstElement;
  std::optional<V> NewFirstElement;
};

template <class K, class V, class P, class Compare = std::less<P>>
class KeyedPriorityQueue {
 public:
  struct HeapNode {
    K Key{};
    V Value{};
    P Priority{};
  };
  using HeadChanged = std::function<void(const KeyedPriorityQueue&, const KeyedPriorityQueueHeadChangedEventArgs<V>&)>;

  KeyedPriorityQueue() : heap_(1) {}
  KeyedPriorityQueue(const KeyedPriorityQueue&) = delete;
  KeyedPriorityQueue& operator=(const KeyedPriorityQueue&) = delete;

  int Count() const { return size_; }

  void Enqueue(K key, V value, P priority) {
    std::optional<V> oldHead = Head();
    ++size_;
    if (heap_.size() <= static_cast<std::size_t>(size_)) heap_.emplace_back();
    int slot = size_;
    while (slot > 1 && RanksAbove(priority, heap_[Index(slot / 2)].Priority)) {
      heap_[Index(slot)] = std::move(heap_[Index(slot / 2)]);
      slot /= 2;
    }
    heap_[Index(slot)] = HeapNode{std::move(key), std::move(value), std::move(priority)};
    RaiseIfChanged(oldHead);
  }

  // The head value, or V{} when empty.
  V Dequeue() {
    if (size_ == 0) return V{};
    V value = std::move(heap_[1].Value);
    heap_[1] = std::move(heap_[Index(size_)]);
    heap_[Index(size_)] = HeapNode{};
    --size_;
    if (size_ > 0) SiftDown(1);
    if (size_ > 0) Raise({std::nullopt, heap_[1].Value});
    return value;
  }

  V Peek() const { return size_ > 0 ? heap_[1].Value : V{}; }

  // The value of the first slot holding the key (V{} when none), after taking it out.
  V Remove(const K& key) {
    int slot = 1;
    while (slot <= size_ && !(heap_[Index(slot)].Key == key)) ++slot;
    if (slot > size_) return V{};
    std::optional<V> oldHead = Head();
    V value = std::move(heap_[Index(slot)].Value);
    std::swap(heap_[Index(slot)], heap_[Index(size_)]);
    heap_[Index(size_)] = HeapNode{};
    --size_;
    if (slot <= size_) {
      if (slot > 1 && RanksAbove(heap_[Index(slot)].Priority, heap_[Index(slot / 2)].Priority)) SiftUp(slot);
      else SiftDown(slot);
    }
    RaiseIfChanged(oldHead);
    return value;
  }

  // Pre-order from the head, skipping every subtree whose root's priority is greater than
  // `priority`: the first value that is not V{} and for which match is true; V{} when none.
  V FindByPriority(const P& priority, const std::function<bool(const V&)>& match) const {
    if (size_ == 0) return V{};
    return Find(1, priority, match);
  }

  void Clear() {
    heap_.assign(1, HeapNode{});
    size_ = 0;
  }

  // Slot order 1 .. Count, not sorted.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (int i = 1; i <= size_; ++i) keys.push_back(heap_[Index(i)].Key);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (int i = 1; i <= size_; ++i) values.push_back(heap_[Index(i)].Value);
    return values;
  }

  [[nodiscard]] Engine::Subscription SubscribeFirstElementChanged(HeadChanged handler) {
    auto entry = std::make_shared<HeadChanged>(std::move(handler));
    {
      std::lock_guard lock(subscribers_->mutex);
      subscribers_->handlers.push_back(entry);
    }
    return Engine::Subscription([weak = std::weak_ptr<Subscribers>(subscribers_), entry] {
      if (auto s = weak.lock()) {
        std::lock_guard lock(s->mutex);
        std::erase(s->handlers, entry);
      }
    });
  }

 private:
  struct Subscribers {
    std::mutex mutex;
    std::vector<std::shared_ptr<HeadChanged>> handlers;
  };

  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
  bool RanksAbove(const P& a, const P& b) const { return !compare_(b, a); }  // a <= b

  std::optional<V> Head() const { return size_ > 0 ? std::optional<V>(heap_[1].Value) : std::nullopt; }

  void SiftUp(int slot) {
    HeapNode node = std::move(heap_[Index(slot)]);
    while (slot > 1 && RanksAbove(node.Priority, heap_[Index(slot / 2)].Priority)) {
      heap_[Index(slot)] = std::move(heap_[Index(slot / 2)]);
      slot /= 2;
    }
    heap_[Index(slot)] = std::move(node);
  }

  void SiftDown(int slot) {
    for (;;) {
      int choice = slot;
      int left = 2 * slot, right = left + 1;
      if (left <= size_ && RanksAbove(heap_[Index(left)].Priority, heap_[Index(slot)].Priority)) choice = left;
      if (right <= size_ && RanksAbove(heap_[Index(right)].Priority, heap_[Index(choice)].Priority)) choice = right;
      if (choice == slot) return;
      std::swap(heap_[Index(slot)], heap_[Index(choice)]);
      slot = choice;
    }
  }

  V Find(int slot, const P& priority, const std::function<bool(const V&)>& match) const {
    if (slot > size_ || !RanksAbove(heap_[Index(slot)].Priority, priority)) return V{};
    const V& value = heap_[Index(slot)].Value;
    if (!(value == V{}) && match(value)) return value;
    V found = Find(2 * slot, priority, match);
    if (!(found == V{})) return found;
    return Find(2 * slot + 1, priority, match);
  }

  void RaiseIfChanged(const std::optional<V>& oldHead) {
    std::optional<V> newHead = Head();
    if (oldHead.has_value() == newHead.has_value() && (!oldHead || *oldHead == *newHead)) return;
    Raise({oldHead, newHead});
  }

  void Raise(const KeyedPriorityQueueHeadChangedEventArgs<V>& args) {
    std::vector<std::shared_ptr<HeadChanged>> handlers;
    {
      std::lock_guard lock(subscribers_->mutex);
      if (subscribers_->handlers.empty()) return;
      handlers = subscribers_->handlers;
    }
    for (const auto& h : handlers) (*h)(*this, args);
  }

  std::vector<HeapNode> heap_;  // slot 0 and the slots above size_ hold the placeholder
  int size_ = 0;
  Compare compare_;
  std::shared_ptr<Subscribers> subscribers_ = std::make_shared<Subscribers>();
};

}  // namespace App
