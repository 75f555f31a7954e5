#pragma once
// What a recycling list tells its items, and the pool its items come from.
//
// A data source tells an item its data index (or the element it shows); its callbacks let the
// scripts fill items, and hear of new copies and of items going back to the pool. The pool keeps
// inactive copies per item type under a hidden "Cache" object of the list; items are made only
// when the pool of their type is empty and are never destroyed by the list.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace Pax {

class RecyclerRect;

class RecyclerDataSource {
 public:
  using ItemCall = std::function<void(Engine::SceneObject&, int)>;
  virtual ~RecyclerDataSource() = default;

  std::function<void()> InitCallback;                              // a refill has finished
  std::vector<ItemCall> GetCellCallback;                           // (item, data index)
  std::vector<ItemCall> NewCellCallback, ReturnCellCallback;       // (item, item type)

  virtual void ProvideData(Engine::SceneObject& item, int index) = 0;
  void AddGetCellCallback(ItemCall cb) { GetCellCallback.push_back(std::move(cb)); }
  void AddNewCellCallback(ItemCall cb) { NewCellCallback.push_back(std::move(cb)); }
  void AddReturnCellCallback(ItemCall cb) { ReturnCellCallback.push_back(std::move(cb)); }

  static void Call(const std::vector<ItemCall>& calls, Engine::SceneObject& item, int value);
};

// Sends "ScrollCellIndex" with the index to the item's components, then the get-cell callbacks.
class RecyclerSendIndexSource : public RecyclerDataSource {
 public:
  void ProvideData(Engine::SceneObject& item, int index) override;
  // One shared instance, for scripts that ask for it; every list makes a source of its own.
  static const std::shared_ptr<RecyclerSendIndexSource>& Instance();
};

// Sends "ScrollCellContent" with the element at the index to the item's components.
template <class T>
class RecyclerArraySource : public RecyclerDataSource {
 public:
  explicit RecyclerArraySource(std::vector<T> objects) : objectsToFill(std::move(objects)) {}
  std::vector<T> objectsToFill;

  void ProvideData(Engine::SceneObject& item, int index) override {
    if (index >= 0 && static_cast<std::size_t>(index) < objectsToFill.size()) {
      item.SendMessage("ScrollCellContent", objectsToFill[static_cast<std::size_t>(index)]);
    }
    Call(GetCellCallback, item, index);
  }
};

class RecyclerPrefabSource {
 public:
  std::vector<Engine::Handle<Engine::SceneObject>> prefabs;  // the template of each item type

  // Finds or makes the hidden "Cache" under the list's object; takes the content's first child as
  // the template of type 0 when no template is set; returns every child of the content to the pool.
  void Init(RecyclerRect& list);
  // A free item of the type, or a new copy of its template; null without a template.
  Engine::SceneObject* GetObject(int itemType = 0);
  void ReturnObject(Engine::SceneObject& item) { ReturnObject(0, item); }
  void ReturnObject(int itemType, Engine::SceneObject& item);
  Engine::UI::Vector2 GetCellSize(int itemType) const;
  std::vector<Engine::Handle<Engine::SceneObject>>& GetList(int itemType) { return free_[itemType]; }
  Engine::SceneObject* cache() const { return cache_.Get(); }
  bool Ready() const { return list_ != nullptr; }
  int Made() const { return made_; }  // copies made so far

 private:
  std::map<int, std::vector<Engine::Handle<Engine::SceneObject>>> free_;
  Engine::Handle<Engine::SceneObject> cache_;
  RecyclerRect* list_ = nullptr;
  int made_ = 0;
};

}  // namespace Pax
