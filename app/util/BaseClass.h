#pragma once
// A value with the one it replaced: IsChange tells whether their text forms differ.
#include <sstream>
#include <string>

namespace App {

template <class T>
struct BaseClass {
  T old{};
  T m_value{};

  BaseClass() = default;
  BaseClass(T value) : m_value(std::move(value)) {}  // old is T{}
  operator T() const { return m_value; }
  const T& value() const { return m_value; }
  bool IsChange() const { return Text(old) != Text(m_value); }

 private:
  static std::string Text(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
};

}  // namespace App
