// Pools the scripts make (Game.ObjectPoolLuaHelper): Create("EffectObjData") makes a pool of a type
// registered by name (its counts only, the items being the core's); Create(Type [, capacity]) makes
// a typed pool of a bound class, whose New() hands out items the script and the pool share and
// whose Store(item) takes them back.
#include "battle/base/ObjectPoolWithReset.h"
#include "battle/keys/GameInput.h"
#include "battle/step/GameData.h"
#include "battle/driver/ObjectPoolLuaHelper.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaType.h"

namespace Script {

namespace {

using Game::ObjectPoolBase;
using Game::ObjectPoolLuaHelper;
using Game::ObjectPoolWithReset;

std::int64_t BaseCount(ObjectPoolBase& pool) { return pool.Count(); }
std::int64_t BaseStored(ObjectPoolBase& pool) { return static_cast<std::int64_t>(pool.Stored()); }

template <class T>
int PoolNew(lua_State* L) {
  auto& pool = GetObjectRef<ObjectPoolWithReset<T>>(L, 1);
  PushBox<T, SharedHolder<T>>(L, pool.New());
  return 1;
}

template <class T>
int PoolStore(lua_State* L) {
  auto& pool = GetObjectRef<ObjectPoolWithReset<T>>(L, 1);
  Box* box = ToBox(L, 2);
  auto* shared = box ? dynamic_cast<SharedHolder<T>*>(box->holder) : nullptr;
  if (!shared) throw LuaException("Store: an item that a pool of " + InfoOf<T>().name + " handed out expected");
  pool.Store(shared->object);
  return 0;
}

// The generic "ObjectPool" of T: (capacity) -> a new pool.
template <class T>
int CreatePool(lua_State* L) {
  std::int64_t capacity = lua_isnoneornil(L, 1) ? 4 : Stack<std::int64_t>::Get(L, 1);
  if (capacity < 0 || capacity > (1 << 20)) throw LuaException("ObjectPoolLuaHelper.Create: capacity " + std::to_string(capacity) + " out of range");
  auto pool = ObjectPoolLuaHelper::Create<T>(static_cast<std::size_t>(capacity));
  PushOwned<ObjectPoolWithReset<T>>(L, std::move(pool));
  return 1;
}

template <class T>
void PoolType(lua_State* L) {
  using Pool = ObjectPoolWithReset<T>;
  const std::string& item = InfoOf<T>().name;  // "Game.GameData" -> "Game.ObjectPool_GameData"
  LuaClass<Pool, ObjectPoolBase>(L, "Game.ObjectPool_" + item.substr(item.rfind('.') + 1))
      .Method("New", Guarded<PoolNew<T>>)
      .Method("Store", Guarded<PoolStore<T>>)
      .Property("count", Getter<&Pool::count>);
  AddGeneric(InfoOf<T>(), "ObjectPool", CreatePool<T>);
}

int Create(lua_State* L) {
  if (lua_type(L, 1) == LUA_TSTRING) {
    PushOwned<ObjectPoolBase>(L, ObjectPoolLuaHelper::Create(Stack<std::string_view>::Get(L, 1)));
    return 1;
  }
  return CallGeneric(L, 1, "ObjectPool");
}

}  // namespace

void BindPools(lua_State* L) {
  LuaClass<ObjectPoolBase>(L, "Game.ObjectPool")
      .Method("Count", Function<&BaseCount>)
      .Method("Stored", Function<&BaseStored>);
  PoolType<Game::GameData>(L);
  PoolType<Game::GameInput>(L);
  struct HelperTag {};
  LuaClass<HelperTag>(L, "Game.ObjectPoolLuaHelper").Static("Create", Guarded<Create>);
}

}  // namespace Script
