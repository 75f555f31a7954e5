/*
 * Keeps finished scene objects for reuse, the last one returned going out first, and clones the
 * template only when none is free. The one-time action runs on a new clone, renew only on a reused
 * object and store on every return.
 */
#include "view/SceneObjectPool.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace GameView {

SceneObjectPool::SceneObjectPool(int initialBufferSize, Engine::SceneObject* original, InitAction onetimeInit,
                                 Action renew, Action store)
    : originalGameObj(original),
      m_onetimeInitAction(std::move(onetimeInit)),
      m_reNewAction(std::move(renew)),
      m_reStoreAction(std::move(store)) {
  // Reserves room only; no object is made ahead.
  objectStack.reserve(static_cast<std::size_t>(std::max(initialBufferSize, 0)));
}

Engine::SceneObject* SceneObjectPool::New(std::string_view strName) {
  while (!objectStack.empty()) {
    Engine::SceneObject* obj = objectStack.back().Get();
    objectStack.pop_back();
    if (!obj) continue;  // destroyed while it was free
    if (m_reNewAction) m_reNewAction(*obj);
    return obj;
  }
  Engine::SceneObject* original = originalGameObj.Get();
  if (!original) {
    Engine::Log::Error("SceneObjectPool: no free object and no template for \"" + std::string(strName) + "\"");
    return nullptr;
  }
  Engine::SceneObject& obj = Engine::Runtime::Current().Instantiate(*original);
  ++made_;
  if (m_onetimeInitAction) m_onetimeInitAction(obj, strName);
  return &obj;
}

void SceneObjectPool::Store(Engine::SceneObject& obj) {
  if (m_reStoreAction) {
    m_reStoreAction(obj);
  } else {
    obj.SetPosition({1000, 0, 0});
  }
  // An object must be stored once per New: a second entry would hand it to two users.
  objectStack.emplace_back(obj);
}

void SceneObjectPool::Release() {
  // Objects still in use are not touched. With the template gone, New can only serve objects
  // stored afterwards; otherwise it logs an error and returns null.
  originalGameObj = nullptr;
  m_onetimeInitAction = nullptr;
  m_reNewAction = nullptr;
  m_reStoreAction = nullptr;
  for (auto& handle : objectStack) {
    if (Engine::SceneObject* obj = handle.Get()) Engine::Runtime::Current().Destroy(*obj);
  }
  objectStack.clear();
}

}  // namespace GameView
