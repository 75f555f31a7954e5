// The battle's singletons, item pools (with the scripts' pools by type name) and events.
#include "battle/base/HandleUtil.h"
#include "battle/driver/ObjectPoolLuaHelper.h"
#include "battle/base/ObjectPoolWithReset.h"
#include "battle/base/Singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// The tally is static, so it outlives each instance and counts constructions across Depose calls.
struct Counter : Singleton<Counter> {
  Counter() { ++made; }
  static inline int made = 0;
};

TEST(Singleton, DeposeMakesANewInstanceAndHoldersKeepTheOld) {
  Counter& first = Counter::instance();
  EXPECT_EQ(&first, &Counter::instance());
  // Taking a shared pointer before Depose keeps the first object alive. That also makes the
  // address comparison below meaningful, because a live object's address can't be reused for the
  // second one.
  std::shared_ptr<Counter> held = Counter::Shared();
  // Comparing against a count taken here keeps the check independent of how many instances were
  // made earlier.
  int madeBefore = Counter::made;
  Counter::Depose();
  Counter& second = Counter::instance();
  EXPECT_NE(held.get(), &second);
  EXPECT_EQ(Counter::made, madeBefore + 1);
  EXPECT_EQ(held.use_count(), 1);  // only this holder keeps the old one alive
}

struct Failing : Singleton<Failing> {
  Failing() {
    if (fail) throw std::runtime_error("no");
  }
  static inline bool fail = true;
};

// A constructor that throws must not leave the singleton marked as made: once the switch is off,
// the next instance() call constructs again and succeeds.
TEST(Singleton, AFailedConstructionLeavesNoInstance) {
  EXPECT_THROW(Failing::instance(), std::runtime_error);
  Failing::fail = false;
  EXPECT_NO_THROW(Failing::instance());
}

struct Item {
  int resets = 0;
  int inits = 0;
};

TEST(ObjectPoolWithReset, ResetsReusedItemsAndInitialisesNewOnesOnce) {
  int initRuns = 0;
  // The first callback resets an item that is used again, the second initialises one that is newly
  // made.
  ObjectPoolWithReset<Item> pool(4, [](Item& i) { ++i.resets; }, [&](Item& i) {
    ++i.inits;
    ++initRuns;
  });
  auto a = pool.New();
  auto b = pool.New();
  pool.Store(a);
  auto c = pool.New();
  // The stored item comes back instead of a third being made. So count, which tracks items made
  // and not items handed out, stays at 2, and the initialiser has run twice in all. b was never
  // stored and so was never reset.
  EXPECT_EQ(c, a);
  EXPECT_EQ(c->resets, 1);
  EXPECT_EQ(b->resets, 0);
  EXPECT_EQ(pool.count, 2);
  EXPECT_EQ(initRuns, 2);
  EXPECT_EQ(a->inits, 1);
}

TEST(ObjectPoolWithReset, StoresWithoutChecksButDropsNull) {
  ObjectPoolWithReset<Item> pool;
  auto a = pool.New();
  pool.Store(a);
  // Storing an item twice is not detected: both entries are kept, and the next two New calls hand
  // the same object to two callers. Callers must therefore store an item once per use.
  pool.Store(a);
  pool.Store(nullptr);
  EXPECT_EQ(pool.Stored(), 2u);
  EXPECT_EQ(pool.New(), a);
  EXPECT_EQ(pool.New(), a);
  EXPECT_NE(pool.New(), a);  // empty again: a new item
  EXPECT_EQ(pool.count, 2);
}

TEST(ObjectPoolWithReset, CallbacksCanBeAddedAndRemoved) {
  ObjectPoolWithReset<Item> pool;
  HandlerId id = pool.m_resetAction.Add([](Item& i) { i.resets += 10; });
  pool.Store(pool.New());
  // Exactly 10 means one reset over the whole cycle: the first New, which made the item, did not
  // run the reset action.
  EXPECT_EQ(pool.New()->resets, 10);
  EXPECT_TRUE(pool.m_resetAction.Remove(id));
  EXPECT_FALSE(pool.m_resetAction.Remove(id));
  // An item made outside the pool is accepted. With the action removed, it comes out with resets
  // still 0.
  pool.Store(std::make_shared<Item>());
  EXPECT_EQ(pool.New()->resets, 0);
}

TEST(ObjectPoolLuaHelper, MakesPoolsOfRegisteredTypesByName) {
  // A type has to be registered under its name before Create can find it; an unknown name throws
  // instead of giving null.
  ObjectPoolLuaHelper::RegisterType<Item>("TestItem");
  auto pool = ObjectPoolLuaHelper::Create("TestItem");
  // Create by name returns a pool through a base type, so the cast is needed to reach New and the
  // stack. Pools made by name reserve 4 places, while the typed Create takes the capacity as an
  // argument.
  auto* typed = dynamic_cast<ObjectPoolWithReset<Item>*>(pool.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->m_objectStack.capacity(), 4u);
  typed->New();
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_THROW(ObjectPoolLuaHelper::Create("NoSuchType"), std::invalid_argument);
  EXPECT_EQ(ObjectPoolLuaHelper::Create<Item>(16)->m_objectStack.capacity(), 16u);
}

// Shows how a class offers its events by name: NamedEvents pairs each name with a function that
// returns the event of a given object. For a static event the object is ignored. Members left out
// of the table, such as notAnEvent, can't be found.
struct Client {
  Event<int> OnConnect;
  Event<std::string> OnMessage;
  static inline Event<> OnStatic;
  int notAnEvent = 0;

  static std::span<const NamedEvent<Client>> NamedEvents() {
    // Function-local static, so the returned span stays valid after the call.
    static const NamedEvent<Client> events[] = {
        {"OnConnect", [](Client& c) -> EventBase& { return c.OnConnect; }},
        {"OnMessage", [](Client& c) -> EventBase& { return c.OnMessage; }},
        {"OnStatic", [](Client&) -> EventBase& { return OnStatic; }},
    };
    return events;
  }
};

// Has no NamedEvents at all; HandleUtil must still compile for it and find nothing.
struct NoEvents {};

TEST(HandleUtil, RemovesEveryHandlerOfTheNamedEvent) {
  Client c;
  std::string seen;
  c.OnConnect.Add([&](int v) { seen += "a" + std::to_string(v); });
  c.OnConnect.Add([&](int v) { seen += "b" + std::to_string(v); });
  HandlerId third = c.OnConnect.Add([&](int) { seen += "c"; });
  c.OnMessage.Add([&](const std::string& m) { seen += m; });
  c.OnConnect(1);
  EXPECT_EQ(seen, "a1b1c");

  auto list = HandleUtil::GetObjectEventList(c, "OnConnect");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 3u);
  EXPECT_EQ(list->back(), third);

  HandleUtil::removeHandle(c, "OnConnect");
  EXPECT_EQ(c.OnConnect.Count(), 0u);
  // An event without handlers gives no list, the same answer as an unknown name or a type without
  // events.
  EXPECT_FALSE(HandleUtil::GetObjectEventList(c, "OnConnect"));
  HandleUtil::removeHandle(c, "OnConnect");  // nothing left: nothing to do
  EXPECT_EQ(c.OnMessage.Count(), 1u);        // other events keep theirs

  Client::OnStatic.Add([] {});
  HandleUtil::removeHandle(c, "OnStatic");
  EXPECT_EQ(Client::OnStatic.Count(), 0u);

  EXPECT_FALSE(HandleUtil::GetObjectEventList(c, "notAnEvent"));
  NoEvents n;
  EXPECT_FALSE(HandleUtil::GetObjectEventList(n, "OnConnect"));
  HandleUtil::removeHandle(n, "OnConnect");
}

TEST(Event, AHandlerRemovedDuringARaiseStillRunsThatRaise) {
  Event<> e;
  std::string order;
  // The first handler captures this by reference, because the id is known only once the second
  // handler has been added.
  HandlerId second = 0;
  e.Add([&] {
    order += "1";
    e.Remove(second);
  });
  second = e.Add([&] { order += "2"; });
  e();
  e();
  // The first raise gives "12": the second handler is removed by the first but still runs. The
  // second raise adds only "1".
  EXPECT_EQ(order, "121");
}

}  // namespace
}  // namespace Game
