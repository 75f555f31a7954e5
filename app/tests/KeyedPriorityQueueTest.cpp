// The keyed heap: order against a sorted model, tie rules, removal, search and the head event.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "app/timers/KeyedPriorityQueue.h"

namespace {

using Queue = App::KeyedPriorityQueue<int, std::string, int>;

TEST(KeyedPriorityQueue, DequeuesInPriorityOrderUnderRandomEnqueuesAndRemovals) {
  Queue q;
  std::mt19937 random(3);
  std::vector<std::pair<int, int>> model;  // (priority, key)
  for (int key = 0; key < 500; ++key) {
    int priority = static_cast<int>(random() % 50);
    q.Enqueue(key, std::to_string(key), priority);
    model.emplace_back(priority, key);
    if (key % 7 == 3) {
      int victim = static_cast<int>(random() % static_cast<unsigned>(key + 1));
      std::string removed = q.Remove(victim);
      auto it = std::find_if(model.begin(), model.end(), [&](auto& m) { return m.second == victim; });
      EXPECT_EQ(removed, it == model.end() ? "" : std::to_string(victim));
      if (it != model.end()) model.erase(it);
    }
  }
  ASSERT_EQ(q.Count(), static_cast<int>(model.size()));
  std::vector<int> priorityOf(500);
  for (auto [p, k] : model) priorityOf[static_cast<std::size_t>(k)] = p;
  int last = -1;
  while (q.Count() > 0) {
    int key = std::stoi(q.Dequeue());
    EXPECT_GE(priorityOf[static_cast<std::size_t>(key)], last);
    last = priorityOf[static_cast<std::size_t>(key)];
  }
  EXPECT_EQ(q.Dequeue(), "");  // empty: the default
  EXPECT_EQ(q.Peek(), "");
}

TEST(KeyedPriorityQueue, EqualPrioritiesFollowTheHeapRules) {
  Queue q;
  q.Enqueue(1, "a", 5);
  q.Enqueue(2, "b", 5);  // an equal priority sifts up past its parent
  EXPECT_EQ(q.Peek(), "b");
  q.Enqueue(3, "c", 5);
  EXPECT_EQ(q.Values(), (std::vector<std::string>{"c", "a", "b"}));
  // Taking the head moves the last node up; the right child wins over an equal left one.
  q.Enqueue(4, "d", 5);
  EXPECT_EQ(q.Values(), (std::vector<std::string>{"d", "c", "b", "a"}));
  EXPECT_EQ(q.Dequeue(), "d");
  EXPECT_EQ(q.Values(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(q.Keys(), (std::vector<int>{2, 3, 1}));
}

TEST(KeyedPriorityQueue, FindByPrioritySkipsLaterSubtrees) {
  Queue q;
  for (int i = 1; i <= 10; ++i) q.Enqueue(i, std::string(1, 'v').append(std::to_string(i)), i * 10);
  EXPECT_EQ(q.FindByPriority(35, [](const std::string& v) { return v == "v3"; }), "v3");
  EXPECT_EQ(q.FindByPriority(35, [](const std::string& v) { return v == "v4"; }), "");  // priority 40 > 35
  EXPECT_EQ(q.FindByPriority(100, [](const std::string&) { return false; }), "");
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
  q.Enqueue(1, "again", 1);
  EXPECT_EQ(q.Peek(), "again");
}

TEST(KeyedPriorityQueue, HeadChangedEvent) {
  Queue q;
  std::vector<std::string> events;
  auto subscription = q.SubscribeFirstElementChanged([&](const Queue&, const App::KeyedPriorityQueueHeadChangedEventArgs<std::string>& e) {
    events.push_back(e.OldFirstElement.value_or("-") + ">" + e.NewFirstElement.value_or("-"));
  });
  q.Enqueue(1, "a", 10);
  q.Enqueue(2, "b", 20);  // the head stays
  q.Enqueue(3, "c", 5);
  q.Remove(2);            // not the head: nothing
  q.Remove(3);
  EXPECT_EQ(events, (std::vector<std::string>{"->a", "a>c", "c>a"}));
  events.clear();
  q.Enqueue(4, "d", 30);
  q.Dequeue();  // no old head, the remaining value as new head
  q.Dequeue();  // the last one: nothing
  EXPECT_EQ(events, (std::vector<std::string>{"->d"}));
  subscription.Cancel();
  q.Enqueue(5, "e", 1);
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
