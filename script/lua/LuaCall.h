#pragma once
// Thunks that turn C++ functions, methods and fields into Lua C functions, at compile time:
//   Function<&Free>, Method<&T::Run>, Overloads<&T::Log2, &T::Log4>, Getter<&T::field> ...
// Each is Guarded: argument errors and C++ exceptions become Lua errors with their message.
#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/lua/LuaFunction.h"
#include "script/lua/LuaGuard.h"
#include "script/lua/LuaStack.h"

namespace Script {

// std::function values: read from Lua functions, pushed as callable userdata.
void PushStdFunctionBox(lua_State* L, std::function<int(lua_State*)> call);

template <class R, class... Args>
struct Stack<std::function<R(Args...)>> {
  static void Push(lua_State* L, const std::function<R(Args...)>& f);
  static std::function<R(Args...)> Get(lua_State* L, int i) { return LuaFunction<R(Args...)>(L, i).ToStd(); }
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
};

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Self = void;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
  using Self = C;
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};

template <class A>
decltype(auto) Read(lua_State* L, int index) {
  using Plain = Arg<A>;
  if constexpr (std::is_same_v<Plain, lua_State*>) {
    return L;
  } else if constexpr (std::is_lvalue_reference_v<A> && std::is_class_v<Plain> && !HasStack<Plain>) {
    return static_cast<A>(GetObjectRef<Plain>(L, index));
  } else {
    return Stack<Plain>::Get(L, index);
  }
}

template <class A>
bool Accepts(lua_State* L, int index) {
  using Plain = Arg<A>;
  if constexpr (std::is_same_v<Plain, lua_State*>) {
    return true;
  } else if constexpr (HasStack<Plain>) {
    return Stack<Plain>::Is(L, index);
  } else {
    return Stack<Plain*>::Is(L, index) && !lua_isnil(L, index);
  }
}

template <class R>
int PushResult(lua_State* L, R&& value) {
  using Plain = Arg<R>;
  if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<Plain> && !HasStack<Plain>) {
    Stack<Plain*>::Push(L, &value);
  } else {
    Stack<Plain>::Push(L, value);
  }
  return 1;
}

template <class Tuple>
constexpr int Arity() {
  int n = 0;
  std::apply([&](auto... a) { ((n += std::is_same_v<Arg<decltype(a)>, lua_State*> ? 0 : 1), ...); }, Tuple{});
  return n;
}

template <auto F, class Args, std::size_t... I>
int Invoke(lua_State* L, int first, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using R = typename S::Result;
  auto call = [&]() -> decltype(auto) {
    if constexpr (std::is_void_v<typename S::Self>) {
      return F(Read<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))...);
    } else {
      auto& self = GetObjectRef<typename S::Self>(L, 1);
      return (self.*F)(Read<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))...);
    }
  };
  if constexpr (std::is_void_v<R>) {
    call();
    return 0;
  } else if constexpr (std::is_same_v<R, int> && std::is_same_v<Args, std::tuple<lua_State*>>) {
    return call();  // a raw Lua C function: it pushed its results itself
  } else {
    return PushResult<R>(L, call());
  }
}

template <auto F>
int CallDirect(lua_State* L) {
  using S = Signature<decltype(F)>;
  using Args = typename S::Args;
  constexpr int first = std::is_void_v<typename S::Self> ? 1 : 2;
  return Invoke<F, Args>(L, first, std::make_index_sequence<std::tuple_size_v<Args>>{});
}

// A free function, static method or instance method as a Lua C function.
template <auto F>
constexpr lua_CFunction Function = Guarded<CallDirect<F>>;

template <auto F, std::size_t... I>
bool Matches(lua_State* L, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using Args = typename S::Args;
  constexpr int first = std::is_void_v<typename S::Self> ? 1 : 2;
  if (lua_gettop(L) - (first - 1) != Arity<Args>()) return false;
  return (Accepts<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I)) && ...);
}

template <auto... Fs>
int CallOverloaded(lua_State* L) {
  int result = -1;
  bool found = ((Matches<Fs>(L, std::make_index_sequence<std::tuple_size_v<typename Signature<decltype(Fs)>::Args>>{})
                     ? (result = CallDirect<Fs>(L), true)
                     : false) ||
                ...);
  if (!found) throw LuaException("no overload takes these " + std::to_string(lua_gettop(L)) + " argument(s)");
  return result;
}

// One name, several C++ functions: the first whose argument count and types fit is called.
template <auto... Fs>
constexpr lua_CFunction Overloads = Guarded<CallOverloaded<Fs...>>;

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

// Fields: pointers to members or to static variables. Getters take (self); setters take
// (self, value), the class table standing for self when the field is static.
template <auto P>
int GetFieldRaw(lua_State* L) {
  if constexpr (std::is_member_object_pointer_v<decltype(P)>) {
    auto& self = GetObjectRef<typename MemberOf<decltype(P)>::Class>(L, 1);
    return PushResult<typename MemberOf<decltype(P)>::Type&>(L, self.*P);
  } else {
    return PushResult<decltype(*P)>(L, *P);
  }
}
template <auto P>
int SetFieldRaw(lua_State* L) {
  if constexpr (std::is_member_object_pointer_v<decltype(P)>) {
    using T = typename MemberOf<decltype(P)>::Type;
    auto& self = GetObjectRef<typename MemberOf<decltype(P)>::Class>(L, 1);
    self.*P = Stack<Arg<T>>::Get(L, 2);
  } else {
    using T = std::remove_reference_t<decltype(*P)>;
    *P = Stack<Arg<T>>::Get(L, 2);
  }
  return 0;
}
template <auto P>
constexpr lua_CFunction Getter = Guarded<GetFieldRaw<P>>;
template <auto P>
constexpr lua_CFunction Setter = Guarded<SetFieldRaw<P>>;

template <class R, class... Args>
void Stack<std::function<R(Args...)>>::Push(lua_State* L, const std::function<R(Args...)>& f) {
  if (!f) return lua_pushnil(L);
  PushStdFunctionBox(L, [f](lua_State* S) -> int {
    // Called with the box first, then the arguments.
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
      return f(Stack<Arg<Args>>::Get(S, 2 + static_cast<int>(I))...);
    };
    if constexpr (std::is_void_v<R>) {
      call(std::index_sequence_for<Args...>{});
      return 0;
    } else {
      Stack<Arg<R>>::Push(S, call(std::index_sequence_for<Args...>{}));
      return 1;
    }
  });
}

}  // namespace Script
