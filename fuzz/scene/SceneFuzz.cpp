// Scene objects, components, routines and scene services driven by any bytes: the bytes pick
// operations on the tree (make, copy, move, switch on and off, destroy now or at the end of the
// frame, load scenes, make and drop services), run frames, and are read again inside the
// components' own hooks and routines, so every operation is also tried from inside another.
// Nothing may crash or touch freed memory, and once the runtime is gone every handle reads as null.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneSingleton.h"

namespace {

class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

class Actor;

struct World {
  Engine::Runtime& runtime;
  Script& script;
  std::vector<Engine::Handle<Engine::SceneObject>> objects;
  std::vector<Engine::Handle<Actor>> actors;
  int depth = 0;
  int steps = 0;
  int made = 0;  // objects made by copies

  void Act();
};

World* world = nullptr;

int TreeSize(const Engine::SceneObject& o) {
  int size = 1;
  for (int i = 0; i < o.ChildCount(); ++i) size += TreeSize(o.Child(i));
  return size;
}

Engine::Routine Wander(Actor& actor);

class Actor : public Engine::Component {
 public:
  Actor() = default;
  Actor(const Actor& other) : Engine::Component(other), partner(other.partner) {}

  void OnCreate() override {
    ReceiveMessage("poke", [] { world->Act(); });
    Hook();
  }
  void OnEnable() override { Hook(); }
  void OnStart() override { Hook(); }
  void OnFixedStep() override { Hook(); }
  void OnFrame() override { Hook(); }
  void OnLateFrame() override { Hook(); }
  void OnDisable() override { Hook(); }
  void OnDestroy() override { Hook(); }

  Engine::Handle<Engine::SceneObject> partner;

 private:
  // Now and then a hook does one more operation of the script.
  void Hook() {
    if (world && (world->script.Next() & 7) == 0) world->Act();
  }
};

// A scene-level service, made on first use under "Boot"; its Init runs more of the script.
class Service : public Engine::SceneSingleton<Service> {
 protected:
  void Init() override {
    if (world) world->Act();
  }
};

Engine::Routine Wander(Actor& actor) {
  for (int i = 0; i < 4; ++i) {
    switch (world->script.Next() % 5) {
      case 0: co_await Engine::NextFrame(); break;
      case 1: co_await Engine::WaitEndOfFrame(); break;
      case 2: co_await Engine::WaitFixedStep(); break;
      case 3: co_await Engine::WaitSeconds(0.01 * world->script.Next()); break;
      default: co_await Wander(actor); break;
    }
    world->Act();
  }
}

void World::Act() {
  if (depth > 3 || ++steps > 4000) return;
  ++depth;
  auto pickObject = [&]() -> Engine::SceneObject* {
    if (objects.empty()) return nullptr;
    return objects[script.Next() % objects.size()].Get();
  };
  auto pickActor = [&]() -> Actor* {
    if (actors.empty()) return nullptr;
    return actors[script.Next() % actors.size()].Get();
  };
  try {
    switch (script.Next() % 19) {
      case 0: objects.push_back(runtime.CreateObject("o")); break;
      case 1:
        if (auto* o = pickObject()) {
          Actor& actor = o->AddComponent<Actor>();
          actor.partner = pickObject();
          actors.push_back(actor);
        }
        break;
      case 2: if (auto* o = pickObject()) runtime.Destroy(*o); break;
      case 3: if (auto* o = pickObject()) runtime.DestroyNow(*o); break;
      case 4: if (auto* a = pickActor()) runtime.Destroy(*a); break;
      case 5: if (auto* a = pickActor()) runtime.DestroyNow(*a); break;
      case 6:
        if (auto* o = pickObject()) o->SetParent(pickObject(), script.Next() & 1);
        break;
      case 7: if (auto* o = pickObject()) o->SetActive(script.Next() & 1); break;
      case 8: if (auto* a = pickActor()) a->SetEnabled(script.Next() & 1); break;
      case 9:
        // Copies of trees that hold copies grow fast: the copy stops at a few hundred objects.
        if (auto* o = pickObject(); o && (made += TreeSize(*o)) < 500) {
          objects.push_back(runtime.Instantiate(*o, pickObject()));
        }
        break;
      case 10: if (auto* a = pickActor()) a->StartRoutine(Wander(*a)); break;
      case 11: if (auto* a = pickActor()) a->StopAllRoutines(); break;
      case 12: if (depth == 1) runtime.Tick(); break;
      case 13: runtime.LoadScene(script.Next() & 1 ? "A" : "B", script.Next() & 1 ? Engine::LoadMode::Single
                                                                                   : Engine::LoadMode::Additive);
        break;
      case 14: if (auto* o = pickObject()) runtime.KeepAcrossLoads(*o); break;
      case 15: if (auto* o = pickObject()) o->SendMessage("poke"); break;
      case 16:
        if (auto* a = pickActor()) a->Invoke("act", 0.01 * script.Next(), [] { world->Act(); });
        break;
      case 17:
        if (script.Next() & 1) {
          objects.push_back(Service::Instance().sceneObject());
        } else if (auto* service = runtime.FindObjectOfType<Service>()) {
          service->DestroySelf();
        }
        break;
      default:
        if (auto* o = pickObject()) o->SetSiblingIndex(script.Next() % 4);
        break;
    }
  } catch (const std::logic_error&) {
    // Refused operations (a loop in the tree, a routine on a disabled component...) are fine.
  }
  --depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (Engine::Log::SetConsole(false), true);
  (void)quiet;
  Script script(data, size);
  std::vector<Engine::Handle<Engine::SceneObject>> all;
  {
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.seed = 1;
    Engine::Runtime runtime(std::move(options));
    runtime.AddScene("A", [](Engine::Runtime& rt) { world->objects.push_back(rt.CreateObject("a")); });
    runtime.AddScene("B");
    World w{runtime, script, {}, {}};
    world = &w;
    while (!script.Done() && w.steps < 4000) {
      w.Act();
      if ((script.Next() & 3) == 0) runtime.RunFrame();
    }
    runtime.RunFrame();
    all = w.objects;
    world = nullptr;
  }
  for (const auto& handle : all) {
    if (handle) __builtin_trap();  // the runtime is gone, and everything with it
  }
  return 0;
}
