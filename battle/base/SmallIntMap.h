#pragma once
// A small map from int to int kept in one array, in insertion order. clear() keeps the storage,
// so a map that is emptied and filled again (a combo's hit counts) stops allocating once grown.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Game {

class SmallIntMap {
 public:
  using value_type = std::pair<int, int>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator find(int key) {
    return std::find_if(items_.begin(), items_.end(), [key](const value_type& e) { return e.first == key; });
  }
  const_iterator find(int key) const {
    return std::find_if(items_.begin(), items_.end(), [key](const value_type& e) { return e.first == key; });
  }
  // The value under key, made 0 when missing.
  int& operator[](int key) {
    auto it = find(key);
    if (it != items_.end()) return it->second;
    items_.emplace_back(key, 0);
    return items_.back().second;
  }
  void clear() { items_.clear(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::vector<value_type> items_;
};

}  // namespace Game
