#pragma once
// The storage behind one role's decoded frame records. A frame record holds only views: its texts
// are string_views and its lists are pointers into this store, so copying or merging records never
// allocates. The store never moves what it holds; it lives as long as the role's data.
#include "battle/base/GamePos.h"
#include "battle/base/GameRect.h"
#include "battle/data/ThrowData.h"
#include "json/ShortText.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Game {

// Text equality that first compares addresses: the texts of one store are interned, so two equal
// texts of a record usually are one copy and need no character comparison.
inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || Json::SameShortText(a, b));
}

class RoleDataStore {
 public:
  RoleDataStore();
  RoleDataStore(const RoleDataStore&) = delete;
  RoleDataStore& operator=(const RoleDataStore&) = delete;
  RoleDataStore(RoleDataStore&&) noexcept;
  RoleDataStore& operator=(RoleDataStore&&) noexcept;
  ~RoleDataStore();

  // A copy of the text that lives as long as the store; equal texts share one copy.
  std::string_view Text(std::string_view text);

  const std::vector<std::string_view>* Keep(std::vector<std::string_view> list) { return Put(texts_, std::move(list)); }
  const std::vector<GameRect>* Keep(std::vector<GameRect> list) { return Put(rects_, std::move(list)); }
  const std::vector<ThrowData>* Keep(std::vector<ThrowData> list) { return Put(throws_, std::move(list)); }
  const std::vector<int>* Keep(std::vector<int> list) { return Put(ints_, std::move(list)); }
  const std::map<int, GamePos>* Keep(std::map<int, GamePos> map) { return Put(points_, std::move(map)); }

  std::size_t Bytes() const { return bytes_; }  // characters held

 private:
  template <class T>
  static const T* Put(std::deque<T>& where, T&& value) {
    where.push_back(std::move(value));
    return &where.back();
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::size_t blockSize_ = 0;
  std::size_t bytes_ = 0;
  std::unordered_set<std::string_view> interned_;  // lookups only: its order never shows
  std::deque<std::vector<std::string_view>> texts_;
  std::deque<std::vector<GameRect>> rects_;
  std::deque<std::vector<ThrowData>> throws_;
  std::deque<std::vector<int>> ints_;
  std::deque<std::map<int, GamePos>> points_;
};

}  // namespace Game
