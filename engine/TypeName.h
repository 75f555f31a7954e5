#pragma once
// The plain name of a class, without its namespaces: TypeName<Game::LuaHostManager>() is
// "LuaHostManager".
#include <string>
#include <typeinfo>

namespace Engine {

std::string PlainTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = PlainTypeName(typeid(T));
  return name;
}

}  // namespace Engine
