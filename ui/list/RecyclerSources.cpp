/*
 * Tells list items their index and cycles them through per-type free lists. Init must run before
 * GetObject, which returns null until the list is known. Returned items wait under the cache
 * object and are handed out again before any template is copied, so new-cell callbacks run only
 * for copies.
 */
#include "ui/list/RecyclerSources.h"

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "ui/list/RecyclerRect.h"
#include "ui/list/ScrollIndexCallback.h"

namespace Pax {

using Engine::SceneObject;

void RecyclerDataSource::Call(const std::vector<ItemCall>& calls, SceneObject& item, int value) {
  for (const ItemCall& call : calls) {
    if (call) call(item, value);
  }
}

void RecyclerSendIndexSource::ProvideData(SceneObject& item, int index) {
  // The message goes first, so ScrollIndexCallback has already stored the index and renamed the
  // item when the callbacks run.
  item.SendMessage("ScrollCellIndex", index);
  Call(GetCellCallback, item, index);
}

const std::shared_ptr<RecyclerSendIndexSource>& RecyclerSendIndexSource::Instance() {
  static const auto instance = std::make_shared<RecyclerSendIndexSource>();
  return instance;
}

void RecyclerPrefabSource::Init(RecyclerRect& list) {
  list_ = &list;
  SceneObject& owner = list.sceneObject();
  SceneObject* cache = owner.FindChild("Cache");
  if (!cache) {
    cache = &owner.runtime().CreateObject("Cache");
    cache->SetParent(&owner, false);
    cache->SetActive(false);
  }
  cache_ = *cache;
  Engine::UI::RectTransform* content = list.content.Get();
  if (!content) return;
  SceneObject& c = content->sceneObject();
  if (prefabs.empty() && c.ChildCount() > 0) prefabs.push_back(c.Child(0));
  // Runs backwards because ReturnObject moves each child out of the content, shifting later
  // indices. With three children the pool receives 2, 1, 0; a template picked up above is child 0,
  // so it is pooled too and can be handed out as an item.
  for (int i = c.ChildCount() - 1; i >= 0; --i) ReturnObject(c.Child(i));
}

SceneObject* RecyclerPrefabSource::GetObject(int itemType) {
  if (!list_) return nullptr;
  auto& freeList = GetList(itemType);
  SceneObject* item = nullptr;
  // Oldest return first; entries whose handle yields null are dropped on the way.
  while (!freeList.empty() && !item) {
    item = freeList.front().Get();
    freeList.erase(freeList.begin());
  }
  bool fresh = false;
  if (!item) {
    if (itemType < 0 || static_cast<std::size_t>(itemType) >= prefabs.size()) return nullptr;
    SceneObject* tpl = prefabs[static_cast<std::size_t>(itemType)].Get();
    if (!tpl) return nullptr;
    item = &tpl->runtime().Instantiate(*tpl, cache_.Get());
    fresh = true;
    ++made_;
  }
  item->SetLocalScale(Engine::Vector3::One());
  if (!item->GetComponent<ScrollIndexCallback>()) item->AddComponent<ScrollIndexCallback>();
  if (fresh && list_->dataSource) RecyclerDataSource::Call(list_->dataSource->NewCellCallback, *item, itemType);
  return item;
}

void RecyclerPrefabSource::ReturnObject(int itemType, SceneObject& item) {
  // Scripts are told while the item is still active and under its old parent.
  item.SendMessage("ScrollCellReturn");
  if (list_ && list_->dataSource) RecyclerDataSource::Call(list_->dataSource->ReturnCellCallback, item, itemType);
  GetList(itemType).push_back(item);
  item.SetActive(false);
  item.SetParent(cache_.Get(), false);
}

Engine::UI::Vector2 RecyclerPrefabSource::GetCellSize(int itemType) const {
  if (itemType < 0 || static_cast<std::size_t>(itemType) >= prefabs.size()) return {};
  SceneObject* tpl = prefabs[static_cast<std::size_t>(itemType)].Get();
  Engine::UI::RectTransform* rt = tpl ? Engine::UI::RectTransform::Of(*tpl) : nullptr;
  return rt ? rt->Size() : Engine::UI::Vector2{};
}

}  // namespace Pax
