#pragma once
// A pool of scene objects made from one template: New takes a free object (running the renew
// action) or copies the template (running the one-time init action with the object and a name);
// Store runs the store action, or parks the object at (1000, 0, 0), and keeps it. Free objects are
// held by weak handles: one destroyed behind the pool's back is skipped, never handed out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace GameView {

class SceneObjectPool {
 public:
  using InitAction = std::function<void(Engine::SceneObject&, std::string_view)>;
  using Action = std::function<void(Engine::SceneObject&)>;

  SceneObjectPool(int initialBufferSize, Engine::SceneObject* original, InitAction onetimeInit = {},
                  Action renew = {}, Action store = {});

  // An object for the moment at hand (hold a handle to keep it), or null with an error logged when
  // the pool has neither a free object nor a template.
  Engine::SceneObject* New(std::string_view strName);
  void Store(Engine::SceneObject& obj);
  // Forgets the template and the actions, destroys every free object.
  void Release();

  std::size_t FreeCount() const { return objectStack.size(); }
  int MadeCount() const { return made_; }

  std::vector<Engine::Handle<Engine::SceneObject>> objectStack;
  Engine::Handle<Engine::SceneObject> originalGameObj;
  InitAction m_onetimeInitAction;
  Action m_reNewAction;
  Action m_reStoreAction;

 private:
  int made_ = 0;
};

}  // namespace GameView
