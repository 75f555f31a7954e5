#pragma once
// The live, enabled components of one kind, for the fakes' world queries (colliders, navigation
// surfaces): a component joins on enable and leaves on disable; dead handles are pruned on read.
#include <algorithm>
#include <vector>

#include "engine/Handle.h"

namespace Engine::World {

template <class T>
class Registry {
 public:
  static void Join(T& c) { List().push_back(Handle<T>(c)); }
  static void Leave(T& c) {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handle<T>& h) { return h.Get() == &c || !h; }),
               list.end());
  }
  static std::vector<T*> Live() {
    auto& list = List();
    std::vector<T*> live;
    for (const Handle<T>& h : list) {
      if (T* t = h.Get()) live.push_back(t);
    }
    if (live.size() != list.size()) list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
    return live;
  }

 private:
  static std::vector<Handle<T>>& List() {
    static std::vector<Handle<T>> list;
    return list;
  }
};

}  // namespace Engine::World
