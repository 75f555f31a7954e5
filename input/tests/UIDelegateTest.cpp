// The delegate fields of the touch controls: handlers removed or added while the delegate runs,
// and a handler that destroys the delegate's owner.
#include "input/touch/UIDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Delegate = Game::UIDelegate<int>;

TEST(UIDelegate, ChangesWhileRunningTakeEffectInOrder) {
  Delegate d;
  std::vector<std::string> calls;
  Delegate::Handler second = Delegate::Make([&](int v) { calls.push_back("second " + std::to_string(v)); });
  Delegate::Handler late = Delegate::Make([&](int v) { calls.push_back("late " + std::to_string(v)); });
  d.Add(Delegate::Make([&](int v) {
    calls.push_back("first " + std::to_string(v));
    d.Remove(second);
    d.Add(late);
  }));
  d.Add(second);
  d.Add(nullptr);  // never added
  d(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  Delegate copy = d;
  d.Set(nullptr);
  EXPECT_FALSE(d);
  copy(2);  // the copy kept the handlers (first, late); what first changes is d
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(UIDelegate, AHandlerMayDestroyTheOwner) {
  auto owner = std::make_unique<Delegate>();
  int after = 0;
  owner->Add(Delegate::Make([&](int) { owner.reset(); }));
  owner->Add(Delegate::Make([&](int) { ++after; }));
  (*owner)(0);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);  // the run finishes with the handlers it started with
}

}  // namespace
