#pragma once
// A stack pool of items of type T (T has a parameterless constructor). New() pops a stored item and
// runs the reset handlers on it, or creates one, counts it and runs the one-time init handlers on
// it; Store() pushes an item back without any check or reset. Items come back last in, first out.
// Items are shared pointers: the pool owns what it stores, the caller owns what it took.
#include "battle/base/Event.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

// What a pool made from a type name at run time offers (ObjectPoolLuaHelper::Create).
class ObjectPoolBase {
 public:
  virtual ~ObjectPoolBase() = default;
  virtual int Count() const = 0;           // items the pool has created
  virtual std::size_t Stored() const = 0;  // free items on the stack
};

template <class T>
class ObjectPoolWithReset final : public ObjectPoolBase {
 public:
  using Item = std::shared_ptr<T>;
  using Callback = std::function<void(T&)>;

  ObjectPoolWithReset() : ObjectPoolWithReset(4) {}
  explicit ObjectPoolWithReset(std::size_t capacity, Callback resetAction = {}, Callback onetimeInitAction = {}) {
    m_objectStack.reserve(capacity);
    if (resetAction) m_resetAction.Add(std::move(resetAction));
    if (onetimeInitAction) m_onetimeInitAction.Add(std::move(onetimeInitAction));
  }

  Item New() {
    if (!m_objectStack.empty()) {
      Item item = std::move(m_objectStack.back());
      m_objectStack.pop_back();
      m_resetAction.Invoke(*item);
      return item;
    }
    Item item = std::make_shared<T>();
    ++count;
    m_onetimeInitAction.Invoke(*item);
    return item;
  }

  // Pushes the item; storing one item twice makes New() hand it out twice. A null item is not
  // stored (it could only be handed out to crash its next user).
  void Store(Item item) {
    if (item) m_objectStack.push_back(std::move(item));
  }

  int Count() const override { return count; }
  std::size_t Stored() const override { return m_objectStack.size(); }

  std::vector<Item> m_objectStack;
  int count = 0;
  Event<T&> m_resetAction;
  Event<T&> m_onetimeInitAction;
};

}  // namespace Game
