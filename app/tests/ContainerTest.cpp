// BetterList, MultiKeyDictionary and BaseClass.
#include <gtest/gtest.h>

#include <memory>

#include "app/util/BaseClass.h"
#include "app/util/BetterList.h"
#include "app/util/MultiKeyDictionary.h"

namespace {

TEST(BetterList, GrowthInsertAndRemoval) {
  App::BetterList<int> list;
  EXPECT_EQ(list.Capacity(), 0);
  for (int i = 0; i < 33; ++i) list.Add(i);
  // Capacity runs ahead of size: 33 items sit in a buffer of 64 slots.
  EXPECT_EQ(list.Capacity(), 64);
  list.Insert(list.size, 100);  // at size: appends
  list.Insert(-1, 101);         // outside: appends
  list.Insert(0, -1);
  // 33 added and 3 inserted make 36. The insert at 0 came last and moved 100 from index 33 to 34.
  EXPECT_EQ(list.size, 36);
  EXPECT_EQ(list[0], -1);
  EXPECT_EQ(list[1], 0);
  EXPECT_EQ(list[34], 100);
  EXPECT_EQ(list[35], 101);
  // Remove takes a value, not an index: the 0 at index 1 goes and the 1 behind it moves down.
  EXPECT_TRUE(list.Remove(0));
  EXPECT_FALSE(list.Remove(999));
  EXPECT_EQ(list[1], 1);
  list.RemoveAt(99);  // outside: nothing
  EXPECT_EQ(list.size, 35);
  EXPECT_EQ(list.Pop(), 101);
  EXPECT_EQ(list.IndexOf(100), 33);
  list.Clear();
  EXPECT_EQ(list.Capacity(), 64);  // the buffer stays for reuse
  // Pop on an empty list gives the type's default value.
  EXPECT_EQ(list.Pop(), 0);
  list.Add(5);
  EXPECT_EQ(list.ToArray().size(), 1u);  // trimmed
  list.Clear();
  list.Trim();
  EXPECT_FALSE(list.HasBuffer());
}

TEST(BetterList, FreedSlotsReleaseWhatTheyHeld) {
  auto item = std::make_shared<int>(1);
  App::BetterList<std::shared_ptr<int>> list;
  list.Add(item);
  list.Add(item);
  list.Pop();
  list.RemoveAt(0);
  // A copy left behind in a slot past the size would keep this count above 1.
  EXPECT_EQ(item.use_count(), 1);
}

TEST(BetterList, SortIsStable) {
  App::BetterList<std::pair<int, char>> list;
  for (auto p : {std::pair{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {0, 'f'}}) list.Add(p);
  // The comparison returns a signed difference. Items that compare equal keep the order they were
  // added in: b before e, a before c.
  list.Sort([](const auto& x, const auto& y) { return x.first - y.first; });
  std::string order;
  for (const auto& p : list) order += p.second;
  EXPECT_EQ(order, "fbedac");
}

TEST(MultiKeyDictionary, InnerMapsMadeOnUse) {
  App::MultiKeyDictionary<int, std::string, double> d;
  EXPECT_FALSE(d.ContainsKey(1, "a"));
  d[1]["a"] = 2.5;
  EXPECT_TRUE(d.ContainsKey(1, "a"));
  EXPECT_FALSE(d.ContainsKey(1, "b"));
  // Indexing with an unknown first key makes an empty inner map.
  EXPECT_TRUE(d[2].empty());
}

TEST(BaseClass, ChangeByTextForm) {
  // The old value starts as int's default, so 5 counts as a change and 0 does not.
  App::BaseClass<int> v = 5;
  EXPECT_EQ(v.old, 0);
  EXPECT_TRUE(v.IsChange());
  EXPECT_EQ(static_cast<int>(v), 5);
  App::BaseClass<int> zero = 0;
  EXPECT_FALSE(zero.IsChange());
}

}  // namespace
