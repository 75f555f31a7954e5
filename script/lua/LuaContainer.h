#pragma once
// Lists (std::vector<T>) and maps (std::map / std::unordered_map with string or integer keys) seen
// from Lua as references: a userdata box over the C++ container that a script indexes (lists from
// 1), sets, measures with #, walks with pairs (and ipairs for lists), and that the table library
// reads and writes like a table. Setting list[#list + 1] appends, list[#list] = nil drops the last
// item, map[key] = nil erases. Lists also have Add(v), Insert(i, v), RemoveAt(i), Clear() and
// ToTable(); Script.ToTable(x) copies either kind into a plain table.
//
// Which container a box stands for, and for how long:
//   - a container the script owns: a copy of a by-value result or delegate argument, or one made
//     with Script.List(type) / Script.Map(keyType, valueType);
//   - a container inside a bound object (a field, or a reference a method returns): the box keeps
//     that object's box alive and reads as gone ("null") once the object is (a destroyed engine
//     object);
//   - a reference a free function returns: borrowed, like any object it returns by reference.
// A box of a container that is gone raises "the list behind this reference is gone" on use.
//
// Taking containers from Lua: a parameter by value or const reference takes a table (copied) or a
// box of the same container type (copied); a non-const reference takes a box (the core works on it
// in place) or a table (copied in, and the result copied back into the table after the call), so a
// script can hand the core a list to fill.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/lua/LuaError.h"
#include "script/lua/LuaGuard.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaStack.h"

namespace Script {

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class C>
inline constexpr bool kIsContainer = IsList<C>::value || IsMap<C>::value;

// The name of a value type as the scripts see it: "integer", "int32", "number", "string", ...
template <class T>
std::string LuaTypeName() {
  if constexpr (std::is_same_v<T, bool>) return "boolean";
  else if constexpr (std::is_same_v<T, std::int64_t>) return "integer";
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(8 * sizeof(T));
  else if constexpr (std::is_same_v<T, double>) return "number";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_pointer_v<T>) return InfoOf<std::remove_pointer_t<T>>().name;
  else if constexpr (IsList<T>::value) return "List<" + LuaTypeName<typename T::value_type>() + ">";
  else if constexpr (IsMap<T>::value)
    return "Map<" + LuaTypeName<typename T::key_type>() + "," + LuaTypeName<typename T::mapped_type>() + ">";
  else return InfoOf<T>().name;
}

// A container that lives inside the object of another box (anchor), which the container's box
// keeps alive: gone when that object is. offset is the container's address less the object's.
struct AnchoredHolder final : Holder {
  AnchoredHolder(Box* a, std::uintptr_t o) : anchor(a), offset(o) {}
  void* Get() override {
    void* object = anchor->holder ? anchor->holder->Get() : nullptr;
    return object ? reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(object) + offset) : nullptr;
  }
  Box* anchor;
  std::uintptr_t offset;
};

namespace detail {
// Makes the metatable of a box type in registry[info] (tagged as ours, with __gc, __eq, __tostring
// and __name) and leaves it on the stack; false when it was there already (also left on the stack).
bool NewBoxMetatable(lua_State* L, const ClassInfo* info);
// Pushes a userdata for a box with room for a holder of the given size and alignment and one user
// value, its metatable set from registry[info]; returns where the holder goes.
void* NewContainerBox(lua_State* L, const ClassInfo* info, std::size_t size, std::size_t align);
[[noreturn]] void ThrowGone(lua_State* L, int index);
// A key for an error message, without running any metamethod.
std::string KeyText(lua_State* L, int index);
}  // namespace detail

template <class C>
void EnsureContainerClass(lua_State* L);

// Pushes a box of the container type C around a holder H made from args. anchor: the stack index of
// a box the new box keeps alive, or 0.
template <class C, class H, class... A>
void PushContainerBox(lua_State* L, int anchor, A&&... args) {
  anchor = anchor ? lua_absindex(L, anchor) : 0;
  EnsureContainerClass<C>(L);
  void* memory = detail::NewContainerBox(L, &InfoOf<C>(), sizeof(H), alignof(H));
  static_cast<Box*>(lua_touserdata(L, -1))->holder = new (memory) H(std::forward<A>(args)...);
  if (anchor) {
    lua_pushvalue(L, anchor);
    lua_setiuservalue(L, -2, 1);
  }
}

// A copy that Lua owns.
template <class C>
void PushContainerCopy(lua_State* L, C value) {
  PushContainerBox<C, OwnedHolder<C>>(L, 0, std::make_unique<C>(std::move(value)));
}

// A reference to a container that lives elsewhere: inside the object of the box at anchor (when
// there is one there), else borrowed.
template <class C>
void PushContainerRef(lua_State* L, C& container, int anchor) {
  Box* owner = anchor ? ToBox(L, anchor) : nullptr;
  void* object = owner && owner->holder ? owner->holder->Get() : nullptr;
  if (!object) return PushContainerBox<C, BorrowedHolder<C>>(L, 0, &container);
  auto offset = reinterpret_cast<std::uintptr_t>(&container) - reinterpret_cast<std::uintptr_t>(object);
  PushContainerBox<C, AnchoredHolder>(L, anchor, owner, offset);
}

// The container of the box at index when it is one of type C; null for another value. A box of
// type C whose container is gone raises.
template <class C>
C* ToContainer(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  if (!box || box->type != &InfoOf<C>()) return nullptr;
  void* object = box->holder ? box->holder->Get() : nullptr;
  if (!object) detail::ThrowGone(L, index);
  return static_cast<C*>(object);
}

// Reads one element, popping it whatever happens.
template <class T>
T PopValue(lua_State* L) {
  struct Pop {
    lua_State* L;
    ~Pop() { lua_pop(L, 1); }
  } pop{L};
  return Stack<T>::Get(L, -1);
}

// Copies between containers and plain tables (raw access only: no metamethod runs, so nothing can
// raise a Lua error across these C++ frames).
template <class C>
C FromTable(lua_State* L, int index) {
  int at = lua_absindex(L, index);
  C out;
  if constexpr (IsList<C>::value) {
    auto n = static_cast<lua_Integer>(lua_rawlen(L, at));
    out.reserve(static_cast<std::size_t>(n));
    for (lua_Integer k = 1; k <= n; ++k) {
      lua_rawgeti(L, at, k);
      out.push_back(PopValue<typename C::value_type>(L));
    }
  } else {
    using K = typename C::key_type;
    using V = typename C::mapped_type;
    lua_pushnil(L);
    while (lua_next(L, at)) {
      struct PopKey {
        lua_State* L;
        bool armed = true;
        ~PopKey() { if (armed) lua_pop(L, 1); }
      } popKey{L};
      V value = PopValue<V>(L);
      lua_pushvalue(L, -1);
      K key = PopValue<K>(L);
      out.insert_or_assign(std::move(key), std::move(value));
      popKey.armed = false;  // lua_next takes the key back
    }
  }
  return out;
}

template <class C>
void PushTable(lua_State* L, const C& container) {
  if constexpr (IsList<C>::value) {
    lua_createtable(L, static_cast<int>(container.size()), 0);
    lua_Integer n = 0;
    for (const auto& item : container) {
      Stack<typename C::value_type>::Push(L, item);
      lua_rawseti(L, -2, ++n);
    }
  } else {
    lua_createtable(L, 0, static_cast<int>(container.size()));
    for (const auto& [key, value] : container) {
      Stack<typename C::key_type>::Push(L, key);
      Stack<typename C::mapped_type>::Push(L, value);
      lua_rawset(L, -3);
    }
  }
}

// Clears the table at index and fills it from the container.
template <class C>
void RefillTable(lua_State* L, int index, const C& container) {
  int at = lua_absindex(L, index);
  lua_pushnil(L);
  while (lua_next(L, at)) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, at);
  }
  PushTable(L, container);
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, at);
  }
  lua_pop(L, 1);
}

template <class C>
struct ContainerStack {
  static void Push(lua_State* L, const C& v) { PushContainerCopy<C>(L, v); }
  static C Get(lua_State* L, int i) {
    if (lua_istable(L, i)) return FromTable<C>(L, i);
    if (C* c = ToContainer<C>(L, i)) return *c;
    throw LuaException("bad argument #" + std::to_string(i) + " (a table or " + LuaTypeName<C>() + " expected, got " +
                       luaL_typename(L, i) + ")");
  }
  static bool Is(lua_State* L, int i) {
    if (lua_istable(L, i)) return true;
    Box* box = ToBox(L, i);
    return box && box->type == &InfoOf<C>();
  }
};

// A non-const container reference parameter for the length of a call: the box's container itself,
// or a copy of a table that goes back into the table afterwards (WriteBack).
template <class C>
class ContainerParam {
 public:
  ContainerParam(lua_State* L, int index) : L_(L), index_(index) {
    if (lua_istable(L, index)) {
      copy_ = FromTable<C>(L, index);
      fromTable_ = true;
    } else if (!(boxed_ = ToContainer<C>(L, index))) {
      throw LuaException("bad argument #" + std::to_string(index) + " (a table or " + LuaTypeName<C>() +
                         " expected, got " + luaL_typename(L, index) + ")");
    }
  }
  C& get() { return fromTable_ ? copy_ : *boxed_; }  // (the parameter may have been moved)
  void WriteBack() {
    if (fromTable_) RefillTable(L_, index_, copy_);
  }

 private:
  lua_State* L_;
  int index_;
  C copy_;
  C* boxed_ = nullptr;
  bool fromTable_ = false;
};

// ---- the box's metamethods ----

template <class C>
C& ContainerSelf(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (!box || box->type != &InfoOf<C>()) throw LuaException(LuaTypeName<C>() + " expected");
  void* object = box->holder ? box->holder->Get() : nullptr;
  if (!object) detail::ThrowGone(L, 1);
  return *static_cast<C*>(object);
}

// A 1-based list index at the stack index, or 0 when the value is not an integer.
inline lua_Integer ListIndex(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TNUMBER) return 0;
  int ok = 0;
  lua_Integer i = lua_tointegerx(L, index, &ok);
  return ok ? i : 0;
}

template <class C>
int ContainerIndex(lua_State* L) {
  C& c = ContainerSelf<C>(L);
  if constexpr (IsList<C>::value) {
    if (lua_type(L, 2) == LUA_TSTRING) {
      lua_pushvalue(L, 2);
      lua_rawget(L, lua_upvalueindex(1));  // the methods
      return 1;
    }
    lua_Integer i = ListIndex(L, 2);
    if (i < 1 || i > static_cast<lua_Integer>(c.size())) {
      lua_pushnil(L);
    } else {
      Stack<typename C::value_type>::Push(L, c[static_cast<std::size_t>(i - 1)]);
    }
  } else {
    using K = typename C::key_type;
    if (!Stack<K>::Is(L, 2)) {
      lua_pushnil(L);
      return 1;
    }
    auto it = c.find(Stack<K>::Get(L, 2));
    if (it == c.end()) lua_pushnil(L);
    else Stack<typename C::mapped_type>::Push(L, it->second);
  }
  return 1;
}

template <class C>
int ContainerNewIndex(lua_State* L) {
  C& c = ContainerSelf<C>(L);
  if constexpr (IsList<C>::value) {
    lua_Integer i = ListIndex(L, 2);
    auto n = static_cast<lua_Integer>(c.size());
    if (lua_isnil(L, 3) && i == n && n > 0) {
      c.pop_back();
    } else if (i >= 1 && i <= n) {
      c[static_cast<std::size_t>(i - 1)] = Stack<typename C::value_type>::Get(L, 3);
    } else if (i == n + 1) {
      c.push_back(Stack<typename C::value_type>::Get(L, 3));
    } else {
      throw LuaException(LuaTypeName<C>() + ": index " + detail::KeyText(L, 2) +
                         " is outside 1.." + std::to_string(n + 1));
    }
  } else {
    if (!Stack<typename C::key_type>::Is(L, 2))
      throw LuaException(LuaTypeName<C>() + ": a " + LuaTypeName<typename C::key_type>() + " key expected, got " +
                         luaL_typename(L, 2));
    auto key = Stack<typename C::key_type>::Get(L, 2);
    if (lua_isnil(L, 3)) c.erase(key);
    else c.insert_or_assign(std::move(key), Stack<typename C::mapped_type>::Get(L, 3));
  }
  return 0;
}

template <class C>
int ContainerLen(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(ContainerSelf<C>(L).size()));
  return 1;
}

// next(box, key) for pairs: lists by index, ordered maps by the key after, unordered maps by the
// position of the key (which must still be there).
template <class C>
int ContainerNext(lua_State* L) {
  C& c = ContainerSelf<C>(L);
  lua_settop(L, 2);
  if constexpr (IsList<C>::value) {
    lua_Integer i = lua_isnil(L, 2) ? 1 : ListIndex(L, 2) + 1;
    if (i < 1 || i > static_cast<lua_Integer>(c.size())) return 0;
    lua_pushinteger(L, i);
    Stack<typename C::value_type>::Push(L, c[static_cast<std::size_t>(i - 1)]);
  } else {
    using K = typename C::key_type;
    auto it = c.begin();
    if (!lua_isnil(L, 2)) {
      K key = Stack<K>::Get(L, 2);
      if constexpr (requires { c.upper_bound(key); }) {
        it = c.upper_bound(key);
      } else {
        it = c.find(key);
        if (it == c.end()) throw LuaException(LuaTypeName<C>() + ": the key of pairs was removed while walking");
        ++it;
      }
    }
    if (it == c.end()) return 0;
    Stack<K>::Push(L, it->first);
    Stack<typename C::mapped_type>::Push(L, it->second);
  }
  return 2;
}

template <class C>
int ContainerPairs(lua_State* L) {
  ContainerSelf<C>(L);
  lua_pushcfunction(L, Guarded<ContainerNext<C>>);
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  return 3;
}

template <class C>
int ContainerToTable(lua_State* L) {
  PushTable(L, ContainerSelf<C>(L));
  return 1;
}

template <class C>
int ListAdd(lua_State* L) {
  ContainerSelf<C>(L).push_back(Stack<typename C::value_type>::Get(L, 2));
  return 0;
}

template <class C>
lua_Integer CheckedPosition(lua_State* L, const C& c, lua_Integer last) {
  lua_Integer i = ListIndex(L, 2);
  if (i < 1 || i > last)
    throw LuaException(LuaTypeName<C>() + ": index " + detail::KeyText(L, 2) + " is outside 1.." +
                       std::to_string(last) + " (size " + std::to_string(c.size()) + ")");
  return i;
}

template <class C>
int ListInsert(lua_State* L) {
  C& c = ContainerSelf<C>(L);
  lua_Integer i = CheckedPosition(L, c, static_cast<lua_Integer>(c.size()) + 1);
  c.insert(c.begin() + (i - 1), Stack<typename C::value_type>::Get(L, 3));
  return 0;
}

template <class C>
int ListRemoveAt(lua_State* L) {
  C& c = ContainerSelf<C>(L);
  lua_Integer i = CheckedPosition(L, c, static_cast<lua_Integer>(c.size()));
  c.erase(c.begin() + (i - 1));
  return 0;
}

template <class C>
int ContainerClear(lua_State* L) {
  ContainerSelf<C>(L).clear();
  return 0;
}

template <class C>
void EnsureContainerClass(lua_State* L) {
  ClassInfo& info = InfoOf<C>();
  if (info.name.rfind("unbound", 0) == 0) info.name = LuaTypeName<C>();
  if (!detail::NewBoxMetatable(L, &info)) {
    lua_pop(L, 1);
    return;
  }
  lua_newtable(L);  // the methods; ToTable is how Script.ToTable reaches either kind
  lua_pushcfunction(L, Guarded<ContainerToTable<C>>);
  lua_setfield(L, -2, "ToTable");
  if constexpr (IsList<C>::value) {
    lua_pushcfunction(L, Guarded<ListAdd<C>>);
    lua_setfield(L, -2, "Add");
    lua_pushcfunction(L, Guarded<ListInsert<C>>);
    lua_setfield(L, -2, "Insert");
    lua_pushcfunction(L, Guarded<ListRemoveAt<C>>);
    lua_setfield(L, -2, "RemoveAt");
    lua_pushcfunction(L, Guarded<ContainerClear<C>>);
    lua_setfield(L, -2, "Clear");
  } else {
    lua_pushcfunction(L, Guarded<ContainerClear<C>>);
    lua_setfield(L, -2, "Clear");
  }
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, "methods");
  lua_pushcclosure(L, Guarded<ContainerIndex<C>>, 1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, Guarded<ContainerNewIndex<C>>);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, Guarded<ContainerLen<C>>);
  lua_setfield(L, -2, "__len");
  lua_pushcfunction(L, Guarded<ContainerPairs<C>>);
  lua_setfield(L, -2, "__pairs");
  lua_pop(L, 1);
}

// The generic "List" of a type: Script.List(type [, table]).
template <class T>
int NewList(lua_State* L) {
  using C = std::vector<T>;
  PushContainerCopy<C>(L, lua_istable(L, 1) ? FromTable<C>(L, 1) : C{});
  return 1;
}

template <class T, class A>
  requires HasStack<T>
struct Stack<std::vector<T, A>> : ContainerStack<std::vector<T, A>> {};
template <class K, class V, class Cmp, class A>
  requires HasStack<K> && HasStack<V>
struct Stack<std::map<K, V, Cmp, A>> : ContainerStack<std::map<K, V, Cmp, A>> {};
template <class K, class V, class H, class E, class A>
  requires HasStack<K> && HasStack<V>
struct Stack<std::unordered_map<K, V, H, E, A>> : ContainerStack<std::unordered_map<K, V, H, E, A>> {};

}  // namespace Script
