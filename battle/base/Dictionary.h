#pragma once
// A text-keyed map that keeps its entries in insertion order, like the tables of the data files:
// iteration shows the order in which keys were first added, and lookups by string_view are hashed
// (the hash index is never iterated, so nothing depends on its order). Entries never move, so
// references to values stay valid while the dictionary grows. at() of a missing key raises
// KeyNotFound naming the key.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Game {

class KeyNotFound : public std::out_of_range {
 public:
  explicit KeyNotFound(std::string_view key)
      : std::out_of_range("key not found: \"" + std::string(key) + "\""), key_(key) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

template <class V>
class Dictionary {
 public:
  using Entry = std::pair<const std::string, V>;
  using iterator = typename std::deque<Entry>::iterator;
  using const_iterator = typename std::deque<Entry>::const_iterator;

  Dictionary() = default;
  Dictionary(const Dictionary& other) : entries_(other.entries_) { Reindex(); }
  Dictionary(Dictionary&&) noexcept = default;
  Dictionary& operator=(const Dictionary& other) {
    if (this != &other) {
      Dictionary copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  Dictionary& operator=(Dictionary&&) noexcept = default;

  V* find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* find(std::string_view key) const { return const_cast<Dictionary*>(this)->find(key); }
  bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

  V& at(std::string_view key) {
    if (V* v = find(key)) return *v;
    throw KeyNotFound(key);
  }
  const V& at(std::string_view key) const { return const_cast<Dictionary*>(this)->at(key); }

  // The value under key, made with V's default when missing.
  V& operator[](std::string_view key) { return *try_emplace(key).first; }

  // Adds key with a value made from args unless present; the bool tells whether it was added.
  template <class... Args>
  std::pair<V*, bool> try_emplace(std::string_view key, Args&&... args) {
    if (V* v = find(key)) return {v, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::forward<Args>(args)...));
    index_.emplace(std::string_view(entries_.back().first), entries_.size() - 1);
    return {&entries_.back().second, true};
  }

  // Sets key to value; a present key keeps its place in the order.
  V& insert_or_assign(std::string_view key, V value) {
    auto [v, added] = try_emplace(key, std::move(value));
    if (!added) *v = std::move(value);
    return *v;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  void Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(std::string_view(entries_[i].first), i);
  }

  std::deque<Entry> entries_;
  std::unordered_map<std::string_view, std::size_t> index_;  // views into entries_' keys
};

// A set of names in insertion order.
class NameSet {
 public:
  bool insert(std::string_view name) { return names_.try_emplace(name).second; }  // false when present
  bool contains(std::string_view name) const { return names_.contains(name); }
  std::size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& entry : names_) f(std::string_view(entry.first));
  }

 private:
  struct Unit {};
  Dictionary<Unit> names_;
};

}  // namespace Game
