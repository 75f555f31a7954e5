// Events and timers as the scripts see them:
//  - Messenger.AddListener(name, fn) / RemoveListener(name, fn) / Broadcast(name) with
//    parameterless handlers; a Lua function is one handler identity, so removing the function
//    that was added works (its last registration goes);
//  - Util.TimerHeap and Util.FrameTimerHeap: AddTimer(start, interval, fn [, a1 [, a2 [, a3]]]) -> id,
//    the arguments kept with the handler; DelTimer, Tick, Reset;
//  - Util.TimerBehaviour (StartTimer with 3 arguments or none to restart) and Util.TimerManager;
//  - Util.KeyedPriorityQueue.New(): integer keys, any Lua value, number priorities, with
//    OnFirstElementChanged(fn(old, new)) for the head-changed event.
#include <limits>
#include <memory>

#include "app/events/Messenger.h"
#include "app/timers/KeyedPriorityQueue.h"
#include "app/timers/TimerBehaviour.h"
#include "app/timers/TimerHeap.h"
#include "script/bindings/AppBindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaRef.h"

namespace Script {

namespace {

// ---- Messenger ----
App::Callback<> ToCallback(lua_State* L, int index, bool withCall) {
  // lua_topointer gives null for nil, numbers and booleans, so without this check all such
  // arguments would share the identity 0.
  if (!lua_isfunction(L, index)) throw LuaException("a function expected as the handler");
  auto identity = reinterpret_cast<std::uintptr_t>(lua_topointer(L, index));
  // Removal needs only the identity, so the callback gets an empty body and no LuaFunction is made
  // for it.
  if (!withCall) return App::Callback<>(identity, [] {});
  LuaFunction<void()> handler(L, index);
  return App::Callback<>(identity, [handler] { handler(); });
}
int AddListener(lua_State* L) {
  std::string name = Stack<std::string>::Get(L, 1);
  App::Messenger::AddListener(name, ToCallback(L, 2, true));
  return 0;
}
int RemoveListener(lua_State* L) {
  std::string name = Stack<std::string>::Get(L, 1);
  App::Messenger::RemoveListener(name, ToCallback(L, 2, false));
  return 0;
}
void Broadcast(std::string name) { App::Messenger::Broadcast(name); }
void MarkAsPermanent(std::string name) { App::Messenger::MarkAsPermanent(name); }
void RemovedUIMgrOnBroad(std::string name) { App::Messenger::RemovedUIMgrOnBroad(name); }

// ---- timer heaps ----
// Calls upvalue 2 with upvalues 3 ... (upvalue 1 counts them). No C++ object lives in this frame.
int CallPacked(lua_State* L) {
  auto count = static_cast<int>(lua_tointeger(L, lua_upvalueindex(1)));
  // Runs count + 1 times because the handler itself comes first: with two arguments count is 2 and
  // upvalues 2, 3 and 4 are pushed, in the order lua_call expects.
  for (int i = 0; i <= count; ++i) lua_pushvalue(L, lua_upvalueindex(2 + i));
  lua_call(L, count, 0);
  return 0;
}
template <class Int>
Int InRange(lua_State* L, int index, const char* what) {
  // Reading 64 bits first lets the range test see the number the script passed: a start of -1
  // raises here, where a plain cast to uint32_t would turn it into 4294967295.
  auto value = Stack<std::int64_t>::Get(L, index);
  if (value < std::int64_t(std::numeric_limits<Int>::min()) || value > std::int64_t(std::numeric_limits<Int>::max()))
    throw LuaException(std::string("AddTimer: ") + what + " is out of range");
  return static_cast<Int>(value);
}
template <class Heap>
int AddTimer(lua_State* L) {
  int top = lua_gettop(L);
  if (top < 3 || top > 6) throw LuaException("AddTimer takes 3 to 6 arguments");
  auto start = InRange<std::uint32_t>(L, 1, "the start");
  auto interval = InRange<std::int32_t>(L, 2, "the interval");
  // Refused while the script is still adding the timer; otherwise a wrong value would fail only
  // when the timer fires and CallPacked calls it. Tables with a __call metamethod are refused too.
  if (!lua_isfunction(L, 3)) throw LuaException("AddTimer: a function expected as the handler");
  // A call with five arguments has two for the handler: the count 2, the function and its two
  // arguments are pushed, which makes four upvalues, or top - 1.
  lua_pushinteger(L, top - 3);
  for (int i = 3; i <= top; ++i) lua_pushvalue(L, i);
  lua_pushcclosure(L, CallPacked, top - 1);
  // The closure has to be on the stack while LuaFunction takes it and is popped only afterwards.
  // The lambda below carries its own copy of action, and the closure's upvalues keep the handler
  // and its arguments reachable as long as the timer holds it.
  LuaFunction<void()> action(L, -1);
  lua_pop(L, 1);
  std::uint32_t id = Heap::AddTimer(start, interval, std::function<void()>([action] { action(); }));
  lua_pushinteger(L, static_cast<lua_Integer>(id));
  return 1;
}
template <class Heap>
void DelTimer(std::uint32_t id) { Heap::DelTimer(id); }
template <class Heap>
void Tick() { Heap::Tick(); }
template <class Heap>
void Reset() { Heap::Reset(); }

// The heap is fixed by the template argument, so scripts pass no heap object: the same four names
// under another path lead to another heap's static functions.
template <class Heap>
void BindHeap(lua_State* L, const char* path) {
  LuaClass<Heap>(L, path)
      .Static("AddTimer", Guarded<AddTimer<Heap>>)
      .Static("DelTimer", Function<&DelTimer<Heap>>)
      .Static("Tick", Function<&Tick<Heap>>)
      .Static("Reset", Function<&Reset<Heap>>);
}

// ---- TimerBehaviour ----
using Util::TimerBehaviour;
// A free function with the timer as its first parameter, paired with RestartTimer so that
// Overloads can tell the two script calls apart by their arguments.
void StartTimer(TimerBehaviour& t, std::uint32_t seconds, std::function<void(std::uint32_t)> onTimer,
                std::function<void()> callback) {
  t.StartTimer(seconds, std::move(onTimer), std::move(callback));
}
void RestartTimer(TimerBehaviour& t) { t.StartTimer(); }
TimerBehaviour* GetTimer(Engine::SceneObject& target) { return &Util::TimerManager::GetTimer(target); }

// ---- KeyedPriorityQueue ----
// A Lua value held by the core; two are equal when they are the same Lua object (or the same hold).
struct ScriptValue {
  // Null stands for nil: Hold leaves it empty for a nil or missing argument and PushValue turns it
  // back into nil. Copies of a ScriptValue share one LuaRef.
  std::shared_ptr<const LuaRef> ref;
  friend bool operator==(const ScriptValue& a, const ScriptValue& b) {
    // Two nils are equal, and nil equals nothing else. A value without an Identity() fails the
    // second test below, so it equals only copies of its own hold, even if SameAs would agree.
    if (!a.ref || !b.ref) return a.ref == b.ref;
    return a.ref == b.ref || (a.ref->Identity() && a.ref->SameAs(*b.ref));
  }
};
ScriptValue Hold(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return {};
  return {std::make_shared<const LuaRef>(L, index)};
}
void PushValue(lua_State* L, const ScriptValue& value) {
  if (!value.ref) return lua_pushnil(L);
  // Push leaves the value on the stack of the state it returns, which may be another coroutine
  // than L. lua_xmove then carries it over, which works only between threads of one Lua state.
  lua_State* home = value.ref->Push();
  if (home != L) lua_xmove(home, L, 1);
}

}  // namespace

// The unnamed namespace is closed for this because a specialization must sit in a namespace that
// encloses the primary template. It has to come before FindByPriority and the other code that
// converts ScriptValue through LuaFunction.
template <>
struct Stack<ScriptValue> {
  static void Push(lua_State* L, const ScriptValue& v) { PushValue(L, v); }
  static ScriptValue Get(lua_State* L, int i) { return Hold(L, i); }
  // Every slot qualifies, since nil and a missing argument also convert, to an empty value.
  static bool Is(lua_State*, int) { return true; }
};

namespace {

// Members are destroyed in reverse order of declaration, so the subscriptions go while the queue
// they were made on still exists. Keep queue first.
class ScriptQueue {
 public:
  App::KeyedPriorityQueue<std::int64_t, ScriptValue, double> queue;
  std::vector<Engine::Subscription> subscriptions;
};

ScriptQueue& QueueAt(lua_State* L) { return GetObjectRef<ScriptQueue>(L, 1); }
int QueueNew(lua_State* L) {
  PushOwned(L, std::make_unique<ScriptQueue>());
  return 1;
}
int Enqueue(lua_State* L) {
  ScriptQueue& q = QueueAt(L);
  // Scripts call q:Enqueue(key, value, priority). Key and priority are read before the queue is
  // touched, so a conversion that throws leaves it unchanged; a nil value is accepted and stored
  // as an empty hold.
  auto key = Stack<std::int64_t>::Get(L, 2);
  auto priority = Stack<double>::Get(L, 4);
  q.queue.Enqueue(key, Hold(L, 3), priority);
  return 0;
}
int Dequeue(lua_State* L) {
  // The local copy keeps the Lua value referenced after the queue has dropped its entry, until
  // PushValue has put it on the stack.
  ScriptValue value = QueueAt(L).queue.Dequeue();
  PushValue(L, value);
  return 1;
}
int Peek(lua_State* L) {
  ScriptValue value = QueueAt(L).queue.Peek();
  PushValue(L, value);
  return 1;
}
int Remove(lua_State* L) {
  ScriptQueue& q = QueueAt(L);
  ScriptValue value = q.queue.Remove(Stack<std::int64_t>::Get(L, 2));
  PushValue(L, value);
  return 1;
}
int FindByPriority(lua_State* L) {
  ScriptQueue& q = QueueAt(L);
  auto priority = Stack<double>::Get(L, 2);
  LuaFunction<bool(ScriptValue)> match(L, 3);
  // Entries that hold nil are passed over without calling the script's match function. A result
  // without a ref goes back as nil.
  ScriptValue found = q.queue.FindByPriority(priority, [&](const ScriptValue& v) { return v.ref && match(v); });
  PushValue(L, found);
  return 1;
}
std::int64_t QueueCount(ScriptQueue& q) { return q.queue.Count(); }
void QueueClear(ScriptQueue& q) { q.queue.Clear(); }
std::vector<std::int64_t> QueueKeys(ScriptQueue& q) { return q.queue.Keys(); }
int QueueValues(lua_State* L) {
  std::vector<ScriptValue> values = QueueAt(L).queue.Values();
  lua_createtable(L, static_cast<int>(values.size()), 0);
  lua_Integer n = 0;
  // A nil value still uses up its index: the values a, nil, b end up at 1 and 3 with a hole at 2,
  // so scripts should not rely on the length operator here.
  for (const ScriptValue& v : values) {
    PushValue(L, v);
    lua_rawseti(L, -2, ++n);
  }
  return 1;
}
void OnFirstElementChanged(ScriptQueue& q, LuaFunction<void(ScriptValue, ScriptValue)> handler) {
  using Args = App::KeyedPriorityQueueHeadChangedEventArgs<ScriptValue>;
  // The subscription is stored beside the queue, so the handler stays registered until the queue
  // object is destroyed. There is no duplicate check: passing one function twice subscribes it
  // twice.
  q.subscriptions.push_back(q.queue.SubscribeFirstElementChanged([handler](const auto&, const Args& e) {
    // A side with no head reaches the script as nil, which looks the same as a head whose stored
    // value is nil.
    handler(e.OldFirstElement.value_or(ScriptValue{}), e.NewFirstElement.value_or(ScriptValue{}));
  }));
}

}  // namespace

// Functions that work on the raw Lua stack are bound through Guarded, and those with typed C++
// parameters through Function; a new binding has to pick the wrapper that fits its signature.
void BindAppEvents(lua_State* L) {
  LuaClass<App::Messenger>(L, "Messenger")
      .Static("AddListener", Guarded<AddListener>)
      .Static("RemoveListener", Guarded<RemoveListener>)
      .Static("Broadcast", Function<&Broadcast>)
      .Static("Cleanup", Function<&App::Messenger::Cleanup>)
      .Static("MarkAsPermanent", Function<&MarkAsPermanent>)
      .Static("RemovedUIMgrOnBroad", Function<&RemovedUIMgrOnBroad>)
      .Static("PrintEventTable", Function<&App::Messenger::PrintEventTable>);

  BindHeap<Util::TimerHeap>(L, "Util.TimerHeap");
  BindHeap<Util::FrameTimerHeap>(L, "Util.FrameTimerHeap");
  LuaClass<TimerBehaviour>(L, "Util.TimerBehaviour")
      .AddableComponent()
      .Method("StartTimer", Overloads<&StartTimer, &RestartTimer>)
      .Method("StopTimer", Function<&TimerBehaviour::StopTimer>)
      .Method("GetSeconds", Function<&TimerBehaviour::GetSeconds>)
      .Method("GetCurrentTime", Function<&TimerBehaviour::GetCurrentTime>)
      .Method("GetCurrentTimeString", Function<&TimerBehaviour::GetCurrentTimeString>)
      .Method("IsTimerRunning", Function<&TimerBehaviour::IsTimerRunning>);
  LuaClass<Util::TimerManager>(L, "Util.TimerManager").Static("GetTimer", Function<&GetTimer>);

  // The bound type is ScriptQueue, not the App queue inside it, so each method takes a ScriptQueue
  // as self. Scripts create one through New, as no constructor is bound.
  LuaClass<ScriptQueue>(L, "Util.KeyedPriorityQueue")
      .Static("New", Guarded<QueueNew>)
      .Method("Enqueue", Guarded<Enqueue>)
      .Method("Dequeue", Guarded<Dequeue>)
      .Method("Peek", Guarded<Peek>)
      .Method("Remove", Guarded<Remove>)
      .Method("FindByPriority", Guarded<FindByPriority>)
      .Method("Clear", Function<&QueueClear>)
      .Method("OnFirstElementChanged", Function<&OnFirstElementChanged>)
      .Property("Count", Function<&QueueCount>)
      .Property("Keys", Function<&QueueKeys>)
      .Property("Values", Guarded<QueueValues>);
}

}  // namespace Script
