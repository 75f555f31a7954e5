#pragma once
// The engine: scenes and their objects, the frame pump, routines, delayed calls and the services.
//
// One runtime exists at a time (Runtime::Current()); everything here runs on the main thread.
//
// A frame (Tick) runs, in order:
//   0. the input of the frame (Input::BeginFrame);
//   1. the scene loads asked for since the last frame;
//   2. fixed steps: as many as the scaled time accumulated allows; each runs OnFixedStep, then the
//      routines waiting for a fixed step;
//   3. frames: OnFrame;
//   4. routines: the web requests move on (those that finished complete), due delayed calls, then
//      the routines whose waits have ended;
//   5. late frames: OnLateFrame;
//   6. end of frame: the routines waiting for it, then the objects and components destroyed with
//      Destroy during the frame, then the application's quit when it was asked for.
// Before steps 2 (each fixed step), 3 and 5, every component enabled since gets OnStart, in the
// order they were enabled; components get their per-step hooks in the order they started. The
// components' part of each step is the Lifecycle's (Lifecycle.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Lifecycle.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/web/WebRequests.h"
#include "engine/input/Input.h"

namespace Engine {

namespace Packs {
class TemplateAsset;
}

struct RuntimeOptions {
  std::unique_ptr<Clock> clock;       // null: the real clock
  std::optional<std::uint64_t> seed;  // of the shared random generator; none: from the clock
  // Where the application's folders start (see Application); none: "fightcore" in the user's
  // data folder ($XDG_DATA_HOME, else ~/.local/share), or in the working folder without a home.
  std::optional<std::filesystem::path> dataRoot;
  std::string firstScene = "Main";  // the empty scene the runtime starts with
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();  // the app's quit, then every object is destroyed, then the store is saved
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime that exists; std::logic_error when there is none.
  static Runtime& Current();
  static bool Exists();

  Clock& clock() { return *clock_; }
  Time& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }
  Application& application() { return application_; }
  Screen& screen() { return screen_; }
  // The input state of the frame; tests drive it through input().Injector().
  Input& input() { return input_; }
  // The persistent store, opened on first use from "store.sqlite3" in the persistent folder.
  Store& store();
  // The web requests' service, made on first use; its file addresses read the app's folders.
  WebRequests& web();
  // The Android class bridge: the one installed, else a recording fake (RecordingBridge) made on
  // first use. Callers test the platform first where an operation is for Android only.
  AndroidBridge& bridge();
  void SetBridge(std::unique_ptr<AndroidBridge> bridge) { bridge_ = std::move(bridge); }
  // Whether the calling thread is the one that made the runtime (the main thread).
  bool IsMainThread() const;

  // ---- Scene objects ----

  // A new, active, empty root object in the active scene (in the scene being built during a load).
  SceneObject& CreateObject(std::string name = "Object");
  // A deep copy of an object tree: objects, placement, flags and components (copy-constructed).
  // Handles inside the copied components that point into the original tree point to the copies.
  // Every component of the copy gets its hooks once the whole copy is built, in tree order. The
  // copy's root is named after the original with "(Clone)" appended; under `parent` it keeps the
  // original's local placement, as a root of the active scene its world placement.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // A template asset (packs/TemplateAsset.h) made into objects: named as the template's root with
  // "(Clone)" appended; every component gets its hooks once the whole tree is built, in tree order.
  SceneObject& Instantiate(const Packs::TemplateAsset& original, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame (with the children of that moment): OnDisable, OnDestroy,
  // then its handles read as null. Lookups stop finding it at once.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // The same, now.
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  // Moves a root object (with its tree) to the scene kept across scene loads. A child stays where
  // it is, with a warning.
  void KeepAcrossLoads(SceneObject& object);

  // The first active object (tree order, loaded scenes in load order, then the kept scene) named
  // `path`; "a/b" is an active child b of an active object a, "/a/b" the same with a a root.
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The first live component of type T (not destroyed, nor marked for destruction), on an active
  // object unless includeInactive.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                                          includeInactive));
  }

  // ---- Scenes ----

  // Makes a scene loadable by name; `build` creates its objects (with CreateObject).
  void AddScene(std::string name, std::function<void(Runtime&)> build = {});
  // Loads at the start of the next frame: (Single) every loaded scene is unloaded and its objects
  // destroyed; the scene is built, its objects get their hooks in tree order, then SceneLoaded is
  // raised. std::invalid_argument for a scene that was not added.
  void LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  Scene& ActiveScene() const { return *active_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }  // loaded, without the kept scene
  Scene& SceneAt(int index) const;
  Scene& KeptScene() { return kept_; }
  Event<const Scene&, LoadMode>& SceneLoaded() { return sceneLoaded_; }

  // ---- Frames ----

  // Runs one frame now.
  void Tick();
  // Waits until the next frame is due by the target frame rate, then runs it.
  void RunFrame();
  // Runs frames until the app quits.
  void Run();
  // Asks the app to quit: at the end of the frame (at once between frames) every enabled component
  // gets OnQuit, the store is saved, and no frame runs after that.
  void Quit();
  bool Quitting() const { return quit_; }
  // The application's focus and pause: every enabled component gets OnFocus / OnPause at once.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  bool Focused() const { return focused_; }
  bool Paused() const { return paused_; }

 private:
  friend class SceneObject;
  friend class Component;

  struct PendingLoad {
    std::string name;
    LoadMode mode;
  };

  Scene& CreationScene() const { return buildTarget_ ? *buildTarget_ : *active_; }
  Component* FindComponent(bool (*match)(const Component&), bool includeInactive) const;
  template <class F>
  void ForEachObject(F&& f) const;

  void Broadcast(void (*call)(Component&, bool), bool value);
  void DeliverQuit();
  void PerformPendingLoads();
  void PerformLoad(const PendingLoad& load);

  // First of all: refuses a second runtime before anything else is made, and is the last to go.
  struct OnlyOne {
    explicit OnlyOne(Runtime* runtime);
    ~OnlyOne();
  } onlyOne_;
  std::unique_ptr<Clock> clock_;
  Time time_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  Random random_;
  Application application_;
  Screen screen_;
  Input input_;
  std::unique_ptr<Store> store_;
  Lifecycle lifecycle_;
  std::unique_ptr<WebRequests> web_;
  std::unique_ptr<AndroidBridge> bridge_;
  std::thread::id mainThread_ = std::this_thread::get_id();

  Scene kept_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* buildTarget_ = nullptr;
  std::map<std::string, std::function<void(Runtime&)>, std::less<>> builders_;
  std::vector<PendingLoad> pendingLoads_;
  Event<const Scene&, LoadMode> sceneLoaded_;

  bool ticking_ = false;
  bool quitAsked_ = false, quit_ = false;
  bool focused_ = true, paused_ = false;
};

}  // namespace Engine
