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

// anchor: the stack index of the receiver (or first argument), which a list or map returned by
// non-const reference is taken to live in. One returned by const reference is copied.
template <class R>
int PushResult(lua_State* L, R&& value, int anchor = 0) {
  using Plain = Arg<R>;
  if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> && kIsContainer<Plain>) {
    PushContainerRef<Plain>(L, value, anchor);
  } else if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<Plain> && !HasStack<Plain>) {
    Stack<Plain*>::Push(L, &value);
  } else {
    Stack<Plain>::Push(L, value);
  }
  return 1;
}

// Out parameters: a non-const reference to a value type (a number, a string...) is not read from
// Lua; it starts default-made and its final value is returned after the result. A non-const
// reference to a list or map is not one: the script hands in the container to work on.
template <class A>
inline constexpr bool kIsRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
template <class A>
inline constexpr bool kIsOut = kIsRef<A> && HasStack<Arg<A>> && !kIsContainer<Arg<A>> && !std::is_same_v<Arg<A>, lua_State*>;
template <class A>
inline constexpr bool kTakesArg = !kIsOut<A> && !std::is_same_v<Arg<A>, lua_State*>;

// Lua arguments taken by the parameters before parameter I.
template <class Tuple, std::size_t I>
constexpr int LuaOffset() {
  return []<std::size_t... J>(std::index_sequence<J...>) {
    return (0 + ... + (kTakesArg<std::tuple_element_t<J, Tuple>> ? 1 : 0));
  }(std::make_index_sequence<I>{});
}
template <class Tuple>
constexpr int Arity() {
  return LuaOffset<Tuple, std::tuple_size_v<Tuple>>();
}

enum class SlotKind { Value, Object, State, Out, Container };
template <class A>
constexpr SlotKind KindOf() {
  using Plain = Arg<A>;
  if constexpr (std::is_same_v<Plain, lua_State*>) return SlotKind::State;
  else if constexpr (kIsOut<A>) return SlotKind::Out;
  else if constexpr (kIsRef<A> && kIsContainer<Plain>) return SlotKind::Container;
  else if constexpr (std::is_lvalue_reference_v<A> && std::is_class_v<Plain> && !HasStack<Plain>) return SlotKind::Object;
  else return SlotKind::Value;
}

// One parameter's value for the duration of a call.
template <class A, SlotKind K = KindOf<A>()>
struct Slot {
  Slot(lua_State* L, int index) : value(Stack<Arg<A>>::Get(L, index)) {}
  A get() {
    if constexpr (std::is_reference_v<A>) return value;
    else return std::move(value);
  }
  Arg<A> value;
};
template <class A>
struct Slot<A, SlotKind::Object> {
  Slot(lua_State* L, int index) : object(&GetObjectRef<Arg<A>>(L, index)) {}
  A get() { return *object; }
  Arg<A>* object;
};
template <class A>
struct Slot<A, SlotKind::State> {
  Slot(lua_State* L, int) : state(L) {}
  lua_State* get() { return state; }
  lua_State* state;
};
template <class A>
struct Slot<A, SlotKind::Container> {
  Slot(lua_State* L, int index) : param(L, index) {}
  A get() { return param.get(); }
  ContainerParam<Arg<A>> param;
};
template <class A>
struct Slot<A, SlotKind::Out> {
  Slot(lua_State*, int) {}
  A get() { return value; }
  Arg<A> value{};
};

template <auto F, class Args, std::size_t... I>
int Invoke(lua_State* L, int first, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using R = typename S::Result;
  (void)first;  // unused when there are no parameters
  std::tuple<Slot<std::tuple_element_t<I, Args>>...> slots{
      Slot<std::tuple_element_t<I, Args>>(L, first + LuaOffset<Args, I>())...};
  auto call = [&]() -> decltype(auto) {
    if constexpr (std::is_void_v<typename S::Self>) {
      return F(std::get<I>(slots).get()...);
    } else {
      auto& self = GetObjectRef<typename S::Self>(L, 1);
      return (self.*F)(std::get<I>(slots).get()...);
    }
  };
  auto pushOne = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) -> int {
    using P = std::tuple_element_t<J, Args>;
    if constexpr (kIsOut<P>) {
      Stack<Arg<P>>::Push(L, std::get<J>(slots).value);
      return 1;
    } else {
      return 0;
    }
  };
  auto writeBack = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
    if constexpr (KindOf<std::tuple_element_t<J, Args>>() == SlotKind::Container) std::get<J>(slots).param.WriteBack();
  };
  auto pushOuts = [&] {
    (writeBack(std::integral_constant<std::size_t, I>{}), ...);
    return (0 + ... + pushOne(std::integral_constant<std::size_t, I>{}));
  };
  if constexpr (std::is_void_v<R>) {
    call();
    return pushOuts();
  } else if constexpr (std::is_same_v<R, int> && std::is_same_v<Args, std::tuple<lua_State*>>) {
    return call();  // a raw Lua C function: it pushed its results itself
  } else {
    PushResult<R>(L, call(), 1);
    return 1 + pushOuts();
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
  return ((!kTakesArg<std::tuple_element_t<I, Args>> ||
           Accepts<std::tuple_element_t<I, Args>>(L, first + LuaOffset<Args, I>())) &&
          ...);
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
    return PushResult<typename MemberOf<decltype(P)>::Type&>(L, self.*P, 1);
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
