// The event bus: order, removal, signature checks with their texts, and clearing on scene loads.
#include <gtest/gtest.h>

#include "app/events/Messenger.h"
#include "app/tests/AppTest.h"

namespace {

using App::Callback;
using App::Messenger;

class MessengerTest : public AppTests::AppTest {
 protected:
  // The bus is static and outlives a test, while the handlers capture the test's locals by
  // reference; they must not be left for the next test to call.
  MessengerTest() { Messenger::ResetForTests(); }
  ~MessengerTest() override { Messenger::ResetForTests(); }
};

TEST_F(MessengerTest, HandlersRunInOrderAndRemovalTakesTheLastRegistration) {
  std::string journal;
  Callback<> a([&] { journal += "a"; }), b([&] { journal += "b"; });
  Messenger::AddListener("E", a);
  Messenger::AddListener("E", b);
  Messenger::AddListener("E", a);
  Messenger::Broadcast("E");
  EXPECT_EQ(journal, "aba");
  // The journal tells which registration went: taking the first "a" out of "aba" would leave "ba",
  // not "ab".
  Messenger::RemoveListener("E", a);  // the last a goes
  journal.clear();
  Messenger::Broadcast("E");
  EXPECT_EQ(journal, "ab");
  Messenger::RemoveListener("E", Callback<>([] {}));  // never added: ignored
  Messenger::RemoveListener("Other", a);
  Messenger::RemoveListener("E", a);
  Messenger::RemoveListener("E", b);
  EXPECT_FALSE(Messenger::Has("E"));  // the last handler took the event with it
  journal.clear();
  Messenger::Broadcast("E");
  EXPECT_EQ(journal, "");
}

TEST_F(MessengerTest, SignatureMismatchesRaiseTheirTextsAndChangeNothing) {
  int calls = 0;
  Messenger::AddListener("E", Callback<>([&] { ++calls; }));
  try {
    Messenger::AddListener("E", Callback<int>([](int) {}));
    FAIL() << "no exception";
  } catch (const App::ListenerException& e) {
    EXPECT_STREQ(e.what(),
                 "Attempting to add listener with inconsistent signature for event type E. Current listeners have "
                 "type Callback and listener being added has type Callback<int>");
  }
  // The refused handler was not added, and the event keeps the signature of its first one.
  EXPECT_EQ(Messenger::HandlerCount("E"), 1u);
  try {
    Messenger::Broadcast("E", 5);
    FAIL() << "no exception";
  } catch (const App::BroadcastException& e) {
    EXPECT_STREQ(e.what(), "Broadcasting message \"E\" but listeners have a different signature than the broadcaster.");
  }
  // The failed broadcast reached no handler, so this call is the first to count.
  Messenger::Broadcast("E");
  EXPECT_EQ(calls, 1);
  // Typed handlers work by the same rules.
  std::string got;
  Messenger::AddListener("T", Callback<std::string, int>([&](std::string s, int n) { got = s + std::to_string(n); }));
  // The argument is made a std::string so that the types of the broadcast match those of the
  // handler.
  Messenger::Broadcast("T", std::string("x"), 3);
  EXPECT_EQ(got, "x3");
}

TEST_F(MessengerTest, AHandlerThatChangesTheBusDuringABroadcast) {
  std::string journal;
  Callback<> late([&] { journal += "late"; });
  // Declared before it is assigned so that the handler can capture itself by reference, and
  // assigned before it is added so that the removal finds an equal handler.
  Callback<> first;
  first = Callback<>([&] {
    journal += "first,";
    Messenger::RemoveListener("E", first);
    Messenger::AddListener("E", late);
  });
  Messenger::AddListener("E", first);
  Messenger::Broadcast("E");  // the handlers of the moment only
  EXPECT_EQ(journal, "first,");
  // The handler added during the first broadcast runs from the second one on, and the one that
  // removed itself is gone.
  Messenger::Broadcast("E");
  EXPECT_EQ(journal, "first,late");
}

TEST_F(MessengerTest, ASceneLoadClearsAllButPermanentEvents) {
  int kept = 0, dropped = 0;
  Messenger::AddListener("Kept", Callback<>([&] { ++kept; }));
  Messenger::AddListener("Dropped", Callback<>([&] { ++dropped; }));
  Messenger::MarkAsPermanent("Kept");
  // Marking twice does no harm: a single removal at the end still takes the event away.
  Messenger::MarkAsPermanent("Kept");
  ASSERT_NE(runtime_.Find("MessengerHelper"), nullptr);
  runtime_.AddScene("Next");
  runtime_.LoadScene("Next");
  // The broadcasts must wait for this frame, in which the load takes place and clears the bus.
  Frame();
  EXPECT_NE(runtime_.Find("MessengerHelper"), nullptr);  // survives the load
  Messenger::Broadcast("Kept");
  Messenger::Broadcast("Dropped");
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
  // Removes the event although it is marked as permanent; the mark protects it from scene loads
  // only.
  Messenger::RemovedUIMgrOnBroad("Kept");
  EXPECT_FALSE(Messenger::Has("Kept"));
}

}  // namespace
