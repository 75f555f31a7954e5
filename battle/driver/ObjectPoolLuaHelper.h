#pragma once
// Pools made for the scripts. Create(typeName) makes a pool of a type given at run time: the
// type must have been registered by name (RegisterType<T>), since C++ has no run-time types.
// The battle's own pooled records ("EffectObjData", "ShakeData", "ThrowInfo") are registered.
#include "battle/base/ObjectPoolWithReset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Game {

class ObjectPoolLuaHelper {
 public:
  using Factory = std::function<std::unique_ptr<ObjectPoolBase>()>;

  // A new pool of the named type (capacity 4, no callbacks); an unknown name raises
  // std::invalid_argument naming it.
  static std::unique_ptr<ObjectPoolBase> Create(std::string_view typeName);

  template <class T>
  static std::unique_ptr<ObjectPoolWithReset<T>> Create(std::size_t capacity) {
    return std::make_unique<ObjectPoolWithReset<T>>(capacity);
  }

  template <class T>
  static void RegisterType(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_unique<ObjectPoolWithReset<T>>(); });
  }
  static void Register(std::string typeName, Factory factory);
};

}  // namespace Game
