/*
 * Maps type names to pool factories in one table shared by the whole process. Whichever of
 * Register and Create runs first also enters the battle's own types, so neither needs a setup
 * call.
 */
#include "battle/driver/ObjectPoolLuaHelper.h"

#include "battle/step/EffectObjData.h"
#include "battle/step/ShakeData.h"
#include "battle/step/ThrowInfo.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace Game {

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, ObjectPoolLuaHelper::Factory, std::less<>> factories;
};

template <class T>
void Add(Registry& r, const char* name) {
  r.factories.emplace(name, [] { return std::make_unique<ObjectPoolWithReset<T>>(); });
}

Registry& Factories() {
  static Registry registry;
  // A function-local static is initialized once even when threads race here, so the built-in names
  // go in without the lock and before any Register call, which can therefore replace them.
  static const bool builtIn = [] {
    Add<EffectObjData>(registry, "EffectObjData");
    Add<ShakeData>(registry, "ShakeData");
    Add<ThrowInfo>(registry, "ThrowInfo");
    return true;
  }();
  (void)builtIn;
  return registry;
}

}  // namespace

void ObjectPoolLuaHelper::Register(std::string typeName, Factory factory) {
  Registry& r = Factories();
  std::lock_guard<std::mutex> lock(r.lock);
  r.factories.insert_or_assign(std::move(typeName), std::move(factory));
}

std::unique_ptr<ObjectPoolBase> ObjectPoolLuaHelper::Create(std::string_view typeName) {
  Registry& r = Factories();
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(r.lock);
    auto it = r.factories.find(typeName);
    if (it == r.factories.end()) throw std::invalid_argument("no pool type named \"" + std::string(typeName) + "\"");
    // Copied so that the factory runs after the lock is released; one that called Register itself
    // would otherwise lock the same non-recursive mutex twice.
    factory = it->second;
  }
  return factory();
}

}  // namespace Game
